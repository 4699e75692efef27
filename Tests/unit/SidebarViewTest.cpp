/*
 * Tests the sidebar rail's behaviour. It covers how entry badges format counts in collapsed and
 * expanded layouts, and the fixed order, raw values, titles and icons of SidebarItemInfo. It also
 * checks the pixel geometry of the toggle and entries at both widths, selection by clicking inside
 * an entry's rect, and the toggle's animated width change. Each test builds its own SidebarView.
 * Tests that measure or click show it and wait for exposure first.
 */
#include "Views/Shell/SidebarView.h"
#include "Views/Shell/SidebarEntryButton.h"
#include "Views/Shell/SidebarToggleButton.h"

#include <QSignalSpy>
#include <QTest>

class SidebarViewTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Data-driven pair: badgeText runs once per row added by badgeText_data.
    void badgeText_data();
    void badgeText();
    void railShowsCountsPerLayout();
    void itemsInRailOrder();
    void entriesStackUnderTheHairlineAndSettingsAtTheBottom();
    void choosingAnEntrySelectsIt();
    void toggleFlipsExpandedAndAnimatesWidth();
};

void SidebarViewTest::badgeText_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<QString>("text");
    // Zero and negative counts show no badge; collapsed entries cap at "99+" from 100 upward,
    // while expanded ones show the full count.
    QTest::newRow("0 collapsed") << 0 << false << QString();
    QTest::newRow("0 expanded") << 0 << true << QString();
    QTest::newRow("negative") << -3 << false << QString();
    QTest::newRow("1") << 1 << false << QStringLiteral("1");
    QTest::newRow("99 collapsed") << 99 << false << QStringLiteral("99");
    QTest::newRow("100 collapsed") << 100 << false << QStringLiteral("99+");
    QTest::newRow("150 collapsed") << 150 << false << QStringLiteral("99+");
    QTest::newRow("150 expanded") << 150 << true << QStringLiteral("150");
}

void SidebarViewTest::badgeText() {
    QFETCH(int, count);
    QFETCH(bool, expanded);
    QFETCH(QString, text);
    QCOMPARE(SidebarEntryButton::badgeText(count, expanded), text);
}

void SidebarViewTest::railShowsCountsPerLayout() {
    SidebarView rail;
    // Counts are set while collapsed; setExpanded must refresh existing badges, so 150 reads "99+"
    // before and "150" after.
    rail.setRunningCount(150);
    rail.setWindowCount(7);
    QCOMPARE(rail.entry(SidebarItem::running)->badgeText(), QStringLiteral("99+"));
    QCOMPARE(rail.entry(SidebarItem::windows)->badgeText(), QStringLiteral("7"));
    for (SidebarItem item : {SidebarItem::halvex, SidebarItem::launcher, SidebarItem::settings})
        QCOMPARE(rail.entry(item)->badgeText(), QString());
    rail.setExpanded(true);
    QCOMPARE(rail.entry(SidebarItem::running)->badgeText(), QStringLiteral("150"));
    // A count of 0 clears the badge even when expanded.
    rail.setWindowCount(0);
    QCOMPARE(rail.entry(SidebarItem::windows)->badgeText(), QString());
}

void SidebarViewTest::itemsInRailOrder() {
    // Parallel lists indexed by position in allCases, which fixes the rail's order.
    const QStringList raw = {"halvex", "launcher", "running", "windows", "settings"};
    const QStringList titles = {"Tolvane", "启动器", "运行中", "窗口", "设置"};
    const QStringList icons = {"gauge.with.dots.needle.67percent", "square.grid.2x2", "target",
                               "macwindow.on.rectangle", "gearshape"};
    const auto &all = SidebarItemInfo::allCases();
    QCOMPARE(all.size(), 5);
    for (int i = 0; i < all.size(); ++i) {
        QCOMPARE(SidebarItemInfo::rawValue(all[i]), raw[i]);
        QCOMPARE(SidebarItemInfo::title(all[i]), titles[i]);
        QCOMPARE(SidebarItemInfo::icon(all[i]), icons[i]);
        QCOMPARE(SidebarItemInfo::fromRawValue(raw[i]), std::optional(all[i]));
    }
    // "map" is no raw value, so the lookup yields an empty optional.
    QVERIFY(!SidebarItemInfo::fromRawValue(QStringLiteral("map")));
}

