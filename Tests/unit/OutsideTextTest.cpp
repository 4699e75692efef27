/*
 * Checks that markup arriving in window titles, application names and remote URLs ends up in
 * tooltips and in the windows pane's focus message as literal text. The tooltips test builds one
 * of three widgets from a data row and fills every outside field with the same markup string. It
 * then compares the widget's tooltip with plainToolTip of the expected text, with what Qt would
 * render from it, and with what a real hover shows. focusMessageStrip drives a focus attempt that
 * the fake window server refuses, then finds the label that shows the resulting message.
 */
#include "FakeAccessibility.h"
#include "FakeGlobalHotKey.h"
#include "FakeWindowServer.h"
#include "HUDSamples.h"
#include "Platform/ThemeIconSource.h"
#include "Services/AppNotifications.h"
#include "Services/IconLoader.h"
#include "Services/MotionGate.h"
#include "Services/SwitcherController.h"
#include "Services/WindowCatalog.h"
#include "Views/Kit/PlainToolTip.h"
#include "Views/Pages/Map/Overlay/DetailDockCard.h"
#include "Views/Pages/Map/Overlay/DetailDockRemoteTag.h"
#include "Views/Pages/Running/AppTile.h"
#include "Views/Pages/Windows/WindowCard.h"
#include "Views/Pages/Windows/WindowsPane.h"

#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

// Text from outside (window titles, application names and paths, remotes) reaches labels and
// tooltips as plain text: markup in it is shown, never acted on. A title such as
// <img src="/dev/zero"> would otherwise make Qt read that file without end.
class OutsideTextTest : public QObject {
    Q_OBJECT

    static constexpr auto markup = "<img src=\"/dev/zero\"><b>bold</b>";

    // What a tooltip shows: Qt takes text that might be rich as HTML.
    static QString shownText(const QString &toolTip) {
        // Text Qt's heuristic deems plain is shown as is; anything else is parsed as HTML. Escaped
        // markup parses back to the original characters, while raw tags would be consumed here and
        // the caller's comparison would fail.
        if (!Qt::mightBeRichText(toolTip)) return toolTip;
        QTextDocument document;
        document.setHtml(toolTip);
        return document.toPlainText();
    }

    // Hovering long enough: Qt lays the tooltip out, as it would for the user.
    static void hover(QWidget *widget) {
        widget->window()->show();
        // QVERIFY inside a helper returns only from the helper, but the failure is still recorded
        // for the running test.
        QVERIFY(QTest::qWaitForWindowExposed(widget->window()));
        const QPoint at = widget->rect().center();
        // A ToolTip help event at the widget's centre, with both local and global positions, is
        // what makes QWidget show its toolTip.
        QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QCoreApplication::sendEvent(widget, &help);
        // The tooltip appears asynchronously, so the check polls. The text shown must then be
        // exactly the widget's tooltip string, and hiding it lets the next data row start without
        // one.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), widget->toolTip());
        QToolTip::hideText();
    }

  private Q_SLOTS:
    // Each row names the widget to build; tooltips matches on this string.
    void tooltips_data() {
        QTest::addColumn<QString>("widget");
        QTest::newRow("window card") << "card";
        QTest::newRow("application tile") << "tile";
        QTest::newRow("remote tag of the detail dock") << "remote";
    }
    void tooltips() {
        QFETCH(QString, widget);
        // The same markup fills every outside field of whichever widget is built.
        const QString text = QString::fromLatin1(markup);
        MotionGate gate;
        IconLoader icons(std::make_shared<ThemeIconSource>());
        std::unique_ptr<QWidget> shown;
        // Stays null unless the tooltip lives on a child widget, as it does for the remote tag.
        QWidget *target = nullptr;
        QString expected;
        if (widget == "card") {
            OpenWindowItem item;
            item.ownerName = text;
            item.cgTitle = text;
            shown = std::make_unique<WindowCard>(item, icons);
            // The card's tooltip is a fixed prefix, the owner name, a middle-dot separator and the
            // title, and both fields carry the markup.
            expected = QStringLiteral("唤起：") + text + QStringLiteral(" · ") + text;
        } else if (widget == "tile") {
            CatalogApp app;
            app.name = text;
            app.bundleIdentifier = text;
            shown = std::make_unique<AppTile>(app, icons);
            expected = text;
        } else {
            // The remote tag belongs to the card, so the tag pointer is taken first and the card
            // is moved into shown afterwards, keeping the tag alive for the whole test.
            auto card = std::make_unique<DetailDockCard>(gate);
            const GitProject project = HUDSamples::project(QStringLiteral("atlas"), 1,
                                                           QStringLiteral("https://example.com/") + text);
            card->setProject(project);
            // Taken from remoteHelp itself, so the check follows however the dock phrases it; the
            // markup travels inside the remote URL.
            expected = DetailDockCard::remoteHelp(project);
            target = card->remoteTag();
            shown = std::move(card);
        }
        // Gives the widget a real size, so the hover point at its centre lies inside it.
        shown->resize(900, 150);
        if (!target) target = shown.get();
        // The raw tooltip must equal plainToolTip of the expected text, and rendering it must give
        // back the expected text unchanged.
        QCOMPARE(target->toolTip(), plainToolTip(expected));
        QCOMPARE(shownText(target->toolTip()), expected);
        hover(target);
    }

    void focusMessageStrip() {
        auto server = std::make_shared<FakeWindowServer>();
        const QString owner = QString::fromLatin1(markup);
        // One window whose owner and title are both the markup. The server refuses activation, so
        // focusing ends in a message rather than a switch.
        server->setWindows(QList<ServerWindow>{serverWindow(7, 70, owner, owner)});
        server->setRefusesActivation(true);
        WindowCatalog catalog(server, std::make_shared<FakeAccessibility>(), 1);
        QFuture<void> loaded = catalog.reload(true);
        // The catalog must finish loading, so that windows() is not empty when focus is called.
        QTRY_VERIFY(loaded.isFinished());
        HotKeyCenter hotKeys(std::make_unique<FakeGlobalHotKey>());
        AppNotifications notifications;
        MotionGate gate;
        SwitcherController switcher(hotKeys, notifications);
        IconLoader icons(std::make_shared<ThemeIconSource>());
        WindowsPane pane(catalog, switcher, notifications, gate, icons);
        pane.resize(1100, 650);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QFuture<WindowFocusResult> focus = catalog.focus(catalog.windows().first());
        // The timeout is twice the catalog's activation limit, which leaves room for the refusal
        // to be noticed and reported.
        QTRY_VERIFY_WITH_TIMEOUT(focus.isFinished(), 2 * WindowCatalog::activationLimitMs);
        QVERIFY(pane.focusMessage().contains(owner));
        const QList<QLabel *> labels = pane.findChildren<QLabel *>();
        // The strip is found as any QLabel whose text is exactly the focus message, so no object
        // name is needed.
        const auto strip = std::find_if(labels.begin(), labels.end(),
                                        [&](QLabel *label) { return label->text() == pane.focusMessage(); });
        QVERIFY(strip != labels.end());
        // Plain text format is what keeps the owner's markup literal in the strip.
        QCOMPARE((*strip)->textFormat(), Qt::PlainText);
        QVERIFY((*strip)->isVisible());
    }
};

QTEST_MAIN(OutsideTextTest)
#include "OutsideTextTest.moc"
