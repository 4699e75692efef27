/*
 * Checks that every text the dashboard shows matches nothing in foreignDesktopWords. That covers
 * drawn glyphs, labels, button texts, tooltips, placeholders, combo items and accessible names. A
 * recording paint device captures the text items widgets draw. collect renders a widget and each
 * of its descendants into that device, adds their property texts, asserts each non-empty text
 * against the pattern and appends it to m_seen. The test slots drive the shell through each step:
 * the dashboard's pages, every launcher action, every kind in the new-action dialog, a detail dock
 * card, and each desktop session in three window-list states. cleanupTestCase then uses m_seen to
 * prove the collection actually reached a few expected strings.
 */
#include "FakeGlobalHotKey.h"
#include "FakeWindowServer.h"
#include "HUDSamples.h"
#include "Services/LauncherCatalog.h"
#include "Services/ProgramSettings.h"
#include "Services/SwitcherController.h"
#include "Services/WindowCatalog.h"
#include "ShellFixture.h"
#include "Views/Pages/Launcher/LauncherActionDialog.h"
#include "Views/Pages/Launcher/LauncherPane.h"
#include "Views/Pages/Map/MissionControlController.h"
#include "Views/Pages/Map/MissionControlPane.h"
#include "Views/Pages/Map/Overlay/DetailDockCard.h"
#include "Views/Pages/Settings/SettingsPane.h"
#include "Views/Pages/Windows/WindowsPane.h"
#include "Views/Shell/ContentView.h"
#include "Views/Shell/SecondaryPageLayer.h"
#include "XdgSandbox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

namespace {
// A paint device that keeps the text of everything drawn on it: what a widget really shows,
// labels and painted texts alike, rather than what its sources hold.
class TextRecordingEngine : public QPaintEngine {
  public:
    // Claiming every feature keeps QPainter from emulating any of them, so text reaches
    // drawTextItem as text items rather than as converted drawing.
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // Appended in drawing order and never cleared, so one device accumulates the texts of every
    // render made into it.
    QStringList texts;
    // begin succeeds for any device so rendering never aborts; every non-text call below simply
    // discards what it is given.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawTextItem(const QPointF &, const QTextItem &item) override { texts.append(item.text()); }
    Type type() const override { return QPaintEngine::User; }
};

// A paint device with nothing behind it but the recording engine, so rendering into it only
// collects text.
class TextRecordingDevice : public QPaintDevice {
  public:
    // Mutable because paintEngine() is const yet must hand out a non-const engine.
    mutable TextRecordingEngine engine;
    QPaintEngine *paintEngine() const override { return &engine; }

  protected:
    // Fixed metrics: a 4000 by 4000 pixel surface, larger than any widget rendered here, at 96 dpi
    // and pixel ratio 1; any metric not listed reads as 0.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 4000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 1000;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects the scaled ratio as ratio times devicePixelRatioFScale(), so with ratio 1
            // this is the scale itself.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }
};

// Words and signs of another desktop's, meaningless on Linux, in whatever the interface shows.
const QRegularExpression
    foreignDesktopWords(QStringLiteral("macOS|Mac\\b|Finder|访达|\\.app\\b|⌘|⌥|ad-?hoc|签名|屏幕录制|"
                                       "kCGWindow|AX 标题|Option\\+|Command\\+|Cmd\\+|识穿|App Store"),
                        QRegularExpression::CaseInsensitiveOption);
} // namespace

// Every text the interface shows, on every page and for every desktop session, is one a Linux
// user can act on: nothing speaks of another desktop. The texts are read back from what the widgets draw
// and from their labels, tooltips, placeholders and accessible names.
class ShownTextsTest : public QObject {
    Q_OBJECT

    XdgSandbox m_sandbox;
    // Lives as long as the test object, so it gathers the non-empty texts of every test function
    // for cleanupTestCase to check.
    QStringList m_seen;