void SidebarViewTest::entriesStackUnderTheHairlineAndSettingsAtTheBottom() {
    SidebarView rail;
    rail.resize(SidebarView::collapsedWidth, 800);
    rail.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rail));
    const auto entryRectIn = [&](SidebarItem item) {
        SidebarEntryButton *entry = rail.entry(item);
        return entry->entryRect().translated(entry->pos());
    };
    QCOMPARE(rail.toggle()->geometry(), QRect(12, 10, 36, 32));
    // 10 above the toggle, 8 below it, the hairline, 8 more.
    QCOMPARE(entryRectIn(SidebarItem::halvex), QRectF(8, 59, 44, 36));
    // Entries are 36 high with a 4 gap, a stride of 40; the toggle ends at 42, so 42 + 8 + 8 = 58
    // puts the hairline at 1 high and the first entry at 59.
    QCOMPARE(entryRectIn(SidebarItem::launcher).top(), 59 + 36 + 4.0);
    // Windows is third after halvex, so its top is 59 + 3 × 40 = 179.
    QCOMPARE(entryRectIn(SidebarItem::windows).top(), 59 + 3 * 40.0);
    // Settings sits above the 5-point status dot, which is 12 above the bottom.
    QCOMPARE(entryRectIn(SidebarItem::settings).bottom(), 800 - 12 - 5.0);
    rail.setExpanded(true);
    QTRY_COMPARE(rail.width(), SidebarView::expandedWidth);
    // Expanded, the entry widens to 200 and shortens to 32 with a 10 inset.
    QCOMPARE(entryRectIn(SidebarItem::halvex), QRectF(10, 59, 200, 32));
}

void SidebarViewTest::choosingAnEntrySelectsIt() {
    SidebarView rail;
    rail.resize(SidebarView::collapsedWidth, 600);
    rail.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rail));
    QSignalSpy chosen(&rail, &SidebarView::selectionChanged);
    SidebarEntryButton *launcher = rail.entry(SidebarItem::launcher);
    QCOMPARE(launcher->toolTip(), QStringLiteral("启动器"));
    // Clicks the centre of the entry rect, not of the button, since the button is wider than its
    // rect.
    QTest::mouseClick(launcher, Qt::LeftButton, {}, launcher->entryRect().center().toPoint());
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).value<SidebarItem>(), SidebarItem::launcher);
    QVERIFY(launcher->isSelected());
    QVERIFY(!rail.entry(SidebarItem::halvex)->isSelected());
    // The inset margin beside the entry is not part of the button.
    QTest::mouseClick(rail.entry(SidebarItem::running), Qt::LeftButton, {}, QPoint(2, 20));
    QCOMPARE(chosen.size(), 1);
}

void SidebarViewTest::toggleFlipsExpandedAndAnimatesWidth() {
    SidebarView rail;
    rail.resize(SidebarView::collapsedWidth, 600);
    rail.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rail));
    QSignalSpy flips(&rail, &SidebarView::expandedChanged);
    QCOMPARE(rail.toggle()->toolTip(), QStringLiteral("展开侧边栏"));
    QTest::mouseClick(rail.toggle(), Qt::LeftButton);
    QCOMPARE(flips.size(), 1);
    QCOMPARE(flips.at(0).at(0).toBool(), true);
    QCOMPARE(rail.toggle()->toolTip(), QStringLiteral("收起侧边栏"));
    // Checked straight after the click: the width is still animating towards expandedWidth rather
    // than jumping to it.
    QVERIFY(rail.width() < SidebarView::expandedWidth);
    QTRY_COMPARE(rail.width(), SidebarView::expandedWidth);
    QTest::mouseClick(rail.toggle(), Qt::LeftButton);
    // Collapsing animates back as well, so it too is awaited with QTRY_COMPARE.
    QTRY_COMPARE(rail.width(), SidebarView::collapsedWidth);
}

QTEST_MAIN(SidebarViewTest)
#include "SidebarViewTest.moc"
