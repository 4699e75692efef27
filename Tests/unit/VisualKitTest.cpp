/*
 * Checks the visual kit: Halvex colour tokens, the skeleton placeholder blocks and list, the hover
 * cursor modifier, the floating capsule button and the symbol icon table. Several tests are
 * table-driven, pairing a _data function with the test of the same name. The skeleton widgets all
 * take the one MotionGate member. The animated parts are checked with QTRY macros, which spin the
 * event loop until the value arrives. QTEST_MAIN supplies the QApplication that these widgets
 * need.
 */
#include "Services/MotionGate.h"
#include "Theme/HalvexTheme.h"
#include "Theme/SymbolIcon.h"
#include "Views/Kit/FloatingCapsuleButton.h"
#include "Views/Kit/TacticalHoverCursorModifier.h"
#include "Views/Pages/Map/HalvexSkeletonBlock.h"
#include "Views/Pages/Map/POIListSkeleton.h"
#include "Views/Pages/Map/POIRowSkeleton.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

class VisualKitTest : public QObject {
    Q_OBJECT
    MotionGate m_gate;

  private Q_SLOTS:
    void tokens_data();
    void tokens();
    void shimmerStops_data();
    void shimmerStops();
    void circleBlockIgnoresWidth();
    void shimmerSweepsOnlyWhileShown();
    void listSkeletonRowsAndPadding_data();
    void listSkeletonRowsAndPadding();
    void hoverCursorPushedAndPoppedOnce();
    void pressScalesCapsuleAndClickRunsAction();
    void everyTableSymbolHasAnIcon();
};

// The expected colours are written out as numbers, so any change to a token shows up here as a
// failing row.
void VisualKitTest::tokens_data() {
    QTest::addColumn<QColor>("token");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("canvas") << HalvexToken::canvas() << QColor(11, 13, 17);
    QTest::newRow("iceCyan") << HalvexTheme::iceCyan() << QColor(125, 211, 252);
    QTest::newRow("contentBackground") << HalvexTheme::contentBackground() << QColor(11, 13, 17);
    QTest::newRow("selectionFill") << HalvexTheme::selectionFill()
                                   << QColor::fromRgbF(125 / 255.f, 211 / 255.f, 252 / 255.f, 0.14f);
    QTest::newRow("floatingRailStrokeAlt") << HalvexTheme::floatingRailStrokeAlt()
                                           << QColor::fromRgbF(100 / 255.f, 116 / 255.f, 139 / 255.f, 0.55f);
    QTest::newRow("textMuted at 0.5")
        << withOpacity(HalvexToken::textMuted(), 0.5) << QColor::fromRgbF(1, 1, 1, 0.16f);
}

void VisualKitTest::tokens() {
    QFETCH(QColor, token);
    QFETCH(QColor, expected);
    // rgb() drops the alpha channel, so colour and opacity are compared separately. The 0.003
    // tolerance is below one 8-bit alpha step (1/255 ≈ 0.0039) and absorbs float rounding.
    QCOMPARE(token.rgb(), expected.rgb());
    QVERIFY(qAbs(token.alphaF() - expected.alphaF()) < 0.003);
}

// The rows fit outer stops 0.35 either side of the phase. For phase 0.5 that gives 0.15 and 0.85.
// For 0.1 the lower stop, −0.25, is clamped to 0, and for 0.9 the upper stop, 1.25, is clamped to
// 1. For −0.2, outside the block, the lower stop stays at −0.55 unclamped.
void VisualKitTest::shimmerStops_data() {
    QTest::addColumn<double>("phase");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::newRow("middle") << 0.5 << 0.15 << 0.85;
    QTest::newRow("near leading edge") << 0.1 << 0.0 << 0.45;
    QTest::newRow("near trailing edge") << 0.9 << 0.55 << 1.0;
    QTest::newRow("before the block") << -0.2 << -0.55 << 0.15;
}

void VisualKitTest::shimmerStops() {
    QFETCH(double, phase);
    QFETCH(double, from);
    QFETCH(double, to);
    const auto stops = HalvexSkeletonBlock::shimmerStops(phase);
    QVERIFY(qAbs(stops[0] - from) < 1e-9);
    QCOMPARE(stops[1], phase);
    QVERIFY(qAbs(stops[2] - to) < 1e-9);
}

// When the fifth argument is true, the block is a square of the given height (18), and the 120
// width is ignored.
void VisualKitTest::circleBlockIgnoresWidth() {
    HalvexSkeletonBlock circle(m_gate, 120, 18, 3, true);
    QCOMPARE(circle.size(), QSize(18, 18));
    HalvexSkeletonBlock bar(m_gate, 120, 12, 3);
    QCOMPARE(bar.size(), QSize(120, 12));
}

