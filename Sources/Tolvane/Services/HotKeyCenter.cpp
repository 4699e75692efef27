#include "HotKeyCenter.h"

#include "Platform/X11GlobalHotKey.h"

#include <QDebug>

HotKeyCenter &HotKeyCenter::shared() {
    static HotKeyCenter center(std::make_unique<X11GlobalHotKey>());
    return center;
}

HotKeyCenter::HotKeyCenter(std::unique_ptr<GlobalHotKey> key) : key(std::move(key)) {}

bool HotKeyCenter::registerOptionSpace(std::function<void()> handler) {
    unregister();
    onFire = std::move(handler);
    const int status = key->registerAltSpace([this] {
        QMetaObject::invokeMethod(
            &deliveries,
            [this] {
                if (onFire) onFire();
            },
            Qt::QueuedConnection);
    });
    if (status != 0)
        qWarning().noquote() << QStringLiteral("Tolvane: RegisterEventHotKey failed %1").arg(status);
    return status == 0;
}

void HotKeyCenter::unregister() {
    key->unregister();
    onFire = nullptr;
}
