/*
 * Finds an application's display name for a window from its WM_CLASS pair or its executable, using
 * the desktop entries GIO knows. rebuild() fills three lower-cased indexes together:
 * StartupWMClass, desktop id and Exec program. The indexes are reused until a minute has passed.
 * nameFor() holds the mutex through any rebuild and all lookups. It checks the class, then the
 * instance name, against the WM class and id indexes before falling back to the executable.
 */
#include "DesktopEntryNames.h"

#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#pragma pop_macro("signals")

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace {
constexpr int indexLifetimeMs = 60 * 1000;

QString lowered(const char *text) {
    return text ? QString::fromUtf8(text).toLower() : QString();
}
} // namespace

struct DesktopEntryNames::Private {
    QMutex mutex;
    QDeadlineTimer expiry; // expired from the start: the first lookup reads the entries
    QHash<QString, QString> byWmClass, byId, byExecutable; // lower-cased key → Name

    void rebuild();
};

void DesktopEntryNames::Private::rebuild() {
    byWmClass.clear();
    byId.clear();
    byExecutable.clear();
    GList *all = g_app_info_get_all();
    // When two entries share a key, insert keeps the one that comes later in GIO's list.
    for (GList *node = all; node; node = node->next) {
        auto *info = static_cast<GAppInfo *>(node->data);
        if (!G_IS_DESKTOP_APP_INFO(info))
            continue;
        const QString name = QString::fromUtf8(g_app_info_get_name(info));
        if (const QString wmClass = lowered(g_desktop_app_info_get_startup_wm_class(G_DESKTOP_APP_INFO(info)));
            !wmClass.isEmpty())
            byWmClass.insert(wmClass, name);
        QString id = lowered(g_app_info_get_id(info));
        // 8 is the length of ".desktop", so "org.gnome.Nautilus.desktop" becomes
        // "org.gnome.nautilus".
        id.chop(id.endsWith(QLatin1String(".desktop")) ? 8 : 0);
        if (!id.isEmpty()) {
            byId.insert(id, name);
            byId.insert(id.section(QLatin1Char('.'), -1), name); // org.gnome.Nautilus answers to "nautilus"
        }
        if (const char *executable = g_app_info_get_executable(info))
            byExecutable.insert(QFileInfo(QString::fromUtf8(executable)).fileName().toLower(), name);
    }
    g_list_free_full(all, g_object_unref);
    // The next rebuild happens at the first lookup after 60 s, not on a timer.
    expiry.setRemainingTime(indexLifetimeMs);
}

DesktopEntryNames::DesktopEntryNames() : d(std::make_unique<Private>()) {}

DesktopEntryNames::~DesktopEntryNames() = default;

QString DesktopEntryNames::nameFor(const QString &wmClassName, const QString &wmClassClass,
                                   const QString &executable) {
    QMutexLocker lock(&d->mutex);
    if (d->expiry.hasExpired())
        d->rebuild();
    // For each key, the StartupWMClass index is tried before the id index. A class of "Firefox"
    // therefore matches an entry whose StartupWMClass is "firefox" before any desktop id.
    for (const QString &key : {wmClassClass.toLower(), wmClassName.toLower()}) {
        if (key.isEmpty())
            continue;
        if (const auto name = d->byWmClass.constFind(key); name != d->byWmClass.constEnd())
            return *name;
        if (const auto name = d->byId.constFind(key); name != d->byId.constEnd())
            return *name;
    }
    return executable.isEmpty() ? QString() : d->byExecutable.value(executable.toLower());
}
