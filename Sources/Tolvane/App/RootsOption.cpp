/*
 * Declares the repeatable --root option and turns its values into roots. given() returns nothing
 * when the option is absent and the normalized list otherwise; checkGiven() then vets that list.
 */
#include "RootsOption.h"

#include "Services/ProjectRoots.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

QCommandLineOption RootsOption::option() {
    // The third argument makes the option take a value, which the help shows as 目录.
    return QCommandLineOption(QStringLiteral("root"),
                              QStringLiteral("只看这个目录下的项目（可重复），代替设置里的项目目录；"
                                             "不改动设置与仪表盘的缓存"),
                              QStringLiteral("目录"));
}

std::optional<QStringList> RootsOption::given(const QCommandLineParser &options) {
    const QStringList values = options.values(QStringLiteral("root"));
    if (values.isEmpty()) return std::nullopt;
    return ProjectRoots::normalized(values);
}

bool RootsOption::checkGiven(const QStringList &roots, const QString &command) {
    // Stops at the first path that is not an existing directory, so only that one is named.
    for (const QString &root : roots)
        if (!QFileInfo(root).isDir()) {
            const QByteArray line = (QStringLiteral("tolvane ") + command + QStringLiteral("：不是目录 “") +
                                     root + QStringLiteral("”\n"))
                                        .toUtf8();
            std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
            return false;
        }
    return true;
}
