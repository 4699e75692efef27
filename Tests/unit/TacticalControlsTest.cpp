/*
 * Widget tests for the tactical map controls: the filter chip bar, HUD action buttons, map toolbar
 * with its toggle chips and zoom buttons, panel header and glass panel. Each test shows its widget
 * with showOnStage, clicks at centreOf the control's visual rect, checks signals with QSignalSpy,
 * saves a picture with saveShot and closes the window. A rule checked across controls is that a
 * user's click reports a change through a signal, while a setter called from outside updates the
 * state without reporting it back. m_gate is the MotionGate handed to the panel header.
 */
#include "Services/MotionGate.h"
#include "Views/Pages/Map/Tactical/POIFilterChipBar.h"
#include "Views/Pages/Map/Tactical/TacticalFilterChip.h"
#include "Views/Pages/Map/Tactical/TacticalFoldButton.h"
#include "Views/Pages/Map/Tactical/TacticalGlassPanel.h"
#include "Views/Pages/Map/Tactical/TacticalHUDActionButton.h"
#include "Views/Pages/Map/Tactical/TacticalMapToolbar.h"
#include "Views/Pages/Map/Tactical/TacticalPanelHeader.h"
#include "Views/Pages/Map/Tactical/TacticalToggleChip.h"
#include "Views/Pages/Map/Tactical/TacticalToolbarButton.h"
#include "Views/Pages/Map/Tactical/TacticalZoomButton.h"
#include "WidgetProbe.h"

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>

using Style = TacticalHUDActionButton::Style;

namespace {
// visualRect is the drawn part of a control inside its widget, which is 12 pixels larger in each
// dimension, so the centre of the rect lands on the button while a point such as (2, 2) falls in
// the margin.
QPoint centreOf(const TacticalControl *control) {
    return control->visualRect().center();
}
} // namespace

class TacticalControlsTest : public QObject {
    Q_OBJECT
    MotionGate m_gate;

  private Q_SLOTS:
    void chipTexts() {
        QStringList texts;
        // The expected texts follow the order of allCases.
        for (const POIListFilter filter : POIListFilters::allCases)
            texts << POIFilterChipBar::chipText(filter);
        QCOMPARE(texts, (QStringList{"全部", "待处理", "核心", "LAB", "永存"}));
    }

