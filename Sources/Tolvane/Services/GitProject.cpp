#include "GitProject.h"

#include "JsonFields.h"
#include "ProjectRoots.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace {
const QString noRemote = QStringLiteral("无远程");

QString withoutTrailingGit(QString text) {
    if (text.endsWith(QLatin1String(".git"))) text.chop(4);
    return text;
}

QString lastPathComponent(const QString &path) {
    const QString trimmed = path.endsWith(QLatin1Char('/')) && path.size() > 1 ? path.chopped(1) : path;
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? trimmed : trimmed.mid(slash + 1);
}

bool isUnderRoot(const QString &relative, const QString &root) {
    return relative == root || relative.startsWith(root + QLatin1Char('/'));
}
} // namespace

QJsonObject GitProject::toJson() const {
    QJsonArray commits;
    for (const GitCommit &commit : recentCommits)
        commits.append(commit.toJson());
    QJsonObject object{{"id", id},
                       {"name", name},
                       {"path", path},
                       {"branch", branch},
                       {"latitude", latitude},
                       {"longitude", longitude},
                       {"placeLabel", placeLabel},
                       {"recentCommits", commits},
                       {"isDirty", isDirty},
                       {"aheadCount", aheadCount},
                       {"behindCount", behindCount}};
    if (gitRootPath) object.insert("gitRootPath", *gitRootPath);
    if (remoteURL) object.insert("remoteURL", *remoteURL);
    if (lastCommit) object.insert("lastCommit", lastCommit->toJson());
    if (aheadBehind) object.insert("aheadBehind", *aheadBehind);
    if (gitFailure) object.insert("gitFailure", *gitFailure);
    if (fetchFailure) object.insert("fetchFailure", *fetchFailure);
    QJsonArray repositoryList;
    for (const GitRepositoryState &repository : repositories)
        repositoryList.append(repository.toJson());
    object.insert("repositories", repositoryList);
    return object;
}

std::optional<GitProject> GitProject::fromJson(const QJsonObject &object) {
    using namespace JsonFields;
    const auto id = string(object, QLatin1StringView("id"));
    const auto name = string(object, QLatin1StringView("name"));
    const auto path = string(object, QLatin1StringView("path"));
    const auto branch = string(object, QLatin1StringView("branch"));
    const auto latitude = number(object, QLatin1StringView("latitude"));
    const auto longitude = number(object, QLatin1StringView("longitude"));
    const auto placeLabel = string(object, QLatin1StringView("placeLabel"));
    if (!id || !name || !path || !branch || !latitude || !longitude || !placeLabel) return std::nullopt;

    GitProject project;
    project.id = *id;
    project.name = *name;
    project.path = *path;
    project.branch = *branch;
    project.latitude = *latitude;
    project.longitude = *longitude;
    project.placeLabel = *placeLabel;
    // Optional keys may be missing, but a present key of the wrong type spoils the record.
    auto optionalString = [&](QLatin1StringView key, std::optional<QString> &target) {
        if (!object.contains(key)) return true;
        target = string(object, key);
        return target.has_value();
    };
    if (!optionalString(QLatin1StringView("gitRootPath"), project.gitRootPath) ||
        !optionalString(QLatin1StringView("remoteURL"), project.remoteURL) ||
        !optionalString(QLatin1StringView("aheadBehind"), project.aheadBehind) ||
        !optionalString(QLatin1StringView("gitFailure"), project.gitFailure) ||
        !optionalString(QLatin1StringView("fetchFailure"), project.fetchFailure))
        return std::nullopt;
    // Caches written before remotes were cleaned may still hold a token.
    if (project.remoteURL) project.remoteURL = withoutSecrets(*project.remoteURL);

    if (object.contains(QLatin1String("lastCommit"))) {
        project.lastCommit = GitCommit::fromJson(object.value(QLatin1String("lastCommit")).toObject());
        if (!project.lastCommit) return std::nullopt;
    }
    if (object.contains(QLatin1String("recentCommits"))) {
        const QJsonValue list = object.value(QLatin1String("recentCommits"));
        if (!list.isArray()) return std::nullopt;
        for (const QJsonValue &entry : list.toArray()) {
            const auto commit = GitCommit::fromJson(entry.toObject());
            if (!commit) return std::nullopt;
            project.recentCommits.append(*commit);
        }
    }
    if (object.contains(QLatin1String("isDirty"))) {
        const auto dirty = boolean(object, QLatin1StringView("isDirty"));
        if (!dirty) return std::nullopt;
        project.isDirty = *dirty;
    }
    for (auto [key, target] : {std::pair{QLatin1StringView("aheadCount"), &project.aheadCount},
                               std::pair{QLatin1StringView("behindCount"), &project.behindCount}}) {
        if (!object.contains(key)) continue;
        const auto count = integer(object, key);
        if (!count) return std::nullopt;
        *target = *count;
    }

    // Files written before the git root was recorded: a project that shows git facts was its own root.
    if (!object.contains(QLatin1String("gitRootPath")) &&
        (project.lastCommit || (!project.branch.isEmpty() && project.branch != QStringLiteral("—"))))
        project.gitRootPath = project.path;

    if (object.contains(QLatin1String("repositories"))) {
        const QJsonValue list = object.value(QLatin1String("repositories"));
        if (!list.isArray()) return std::nullopt;
        for (const QJsonValue &entry : list.toArray()) {
            auto repository =
                entry.isObject() ? GitRepositoryState::fromJson(entry.toObject()) : std::nullopt;
            if (!repository) return std::nullopt;
            if (repository->remoteURL) repository->remoteURL = withoutSecrets(*repository->remoteURL);
            project.repositories.append(*repository);
        }
    }
    return project;
}

