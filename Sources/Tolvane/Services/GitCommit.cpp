/*
 * Converts a commit to and from JSON, formats its date as Chinese relative text and hashes it for
 * use in sets and hash maps. The relative text counts calendar days in local time, not elapsed
 * hours. Dates that are too old, or too far ahead, become a dash.
 */
#include "GitCommit.h"

#include "JsonFields.h"
#include "ReferenceDate.h"

#include <QLocale>

QString GitCommit::fullHash() const {
    // `id` is the full hash with the project path appended, so cutting off the path's length gives
    // back the hash. An id that does not end with the path is returned whole, and an empty path
    // always leaves it whole.
    return id.endsWith(projectPath) ? id.chopped(projectPath.size()) : id;
}

QJsonObject GitCommit::toJson() const {
    return {{"id", id},
            {"hash", hash},
            {"date", ReferenceDate::secondsFromDateTime(date)},
            {"author", author},
            {"subject", subject},
            {"projectName", projectName},
            {"projectPath", projectPath}};
}

// If JsonFields yields nothing for any one of the seven fields, the whole object is rejected.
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
    // A number that converts to an invalid QDateTime rejects the object as well.
    if (!when.isValid()) return std::nullopt;
    return GitCommit{*id, *hash, when, *author, *subject, *projectName, *projectPath};
}

QString GitCommit::formatRelative(const QDateTime &date, const QDateTime &now) {
    static const QLocale chinese(QLocale::Chinese, QLocale::China);
    const QDateTime earliestMeaningful = QDateTime::fromSecsSinceEpoch(1000000000, Qt::UTC);
    // Dates before 1,000,000,000 seconds after the epoch, or more than 3,600,000 ms after `now`,
    // show as a dash. For example, a date 30 minutes ahead differs by 1,800,000 ms and still gets
    // formatted.
    if (date < earliestMeaningful || date.toMSecsSinceEpoch() - now.toMSecsSinceEpoch() > 3600 * 1000)
        return QStringLiteral("—");

    // Days are counted on the calendar, like "today" and "yesterday": the day before yesterday is
    // "2天前" at any hour, never "1天前" after "昨天".
    const QDateTime localDate = date.toLocalTime();
    // Day difference between the two local dates. Date Sunday 23:50 and now Monday 00:10 give 1,
    // so "昨天 23:50". The difference is negative only when the date's local day is later than
    // now's.
    const qint64 days = localDate.date().daysTo(now.toLocalTime().date());
    if (days == 0) return chinese.toString(localDate, QStringLiteral("今天 HH:mm"));
    if (days == 1) return chinese.toString(localDate, QStringLiteral("昨天 HH:mm"));
    if (days < 0) return QStringLiteral("刚刚"); // less than an hour ahead, past midnight
    // Three calendar days back gives "3天前". From 7 days on, the date itself is shown.
    if (days < 7) return QString::number(days) + QStringLiteral("天前");
    if (localDate.date().year() == now.toLocalTime().date().year())
        return chinese.toString(localDate, QStringLiteral("M月d日 HH:mm"));
    // Dates from earlier years carry the year and drop the time.
    return chinese.toString(localDate, QStringLiteral("yyyy年M月d日"));
}

// Hashes every field that the defaulted operator== compares, so equal commits always hash alike.
size_t qHash(const GitCommit &commit, size_t seed) {
    return qHashMulti(seed, commit.id, commit.hash, commit.date, commit.author, commit.subject,
                      commit.projectName, commit.projectPath);
}