    void chipClickSelectsItsFilterAtOnce() {
        auto *bar = new POIFilterChipBar;
        bar->setFixedWidth(280);
        QVERIFY(showOnStage(bar));
        QVERIFY(bar->chip(POIListFilter::all)->isSelected());
        QSignalSpy changes(bar, &POIFilterChipBar::filterChanged);
        TacticalFilterChip *lab = bar->chip(POIListFilter::lab);
        // Chips are drawn 18 pixels tall.
        QCOMPARE(lab->visualRect().height(), 18);
        QCOMPARE(lab->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseMove(lab, centreOf(lab));
        // The cursor changes only after the hover is processed, so the check retries until the
        // pointing hand appears.
        QTRY_COMPARE(lab->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(lab, Qt::LeftButton, {}, centreOf(lab));
        // A click selects at once: one report carrying the lab filter, and the previous "all" chip
        // is deselected.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).value<POIListFilter>(), POIListFilter::lab);
        QCOMPARE(bar->filter(), POIListFilter::lab);
        QVERIFY(lab->isSelected());
        QVERIFY(!bar->chip(POIListFilter::all)->isSelected());
        // Picking the current filter again changes nothing.
        QTest::mouseClick(lab, Qt::LeftButton, {}, centreOf(lab));
        QCOMPARE(changes.count(), 1);
        // The binding's write from outside moves the selection without reporting it back.
        bar->setFilter(POIListFilter::pending);
        QVERIFY(bar->chip(POIListFilter::pending)->isSelected());
        QCOMPARE(changes.count(), 1);
        saveShot(bar, QStringLiteral("filter-chips"));
        bar->window()->close();
    }

    void actionButtonSizes_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("square");
        QTest::newRow("primary") << QStringLiteral("文件夹") << QStringLiteral("folder")
                                 << int(Style::primary) << false;
        QTest::newRow("muted") << QStringLiteral("远程") << QStringLiteral("link") << int(Style::muted)
                               << false;
        QTest::newRow("ghost icon only") << QString() << QStringLiteral("xmark") << int(Style::ghost) << true;
    }
    void actionButtonSizes() {
        QFETCH(QString, title);
        QFETCH(QString, icon);
        QFETCH(int, style);
        QFETCH(bool, square);
        // Every style is drawn 28 pixels tall; a button without a title is a 28 by 28 square, and
        // a titled one is wider than 34.
        TacticalHUDActionButton button(title, icon, Style(style));
        QCOMPARE(button.visualRect().height(), 28);
        if (square)
            QCOMPARE(button.visualRect().size(), QSize(28, 28));
        else
            QVERIFY(button.visualRect().width() > 22 + 12);
        // A 28 by 28 visual rect gives a 40 by 40 widget.
        QCOMPARE(button.size(), button.visualRect().size() + QSize(12, 12));
    }

    void disabledActionButtonIgnoresClicks() {
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        auto *reveal =
            new TacticalHUDActionButton(QStringLiteral("文件夹"), QStringLiteral("folder"), Style::primary);
        auto *remote =
            new TacticalHUDActionButton(QStringLiteral("远程"), QStringLiteral("link"), Style::muted);
        auto *close = new TacticalHUDActionButton(QString(), QStringLiteral("xmark"), Style::ghost);
        // The icon-only close button gets its accessible name from the tooltip, as checked below.
        close->setToolTip(QStringLiteral("关闭"));
        remote->setToolTip(QStringLiteral("无远程"));
        remote->setEnabled(false);
        for (QWidget *button :
             {static_cast<QWidget *>(reveal), static_cast<QWidget *>(remote), static_cast<QWidget *>(close)})
            layout->addWidget(button);
        QVERIFY(showOnStage(row));
        QCOMPARE(close->accessibleName(), QStringLiteral("关闭"));
        QSignalSpy reveals(reveal, &QAbstractButton::clicked);
        QSignalSpy remotes(remote, &QAbstractButton::clicked);
        QTest::mouseClick(reveal, Qt::LeftButton, {}, centreOf(reveal));
        // The disabled button emits no clicked signal.
        QTest::mouseClick(remote, Qt::LeftButton, {}, centreOf(remote));
        QCOMPARE(reveals.count(), 1);
        QCOMPARE(remotes.count(), 0);
        // A click in the glow margin is not on the button.
        QTest::mouseClick(reveal, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(reveals.count(), 1);
        // Once enabled and restyled, the same button reports a click, then it is put back to muted
        // and disabled for the picture.
        remote->setEnabled(true);
        remote->setStyle(Style::primary);
        QTest::mouseClick(remote, Qt::LeftButton, {}, centreOf(remote));
        QCOMPARE(remotes.count(), 1);
        remote->setStyle(Style::muted);
        remote->setEnabled(false);
        saveShot(reveal, QStringLiteral("action-buttons"));
        row->window()->close();
    }

    void toolbarSwitchesFlipThenReport_data() {
        QTest::addColumn<int>("chip");
        QTest::addColumn<QString>("onText");
        QTest::addColumn<QString>("offText");
        QTest::addColumn<QString>("onHelp");
        QTest::addColumn<QString>("offHelp");
        QTest::newRow("base map") << 0 << QStringLiteral("暗色底图") << QStringLiteral("浅色底图")
                                  << QStringLiteral("暗色底图") << QStringLiteral("浅色底图");
        QTest::newRow("buildings") << 1 << QStringLiteral("3D 建筑") << QStringLiteral("3D 建筑")
                                   << QStringLiteral("3D 建筑") << QStringLiteral("3D 建筑");
        QTest::newRow("arcs") << 2 << QStringLiteral("飞线") << QStringLiteral("飞线")
                              << QStringLiteral("飞线") << QStringLiteral("飞线");
        QTest::newRow("wind") << 3 << QStringLiteral("风场") << QStringLiteral("风场")
                              << QStringLiteral("关闭 Open-Meteo 风场粒子") << QStringLiteral("开启实时风场");
    }
    void toolbarSwitchesFlipThenReport() {
        QFETCH(int, chip);
        QFETCH(QString, onText);
        QFETCH(QString, offText);
        QFETCH(QString, onHelp);
        QFETCH(QString, offHelp);
        auto *toolbar = new TacticalMapToolbar;
        // All three arrays are in the order dark, buildings, arcs, wind, matching the chip numbers
        // in the data rows.
        const std::array<TacticalToggleChip *, 4> chips{toolbar->darkChip(), toolbar->buildingsChip(),
                                                        toolbar->arcsChip(), toolbar->windChip()};
        const std::array<void (TacticalMapToolbar::*)(bool), 4> reporters{
            &TacticalMapToolbar::darkBasemapToggled, &TacticalMapToolbar::buildingsToggled,
            &TacticalMapToolbar::arcsToggled, &TacticalMapToolbar::windToggled};
        const std::array<void (TacticalMapToolbar::*)(bool), 4> setters{
            &TacticalMapToolbar::setDarkBasemap, &TacticalMapToolbar::setBuildingsOn,
            &TacticalMapToolbar::setArcsOn, &TacticalMapToolbar::setWindOn};
        TacticalToggleChip *toggle = chips[size_t(chip)];
        (toolbar->*setters[size_t(chip)])(true);
        QVERIFY(showOnStage(toolbar));
        QCOMPARE(toggle->currentText(), onText);
        QCOMPARE(toggle->toolTip(), onHelp);
        QSignalSpy reports(toolbar, reporters[size_t(chip)]);
        QTest::mouseClick(toggle, Qt::LeftButton, {}, centreOf(toggle));
        QCOMPARE(reports.count(), 1);
        // A click flips the chip first and then reports the new value, false, once; text, tooltip
        // and accessible name follow the off state.
        QCOMPARE(reports.at(0).at(0).toBool(), false);
        QVERIFY(!toggle->isChecked());
        QCOMPARE(toggle->currentText(), offText);
        QCOMPARE(toggle->toolTip(), offHelp);
        QCOMPARE(toggle->accessibleName(), offText);
        // Setting the bound flag from outside reports nothing back.
        (toolbar->*setters[size_t(chip)])(true);
        QCOMPARE(reports.count(), 1);
        QCOMPARE(toggle->toolTip(), onHelp);
        toolbar->window()->close();
    }

    void toolbarZoomAndReset() {
        auto *toolbar = new TacticalMapToolbar;
        toolbar->setDarkBasemap(true);
        toolbar->setArcsOn(true);
        QVERIFY(showOnStage(toolbar));
        QCOMPARE(toolbar->height(), 42);
        QCOMPARE(toolbar->zoomOutButton()->toolTip(), QStringLiteral("缩小"));
        QCOMPARE(toolbar->zoomInButton()->toolTip(), QStringLiteral("放大"));
        QCOMPARE(toolbar->resetButton()->toolTip(), QStringLiteral("重置视角"));
        QSignalSpy zooms(toolbar, &TacticalMapToolbar::zoomRequested);
        QSignalSpy resets(toolbar, &TacticalMapToolbar::resetRequested);
        QTest::mouseClick(toolbar->zoomOutButton(), Qt::LeftButton, {}, centreOf(toolbar->zoomOutButton()));
        QTest::mouseClick(toolbar->zoomInButton(), Qt::LeftButton, {}, centreOf(toolbar->zoomInButton()));
        QTest::mouseClick(toolbar->resetButton(), Qt::LeftButton, {}, centreOf(toolbar->resetButton()));
        QCOMPARE(zooms.count(), 2);
        // Zoom out asks for -1.0 and zoom in for 1.0; reset has its own signal.
        QCOMPARE(zooms.at(0).at(0).toDouble(), -1.0);
        QCOMPARE(zooms.at(1).at(0).toDouble(), 1.0);
        QCOMPARE(resets.count(), 1);
        // The switches sit 7 apart and never overlap the zoom pair or the reset button.
        const int zoomRight = toolbar->zoomInButton()->geometry().right();
        // Removing 6 pixels on each side takes a chip's geometry down to its drawn area, so the
        // gaps are measured between visible shapes.
        const QRect firstChip = toolbar->darkChip()->geometry().marginsRemoved(QMargins(6, 6, 6, 6));
        QVERIFY(firstChip.left() > zoomRight + 7);
        const QRect lastChip = toolbar->windChip()->geometry().marginsRemoved(QMargins(6, 6, 6, 6));
        QVERIFY(toolbar->resetButton()->geometry().left() > lastChip.right() + 7);
        // The reset button keeps 11 pixels clear of the right edge: with a width of 400, its right
        // edge is 388.
        QCOMPARE(toolbar->resetButton()->geometry().right(), toolbar->width() - 11 - 1);
        saveShot(toolbar, QStringLiteral("map-toolbar"));
        toolbar->window()->close();
    }

    void panelHeaderPulsesOnlyWhileShown() {
        auto *header = new TacticalPanelHeader(m_gate);
        header->setTitle(QStringLiteral("实时动态"));
        header->setCount(24);
        header->setRadarPulse(true);
        // The pulse is on only while radar pulse is set and the header is shown: not before
        // showing, not while hidden, and not once it is turned off.
        QVERIFY(!header->isPulsing());
        QVERIFY(showOnStage(header));
        QCOMPARE(header->height(), 36);
        QVERIFY(header->isPulsing());
        QCOMPARE(header->foldButton()->toolTip(), QStringLiteral("折叠"));
        QSignalSpy folds(header, &TacticalPanelHeader::foldRequested);
        QTest::mouseClick(header->foldButton(), Qt::LeftButton, {}, centreOf(header->foldButton()));
        QCOMPARE(folds.count(), 1);
        saveShot(header, QStringLiteral("panel-header-pulse"));
        header->window()->hide();
        QVERIFY(!header->isPulsing());
        header->window()->show();
        QVERIFY(header->isPulsing());
        header->setRadarPulse(false);
        QVERIFY(!header->isPulsing());
        header->setTitle(QStringLiteral("POI 基地落点"));
        header->setCount(12);
        saveShot(header, QStringLiteral("panel-header"));
        // The wait lets pending paints finish before the count is reset.
        PaintCounter paints(header);
        QTest::qWait(50);
        paints.reset();
        // Setting the count and title to their current values must cause no repaint.
        header->setCount(12);
        header->setTitle(QStringLiteral("POI 基地落点"));
        QTest::qWait(50);
        QCOMPARE(paints.count(), 0);
        header->window()->close();
    }

    void glassPanelTakesItsSizes() {
        auto *panel = new TacticalGlassPanel;
        auto *content = new QWidget;
        content->setMinimumHeight(300);
        panel->setContent(content);
        panel->setPanelWidth(280);
        // The content's 300-pixel minimum is capped by the 200-pixel maximum height.
        panel->setMaxHeight(200);
        QVERIFY(showOnStage(panel));
        QCOMPARE(panel->width(), 280);
        QVERIFY(panel->height() <= 200);
        panel->setMaxHeight(std::nullopt);
        panel->setEqualHeight(120);
        // After the cap is lifted, equal height sets 120; the new size applies after a layout
        // pass, so the check retries.
        QTRY_COMPARE(panel->height(), 120);
        saveShot(panel, QStringLiteral("glass-panel"));
        panel->window()->close();
    }
};

QTEST_MAIN(TacticalControlsTest)
#include "TacticalControlsTest.moc"
