/*
 * Gathers the animation switch from three desktop sources, each wrapped in a watch object that can
 * read its current value and calls reread when its source changes. The constructor builds all
 * three watches, then reads once. reread asks each watch in turn, combines their answers and emits
 * animationsEnabledChanged only when the combined value differs from the stored one. A watch whose
 * source is absent answers nothing and never calls back, so it drops out of the combination.
 */
#include "LinuxDesktopAnimations.h"

#include "Platform/DesktopAnimationSettings.h"
#include "Platform/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QStandardPaths>

#include <gio/gio.h>

#include <cstdlib>
#include <functional>

namespace {
const char gnomeSchema[] = "org.gnome.desktop.interface";
const char gnomeKey[] = "enable-animations";
const QByteArray xsettingsKey = QByteArrayLiteral("Gtk/EnableAnimations");
const QString kdeFile = QStringLiteral("kdeglobals");
} // namespace

// GNOME: read through GIO, followed through its change signal (GLib's main loop is Qt's on Linux).
struct LinuxDesktopAnimations::GSettingsWatch {
    GSettings *settings = nullptr;
    gulong handler = 0;

    explicit GSettingsWatch(LinuxDesktopAnimations *owner) {
        // Looking the schema up first lets a system without the GNOME schema go on without this
        // watch, where creating GSettings for an unknown schema would abort the program.
        GSettingsSchemaSource *schemas = g_settings_schema_source_get_default();
        GSettingsSchema *schema =
            schemas ? g_settings_schema_source_lookup(schemas, gnomeSchema, TRUE) : nullptr;
        if (!schema) return;
        // A schema without the key leaves settings null, so enabled() answers nothing.
        if (g_settings_schema_has_key(schema, gnomeKey)) {
            settings = g_settings_new_full(schema, nullptr, nullptr);
            // The swapped connect passes owner as the callback's only argument, which lets a
            // captureless lambda, turned into a plain function by the unary plus, call reread on
            // it.
            handler = g_signal_connect_swapped(
                settings, "changed::enable-animations",
                G_CALLBACK(+[](LinuxDesktopAnimations *self) { self->reread(); }), owner);
        }
        // The lookup's reference is released whether or not settings were created.
        g_settings_schema_unref(schema);
    }
    ~GSettingsWatch() {
        // Nothing was created or connected when the schema or key was missing.
        if (!settings) return;
        g_signal_handler_disconnect(settings, handler);
        g_object_unref(settings);
    }
    std::optional<bool> enabled() const {
        if (!settings) return std::nullopt;
        return bool(g_settings_get_boolean(settings, gnomeKey));
    }
};

// XSettings: the property of the settings manager's window, followed through its PropertyNotify.
struct LinuxDesktopAnimations::XSettingsWatch : QAbstractNativeEventFilter {
    std::function<void()> changed;
    X11Connection x11;
    xcb_window_t manager = XCB_NONE;
    xcb_atom_t property = XCB_ATOM_NONE;

