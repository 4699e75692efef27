#include "GitProjectCatalog.h"

#include "Platform/Workspace.h"

#include <QUrl>

std::optional<QString> GitProjectCatalog::openRemote(const GitProject &project) const {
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
    if (!m_workspace || !m_workspace->openUrl(*browserURL)) return QStringLiteral("无法打开远程链接");
    return std::nullopt;
}

bool GitProjectCatalog::openPath(const QString &path, const QString &name) const {
    return m_workspace && m_workspace->openPathWithApplication(path, name);
}
