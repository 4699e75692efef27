/*
 * Reads the user's launcher-actions file against the built-in seed IDs and writes each problem the
 * read reports to standard error. It then prints the assembled action list as one compact JSON
 * line. Each entry's builtIn flag comes from whether its id is among the seed IDs. Only a failed
 * flush of standard output changes the exit status.
 */
#include "ActionsCommand.h"

#include "Services/LauncherActionJson.h"
#include "Services/LauncherCatalog.h"
#include "Services/UserActionsFile.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

int runActionsCommand(QCoreApplication &) {
    const QSet<QString> builtIns = LauncherCatalog::seedIDs();
    const UserActionsFile file(builtIns);
    const UserActionsFile::Contents contents = file.read();
    for (const QString &problem : contents.problems) {
        const QByteArray line = (QStringLiteral("tolvane actions：") + UserActionsFile::path() +
                                 QStringLiteral("：") + problem + QStringLiteral("，已跳过\n"))
                                    .toUtf8();
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    }
    QJsonArray actions;
    // Whether the built-ins appear follows the stored setting, not any command option.
    for (const LauncherAction &action :
         LauncherCatalog::assemble(LauncherCatalog::storedShowsBuiltIns(), contents.actions))
        actions.append(LauncherActionJson::describe(action, builtIns.contains(action.id)));
    const QByteArray json =
        QJsonDocument(QJsonObject{{QStringLiteral("actions"), actions}}).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    std::fputc('\n', stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
