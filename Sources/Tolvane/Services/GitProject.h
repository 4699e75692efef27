#pragma once

#include "GitCommit.h"
#include "GitRepositoryState.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// One project folder under a scan root, with the Git facts read for it and its map place.
struct GitProject {
    QString id;   // equal to path
    QString name; // last path component of path
    QString path;
    std::optional<QString> gitRootPath; // the working copy serving this folder
    std::optional<QString> remoteURL;   // origin as git prints it, without secrets (withoutSecrets)
    QString branch;                     // "—" when there is no working copy
    double latitude = 0;
    double longitude = 0;
    QString placeLabel;
    std::optional<GitCommit> lastCommit;
    QList<GitCommit> recentCommits;     // at most 5, newest first
    std::optional<QString> aheadBehind; // "ahead 2, behind 1"
    bool isDirty = false;
    qint64 aheadCount = 0;
    qint64 behindCount = 0;
    // Why git's facts are unknown (a call failed or ran out of time); absent when git answered.
    // Such a project is neither clean nor dirty, whatever isDirty says.
    std::optional<QString> gitFailure;
    // Every working copy of the folder with what is left undone in it: the one above and, in a
    // folder holding several repositories, the others, in path order. Empty without git.
    QList<GitRepositoryState> repositories;
    // Why the last fetch of this project's upstreams failed; absent when it worked or none ran.
    std::optional<QString> fetchFailure;

    bool operator==(const GitProject &) const = default;

    QJsonObject toJson() const;
    static std::optional<GitProject> fromJson(const QJsonObject &object);

    // `path` without the leading home folder and its slash; a path outside home stays whole.
    QString pathBelowHome(const QString &home) const;
    // "核心", "LAB", "永存" for the three default roots; the root folder's name (the project's
    // parent) for a project of any other root.
    QString rootShortLabel(const QString &home) const;
    QString rootShortLabel() const;
    // The nested working copy relative to the project folder ("app/server"), if it is not the folder.
    std::optional<QString> nestedRepoLabel() const;
    // The repositories' states; a record without them (written before they were kept, or made by
    // hand) has the one its own fields describe, if it has any git facts.
    QList<GitRepositoryState> repositoryStates() const;
    // `repositoryPath` relative to the project folder ("app/server"), "." for the folder itself.
    QString repositoryLabel(const QString &repositoryPath) const;
    bool isGitStateUnknown() const { return gitFailure.has_value(); }
    // "Git 状态未知：<why>" for a tooltip, or empty when git answered.
    QString unknownStateText() const;

    // A URL a browser can open for a git remote (scp-like and ssh:// forms become https://).
    static std::optional<QString> browserRemoteURL(const QString &remote);
    // The remote without its secrets, so a token never reaches a label, the clipboard, the browser
    // or a file: all user info of an http(s) address, only the password of any other
    // "scheme://user:secret@host/…" (ssh://git@host/path keeps "git@", which it needs to work).
    // The scp-like "git@host:path" form cannot carry a password and stays as it is.
    static QString withoutSecrets(const QString &remote);
    // "owner/repo" for lists and search, or "无远程".
    static QString shortRemoteName(const std::optional<QString> &remote);
};

size_t qHash(const GitProject &project, size_t seed = 0);
