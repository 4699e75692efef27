#include "Services/DesktopLayerMode.h"
#include "Services/ProgramSettings.h"
#include "XdgSandbox.h"

#include <QFile>
#include <QTest>
#include <utility>

namespace {
// Records what the window manager would be asked, as "layer on", "input passes" and so on.
class RecordingLayer : public DesktopLayerWindow {
  public:
    QStringList calls;
    void setLayered(QWindow &, bool layered) override {
        calls << (layered ? QStringLiteral("layer on") : QStringLiteral("layer off"));
    }
    void setPointerPassThrough(QWindow &, bool passThrough) override {
        calls << (passThrough ? QStringLiteral("input passes") : QStringLiteral("input taken"));
    }
    QStringList take() { return std::exchange(calls, {}); }
};

void activate(QWindow &window) {
    window.requestActivate();
    QTRY_VERIFY(window.isActive());
}
} // namespace

class DesktopLayerModeTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { QFile::remove(ProgramSettings::filePath()); }
    void preferencesApplyAtOnce_data();
    void preferencesApplyAtOnce();
    void passThroughIsSetAgainOnceShown();
    void summonLiftsUntilFocusLeaves();
    void offNeverTouchesTheWindow();
    void storedPreferencesAreRead();

  private:
    XdgSandbox m_sandbox;
};

void DesktopLayerModeTest::preferencesApplyAtOnce_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("clickThrough");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("layer, click-through") << true << true << QStringList{"layer on", "input passes"};
    QTest::newRow("layer, clicks taken") << true << false << QStringList{"layer on"};
    // Click-through acts only in the layer.
    QTest::newRow("ordinary window") << false << true << QStringList{};
}

void DesktopLayerModeTest::preferencesApplyAtOnce() {
    QFETCH(bool, enabled);
    QFETCH(bool, clickThrough);
    QFETCH(QStringList, calls);
    QWindow window;
    RecordingLayer layer;
    DesktopLayerMode mode(window, layer);
    mode.setPreferences(enabled, clickThrough);
    QCOMPARE(layer.take(), calls);
    QCOMPARE(mode.isLayered(), enabled);
    QCOMPARE(mode.passesPointerThrough(), enabled && clickThrough);
    // Turning the mode off restores exactly the ordinary window.
    mode.setPreferences(false, clickThrough);
    QStringList undo;
    if (enabled && clickThrough) undo << "input taken";
    if (enabled) undo << "layer off";
    QCOMPARE(layer.take(), undo);
}

void DesktopLayerModeTest::passThroughIsSetAgainOnceShown() {
    QWindow window;
    RecordingLayer layer;
    DesktopLayerMode mode(window, layer);
    mode.setPreferences(true, true);
    layer.take();
    window.show();
    QTRY_VERIFY(window.isExposed());
    QCOMPARE(layer.take(), QStringList{"input passes"});
}

void DesktopLayerModeTest::summonLiftsUntilFocusLeaves() {
    QWindow window;
    QWindow other;
    window.show();
    other.show();
    activate(other);
    RecordingLayer layer;
    DesktopLayerMode mode(window, layer);
    mode.setPreferences(true, true);
    layer.take();

    // Lifted: clicks are taken again before the window leaves the layer.
    mode.lift();
    QCOMPARE(layer.take(), (QStringList{"input taken", "layer off"}));
    QVERIFY(!mode.isLayered());
    // The lift holds while focus has not yet arrived (nor left).
    mode.lift();
    QVERIFY(layer.take().isEmpty());
    // Click-through changed on the summoned window waits for its return.
    mode.setPreferences(true, false);
    QVERIFY(layer.take().isEmpty());
    activate(window);
    QVERIFY(layer.take().isEmpty());
    activate(other);
    QTRY_VERIFY(mode.isLayered());
    QCOMPARE(layer.take(), QStringList{"layer on"});
    QVERIFY(!mode.passesPointerThrough());
}

void DesktopLayerModeTest::offNeverTouchesTheWindow() {
    QWindow window;
    window.show();
    RecordingLayer layer;
    DesktopLayerMode mode(window, layer);
    mode.reloadSettings();
    mode.lift();
    activate(window);
    QVERIFY(layer.calls.isEmpty());
}

void DesktopLayerModeTest::storedPreferencesAreRead() {
    QVERIFY(!DesktopLayerMode::storedEnabled());
    QVERIFY(DesktopLayerMode::storedClickThrough());
    {
        const auto settings = ProgramSettings::open();
        settings->setValue(DesktopLayerMode::enabledKey, true);
        settings->setValue(DesktopLayerMode::clickThroughKey, false);
    }
    QWindow window;
    RecordingLayer layer;
    DesktopLayerMode mode(window, layer);
    mode.reloadSettings();
    QCOMPARE(layer.take(), QStringList{"layer on"});
}

QTEST_MAIN(DesktopLayerModeTest)
#include "DesktopLayerModeTest.moc"
