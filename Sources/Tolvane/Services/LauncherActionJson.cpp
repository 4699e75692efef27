/*
 * Converts launcher actions between JSON entries and LauncherAction records. decode checks an
 * entry from top to bottom and stops at the first problem. On failure it sets `problem` and leaves
 * `action` empty. Unfamiliar keys, including those inside steps prefixed "steps.", are collected
 * but never fail the entry. encode writes the three required keys plus only the non-empty optional
 * ones, which is why the catalog can check an edit by decoding what encode produced. describe adds
 * run history on top of encode's output.
 */
#include "LauncherActionJson.h"

#include "JsonFields.h"
#include "ReferenceDate.h"
#include "UrlText.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {
// Top-level keys decode recognises; any other key goes to unknownKeys. Every key encode writes is
// listed here, so a round trip reports nothing unknown.
const QStringList knownKeys = {
    QStringLiteral("id"),           QStringLiteral("name"),          QStringLiteral("summary"),
    QStringLiteral("protocolKind"), QStringLiteral("shortcutBadge"), QStringLiteral("contextLabel"),
    QStringLiteral("invokeURI"),    QStringLiteral("tags"),          QStringLiteral("isCombo"),
    QStringLiteral("steps")};
// Keys recognised inside a step object; others are reported as "steps.<key>".
const QStringList knownStepKeys = {QStringLiteral("id"), QStringLiteral("title"), QStringLiteral("note"),
                                   QStringLiteral("command")};

bool hasScheme(const QString &text) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return scheme.match(text).hasMatch();
}

// An optional text field: absent is fine, anything but a string is not.
bool readText(const QJsonObject &object, const char *key, QString &into) {
    const QJsonValue value = object.value(QLatin1String(key));
    // Absent and null both leave `into` untouched, so a default the caller set beforehand (such as
    // a step's positional id) survives.
    if (value.isUndefined() || value.isNull()) return true;
    if (!value.isString()) return false;
    into = value.toString();
    return true;
}

// When `problem` is non-empty, decode ignores `steps` even if some were already appended.
struct StepsRead {
    QList<LauncherStep> steps;
    QString problem;
    QStringList unknownKeys;
};

// Absent or null steps give an empty list with no problem. Each element is either a plain title
// string or an object, and the first bad element ends the read.
StepsRead readSteps(const QJsonValue &value) {
    StepsRead read;
    if (value.isUndefined() || value.isNull()) return read;
    if (!value.isArray()) {
        read.problem = QStringLiteral("steps 不是数组");
        return read;
    }
    // Step ids must be unique within one action, and an explicit id can collide with a positional
    // one: ["a", {"id":"s1","title":"b"}] fails at step 2, because "a" already took "s1".
    QSet<QString> ids;
    const QJsonArray list = value.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        // `i` is zero-based, so the third element defaults to "s3", and the messages count from 1
        // as well.
        const QString position = QStringLiteral("s%1").arg(i + 1);
        LauncherStep step;
        if (list.at(i).isString()) {
            // A string step is only a title; note and command stay empty.
            step = {position, list.at(i).toString(), std::nullopt, std::nullopt};
        } else if (list.at(i).isObject()) {
            const QJsonObject object = list.at(i).toObject();
            for (const QString &key : object.keys())
                if (!knownStepKeys.contains(key)) read.unknownKeys.append(QStringLiteral("steps.") + key);
            // Preset so that an object without "id" keeps its positional id through readText.
            step.id = position;
            QString note, command;
            if (!readText(object, "id", step.id) || !readText(object, "title", step.title) ||
                !readText(object, "note", note) || !readText(object, "command", command)) {
                read.problem = QStringLiteral("第 %1 步的字段类型不对").arg(i + 1);
                return read;
            }
            // Empty note or command stays nullopt, matching encode, which leaves empty ones out.
            if (!note.isEmpty()) step.note = note;
            if (!command.isEmpty()) step.command = command;
        } else {
            read.problem = QStringLiteral("第 %1 步既不是文字也不是对象").arg(i + 1);
            return read;
        }
        // Applies to string steps too: "  " is rejected as a missing title.
        if (step.title.trimmed().isEmpty()) {
            read.problem = QStringLiteral("第 %1 步缺少 title").arg(i + 1);
            return read;
        }
        // Step ids follow the same character rule as action ids.
        if (!LauncherActionJson::isUsableId(step.id) || ids.contains(step.id)) {
            read.problem = QStringLiteral("第 %1 步的 id 无效或重复").arg(i + 1);
            return read;
        }
        ids.insert(step.id);
        read.steps.append(step);
    }
    return read;
}
} // namespace

