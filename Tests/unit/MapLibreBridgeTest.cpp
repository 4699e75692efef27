/*
 * Checks MapLibreBridge against a RecordingJavaScriptEvaluator that records each JavaScript
 * statement it receives, plus a list of statements it should fail. Commands queue their statements
 * instead of running them within the call, so each test calls drain to process posted events
 * before reading view->statements. The point list travels as base64 of compact JSON, which
 * decodedPOIs unpacks for inspection. The bridge keeps the last list sent and skips an identical
 * one unless forced, unless the page is lost, or unless a ready message arrives. Messages from the
 * page are also handled in a later queued call and reach the select, blank and hover callbacks
 * only when the body has the expected shape.
 */
#include "Services/MapLibreBridge.h"
#include "RecordingJavaScriptEvaluator.h"
#include "Services/MapPOIPayload.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <limits>

namespace {
// Builds a project whose id equals its path, on branch main, with every other field left at its
// default: clean, nothing ahead or behind.
GitProject project(const QString &path, const QString &name, const QString &place, double lat, double lng) {
    GitProject p;
    p.id = path;
    p.path = path;
    p.name = name;
    p.placeLabel = place;
    p.latitude = lat;
    p.longitude = lng;
    p.branch = QStringLiteral("main");
    return p;
}

// One clean project and one needing attention: dirty, two commits ahead and one behind, so the
// point list covers both looks.
QList<GitProject> sampleProjects() {
    GitProject dirty = project(QStringLiteral("/home/dev/至关重要/潮汐"), QStringLiteral("潮汐"),
                               QStringLiteral("上海 · 陆家嘴"), 31.24, 121.5);
    dirty.isDirty = true;
    dirty.aheadCount = 2;
    dirty.behindCount = 1;
    return {project(QStringLiteral("/home/dev/至关重要/星图"), QStringLiteral("星图"),
                    QStringLiteral("杭州 · 未来科技城"), 30.2812, 120.0085),
            dirty};
}

// The JSON text carried by a setPOIsBase64 statement.
QByteArray decodedPOIs(const QString &statement) {
    // The statement must match this wrapper exactly; anything else yields an empty byte array,
    // which parses to an empty JSON array.
    const QString prefix =
        QStringLiteral("window.HalvexMap && HalvexMap.setPOIsBase64 && HalvexMap.setPOIsBase64('");
    const QString suffix = QStringLiteral("');");
    if (!statement.startsWith(prefix) || !statement.endsWith(suffix)) return {};
    // The payload is base64, all ASCII, so toLatin1 loses nothing, and the base64 alphabet holds
    // no quote that could end the single-quoted literal.
    return QByteArray::fromBase64(
        statement.mid(prefix.size(), statement.size() - prefix.size() - suffix.size()).toLatin1());
}

using Command = std::function<void(MapLibreBridge &)>;
} // namespace

class MapLibreBridgeTest : public QObject {
    Q_OBJECT

  private:
    // Owned by the test: made in init and deleted in cleanup. Tests that delete one early set it
    // to null, so cleanup's delete does nothing.
    MapLibreBridge *bridge = nullptr;
    RecordingJavaScriptEvaluator *view = nullptr;

    // Lets the queued statements and messages run.
    static void drain() { QCoreApplication::processEvents(); }

  private Q_SLOTS:
    // A fresh bridge and view for each test, so readiness, hover and the last list sent never
    // carry over from one test to the next.
    void init() {
        bridge = new MapLibreBridge;
        view = new RecordingJavaScriptEvaluator;
        bridge->setWebView(view);
    }
    void cleanup() {
        delete bridge;
        delete view;
    }