    explicit XSettingsWatch(std::function<void()> onChange) : changed(std::move(onChange)) {
        // The events selected below arrive on this connection, so only when it is Qt's own does
        // Qt's native event filter see them.
        if (!x11.isValid() || !x11.isQtConnection()) return;
        xcb_connection_t *c = x11.get();
        // The XSettings selection is per screen, e.g. "_XSETTINGS_S0" on screen 0; its owner is
        // the settings daemon's window.
        const QByteArray selection = "_XSETTINGS_S" + QByteArray::number(x11.screenNumber());
        const xcb_atom_t selectionAtom = x11.atom(selection.constData());
        property = x11.atom("_XSETTINGS_SETTINGS");
        xcb_get_selection_owner_reply_t *owner =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selectionAtom), nullptr);
        if (owner) manager = owner->owner;
        std::free(owner);
        // With no owner of the selection, manager stays XCB_NONE, no filter is installed and
        // enabled() answers nothing.
        if (manager == XCB_NONE) return;
        // PropertyNotify is delivered only for windows whose event mask asks for property changes.
        x11.selectMoreEvents(manager, XCB_EVENT_MASK_PROPERTY_CHANGE);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~XSettingsWatch() override {
        // The filter was installed only when a manager was found.
        if (manager != XCB_NONE && QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    std::optional<bool> enabled() const {
        if (manager == XCB_NONE) return std::nullopt;
        xcb_connection_t *c = x11.get();
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, manager, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20), nullptr);
        if (!reply) return std::nullopt;
        const QByteArray blob(static_cast<const char *>(xcb_get_property_value(reply)),
                              xcb_get_property_value_length(reply));
        std::free(reply);
        // An absent key gives no answer; any non-zero integer counts as on, e.g. 1 gives true and
        // 0 gives false.
        const std::optional<qint32> value = DesktopAnimationSettings::xsettingsInteger(blob, xsettingsKey);
        if (!value) return std::nullopt;
        return *value != 0;
    }
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto *event = static_cast<xcb_generic_event_t *>(message);
        // Masking the top bit lets PropertyNotify events sent through SendEvent match as well.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (notify->window == manager && notify->atom == property) changed();
        // Returning false on every path leaves each event to Qt's own handling.
        return false;
    }
};

// KDE: kdeglobals in the configuration folders (the user's own first), followed through the file
// system; KDE replaces the file when it writes it, so the folder is watched as well.
struct LinuxDesktopAnimations::KDEWatch {
    QFileSystemWatcher watcher;

    explicit KDEWatch(LinuxDesktopAnimations *owner) {
        const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // The user's folder is watched so that a kdeglobals created there or written anew is
        // noticed.
        if (QDir(home).exists()) watcher.addPath(home);
        watchFiles();
        // Both signals rescan for kdeglobals before rereading, since a replaced file can drop out
        // of the watcher's list and a newly created one is not yet in it.
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, owner, [this, owner] {
            watchFiles();
            owner->reread();
        });
        QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, owner, [this, owner] {
            watchFiles();
            owner->reread();
        });
    }
    void watchFiles() {
        const QStringList files = QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, kdeFile);
        const QStringList watched = watcher.files();
        // Only files not yet watched are added.
        for (const QString &file : files)
            if (!watched.contains(file)) watcher.addPath(file);
    }
    std::optional<bool> enabled() const {
        // The user's file overrides the system's defaults, key by key.
        for (const QString &path :
             QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, kdeFile)) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) continue;
            // locateAll lists the user's folder first, so the first readable file that sets the
            // factor decides; 0 means off, any positive factor such as 0.5 means on, and a file
            // without the key passes to the next.
            if (const std::optional<double> factor =
                    DesktopAnimationSettings::kdeAnimationDurationFactor(file.readAll()))
                return *factor > 0;
        }
        return std::nullopt;
    }
};

LinuxDesktopAnimations::LinuxDesktopAnimations(QObject *parent)
    : DesktopAnimationSource(parent), m_gnome(std::make_unique<GSettingsWatch>(this)),
      m_xsettings(std::make_unique<XSettingsWatch>([this] { reread(); })),
      m_kde(std::make_unique<KDEWatch>(this)) {
    // Runs after all three watches exist, because reread calls enabled() on each of them.
    reread();
}

LinuxDesktopAnimations::~LinuxDesktopAnimations() = default;

void LinuxDesktopAnimations::reread() {
    std::optional<bool> enabled;
    // Answers combine by AND, starting from on at the first answer: nothing, true, false gives
    // false; nothing, true, nothing gives true; three nothings leave enabled empty.
    for (const std::optional<bool> said : {m_gnome->enabled(), m_xsettings->enabled(), m_kde->enabled()}) {
        if (!said) continue;
        enabled = enabled.value_or(true) && *said;
    }
    // A change to or from no answer also counts and is signalled.
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    Q_EMIT animationsEnabledChanged();
}
