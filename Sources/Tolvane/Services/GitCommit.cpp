#include "GitCommit.h"

#include "JsonFields.h"
#include "ReferenceDate.h"

#include <QLocale>

QJsonObject GitCommit::toJson() const {
    return {{"id", id},
            {"hash", hash},
            {"date", ReferenceDate::secondsFromDateTime(date)},
            {"author", author},
            {"subject", subject},
            {"projectName", projectName},
            {"projectPath", projectPath}};
}

std::optional<GitCommit> GitCommit::fromJson(const QJsonObject &object) {
    const auto id = JsonFields::string(object, QLatin1StringView("id"));
    const auto hash = JsonFields::string(object, QLatin1StringView("hash"));
    const auto date = JsonFields::number(object, QLatin1StringView("date"));
    const auto author = JsonFields::string(object, QLatin1StringView("author"));
    const auto subject = JsonFields::string(object, QLatin1StringView("subject"));
    const auto projectName = JsonFields::string(object, QLatin1StringView("projectName"));
    const auto projectPath = JsonFields::string(object, QLatin1StringView("projectPath"));
    if (!id || !hash || !date || !author || !subject || !projectName || !projectPath) return std::nullopt;
    const QDateTime when = ReferenceDate::dateTimeFromSeconds(*date);
    if (!when.isValid()) return std::nullopt;
    return GitCommit{*id, *hash, when, *author, *subject, *projectName, *projectPath};
}

QString GitCommit::formatRelative(const QDateTime &date, const QDateTime &now) {
    static const QLocale chinese(QLocale::Chinese, QLocale::China);
    const QDateTime earliestMeaningful = QDateTime::fromSecsSinceEpoch(1000000000, Qt::UTC);
    if (date < earliestMeaningful || date.toMSecsSinceEpoch() - now.toMSecsSinceEpoch() > 3600 * 1000)
        return QStringLiteral("—");

    const QDateTime localDate = date.toLocalTime();
    const QDate today = now.toLocalTime().date();
    if (localDate.date() == today) return chinese.toString(localDate, QStringLiteral("今天 HH:mm"));
    if (localDate.date() == today.addDays(-1))
        return chinese.toString(localDate, QStringLiteral("昨天 HH:mm"));

    const qint64 seconds = (now.toMSecsSinceEpoch() - date.toMSecsSinceEpoch()) / 1000;
    if (seconds <= 59) return QStringLiteral("刚刚");
    if (seconds <= 3599) return QString::number(seconds / 60) + QStringLiteral("分钟前");
    if (seconds <= 86399) return QString::number(seconds / 3600) + QStringLiteral("小时前");
    if (seconds <= 604799) return QString::number(seconds / 86400) + QStringLiteral("天前");
    if (localDate.date().year() == today.year())
        return chinese.toString(localDate, QStringLiteral("M月d日 HH:mm"));
    return chinese.toString(localDate, QStringLiteral("yyyy年M月d日"));
}

size_t qHash(const GitCommit &commit, size_t seed) {
    return qHashMulti(seed, commit.id, commit.hash, commit.date, commit.author, commit.subject,
                      commit.projectName, commit.projectPath);
}
