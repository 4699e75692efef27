/*
 * Dispatches argv[1] to a display-less command from a fixed name table and runs it on a
 * QCoreApplication built from the full argv. Names not in the table yield no value, so the caller
 * can start the windowed program instead.
 */
#include "HeadlessCommands.h"

#include "App/AppsCommand.h"
#include "App/ScanCommand.h"
#include "App/WindowsCommand.h"
#include "Platform/DesktopSession.h"
#include "Services/Log.h"

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <map>

namespace {
using Command = std::function<int(QCoreApplication &)>;

// Display-less commands; each prints compact JSON on standard output.
const std::map<QString, Command> &commands() {
    static const std::map<QString, Command> table = {
        {QStringLiteral("scan"), runScanCommand},
        {QStringLiteral("apps"),
         [](QCoreApplication &app) {
             // A window server is created just for this run and held until the command returns.
             const std::shared_ptr<WindowServer> windows = DesktopSession::createWindowServer();
             return runAppsCommand(app, windows.get());
         }},
        {QStringLiteral("windows"), runWindowsCommand},
    };
    return table;
}
} // namespace

std::optional<int> runHeadlessCommand(int argc, char *argv[]) {
    // With no command word, or a word not in the table, nothing runs and no application object is
    // created.
    if (argc < 2) return std::nullopt;
    const auto command = commands().find(QString::fromLocal8Bit(argv[1]));
    if (command == commands().end()) return std::nullopt;
    installLogFormat();
    QCoreApplication app(argc, argv);
    return command->second(app);
}
