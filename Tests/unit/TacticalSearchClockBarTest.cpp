/*
 * Checks the search-and-clock bar: search text edits and validation, focus requests driven by
 * tokens, warning hints that take width from the field, and a clock that ticks only while the bar
 * is visible. Interactive tests get their bar from shownBar, which shows it and waits for its
 * window to become active so that focus and key events reach the field. Tests that need no focus
 * build the bar on the stack and never show it.
 */
#include "Views/Pages/Map/Tactical/TacticalSearchClockBar.h"
#include "Services/MotionGate.h"
#include "WidgetProbe.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTime>

class TacticalSearchClockBarTest : public QObject {
    Q_OBJECT
    MotionGate m_gate;

    // Returns nullptr when the bar cannot be shown or its window never becomes active. Callers
    // must QVERIFY the result before using it.
    TacticalSearchClockBar *shownBar() {
        auto *bar = new TacticalSearchClockBar(m_gate);
        bar->setFixedWidth(340);
        if (!showOnStage(bar)) return nullptr;
        bar->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(bar->window())) return nullptr;
        return bar;
    }

  private Q_SLOTS:
    void typingValidatesOnceWithTheWholeText() {
        TacticalSearchClockBar *bar = shownBar();
        QVERIFY(bar);
        // The starting text is set before the spies exist, so only the keystroke below is counted.
        bar->searchField()->setText(QStringLiteral("ab"));
        QSignalSpy validations(bar, &TacticalSearchClockBar::validateSearch);
        QSignalSpy edits(bar, &TacticalSearchClockBar::searchTextEdited);
        bar->searchField()->setFocus();
        // Moves the cursor to the end without selecting, so the keystroke appends and gives "abc"
        // instead of replacing "ab".
        bar->searchField()->end(false);
        QTest::keyClick(bar->searchField(), Qt::Key_C);
        // One keystroke yields exactly one validation, and it carries the whole text rather than
        // just the typed character.
        QCOMPARE(validations.count(), 1);
        QCOMPARE(validations.at(0).at(0).toString(), QStringLiteral("abc"));
        QCOMPARE(edits.count(), 1);
        QCOMPARE(bar->searchText(), QStringLiteral("abc"));
        bar->window()->close();
    }

    void clearingFromOutsideValidatesTheEmptyText() {
        TacticalSearchClockBar bar(m_gate);
        bar.setSearchText(QStringLiteral("tol"));
        QSignalSpy validations(&bar, &TacticalSearchClockBar::validateSearch);
        QSignalSpy edits(&bar, &TacticalSearchClockBar::searchTextEdited);
        // Clearing from code still asks for validation, this time with the empty string.
        bar.setSearchText(QString());
        QCOMPARE(validations.count(), 1);
        QCOMPARE(validations.at(0).at(0).toString(), QString());
        QCOMPARE(bar.searchField()->text(), QString());
        // The binding's own write does not come back as an edit, and the same text asks nothing.
        QCOMPARE(edits.count(), 0);
        bar.setSearchText(QString());
        QCOMPARE(validations.count(), 1);
    }

    void tokensPresentWhenTheBarAppearsDoNothing() {
        auto *bar = new TacticalSearchClockBar(m_gate);
        // Tokens already set before the bar is first shown must not focus or resign the field when
        // it appears.
        bar->setFocusToken(3);
        bar->setResignToken(1);
        QVERIFY(showOnStage(bar));
        bar->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(bar->window()));
        QVERIFY(!bar->isSearchFocused());
        bar->window()->close();
    }

    void focusTokenFocusesAndResignTokenResigns() {
        TacticalSearchClockBar *bar = shownBar();
        QVERIFY(bar);
        QSignalSpy focus(bar, &TacticalSearchClockBar::searchFocusedChanged);
        // A changed focus token focuses the field and emits searchFocusedChanged(true) once.
        bar->setFocusToken(1);
        QTRY_VERIFY(bar->isSearchFocused());
        QCOMPARE(focus.count(), 1);
        QCOMPARE(focus.at(0).at(0).toBool(), true);
        bar->setFocusToken(1); // no change, no effect
        // The resign token works independently: raising it from 0 to 1 gives focus up, and the
        // last focus signal carries false.
        bar->setResignToken(1);
        QTRY_VERIFY(!bar->isSearchFocused());
        QCOMPARE(focus.last().at(0).toBool(), false);
        // Only a change of the focus token acts, so going from 1 to 2 focuses the field again.
        bar->setFocusToken(2);
        QTRY_VERIFY(bar->isSearchFocused());
        bar->window()->close();
    }

    void warningHints_data() {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("warning");
        // Going by these rows, a hint counts as a warning when it contains "无" anywhere, not only
        // at the start.
        QTest::newRow("nothing matched") << QStringLiteral("无匹配基地") << true;
        QTest::newRow("matches") << QStringLiteral("3 个匹配") << false;
        QTest::newRow("无 anywhere") << QStringLiteral("共 0 个，无结果") << true;
    }
    void warningHints() {
        QFETCH(QString, hint);
        QFETCH(bool, warning);
        QCOMPARE(TacticalSearchClockBar::isWarningHint(hint), warning);
    }

    // No hint at all is never a warning.
    void noHintIsNoWarning() { QVERIFY(!TacticalSearchClockBar::isWarningHint(std::nullopt)); }

    void hintTakesItsWidthFromTheField() {
        TacticalSearchClockBar *bar = shownBar();
        QVERIFY(bar);
        const int fullField = bar->searchField()->width();
        bar->setSearchHint(QStringLiteral("无匹配基地"));
        // Showing a hint narrows the search field to make room for it.
        QVERIFY(bar->searchField()->width() < fullField);
        // The hint fades in, so the test waits for full opacity.
        QTRY_COMPARE(bar->hintOpacity(), 1.0);
        saveShot(bar, QStringLiteral("search-warning"));
        bar->setSearchHint(QStringLiteral("3 个匹配"));
        bar->setSearchText(QStringLiteral("tol"));
        // Replacing one hint with another, and typing, keeps the hint fully visible with no fade
        // in between.
        QCOMPARE(bar->hintOpacity(), 1.0);
        saveShot(bar, QStringLiteral("search-matches"));
        bar->setSearchHint(std::nullopt);
        // Removing the hint fades it out and gives the field back its full width.
        QTRY_COMPARE(bar->hintOpacity(), 0.0);
        QTRY_COMPARE(bar->searchField()->width(), fullField);
        bar->window()->close();
    }

    void clockShowsTwentyFourHourTime() {
        // Zero-padded 24-hour time: 21:04:05 stays as it is, and midnight is 00:00:00, not 12.
        QCOMPARE(TacticalSearchClockBar::clockText(QTime(21, 4, 5)), QStringLiteral("21:04:05"));
        QCOMPARE(TacticalSearchClockBar::clockText(QTime(0, 0, 0)), QStringLiteral("00:00:00"));
    }

    void clockRunsOnlyWhileShown() {
        auto *bar = new TacticalSearchClockBar(m_gate);
        // The clock timer is stopped until the bar is shown, and stops again when its window is
        // hidden.
        QVERIFY(!bar->isClockRunning());
        QVERIFY(showOnStage(bar));
        QVERIFY(bar->isClockRunning());
        PaintCounter paints(bar);
        // Waits up to 2.5 s for a repaint driven by the running clock.
        QTRY_VERIFY_WITH_TIMEOUT(paints.count() > 0, 2500);
        bar->window()->hide();
        QVERIFY(!bar->isClockRunning());
        bar->window()->show();
        QVERIFY(bar->isClockRunning());
        bar->window()->close();
    }
};

QTEST_MAIN(TacticalSearchClockBarTest)
#include "TacticalSearchClockBarTest.moc"
