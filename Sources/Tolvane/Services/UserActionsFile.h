#pragma once

#include "LauncherAction.h"

#include <QFileSystemWatcher>
#include <QJsonArray>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <functional>
#include <optional>

// The user's own launcher actions: $XDG_CONFIG_HOME/Tolvane/launcher-actions.json, a JSON array of
// actions in the record's shape (see LauncherActionJson). An entry that is not a usable action is
// skipped and named; the others load. The file is watched: a save, a rename over it or its removal
// reports changed() a moment later. Tolvane rewrites it (to add, edit or remove an action) only
// while it understands all of it, and always through QSaveFile. Main thread only.
class UserActionsFile : public QObject {
    Q_OBJECT
  public:
    static constexpr int settleMs = 150;

    struct Contents {
        QList<LauncherAction> actions;
        // One line per skipped entry: "第 2 项：缺少 name".
        QStringList problems;
        // The whole file could not be read as a JSON array: nothing in it was loaded.
        bool unreadable = false;
        // Why the file must not be rewritten now; empty when it may be.
        QString notRewritable;
    };

    // `reserved`: ids the file may not take (the built-ins').
    explicit UserActionsFile(QSet<QString> reserved, QObject *parent = nullptr);
    static QString path();

    Contents read() const;
    // Parses the bytes of such a file.
    static Contents parse(const QByteArray &bytes, const QSet<QString> &reserved);

    // The file's entries after `change` (which gets them as the file holds them), written
    // atomically. Nothing is written, and the reason is returned, while the file holds what this
    // program does not understand or `change` refuses (returns a reason).
    std::optional<QString> rewrite(const std::function<std::optional<QString>(QJsonArray &)> &change);
    std::optional<QString> append(const LauncherAction &action);
    std::optional<QString> replace(const QString &id, const LauncherAction &action);
    std::optional<QString> remove(const QString &id);

  Q_SIGNALS:
    void changed();

  private:
    void watch();

    QSet<QString> m_reserved;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
};
