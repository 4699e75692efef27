// Prints how many rectangles make up the input shape of the X window given as the first argument
// (decimal or 0x… id): 0 means pointer input passes through it; an unshaped window has one, its
// own rectangle. Exits 1 when the window or the Shape extension cannot be read.
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[]) {
    if (argc < 2) return 1;
    const auto window = xcb_window_t(std::strtoul(argv[1], nullptr, 0));
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 1;
    xcb_shape_get_rectangles_reply_t *reply = xcb_shape_get_rectangles_reply(
        connection, xcb_shape_get_rectangles(connection, window, XCB_SHAPE_SK_INPUT), nullptr);
    if (!reply) return 1;
    std::printf("%d\n", xcb_shape_get_rectangles_rectangles_length(reply));
    std::free(reply);
    xcb_disconnect(connection);
    return 0;
}