QString GitProject::pathBelowHome(const QString &home) const {
    const QString homePrefix = home + QLatin1Char('/');
    return path.startsWith(homePrefix) ? path.mid(homePrefix.size()) : path;
}

QString GitProject::rootShortLabel(const QString &home) const {
    const QString relative = pathBelowHome(home);
    if (isUnderRoot(relative, QStringLiteral("至关重要的lab"))) return QStringLiteral("LAB");
    if (isUnderRoot(relative, QStringLiteral("重要不可删除"))) return QStringLiteral("永存");
    if (isUnderRoot(relative, QStringLiteral("至关重要"))) return QStringLiteral("核心");
    // A project of another root: the root, its parent folder, gives the tag.
    return ProjectRoots::tag(QFileInfo(path).path(), home);
}

QString GitProject::unknownStateText() const {
    return gitFailure ? QStringLiteral("Git 状态未知：") + *gitFailure : QString();
}

QString GitProject::rootShortLabel() const {
    return rootShortLabel(QDir::homePath());
}

std::optional<QString> GitProject::nestedRepoLabel() const {
    if (!gitRootPath || *gitRootPath == path) return std::nullopt;
    return repositoryLabel(*gitRootPath);
}

QList<GitRepositoryState> GitProject::repositoryStates() const {
    if (!repositories.isEmpty()) return repositories;
    const bool hasFacts =
        gitRootPath || lastCommit || isDirty || aheadCount > 0 || behindCount > 0 || gitFailure;
    if (!hasFacts) return {};
    GitRepositoryState only;
    only.path = gitRootPath.value_or(path);
    only.remoteURL = remoteURL;
    only.branch = branch;
    // Counts against an upstream need a commit even where none was read.
    only.hasCommits = lastCommit.has_value() || aheadCount > 0 || behindCount > 0;
    only.isDirty = isDirty;
    only.aheadCount = aheadCount;
    only.behindCount = behindCount;
    only.gitFailure = gitFailure;
    return {only};
}

QString GitProject::repositoryLabel(const QString &repositoryPath) const {
    if (repositoryPath == path) return QStringLiteral(".");
    const QString prefix = path + QLatin1Char('/');
    if (repositoryPath.startsWith(prefix)) return repositoryPath.mid(prefix.size());
    return lastPathComponent(repositoryPath);
}