// The pattern is anchored at both ends, so the whole id must match: an empty id and a 65-character
// id both fail.
bool LauncherActionJson::isUsableId(const QString &id) {
    static const QRegularExpression usable(QStringLiteral("^[A-Za-z0-9._-]{1,64}$"));
    return usable.match(id).hasMatch();
}

// The order of the checks below decides which single problem is reported when an entry has
// several.
LauncherActionJson::Decoded LauncherActionJson::decode(const QJsonValue &entry, const QSet<QString> &taken) {
    Decoded decoded;
    if (!entry.isObject()) {
        decoded.problem = QStringLiteral("不是对象");
        return decoded;
    }
    const QJsonObject object = entry.toObject();
    // Filled before any validation, so unknownKeys is populated even on entries that then fail.
    for (const QString &key : object.keys())
        if (!knownKeys.contains(key)) decoded.unknownKeys.append(key);

    LauncherAction action;
    const std::optional<QString> id = JsonFields::string(object, QLatin1StringView("id"));
    if (!id || id->isEmpty()) {
        decoded.problem = QStringLiteral("缺少 id");
        return decoded;
    }
    action.id = *id;
    if (!isUsableId(action.id)) {
        // Only the first 64 characters are quoted, keeping the message short for an oversized id.
        decoded.problem =
            QStringLiteral("id “%1” 只能用字母、数字、点、下划线和连字符").arg(action.id.left(64));
        return decoded;
    }
    if (taken.contains(action.id)) {
        decoded.problem = QStringLiteral("id “%1” 已被占用").arg(action.id);
        return decoded;
    }
    const std::optional<QString> name = JsonFields::string(object, QLatin1StringView("name"));
    // A whitespace-only name is rejected, but the name is stored untrimmed.
    if (!name || name->trimmed().isEmpty()) {
        decoded.problem = QStringLiteral("缺少 name");
        return decoded;
    }
    action.name = *name;
    const std::optional<QString> kind = JsonFields::string(object, QLatin1StringView("protocolKind"));
    // A missing protocolKind and an unrecognised one both end in the same message.
    const std::optional<LauncherProtocol> protocol =
        kind ? LauncherProtocols::fromRawValue(*kind) : std::nullopt;
    if (!protocol) {
        decoded.problem = QStringLiteral("protocolKind 应为 shortcuts、kmMacro、shell、axWindow 或 sopOnly");
        return decoded;
    }
    action.protocolKind = *protocol;

    QString badge;
    if (!readText(object, "summary", action.summary) ||
        !readText(object, "contextLabel", action.contextLabel) ||
        !readText(object, "invokeURI", action.invokeURI) || !readText(object, "shortcutBadge", badge)) {
        decoded.problem = QStringLiteral("文字字段的类型不对");
        return decoded;
    }
    // An empty badge stays nullopt rather than an empty string.
    if (!badge.isEmpty()) action.shortcutBadge = badge;
    const QJsonValue tags = object.value(QLatin1String("tags"));
    if (!tags.isUndefined() && !tags.isNull()) {
        if (!tags.isArray()) {
            decoded.problem = QStringLiteral("tags 不是文字数组");
            return decoded;
        }
        // A single non-string element rejects the whole list; tags already appended are discarded
        // with the failed entry.
        for (const QJsonValue &tag : tags.toArray()) {
            if (!tag.isString()) {
                decoded.problem = QStringLiteral("tags 不是文字数组");
                return decoded;
            }
            action.tags.append(tag.toString());
        }
    }
    const QJsonValue combo = object.value(QLatin1String("isCombo"));
    if (!combo.isUndefined() && !combo.isNull()) {
        if (!combo.isBool()) {
            decoded.problem = QStringLiteral("isCombo 不是 true / false");
            return decoded;
        }
        action.isCombo = combo.toBool();
    }
    StepsRead steps = readSteps(object.value(QLatin1String("steps")));
    if (!steps.problem.isEmpty()) {
        decoded.problem = steps.problem;
        return decoded;
    }
    action.steps = steps.steps;
    // Step-level unknown keys are merged only once the steps have read cleanly.
    decoded.unknownKeys += steps.unknownKeys;

    // What the kind needs to run at all.
    switch (action.protocolKind) {
    case LauncherProtocol::shortcuts:
    case LauncherProtocol::kmMacro:
        // Address kinds need both a valid URL and an explicit scheme.
        if (!UrlText::isValid(action.invokeURI) || !hasScheme(action.invokeURI)) {
            decoded.problem = QStringLiteral("invokeURI 不是有效的地址");
            return decoded;
        }
        break;
    case LauncherProtocol::shell:
        // For shell, invokeURI carries the command text rather than an address.
        if (action.invokeURI.trimmed().isEmpty()) {
            decoded.problem = QStringLiteral("缺少要运行的命令 invokeURI");
            return decoded;
        }
        break;
    case LauncherProtocol::axWindow:
        if (action.contextLabel.trimmed().isEmpty()) {
            decoded.problem = QStringLiteral("缺少要前置的应用 contextLabel");
            return decoded;
        }
        if (action.invokeURI.isEmpty()) action.invokeURI = QStringLiteral("ax://app/") + action.contextLabel;
        break;
    case LauncherProtocol::sopOnly:
        if (action.invokeURI.isEmpty()) action.invokeURI = QStringLiteral("sop://") + action.id;
        break;
    }
    // `action` is set only here, after every check has passed, with `problem` still empty.
    decoded.action = action;
    return decoded;
}

