#include "X11GlobalHotKey.h"

#include "Platform/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
constexpr xcb_keysym_t keysymSpace = 0x0020, keysymAltL = 0xffe9, keysymNumLock = 0xff7f;

std::vector<xcb_keycode_t> keycodesOf(xcb_key_symbols_t *symbols, xcb_keysym_t keysym) {
    std::vector<xcb_keycode_t> codes;
    xcb_keycode_t *list = xcb_key_symbols_get_keycode(symbols, keysym);
    for (xcb_keycode_t *code = list; code && *code != XCB_NO_SYMBOL; ++code)
        codes.push_back(*code);
    std::free(list);
    return codes;
}

// The modifier bit (Mod1…Mod5) that the keyboard map gives to a key such as Alt or NumLock.
uint16_t modifierMaskOf(xcb_connection_t *c, xcb_key_symbols_t *symbols, xcb_keysym_t keysym) {
    const std::vector<xcb_keycode_t> codes = keycodesOf(symbols, keysym);
    std::unique_ptr<xcb_get_modifier_mapping_reply_t, decltype(&std::free)> map(
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr), &std::free);
    if (!map) return 0;
    const xcb_keycode_t *keycodes = xcb_get_modifier_mapping_keycodes(map.get());
    const int perModifier = map->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t code = keycodes[modifier * perModifier + i];
            if (code != 0 && std::find(codes.begin(), codes.end(), code) != codes.end())
                return uint16_t(1u << modifier);
        }
    }
    return 0;
}
} // namespace

struct X11GlobalHotKey::Private : QAbstractNativeEventFilter {
    std::unique_ptr<X11Connection> x11;
    std::vector<xcb_keycode_t> spaceCodes;
    uint16_t altMask = XCB_MOD_MASK_1;
    uint16_t lockMasks = XCB_MOD_MASK_LOCK;
    std::vector<std::pair<xcb_keycode_t, uint16_t>> grabbed;
    std::function<void()> onPress;
    bool filtering = false;
    bool held = false; // between a press of the key and its release
    xcb_timestamp_t releaseTime = XCB_CURRENT_TIME;
    QObject lifetime; // ends the connection to the application's destruction with this object

    int grab();
    void ungrab();
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override;
};

int X11GlobalHotKey::Private::grab() {
    if (!x11) {
        // Key presses reach the program only through Qt's own connection.
        auto connection = std::make_unique<X11Connection>();
        if (!connection->isValid() || !connection->isQtConnection()) return noDisplayStatus;
        x11 = std::move(connection);
        // Qt closes that connection with the application (the server then drops our grabs): forget it,
        // so a hot key outliving the application never touches it.
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, &lifetime, [this] {
            grabbed.clear();
            x11.reset();
        });
    }
    xcb_connection_t *c = x11->get();
    xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(c);
    spaceCodes = keycodesOf(symbols, keysymSpace);
    if (const uint16_t alt = modifierMaskOf(c, symbols, keysymAltL)) altMask = alt;
    lockMasks = XCB_MOD_MASK_LOCK | modifierMaskOf(c, symbols, keysymNumLock);
    xcb_key_symbols_free(symbols);
    if (spaceCodes.empty()) return noDisplayStatus;

    const uint16_t numLock = lockMasks & ~XCB_MOD_MASK_LOCK;
    std::vector<uint16_t> variants{altMask, uint16_t(altMask | XCB_MOD_MASK_LOCK)};
    if (numLock)
        variants.insert(variants.end(), {uint16_t(altMask | numLock), uint16_t(altMask | lockMasks)});
    std::vector<std::pair<xcb_keycode_t, xcb_void_cookie_t>> requests;
    for (const xcb_keycode_t code : spaceCodes) {
        for (const uint16_t modifiers : variants) {
            grabbed.emplace_back(code, modifiers);
            requests.emplace_back(code, xcb_grab_key_checked(c, 0, x11->root(), modifiers, code,
                                                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        }
    }
    int status = 0;
    for (const auto &request : requests) {
        if (xcb_generic_error_t *error = xcb_request_check(c, request.second)) {
            status = error->error_code; // BadAccess: another client holds the key
            std::free(error);
        }
    }
    if (status != 0) ungrab(); // all or nothing: a half-grabbed key would work only with some lock keys on
    return status;
}

void X11GlobalHotKey::Private::ungrab() {
    if (x11 && x11->isValid()) {
        for (const auto &[code, modifiers] : grabbed)
            xcb_ungrab_key(x11->get(), code, x11->root(), modifiers);
        xcb_flush(x11->get());
    }
    grabbed.clear();
}

bool X11GlobalHotKey::Private::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != "xcb_generic_event_t" || grabbed.empty() || !onPress) return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
    // Press and release events share one layout.
    const auto *key = static_cast<const xcb_key_press_event_t *>(message);
    if (key->event != x11->root() ||
        std::find(spaceCodes.begin(), spaceCodes.end(), key->detail) == spaceCodes.end())
        return false;
    // A key held down repeats: as press after press, or (without detectable auto-repeat) as a
    // release and a press of the same time. One summon per real press is enough.
    if (type == XCB_KEY_RELEASE) {
        held = false;
        releaseTime = key->time;
    } else if ((key->state & 0xff & ~lockMasks) == altMask) {
        const bool repeat = held || key->time == releaseTime;
        held = true;
        if (!repeat) onPress();
    }
    // Qt still sees the press: it records its time, which lets our own window be activated next.
    return false;
}

X11GlobalHotKey::X11GlobalHotKey() : d(std::make_unique<Private>()) {}

X11GlobalHotKey::~X11GlobalHotKey() {
    unregister();
}

int X11GlobalHotKey::registerAltSpace(std::function<void()> onPress) {
    unregister();
    const int status = d->grab();
    if (status != 0) return status;
    d->onPress = std::move(onPress);
    if (!d->filtering && QCoreApplication::instance()) {
        QCoreApplication::instance()->installNativeEventFilter(d.get());
        d->filtering = true;
    }
    return 0;
}

void X11GlobalHotKey::unregister() {
    d->ungrab();
    d->onPress = nullptr;
    if (d->filtering && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(d.get());
    d->filtering = false;
}