QString GitProject::withoutSecrets(const QString &remote) {
    const qsizetype scheme = remote.indexOf(QLatin1String("://"));
    if (scheme < 0) return remote;
    const qsizetype hostStart = scheme + 3;
    qsizetype hostEnd = remote.indexOf(QLatin1Char('/'), hostStart);
    if (hostEnd < 0) hostEnd = remote.size();
    // The last "@" of the authority ends the user info: a password may itself hold "@".
    const qsizetype at = remote.lastIndexOf(QLatin1Char('@'), hostEnd - 1);
    if (at < hostStart) return remote;
    // A web remote's user name is often the token itself ("https://<token>@host"); elsewhere
    // (ssh://git@host) the user name is needed to reach the host and only a password is secret.
    const QString schemeName = remote.left(scheme).toLower();
    if (schemeName == QLatin1String("http") || schemeName == QLatin1String("https"))
        return remote.left(hostStart) + remote.mid(at + 1);
    const qsizetype colon = remote.indexOf(QLatin1Char(':'), hostStart);
    if (colon < 0 || colon > at) return remote;
    return remote.left(colon) + remote.mid(at);
}

std::optional<QString> GitProject::browserRemoteURL(const QString &remote) {
    const QString trimmed = withoutSecrets(remote.trimmed());
    if (trimmed.isEmpty()) return std::nullopt;

    if (trimmed.startsWith(QLatin1String("git@")) && !trimmed.contains(QLatin1String("://")) &&
        trimmed.contains(QLatin1Char(':'))) {
        const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
        const QString host = trimmed.mid(4, colon - 4);
        const QString repository = withoutTrailingGit(trimmed.mid(colon + 1));
        if (host.isEmpty() || repository.isEmpty()) return std::nullopt;
        return QStringLiteral("https://") + host + QLatin1Char('/') + repository;
    }

    if (trimmed.startsWith(QLatin1String("ssh://"))) {
        QString rest = trimmed.mid(6);
        if (rest.startsWith(QLatin1String("git@")))
            rest = rest.mid(4);
        else if (const qsizetype at = rest.indexOf(QLatin1Char('@')); at >= 0)
            rest = rest.mid(at + 1);
        rest = withoutTrailingGit(rest);
        if (rest.isEmpty()) return std::nullopt;
        return QStringLiteral("https://") + rest;
    }

    return withoutTrailingGit(trimmed);
}

QString GitProject::shortRemoteName(const std::optional<QString> &remote) {
    const auto url = remote ? browserRemoteURL(*remote) : std::nullopt;
    if (!url) return noRemote;
    QString rest = *url;
    if (const qsizetype scheme = rest.indexOf(QLatin1String("://")); scheme >= 0) {
        rest = rest.mid(scheme + 3);
        if (const qsizetype slash = rest.indexOf(QLatin1Char('/')); slash >= 0) rest = rest.mid(slash + 1);
    }
    const QStringList pieces = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (pieces.size() >= 2) return pieces.at(pieces.size() - 2) + QLatin1Char('/') + pieces.last();
    return rest.isEmpty() ? noRemote : rest;
}

size_t qHash(const GitProject &project, size_t seed) {
    seed = qHashMulti(seed, project.id, project.name, project.path, project.gitRootPath.value_or(QString()),
                      project.gitRootPath.has_value(), project.remoteURL.value_or(QString()),
                      project.remoteURL.has_value(), project.branch, project.latitude, project.longitude);
    seed = qHashMulti(seed, project.placeLabel, project.lastCommit.has_value(),
                      project.lastCommit ? qHash(*project.lastCommit) : 0,
                      project.aheadBehind.value_or(QString()), project.aheadBehind.has_value(),
                      project.isDirty, project.aheadCount, project.behindCount,
                      project.gitFailure.value_or(QString()), project.gitFailure.has_value(),
                      project.fetchFailure.value_or(QString()), project.fetchFailure.has_value());
    for (const GitCommit &commit : project.recentCommits)
        seed = qHashMulti(seed, commit);
    for (const GitRepositoryState &repository : project.repositories)
        seed = qHashMulti(seed, repository);
    return seed;
}
