/*
 * Checks the pure geometry and colour helpers behind the tactical HUD: the chamfer size and
 * outline, the corner-bracket overlay's pixels, the skeleton bar width, the shimmer gradient stops
 * and the palette constants. Each helper is called directly, either with data rows or by painting
 * into an offscreen QImage, so no window is involved.
 */
#include "Views/Pages/Map/Tactical/TacticalCommitSubCard.h"
#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"

#include <QImage>
#include <QPainter>
#include <QTest>

class TacticalShapesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void chamferCut_data() {
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<qreal>("chamfer");
        QTest::addColumn<qreal>("cut");
        // The expected cuts equal the chamfer capped at a quarter of the shorter side: 20/4 = 5,
        // 44/4 = 11 capped to 9, 12/4 = 3, and a zero chamfer stays 0.
        QTest::newRow("20 high, wider than high") << QRectF(0, 0, 80, 20) << 9.0 << 5.0;
        QTest::newRow("44 high") << QRectF(0, 0, 280, 44) << 9.0 << 9.0;
        QTest::newRow("narrow") << QRectF(0, 0, 12, 60) << 9.0 << 3.0;
        QTest::newRow("no chamfer") << QRectF(0, 0, 50, 50) << 0.0 << 0.0;
    }
    void chamferCut() {
        QFETCH(QRectF, frame);
        QFETCH(qreal, chamfer);
        QFETCH(qreal, cut);
        QCOMPARE(ChamferedRectangle::cut(frame, chamfer), cut);
    }

    // With a cut of 9 on a 100×44 frame at (10,20), the right edge x = 110 gets cut points at
    // 101/29 and 55/101. The left corners stay square, and the seventh element closes the path
    // back to the start.
    void chamferOutlineCutsOnlyTheRightCorners() {
        const QRectF frame(10, 20, 100, 44);
        const QPainterPath path = ChamferedRectangle{9}.path(frame);
        const QList<QPointF> expected{{10, 20},  {101, 20}, {110, 29}, {110, 55},
                                      {101, 64}, {10, 64},  {10, 20}};
        QCOMPARE(path.elementCount(), expected.size());
        for (int i = 0; i < path.elementCount(); ++i)
            QCOMPARE(QPointF(path.elementAt(i)), expected.at(i));
    }

    void cornerBracketsDrawOnlyTheFourMarks() {
        // Premultiplied ARGB filled transparent means any pixel with nonzero alpha was painted by
        // the overlay.
        QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            CornerBracketOverlay{TacticalHUD::iceCyan, 8, 1, 3}.paint(painter, image.rect());
        }
        // Each corner point and arm end is drawn; the middle of the view and of each edge is not.
        for (const QPoint point : {QPoint(3, 3), QPoint(10, 3), QPoint(3, 10), QPoint(56, 3), QPoint(56, 36),
                                   QPoint(3, 36), QPoint(49, 36)})
            QVERIFY2(qAlpha(image.pixel(point)) > 0,
                     qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
        // The view's centre and the midpoints of the top, left, right and bottom edges must stay
        // fully transparent.
        for (const QPoint point :
             {QPoint(30, 20), QPoint(30, 3), QPoint(3, 20), QPoint(56, 20), QPoint(30, 36)})
            QCOMPARE(qAlpha(image.pixel(point)), 0);
    }

    void skeletonBarWidth_data() {
        QTest::addColumn<qreal>("offered");
        QTest::addColumn<qreal>("fraction");
        QTest::addColumn<qreal>("width");
        // The width is offered × fraction but never below 24: 20 × 0.92 = 18.4 becomes 24, 200 ×
        // 0.48 = 96, and 50 × 0.5 = 25 sits just above the floor.
        QTest::newRow("never below 24") << 20.0 << 0.92 << 24.0;
        QTest::newRow("fraction of a wide card") << 200.0 << 0.48 << 96.0;
        QTest::newRow("just above the floor") << 50.0 << 0.5 << 25.0;
    }
    void skeletonBarWidth() {
        QFETCH(qreal, offered);
        QFETCH(qreal, fraction);
        QFETCH(qreal, width);
        QCOMPARE(TacticalCommitSubCard::skeletonBarWidth(offered, fraction), width);
    }

    void shimmerStops_data() {
        QTest::addColumn<qreal>("phase");
        QTest::addColumn<QList<qreal>>("stops");
        // The stops sit at phase −0.3, phase, +0.18 and +0.35. For 0.5 that gives 0.2, 0.5, 0.68,
        // 0.85.
        QTest::newRow("middle") << 0.5 << QList<qreal>{0.2, 0.5, 0.68, 0.85};
        QTest::newRow("first stop clamped") << 0.1 << QList<qreal>{0.0, 0.1, 0.28, 0.45};
        QTest::newRow("last stops clamped") << 0.9 << QList<qreal>{0.6, 0.9, 1.0, 1.0};
        // Per these rows, only the first stop is held at 0 and only the last two at 1. At −0.4 the
        // first becomes 0 while the others stay negative.
        QTest::newRow("before the bar") << -0.4 << QList<qreal>{0.0, -0.4, -0.22, -0.05};
    }
    void shimmerStops() {
        QFETCH(qreal, phase);
        QFETCH(QList<qreal>, stops);
        // The values are compared within 1e-9 rather than exactly, since the offsets are
        // floating-point sums.
        const std::array<qreal, 4> actual = TacticalCommitSubCard::shimmerStops(phase);
        for (size_t i = 0; i < 4; ++i)
            QVERIFY(qAbs(actual[i] - stops.at(qsizetype(i))) < 1e-9);
    }

    void paletteMatchesTheHudColours() {
        QCOMPARE(TacticalHUD::iceCyan, QColor(103, 232, 249));
        QCOMPARE(TacticalHUD::iceBlue, QColor(56, 189, 248));
        QCOMPARE(TacticalHUD::slateBlue, QColor(100, 116, 139));
        QCOMPARE(TacticalHUD::emerald, QColor(52, 211, 153));
        QCOMPARE(TacticalHUD::obsidian.rgb(), QColor(8, 10, 14).rgb());
        // Alpha is stored in 8 bits, so 0.78 can only be matched to within about 1/510 ≈ 0.002.
        QVERIFY(qAbs(TacticalHUD::obsidian.alphaF() - 0.78) < 0.002);
        // at() returns the colour with the given alpha, checked to the same 8-bit tolerance.
        QVERIFY(qAbs(TacticalHUD::at(TacticalHUD::iceCyan, 0.45).alphaF() - 0.45) < 0.002);
    }
};

QTEST_MAIN(TacticalShapesTest)
#include "TacticalShapesTest.moc"
