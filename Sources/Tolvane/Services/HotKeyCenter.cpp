/*
 * Wraps GlobalHotKey so that each press reaches the handler later, from the main thread's event
 * loop. It also keeps the latest status from both the immediate registration answer and any late
 * one.
 */
#include "HotKeyCenter.h"

#include "Services/Log.h"

HotKeyCenter::HotKeyCenter(std::unique_ptr<GlobalHotKey> key) : key(std::move(key)) {}

bool HotKeyCenter::registerOptionSpace(std::function<void()> handler,
                                       std::function<void(bool)> onLateAnswer) {
    // Unregistering first drops the previous handler and late callback, so re-registering never
    // leaves two active.
    unregister();
    onFire = std::move(handler);
    key->setLateStatusHandler([this, onLateAnswer = std::move(onLateAnswer)](int status) {
        lastStatus = status;
        if (status != 0)
            qCWarning(lcTolvane).noquote() << QStringLiteral("global shortcut not bound (%1)").arg(status);
        if (onLateAnswer) onLateAnswer(status == 0);
    });
    const int status = key->registerAltSpace([this] {
        QMetaObject::invokeMethod(
            &deliveries,
            [this] {
                // onFire is read when the queued call runs, so a press queued before unregister()
                // finds it empty and does nothing.
                if (onFire) onFire();
            },
            Qt::QueuedConnection);
    });
    lastStatus = status;
    // Outside the program's category: people search their logs for this exact line.
    if (status != 0 && status != GlobalHotKey::pendingStatus)
        qWarning().noquote() << QStringLiteral("Tolvane: RegisterEventHotKey failed %1").arg(status);
    return status == 0;
}

// Clearing the late handler keeps a late answer from overwriting lastStatus after the key is given
// back.
void HotKeyCenter::unregister() {
    key->unregister();
    key->setLateStatusHandler({});
    onFire = nullptr;
    lastStatus = GlobalHotKey::unregisteredStatus;
}