    void commandsSendExactStatements_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("statement");
        using B = MapLibreBridge &;
        // Every statement starts with window.HalvexMap &&, so on a page without the map script it
        // evaluates to false instead of throwing.
        QTest::newRow("detail open") << Command([](B b) { b.setDetailOpen(true); })
                                     << "window.HalvexMap && HalvexMap.setDetailOpen(true);";
        QTest::newRow("dark off") << Command([](B b) { b.setDark(false); })
                                  << "window.HalvexMap && HalvexMap.setDark(false);";
        QTest::newRow("buildings") << Command([](B b) { b.setBuildings(true); })
                                   << "window.HalvexMap && HalvexMap.setBuildings(true);";
        QTest::newRow("arcs") << Command([](B b) { b.setArcs(false); })
                              << "window.HalvexMap && HalvexMap.setArcs(false);";
        QTest::newRow("wind") << Command([](B b) { b.setWind(true); })
                              << "window.HalvexMap && HalvexMap.setWind(true);";
        QTest::newRow("suspended") << Command([](B b) { b.setSuspended(true); })
                                   << "window.HalvexMap && HalvexMap.setSuspended(true);";
        QTest::newRow("fly") << Command([](B b) {
            b.flyTo(QStringLiteral("/home/dev/至关重要/星图"));
        }) << QStringLiteral("window.HalvexMap && HalvexMap.flyTo('/home/dev/至关重要/星图');");
        // Calls that may be absent from the page script also check that the function exists before
        // calling it.
        QTest::newRow("pulse") << Command([](B b) { b.triggerFlightPulse(QStringLiteral("/p")); })
                               << "window.HalvexMap && HalvexMap.triggerFlightPulse && "
                                  "HalvexMap.triggerFlightPulse('/p');";
        QTest::newRow("clear") << Command([](B b) { b.clearHighlight(); })
                               << "window.HalvexMap && HalvexMap.highlight(null);";
        QTest::newRow("reset") << Command([](B b) { b.resetView(); })
                               << "window.HalvexMap && HalvexMap.resetView();";
        // Whole zoom steps are written with one decimal, so 1 becomes 1.0 and -1 becomes -1.0,
        // while 0.5 and -0.1 stay as they are.
        QTest::newRow("zoom in") << Command([](B b) { b.zoomBy(1); })
                                 << "window.HalvexMap && HalvexMap.zoomBy(1.0);";
        QTest::newRow("zoom out") << Command([](B b) { b.zoomBy(-1); })
                                  << "window.HalvexMap && HalvexMap.zoomBy(-1.0);";
        QTest::newRow("zoom half") << Command([](B b) { b.zoomBy(0.5); })
                                   << "window.HalvexMap && HalvexMap.zoomBy(0.5);";
        QTest::newRow("zoom tenth") << Command([](B b) { b.zoomBy(-0.1); })
                                    << "window.HalvexMap && HalvexMap.zoomBy(-0.1);";
        // An empty list is still sent, as an encoded empty JSON array, so the page can clear
        // points it showed before.
        QTest::newRow("empty list") << Command([](B b) {
            b.setPOIs({});
        }) << "window.HalvexMap && HalvexMap.setPOIsBase64 && HalvexMap.setPOIsBase64('W10=');";
    }
    void commandsSendExactStatements() {
        QFETCH(Command, command);
        QFETCH(QString, statement);
        // The command only queues; the check straight after proves nothing ran within the call.
        command(*bridge);
        QVERIFY2(view->statements.isEmpty(), "statements run after the caller returns");
        drain();
        QCOMPARE(view->statements, QStringList{statement});
    }

    void idsAreEscapedForSingleQuotes_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("inside");
        QTest::newRow("quote") << QStringLiteral("/home/dev/至关重要/O'Brien")
                               << QStringLiteral("/home/dev/至关重要/O\\'Brien");
        // The input holds a backslash followed by a quote. The backslash is doubled first, then
        // the quote escaped; escaping the quote first would have its added backslash doubled too,
        // breaking the literal.
        QTest::newRow("backslash first") << "/p/a\\'b"
                                         << "/p/a\\\\\\'b";
        QTest::newRow("line break") << "/p/two\nlines"
                                    << "/p/two\\nlines";
        // U+2028 is a line terminator in JavaScript source, so it must be written as an escape
        // instead of raw inside the literal.
        QTest::newRow("separator") << QStringLiteral("/p/x") + QChar(0x2028) << "/p/x\\u2028";
    }
    void idsAreEscapedForSingleQuotes() {
        QFETCH(QString, id);
        QFETCH(QString, inside);
        // Both statements built around an id must use the same escaping.
        bridge->flyTo(id);
        bridge->triggerFlightPulse(id);
        drain();
        QCOMPARE(view->statements.value(0), "window.HalvexMap && HalvexMap.flyTo('" + inside + "');");
        QVERIFY(view->statements.value(1).endsWith("HalvexMap.triggerFlightPulse('" + inside + "');"));
    }

    // NaN and infinity produce no statement at all, not even a queued one.
    void nonFiniteZoomIsNotSent() {
        bridge->zoomBy(std::numeric_limits<double>::quiet_NaN());
        bridge->zoomBy(std::numeric_limits<double>::infinity());
        drain();
        QVERIFY(view->statements.isEmpty());
    }

    void pointListIsBase64OfCompactJson() {
        bridge->setPOIs(sampleProjects());
        drain();
        QCOMPARE(view->statements.size(), 1);
        const QByteArray json = decodedPOIs(view->statements.first());
        // The JSON sent is exactly the one the bridge reports as last sent.
        QCOMPARE(QString::fromUtf8(json), *bridge->lastPOIJSON());
        // Compact JSON: no line breaks and no space after a colon.
        QVERIFY(!json.contains('\n') && !json.contains(": "));
        const QJsonArray list = QJsonDocument::fromJson(json).array();
        QCOMPARE(list.size(), 2);
        const QJsonObject second = list.at(1).toObject();
        // The eight facts, then the look the attention rule gives: state, colour, ring, attention.
        QCOMPARE(second.keys().size(), 12);
        QCOMPARE(second.value("state").toString(), QStringLiteral("uncommitted"));
        QCOMPARE(second.value("color").toString(), QStringLiteral("#f59e0b"));
        QCOMPARE(second.value("ring").toString(), QStringLiteral("#c084fc"));
        QCOMPARE(second.value("attention").toBool(), true);
        QCOMPARE(second.value("id").toString(), QStringLiteral("/home/dev/至关重要/潮汐"));
        QCOMPARE(second.value("name").toString(), QStringLiteral("潮汐"));
        QCOMPARE(second.value("place").toString(), QStringLiteral("上海 · 陆家嘴"));
        QCOMPARE(second.value("lng").toDouble(), 121.5);
        QCOMPARE(second.value("lat").toDouble(), 31.24);
        QCOMPARE(second.value("isDirty").toBool(), true);
        QCOMPARE(second.value("aheadCount").toInteger(), 2);
        QCOMPARE(second.value("behindCount").toInteger(), 1);
        // The clean project is not dirty and carries no ring key at all.
        QCOMPARE(list.at(0).toObject().value("isDirty").toBool(), false);
        QVERIFY(!list.at(0).toObject().contains("ring"));
    }

    // A reason silenced for a project changes its point's look as it changes the count.
    void silencedReasonsChangeThePoint() {
        QList<GitProject> projects = sampleProjects();
        // Two reasons are silenced for the dirty project, leaving only its one commit behind to
        // draw attention.
        AttentionSilences silences;
        silences.insert(projects[1].path, AttentionKind::uncommitted);
        silences.insert(projects[1].path, AttentionKind::unpushed);
        bridge->setPOIs(projects, silences);
        drain();
        const QJsonObject second =
            QJsonDocument::fromJson(decodedPOIs(view->statements.first())).array().at(1).toObject();
        QCOMPARE(second.value("state").toString(), QStringLiteral("clean"));
        QCOMPARE(second.value("ring").toString(), QStringLiteral("#38bdf8")); // still behind
        QCOMPARE(second.value("attention").toBool(), true);
    }

    void unknownProjectsCarryTheOnlyExtraKey() {
        QList<GitProject> projects = sampleProjects();
        // A git failure marks the project unknown.
        projects[0].gitFailure = QStringLiteral("git status 超时（15 秒内未结束）");
        bridge->setPOIs(projects);
        drain();
        const QJsonArray list = QJsonDocument::fromJson(decodedPOIs(view->statements.first())).array();
        const QJsonObject unknown = list.at(0).toObject();
        // The clean project has the eight facts plus state, colour and attention, 11 keys with no
        // ring; gitUnknown makes it 12.
        QCOMPARE(unknown.keys().size(), 12);
        QCOMPARE(unknown.value("gitUnknown").toBool(), true);
        QCOMPARE(unknown.value("state").toString(), QStringLiteral("unknown"));
        QCOMPARE(unknown.value("color").toString(), QStringLiteral("#94a3b8"));
        // The failure text itself never reaches the page.
        QVERIFY(!QString::fromUtf8(QJsonDocument(unknown).toJson()).contains(QStringLiteral("超时")));
        QVERIFY(!list.at(1).toObject().contains("gitUnknown"));
    }

    void aLostPageIsNotReadyAndGetsTheListAgain() {
        // Readiness is handled in a queued call, so two drains let both the message and the list's
        // statement run before the checks.
        bridge->receiveScriptMessage(QStringLiteral("halvexReady"), {});
        bridge->setPOIs(sampleProjects());
        drain();
        drain();
        QVERIFY(bridge->isReady());
        view->statements.clear();
        QSignalSpy readiness(bridge, &MapLibreBridge::isReadyChanged);
        // pageLost drops readiness at once, signalling within the call with no drain needed.
        bridge->pageLost();
        QCOMPARE(readiness.count(), 1);
        QVERIFY(!bridge->isReady());
        bridge->setPOIs(sampleProjects()); // unchanged, but the new page has never seen it
        drain();
        QCOMPARE(view->statements.size(), 1);
    }

    void unchangedListIsSentOnceAndForcedAgain() {
        // An identical list set twice before draining still yields a single statement.
        bridge->setPOIs(sampleProjects());
        bridge->setPOIs(sampleProjects());
        drain();
        QCOMPARE(view->statements.size(), 1);
        // Forcing resends the unchanged list, word for word.
        bridge->flushPOIs(true);
        drain();
        QCOMPARE(view->statements.size(), 2);
        QCOMPARE(view->statements.at(1), view->statements.at(0));
        QList<GitProject> changed = sampleProjects();
        // Any changed field, here the first project turning dirty, makes the list differ and be
        // sent.
        changed.first().isDirty = true;
        bridge->setPOIs(changed);
        drain();
        QCOMPARE(view->statements.size(), 3);
        // After sending, the pending list and the last sent list are the same text.
        QCOMPARE(bridge->pendingPOIJSON(), bridge->lastPOIJSON());
    }

    void readyForcesResendOfPendingList() {
        // A list sent before ready is sent again once the page reports ready, because the page may
        // not have been listening when it first went out.
        QSignalSpy ready(bridge, &MapLibreBridge::isReadyChanged);
        bridge->setPOIs(sampleProjects());
        drain();
        QCOMPARE(view->statements.size(), 1);
        QVERIFY(!bridge->isReady());
        bridge->receiveScriptMessage(QStringLiteral("halvexReady"), QJsonValue());
        QVERIFY2(!bridge->isReady(), "messages are handled in a separately queued call");
        QTRY_VERIFY(bridge->isReady());
        QTRY_COMPARE(view->statements.size(), 2);
        QCOMPARE(ready.size(), 1);
        QCOMPARE(view->statements.at(1), view->statements.at(0));
        // A second ready message sends the list once more but raises no readiness signal, since
        // readiness did not change.
        bridge->receiveScriptMessage(QStringLiteral("halvexReady"), QJsonValue());
        QTRY_COMPARE(view->statements.size(), 3);
        QCOMPARE(ready.size(), 1);
    }

    void readyWithoutListSendsNothing() {
        // Ready with nothing ever set sends no list statement, whatever the body holds.
        bridge->receiveScriptMessage(QStringLiteral("halvexReady"), QJsonObject{{"version", 1}});
        QTRY_VERIFY(bridge->isReady());
        drain();
        QVERIFY(view->statements.isEmpty());
    }

    void messagesReachCallbacks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<QStringList>("calls");
        // An empty value here means hoveredID must be empty.
        QTest::addColumn<QString>("hovered"); // empty: absent
        const QJsonObject withId{{"id", QStringLiteral("/p/潮汐")}};
        QTest::newRow("select") << "halvexSelect" << QJsonValue(withId)
                                << QStringList{QStringLiteral("select:/p/潮汐")} << "";
        // Select needs an object whose id is a string; an object without id, a number id or a body
        // that is not an object calls nothing.
        QTest::newRow("select without id")
            << "halvexSelect" << QJsonValue(QJsonObject{}) << QStringList{} << "";
        QTest::newRow("select number id")
            << "halvexSelect" << QJsonValue(QJsonObject{{"id", 3}}) << QStringList{} << "";
        QTest::newRow("select not object") << "halvexSelect" << QJsonValue("/p") << QStringList{} << "";
        QTest::newRow("blank") << "halvexBlank" << QJsonValue() << QStringList{"blank"} << "";
        QTest::newRow("hover") << "halvexHover" << QJsonValue(withId)
                               << QStringList{QStringLiteral("hover:/p/潮汐")} << QStringLiteral("/p/潮汐");
        // A null body or a number id still reaches the hover callback, as no id, recorded as a
        // dash.
        QTest::newRow("hover null") << "halvexHover" << QJsonValue(QJsonValue::Null) << QStringList{"hover:-"}
                                    << "";
        QTest::newRow("hover number id")
            << "halvexHover" << QJsonValue(QJsonObject{{"id", 7}}) << QStringList{"hover:-"} << "";
        // Debug and unknown message names call no callback.
        QTest::newRow("debug") << "halvexDebug" << QJsonValue("anything") << QStringList{} << "";
        QTest::newRow("unknown") << "somethingElse" << QJsonValue(withId) << QStringList{} << "";
    }
    void messagesReachCallbacks() {
        QFETCH(QString, name);
        QFETCH(QJsonValue, body);
        QFETCH(QStringList, calls);
        QFETCH(QString, hovered);
        QStringList seen;
        bridge->setOnSelect([&](const QString &id) { seen << "select:" + id; });
        bridge->setOnBlank([&] { seen << "blank"; });
        bridge->setOnHover([&](const std::optional<QString> &id) { seen << "hover:" + id.value_or("-"); });
        bridge->receiveScriptMessage(name, body);
        drain();
        QCOMPARE(seen, calls);
        QCOMPARE(bridge->hoveredID().value_or(QString()), hovered);
        // No message in these rows makes the bridge ready or sends a statement.
        QVERIFY(!bridge->isReady());
        QVERIFY(view->statements.isEmpty());
    }

    void hoverClearsEarlierHover() {
        QSignalSpy changed(bridge, &MapLibreBridge::hoveredIDChanged);
        // Hovering one point and then hovering nothing gives two change signals and ends with no
        // hover.
        bridge->receiveScriptMessage("halvexHover", QJsonObject{{"id", "/p/a"}});
        bridge->receiveScriptMessage("halvexHover", QJsonValue(QJsonValue::Null));
        drain();
        QCOMPARE(changed.size(), 2);
        QVERIFY(!bridge->hoveredID());
    }

    // Without callbacks, messages are still handled and the hover is still recorded.
    void messagesWithoutCallbacksAreHarmless() {
        bridge->receiveScriptMessage("halvexSelect", QJsonObject{{"id", "/p"}});
        bridge->receiveScriptMessage("halvexBlank", QJsonValue());
        bridge->receiveScriptMessage("halvexHover", QJsonObject{{"id", "/p"}});
        drain();
        QCOMPARE(bridge->hoveredID(), std::optional<QString>("/p"));
    }

    void failingStatementIsLogged() {
        // The evaluator fails this exact statement; ignoreMessage makes the test fail if the
        // expected log line never appears.
        view->failing << "window.HalvexMap && HalvexMap.resetView();";
        QTest::ignoreMessage(QtInfoMsg, "JS error: boom");
        bridge->resetView();
        drain();
    }

    void statementAfterWebViewIsGoneIsLogged() {
        // Queued while the view exists; the view is gone before the statement runs, and the bridge
        // must log instead of using it.
        bridge->setDark(true);
        delete view;
        view = nullptr;
        QTest::ignoreMessage(QtInfoMsg, "eval skipped: webView nil");
        drain();
    }

    void statementAfterBridgeIsGoneIsLogged() {
        // The bridge is deleted before its queued statement runs: only the log line appears, and
        // nothing reaches the view.
        bridge->setDark(true);
        delete bridge;
        bridge = nullptr;
        QTest::ignoreMessage(QtInfoMsg, "eval skipped: webView nil");
        drain();
        QVERIFY(view->statements.isEmpty());
    }

    void statementsKeepIssueOrder() {
        // Three commands queued in one turn run in the order they were issued.
        bridge->setDetailOpen(true);
        bridge->flyTo("/p/a");
        bridge->triggerFlightPulse("/p/a");
        drain();
        QCOMPARE(view->statements.size(), 3);
        QVERIFY(view->statements.at(0).contains("setDetailOpen(true)"));
        QVERIFY(view->statements.at(1).contains("flyTo('/p/a')"));
        QVERIFY(view->statements.at(2).contains("triggerFlightPulse('/p/a')"));
    }
};

QTEST_GUILESS_MAIN(MapLibreBridgeTest)
#include "MapLibreBridgeTest.moc"
