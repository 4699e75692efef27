/*
 * The bars share one AppNotifications instance, which carries both the submit notification posted
 * on Return and the focus request sent from outside. showActive sizes a widget to the bar height,
 * shows it and waits until it is exposed and active, so key and focus checks reach the field. A
 * ToolbarChrome only reacts to a focus token change after its first show, and the broadcast focus
 * request only reaches a bar that is visible.
 */
#include "Views/Shell/ToolbarChrome.h"
#include "Services/AppNotifications.h"
#include "Views/Shell/ToolbarRefreshButton.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

// The page toolbar: its parts per configuration, edits, Return posting the submit notification,
// and the two focus requests.
class ToolbarChromeTest : public QObject {
    Q_OBJECT

    static void showActive(QWidget &widget) {
        // Uses ToolbarChrome::barHeight, so the window is exactly one bar tall.
        widget.resize(900, ToolbarChrome::barHeight);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        widget.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&widget));
    }

  private Q_SLOTS:
    void partsFollowTheConfiguration_data();
    void partsFollowTheConfiguration();
    void editsAndReturn();
    void focusTokenFocusesAfterFirstShow();
    void focusNotificationReachesOnlyTheShownBar();

  private:
    AppNotifications m_notifications;
};

void ToolbarChromeTest::partsFollowTheConfiguration_data() {
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<bool>("refresh");
    QTest::newRow("windows") << QStringLiteral("搜索标题 / 应用，回车切换") << true;
    // An empty placeholder means there is no search field, and without a refresh action the
    // refresh button stays hidden. The help text is applied to the button either way.
    QTest::newRow("settings: title only") << QString() << false;
}

void ToolbarChromeTest::partsFollowTheConfiguration() {
    QFETCH(QString, placeholder);
    QFETCH(bool, refresh);
    ToolbarChrome bar(m_notifications);
    bar.setTitle(QStringLiteral("窗口调度"));
    bar.setSearchPlaceholder(placeholder);
    int refreshes = 0;
    // The action captures a counter by reference, and one click on the button must run it once.
    if (refresh) bar.setRefreshAction([&refreshes] { ++refreshes; });
    bar.setRefreshHelp(QStringLiteral("刷新窗口列表"));
    bar.resize(900, 48);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCOMPARE(bar.height(), 48);
    QCOMPARE(bar.hasSearchField(), !placeholder.isEmpty());
    QCOMPARE(bar.searchLineEdit()->placeholderText(), placeholder);
    QCOMPARE(bar.refreshButton()->isVisible(), refresh);
    QCOMPARE(bar.refreshButton()->toolTip(), QStringLiteral("刷新窗口列表"));
    if (refresh) {
        QTest::mouseClick(bar.refreshButton(), Qt::LeftButton);
        QCOMPARE(refreshes, 1);
    }
}

void ToolbarChromeTest::editsAndReturn() {
    ToolbarChrome bar(m_notifications);
    bar.setSearchPlaceholder(QStringLiteral("搜索运行中的应用"));
    QSignalSpy edits(&bar, &ToolbarChrome::searchTextEdited);
    QSignalSpy submits(&m_notifications, &AppNotifications::halvexSwitcherSubmitSearch);
    showActive(bar);
    bar.focusSearch();
    // Typing two keys emits two edits, the last carrying the full "ab".
    QTest::keyClicks(bar.searchLineEdit(), QStringLiteral("ab"));
    QCOMPARE(edits.size(), 2);
    QCOMPARE(edits.last().at(0).toString(), QStringLiteral("ab"));
    // Return posts the submit notification exactly once.
    QTest::keyClick(bar.searchLineEdit(), Qt::Key_Return);
    QCOMPARE(submits.size(), 1);
    QCOMPARE(bar.searchText(), QStringLiteral("ab")); // the text stays
    // The bound text coming back does not count as an edit.
    bar.setSearchText(QStringLiteral("xyz"));
    QCOMPARE(edits.size(), 2);
    QCOMPARE(bar.searchText(), QStringLiteral("xyz"));
}

void ToolbarChromeTest::focusTokenFocusesAfterFirstShow() {
    QWidget page;
    auto *other = new QLineEdit(&page);
    auto *bar = new ToolbarChrome(m_notifications, &page);
    bar->move(0, 40);
    bar->resize(900, 48);
    bar->setSearchPlaceholder(QStringLiteral("搜索"));
    bar->setFocusSearchToken(3); // before the first show: nothing
    showActive(page);
    // Focus is moved elsewhere first, so the focus check after the token change is meaningful.
    other->setFocus();
    QVERIFY(!bar->searchFocused());
    bar->setFocusSearchToken(3); // unchanged: nothing
    QVERIFY(!bar->searchFocused());
    // Only a changed value after the first show focuses the field.
    bar->setFocusSearchToken(4);
    QTRY_VERIFY(bar->searchFocused());
    QVERIFY(bar->searchLineEdit()->hasFocus());
}

void ToolbarChromeTest::focusNotificationReachesOnlyTheShownBar() {
    QWidget page;
    auto *shown = new ToolbarChrome(m_notifications, &page);
    auto *hidden = new ToolbarChrome(m_notifications, &page);
    auto *other = new QLineEdit(&page);
    other->move(0, 100);
    for (ToolbarChrome *bar : {shown, hidden}) {
        bar->resize(900, 48);
        bar->setSearchPlaceholder(QStringLiteral("搜索"));
    }
    // The second bar is hidden before the page is shown, so it must never take the focus request.
    hidden->hide();
    showActive(page);
    for (int press = 0; press < 2; ++press) { // every press focuses again
        other->setFocus();
        QVERIFY(!shown->searchFocused());
        // The request goes through the shared notifications object, not through either bar
        // directly.
        Q_EMIT m_notifications.halvexFocusWindowSearch();
        QTRY_VERIFY(shown->searchFocused());
        QVERIFY(!hidden->searchLineEdit()->hasFocus());
    }
}

QTEST_MAIN(ToolbarChromeTest)
#include "ToolbarChromeTest.moc"
