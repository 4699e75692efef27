/*
 * Decides whether a project's remote can go to a browser, and hands it, or a folder, to the
 * workspace. unopenableRemote is the shared check: a missing remote, no browser form, an invalid
 * URL, or a scheme other than http or https. whyNoWebPage rephrases that check's answer for the
 * user. openRemote reports through its callback either the check's message or the workspace's
 * outcome.
 */
#include "ProjectOpener.h"

#include "Platform/Workspace.h"

#include <QUrl>

namespace {
std::optional<QString> unopenableRemote(const GitProject &project) {
    if (!project.remoteURL || project.remoteURL->isEmpty()) return QStringLiteral("无远程地址");
    const auto browserURL = GitProject::browserRemoteURL(*project.remoteURL);
    if (!browserURL) return QStringLiteral("远程地址无法转换为 HTTPS");
    const QUrl url(*browserURL, QUrl::StrictMode);
    if (!url.isValid()) return QStringLiteral("远程 URL 无效");
    // Only web addresses go to the browser: a local path or a file: remote would be handed to
    // whatever program the desktop opens files with.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QStringLiteral("无法打开远程链接");
    return std::nullopt;
}
// A remote on this machine or a mounted disk: "/srv/git/app.git", "../app", "~/repos/app", "file://…".
bool isLocalPath(const QString &remote) {
    const QString trimmed = remote.trimmed();
    return trimmed.startsWith(QLatin1Char('/')) || trimmed.startsWith(QLatin1Char('.')) ||
           trimmed.startsWith(QLatin1Char('~')) ||
           trimmed.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}
} // namespace

std::optional<QString> ProjectOpener::whyNoWebPage(const GitProject &project) {
    const std::optional<QString> unopenable = unopenableRemote(project);
    // When the check passes, nothing is returned. The missing-remote message is also passed
    // through unchanged.
    if (!unopenable || !project.remoteURL || project.remoteURL->isEmpty()) return unopenable;
    // Every other failure is split by whether the remote text looks like a local path.
    if (isLocalPath(*project.remoteURL)) return QStringLiteral("远程是本地路径，没有网页可打开");
    return QStringLiteral("远程地址没有网页形式，浏览器打不开");
}

void ProjectOpener::openRemote(const GitProject &project,
                               std::function<void(std::optional<QString> failure)> done) const {
    if (const std::optional<QString> message = unopenableRemote(project)) {
        done(message);
        return;
    }
    const QString unopened = QStringLiteral("无法打开远程链接");
    // Safe to dereference here: unopenableRemote has already returned a message when the remote
    // was absent or had no browser form.
    const QString browserURL = *GitProject::browserRemoteURL(*project.remoteURL);
    // A null workspace, or an openUrl that returns false, leads to the failure message below.
    // Otherwise done waits for the workspace's callback.
    const bool handedOver = m_workspace && m_workspace->openUrl(browserURL, [done, unopened](bool opened) {
        done(opened ? std::nullopt : std::optional(unopened));
    });
    if (!handedOver) done(unopened);
}

bool ProjectOpener::openPath(const QString &path, const QString &name) const {
    return m_workspace && m_workspace->openPathWithApplication(path, name);
}