// With no fixed width the block takes its size from resize. The phase stays at phaseStart until
// the block is shown. QTRY_VERIFY lets the event loop run the sweep forward.
void VisualKitTest::shimmerSweepsOnlyWhileShown() {
    HalvexSkeletonBlock block(m_gate, std::nullopt, 12, 3);
    block.resize(200, 12);
    QCOMPARE(block.phase(), HalvexSkeletonBlock::phaseStart);
    QVERIFY(!block.isSweeping());
    block.show();
    QVERIFY(block.isSweeping());
    QTRY_VERIFY(block.phase() > HalvexSkeletonBlock::phaseStart);
    block.hide();
    QVERIFY(!block.isSweeping());
    const qreal stopped = block.phase();
    block.show();
    // Showing again restarts the sweep from an earlier phase rather than resuming where hide
    // stopped it.
    QVERIFY(block.phase() < stopped);
}

// The expected height is rows × 54 plus 2 between each pair of rows plus 10. Six rows give 324 +
// 10 + 10 = 344; zero rows give only the 10, with no negative gap.
void VisualKitTest::listSkeletonRowsAndPadding_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("height");
    QTest::newRow("none") << 0 << 10;
    QTest::newRow("six") << 6 << 6 * 54 + 5 * 2 + 10;
}

void VisualKitTest::listSkeletonRowsAndPadding() {
    QFETCH(int, rows);
    QFETCH(int, height);
    POIListSkeleton list(m_gate, rows);
    // The list carries a fixed accessible name whatever the row count, including zero rows.
    QCOMPARE(list.accessibleName(), QStringLiteral("加载中"));
    QCOMPARE(list.findChildren<POIRowSkeleton *>().size(), rows);
    QCOMPARE(list.sizeHint().height(), height);
}

// Enter and Leave are each sent twice. The modifier must push and pop the cursor only once and
// emit hoveringChanged only on the two real changes.
void VisualKitTest::hoverCursorPushedAndPoppedOnce() {
    QWidget view;
    auto *hover = new TacticalHoverCursorModifier(&view);
    QSignalSpy changes(hover, &TacticalHoverCursorModifier::hoveringChanged);
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &enter);
    QApplication::sendEvent(&view, &enter);
    QVERIFY(hover->hovering());
    QCOMPARE(view.cursor().shape(), Qt::PointingHandCursor);
    QTRY_COMPARE(hover->brightness(), TacticalHoverCursorModifier::hoverBrightness);
    // Hover adds 0.08 × 255 = 20.4, rounded to 20, to a channel, so red 100 becomes 120.
    QCOMPARE(hover->brighten(QColor(100, 100, 100)).red(), 100 + qRound(0.08 * 255));
    QApplication::sendEvent(&view, &leave);
    QApplication::sendEvent(&view, &leave);
    QCOMPARE(hover->cursorPushes(), 1);
    QCOMPARE(hover->cursorPops(), 1);
    QCOMPARE(changes.size(), 2);
    QCOMPARE(view.cursor().shape(), Qt::ArrowCursor);
}

// The arguments are a title, which is also the accessible name, a symbol name, a flag and the
// action to run. The window must be exposed before synthetic mouse events reach it.
void VisualKitTest::pressScalesCapsuleAndClickRunsAction() {
    int runs = 0;
    FloatingCapsuleButton button(QStringLiteral("项目落点 (12)"), QStringLiteral("mappin.and.ellipse"), true,
                                 [&runs] { ++runs; });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QCOMPARE(button.height(), 28);
    QCOMPARE(button.accessibleName(), QStringLiteral("项目落点 (12)"));
    QTest::mousePress(&button, Qt::LeftButton);
    // Pressing animates the scale down to 0.97, and release animates it back to 1.0. The action
    // runs once, on the completed click.
    QTRY_COMPARE(button.pressScale(), 0.97);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QTRY_COMPARE(button.pressScale(), 1.0);
    QCOMPARE(runs, 1);
}

void VisualKitTest::everyTableSymbolHasAnIcon() {
    // The table path is built from the TOLVANE_SOURCE_DIR environment variable. If the variable is
    // unset the path starts at the root, open fails and the test fails.
    QFile table(qEnvironmentVariable("TOLVANE_SOURCE_DIR") + "/Sources/Tolvane/Theme/symbol-icons.tsv");
    QVERIFY(table.open(QIODevice::ReadOnly));
    int symbols = 0;
    while (!table.atEnd()) {
        const QString line = QString::fromUtf8(table.readLine()).trimmed();
        // Blank lines, including those holding only whitespace because the line is trimmed, and
        // lines starting with # are skipped. The symbol name is the first tab-separated field.
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QString symbol = line.section('\t', 0, 0);
        QVERIFY2(SymbolIcon::exists(symbol), qPrintable(symbol));
        const QImage image = SymbolIcon::pixmap(symbol, 15, Qt::white).toImage();
        // An icon counts as drawn if at least one pixel of its 15-pixel white rendering is not
        // fully transparent. Both loops stop at the first such pixel.
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) > 0;
        QVERIFY2(drawn, qPrintable(symbol));
        ++symbols;
    }
    // A floor of 40 symbols makes an empty or truncated table fail instead of passing with nothing
    // checked.
    QVERIFY(symbols >= 40);
    QVERIFY(!SymbolIcon::exists(QStringLiteral("no.such.symbol")));
}

QTEST_MAIN(VisualKitTest)
#include "VisualKitTest.moc"