// id, name and protocolKind are always written; isCombo appears only when true. Each step always
// carries id and title, even a positional one such as "s1".
QJsonObject LauncherActionJson::encode(const LauncherAction &action) {
    QJsonObject object{{QStringLiteral("id"), action.id},
                       {QStringLiteral("name"), action.name},
                       {QStringLiteral("protocolKind"), LauncherProtocols::rawValue(action.protocolKind)}};
    if (!action.summary.isEmpty()) object.insert(QStringLiteral("summary"), action.summary);
    if (action.shortcutBadge && !action.shortcutBadge->isEmpty())
        object.insert(QStringLiteral("shortcutBadge"), *action.shortcutBadge);
    if (!action.contextLabel.isEmpty()) object.insert(QStringLiteral("contextLabel"), action.contextLabel);
    if (!action.invokeURI.isEmpty()) object.insert(QStringLiteral("invokeURI"), action.invokeURI);
    if (!action.tags.isEmpty())
        object.insert(QStringLiteral("tags"), QJsonArray::fromStringList(action.tags));
    if (action.isCombo) object.insert(QStringLiteral("isCombo"), true);
    if (!action.steps.isEmpty()) {
        QJsonArray steps;
        for (const LauncherStep &step : action.steps) {
            QJsonObject entry{{QStringLiteral("id"), step.id}, {QStringLiteral("title"), step.title}};
            if (step.note && !step.note->isEmpty()) entry.insert(QStringLiteral("note"), *step.note);
            if (step.command && !step.command->isEmpty())
                entry.insert(QStringLiteral("command"), *step.command);
            steps.append(entry);
        }
        object.insert(QStringLiteral("steps"), steps);
    }
    return object;
}

QJsonObject LauncherActionJson::describe(const LauncherAction &action, bool builtIn) {
    // History is layered over the file entry, so the keys here are a superset of what encode
    // gives.
    QJsonObject object = encode(action);
    object.insert(QStringLiteral("triggerCount"), double(action.triggerCount));
    if (action.lastRunAt)
        object.insert(QStringLiteral("lastRunAt"), ReferenceDate::secondsFromDateTime(*action.lastRunAt));
    object.insert(QStringLiteral("builtIn"), builtIn);
    return object;
}