    void collect(QWidget *widget, const QString &where) {
        // Polishing first applies the style, so fonts and sizes match what the user would see.
        widget->ensurePolished();
        QCoreApplication::processEvents(); // lay out what the last change asked for
        TextRecordingDevice device;
        widget->render(&device);
        // The widget itself is appended last, so its own properties are checked alongside its
        // descendants'.
        const QList<QWidget *> all = widget->findChildren<QWidget *>() << widget;
        // Each widget on its own as well: a container that paints its children through a pixmap
        // of its own (the fading scroll areas) would hide their texts from the whole.
        for (QWidget *child : all)
            child->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
        QStringList texts = device.engine.texts;
        // Property texts may be empty or repeat drawn ones; empties are skipped below and repeats
        // only add duplicates to m_seen.
        for (QWidget *child : all) {
            texts << child->accessibleName() << child->accessibleDescription() << child->toolTip()
                  << child->windowTitle();
            if (auto *label = qobject_cast<QLabel *>(child)) texts << label->text();
            if (auto *button = qobject_cast<QAbstractButton *>(child)) texts << button->text();
            if (auto *edit = qobject_cast<QLineEdit *>(child))
                texts << edit->text() << edit->placeholderText();
            if (auto *edit = qobject_cast<QPlainTextEdit *>(child)) texts << edit->placeholderText();
            // Every item, not only the current one, because only the current item is ever drawn.
            if (auto *box = qobject_cast<QComboBox *>(child))
                for (int i = 0; i < box->count(); ++i)
                    texts << box->itemText(i);
        }
        for (const QString &text : std::as_const(texts)) {
            if (text.isEmpty()) continue;
            m_seen << text;
            // QVERIFY2 returns from collect on the first match, so the failure names the page and
            // the text, and later texts go unrecorded.
            QVERIFY2(!foreignDesktopWords.match(text).hasMatch(),
                     qPrintable(where + QStringLiteral(": ") + text));
        }
    }

  private Q_SLOTS:
    // Runs before each test function, so none starts from settings a previous one left in the
    // file.
    void init() { QFile::remove(ProgramSettings::filePath()); }

    void everyPageOfTheDashboard() {
        ShellFixture shell;
        ContentView view(shell.context());
        view.resize(1380, 860);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The dashboard opens on the map page, hence the label.
        collect(&view, QStringLiteral("map"));
        view.setSidebarSelection(SidebarItem::launcher);
        auto *launcher = static_cast<LauncherPane *>(view.layerWidget(ContentView::PageLayer::launcher));
        // The catalog fills asynchronously; QTRY_VERIFY polls until it has actions or its timeout
        // expires.
        QTRY_VERIFY(!view.launcherCatalog().actions().isEmpty());
        // Each action in the drawer, with its steps, badge and address.
        for (const LauncherAction &action : view.launcherCatalog().actions()) {
            // Selecting each action makes the pane show that action before it is collected.
            view.launcherCatalog().setSelectedID(action.id);
            collect(launcher, QStringLiteral("launcher, ") + action.id);
        }
        // With no action given the dialog is for a new action; each kind in kindBox changes which
        // fields it shows, so every kind is collected.
        launcher->openActionDialog(std::nullopt);
        QVERIFY(launcher->actionDialog());
        for (int kind = 0; kind < launcher->actionDialog()->kindBox()->count(); ++kind) {
            launcher->actionDialog()->kindBox()->setCurrentIndex(kind);
            collect(launcher->actionDialog(), QStringLiteral("new-action dialog"));
        }
        // Closing the dialog keeps it from overlapping the pages collected next.
        launcher->actionDialog()->reject();
        for (SidebarItem page : {SidebarItem::running, SidebarItem::windows, SidebarItem::settings}) {
            view.setSidebarSelection(page);
            // The label carries the page's enum value as a number.
            collect(&view, QStringLiteral("secondary page %1").arg(int(page)));
        }
    }

    void theDetailDock() {
        MotionGate gate;
        // The card is never shown; render still paints a hidden widget, so its texts are collected
        // all the same.
        DetailDockCard card(gate);
        card.resize(900, 150);
        card.setProject(HUDSamples::project(QStringLiteral("atlas"), 3));
        collect(&card, QStringLiteral("detail dock"));
    }

