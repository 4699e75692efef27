/*
 * Converts GitRepositoryState to and from JSON and hashes it. Three tables pair each count, flag
 * and optional text field with its key and a pointer to member. toJson and fromJson walk all three
 * tables. qHash walks the count and flag tables but names the text fields itself. fromJson needs
 * path and branch. It reads any other absent key as the field's default, and it rejects the whole
 * record when a present key cannot be read.
 */
#include "GitRepositoryState.h"

#include "JsonFields.h"

#include <QJsonArray>

namespace {
// The pointer to member lets one loop read or write every count through this->*member or
// state.*member.
struct CountField {
    QLatin1StringView key;
    qint64 GitRepositoryState::*member;
};
// This order is also the order in which qHash mixes the counts.
constexpr CountField countFields[] = {
    {QLatin1StringView("aheadCount"), &GitRepositoryState::aheadCount},
    {QLatin1StringView("behindCount"), &GitRepositoryState::behindCount},
    {QLatin1StringView("localOnlyCount"), &GitRepositoryState::localOnlyCount},
    {QLatin1StringView("stashCount"), &GitRepositoryState::stashCount},
    {QLatin1StringView("stagedCount"), &GitRepositoryState::stagedCount},
    {QLatin1StringView("unstagedCount"), &GitRepositoryState::unstagedCount},
    {QLatin1StringView("untrackedCount"), &GitRepositoryState::untrackedCount},
    {QLatin1StringView("conflictedCount"), &GitRepositoryState::conflictedCount},
};

struct FlagField {
    QLatin1StringView key;
    bool GitRepositoryState::*member;
};
constexpr FlagField flagFields[] = {
    {QLatin1StringView("hasCommits"), &GitRepositoryState::hasCommits},
    {QLatin1StringView("isDirty"), &GitRepositoryState::isDirty},
    {QLatin1StringView("withoutRemote"), &GitRepositoryState::withoutRemote},
    {QLatin1StringView("countsTruncated"), &GitRepositoryState::countsTruncated},
};

struct TextField {
    QLatin1StringView key;
    std::optional<QString> GitRepositoryState::*member;
};
constexpr TextField textFields[] = {
    {QLatin1StringView("remoteURL"), &GitRepositoryState::remoteURL},
    {QLatin1StringView("gitFailure"), &GitRepositoryState::gitFailure},
    {QLatin1StringView("operationBranch"), &GitRepositoryState::operationBranch},
};
} // namespace

QJsonObject GitRepositoryState::toJson() const {
    QJsonArray branchList;
    for (const GitBranchState &entry : branches)
        branchList.append(entry.toJson());
    // "operation" holds the GitOperations raw value, and fromJson reads it back as a string.
    QJsonObject object{{"path", path},
                       {"branch", branch},
                       {"branches", branchList},
                       {"operation", GitOperations::rawValue(operation)}};
    // Every count and flag is written, zeros and false included.
    for (const CountField &field : countFields)
        object.insert(field.key, this->*field.member);
    for (const FlagField &field : flagFields)
        object.insert(field.key, this->*field.member);
    // An unset text field writes no key, and fromJson reads a missing key as unset, so an unset
    // field survives the round trip.
    for (const TextField &field : textFields)
        if (this->*field.member) object.insert(field.key, *(this->*field.member));
    return object;
}

std::optional<GitRepositoryState> GitRepositoryState::fromJson(const QJsonObject &object) {
    using namespace JsonFields;
    const auto path = string(object, QLatin1StringView("path"));
    const auto branch = string(object, QLatin1StringView("branch"));
    // Without both path and branch there is no record.
    if (!path || !branch) return std::nullopt;
    GitRepositoryState state;
    state.path = *path;
    state.branch = *branch;
    // Keys a later version may add or leave out read as nothing to report; a key of the wrong
    // type spoils the record, as for the project.
    for (const CountField &field : countFields) {
        // An absent key keeps the default of 0.
        if (!object.contains(field.key)) continue;
        const auto count = integer(object, field.key);
        // A key that is present but not readable as an integer rejects the whole record, not just
        // that field.
        if (!count) return std::nullopt;
        state.*field.member = *count;
    }
    for (const FlagField &field : flagFields) {
        if (!object.contains(field.key)) continue;
        const auto flag = boolean(object, field.key);
        if (!flag) return std::nullopt;
        state.*field.member = *flag;
    }
    for (const TextField &field : textFields) {
        if (!object.contains(field.key)) continue;
        // The optional is assigned first and checked after, so a present key that string() cannot
        // read leaves it empty and rejects the record.
        state.*field.member = string(object, field.key);
        if (!(state.*field.member)) return std::nullopt;
    }
    if (object.contains(QLatin1String("operation"))) {
        const auto raw = string(object, QLatin1StringView("operation"));
        // A string that fromRawValue does not know also rejects the record.
        const auto operation = raw ? GitOperations::fromRawValue(*raw) : std::nullopt;
        if (!operation) return std::nullopt;
        state.operation = *operation;
    }
    if (object.contains(QLatin1String("branches"))) {
        const QJsonValue list = object.value(QLatin1String("branches"));
        // A value that is not an array rejects the record. So does any entry that is not an object
        // or that GitBranchState::fromJson refuses: one bad branch spoils the whole state.
        if (!list.isArray()) return std::nullopt;
        for (const QJsonValue &entry : list.toArray()) {
            const auto parsed = entry.isObject() ? GitBranchState::fromJson(entry.toObject()) : std::nullopt;
            if (!parsed) return std::nullopt;
            state.branches.append(*parsed);
        }
    }
    return state;
}

size_t qHash(const GitRepositoryState &repository, size_t seed) {
    // An unset text field hashes like an empty one. Equal hashes for records that operator== tells
    // apart are allowed, so this stays consistent with ==.
    seed = qHashMulti(seed, repository.path, repository.branch, int(repository.operation),
                      repository.operationBranch.value_or(QString()),
                      repository.gitFailure.value_or(QString()), repository.remoteURL.value_or(QString()));
    for (const CountField &field : countFields)
        seed = qHashMulti(seed, repository.*field.member);
    for (const FlagField &field : flagFields)
        seed = qHashMulti(seed, repository.*field.member);
    // Branches are mixed in list order, as the defaulted == compares them in order.
    for (const GitBranchState &branch : repository.branches)
        seed = qHashMulti(seed, branch);
    return seed;
}
