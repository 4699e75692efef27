#include "fake-input-client.h"

#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

// A pointer for a virtual KWin, which has no input device of its own: reads commands from its
// standard input, one a line, and sends each through KWin's fake-input interface (granted by the
// desktop entry with-kwin.sh writes), waiting until KWin has taken it:
//   move X Y    the pointer to (X, Y) on the screen
//   press       the left button down
//   release     the left button up
// Prints "ready" once the device exists and "ok" after each command. The button is released when
// the input ends, so a failing test leaves no drag behind.
namespace {
constexpr uint32_t leftButton = 0x110; // BTN_LEFT

org_kde_kwin_fake_input *fakeInput = nullptr;

void onGlobal(void *, wl_registry *registry, uint32_t name, const char *interface, uint32_t version) {
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 3)
        fakeInput = static_cast<org_kde_kwin_fake_input *>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 3));
}
void onGlobalRemoved(void *, wl_registry *, uint32_t) {}
const wl_registry_listener registryListener = {onGlobal, onGlobalRemoved};
} // namespace

int main() {
    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::cerr << "no Wayland display\n";
        return 1;
    }
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, nullptr);
    if (wl_display_roundtrip(display) < 0 || !fakeInput) {
        std::cerr << "KWin offers no fake input to this program\n";
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fakeInput, "Tolvane tests", "drives the pointer in a test session");
    if (wl_display_roundtrip(display) < 0) return 1;
    std::cout << "ready" << std::endl;

    bool pressed = false;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        double x = 0, y = 0;
        if (command == "move" && words >> x >> y) {
            org_kde_kwin_fake_input_pointer_motion_absolute(fakeInput, wl_fixed_from_double(x),
                                                            wl_fixed_from_double(y));
        } else if (command == "press" || command == "release") {
            pressed = command == "press";
            org_kde_kwin_fake_input_button(fakeInput, leftButton, pressed ? 1 : 0);
        } else {
            std::cerr << "unknown command: " << line << '\n';
            continue;
        }
        if (wl_display_roundtrip(display) < 0) return 1;
        std::cout << "ok" << std::endl;
    }
    if (pressed) org_kde_kwin_fake_input_button(fakeInput, leftButton, 0);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