    // The settings and windows pages say what the session in use needs, in every state.
    void everySession_data() {
        // Backend and desktop travel as ints and are cast back in everySession. Eight sessions
        // times three window states give 24 rows, named for example "sway, untitled".
        QTest::addColumn<int>("backend");
        QTest::addColumn<int>("desktop");
        QTest::addColumn<bool>("listable");
        QTest::addColumn<bool>("titled");
        using Backend = DesktopSession::Backend;
        using Desktop = SessionProfile::Desktop;
        for (auto [backend, desktop, name] :
             {std::tuple{Backend::x11, Desktop::openbox, "openbox"},
              std::tuple{Backend::x11, Desktop::i3, "i3"}, std::tuple{Backend::x11, Desktop::xfce, "Xfce"},
              std::tuple{Backend::wlroots, Desktop::sway, "sway"},
              std::tuple{Backend::wlroots, Desktop::hyprland, "Hyprland"},
              std::tuple{Backend::kwin, Desktop::kde, "KDE"},
              std::tuple{Backend::gnome, Desktop::gnome, "GNOME"},
              std::tuple{Backend::wayland, Desktop::other, "other Wayland"}})
            for (auto [listable, titled] :
                 {std::pair{true, true}, std::pair{true, false}, std::pair{false, false}})
                QTest::addRow("%s, %s", name,
                              !listable ? "no list"
                              : titled  ? "titles"
                                        : "untitled")
                    << int(backend) << int(desktop) << listable << titled;
    }
    void everySession() {
        QFETCH(int, backend);
        QFETCH(int, desktop);
        QFETCH(bool, listable);
        QFETCH(bool, titled);
        ShellFixture shell;
        shell.session.backend = DesktopSession::Backend(backend);
        shell.session.desktop = SessionProfile::Desktop(desktop);
        // Only the x11 backend rows run with an X11 window, and only those report accessibility
        // use below.
        shell.session.windowIsX11 = backend == int(DesktopSession::Backend::x11);
        shell.session.programPath = QStringLiteral("/usr/bin/tolvane");
        // Untrusted accessibility makes the pages show the state that asks the user to act.
        shell.accessibility->setTrusted(false);
        shell.windowServer->setUsesAccessibility(shell.session.windowIsX11);
        // Listable rows serve two windows, the first titled only in "titles" rows; "no list" rows
        // serve no list at all.
        if (listable)
            shell.windowServer->setWindows(QList<ServerWindow>{
                serverWindow(7, 70, QStringLiteral("Editor"),
                             titled ? std::optional(QStringLiteral("notes")) : std::nullopt),
                serverWindow(8, 71, QStringLiteral("Viewer"), QStringLiteral("photo"))});
        else
            shell.windowServer->setWindows(std::nullopt);
        ContentView view(shell.context());
        view.resize(1100, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The scan runs asynchronously; waiting on its future makes the windows page show the
        // scan's outcome before it is collected.
        const QFuture<void> scanned = view.windowCatalog().reload(false);
        QTRY_VERIFY(scanned.isFinished());
        for (SidebarItem page : {SidebarItem::windows, SidebarItem::settings}) {
            view.setSidebarSelection(page);
            collect(&view, QStringLiteral("page %1").arg(int(page)));
        }
    }

    // Outcomes of the dock's buttons, shown as toasts.
    void theMapsToasts() {
        ShellFixture shell;
        ContentView view(shell.context());
        auto *map = static_cast<MissionControlPane *>(view.layerWidget(ContentView::PageLayer::map));
        MissionControlController &page = map->controller();
        const GitProject project = HUDSamples::project(QStringLiteral("atlas"));
        QStringList toasts;
        // Each changed emission while a toast is set appends it. The comparison below therefore
        // also requires exactly one such emission per action.
        connect(&page, &MissionControlController::changed, this, [&] {
            if (page.copyToast()) toasts << *page.copyToast();
        });
        page.openCursor(project);
        page.openTerminal(project);
        page.reveal(project);
        // The second reveal fails, so its toast is the failure one and comes fourth.
        shell.workspace.setRevealSucceeds(false);
        page.reveal(project);
        QCOMPARE(toasts,
                 (QStringList{"未找到 Cursor", "未找到终端", "已在文件管理器中显示", "未找到文件管理器"}));
    }

    // The check reads what it claims to: it saw the new words.
    void cleanupTestCase() {
        // Runs once after all test functions. Each word must equal a recorded text or be contained
        // in one, so the check proves the collection reached the texts that carry these words.
        for (const char *word :
             {"Alt+1", "Ctrl+K", "默认点击穿透", "文件夹", "无障碍总线（AT-SPI）", "项目目录"})
            QVERIFY2(m_seen.contains(QString::fromUtf8(word)) ||
                         std::any_of(
                             m_seen.begin(), m_seen.end(),
                             [word](const QString &text) { return text.contains(QString::fromUtf8(word)); }),
                     word);
    }
};

// QTEST_MAIN builds the application and runs each private slot; the moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(ShownTextsTest)
#include "ShownTextsTest.moc"
