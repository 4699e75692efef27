#pragma once

#include "AttentionKind.h"
#include "GitOperation.h"

#include <QString>

// One thing left undone in a project, as the attention rule finds it; the words come from
// AttentionWords.
struct AttentionReason {
    AttentionKind kind = AttentionKind::unknown;
    // The working copy it is about, relative to the project folder, in a folder holding several
    // repositories; empty otherwise.
    QString repository;
    QString branch;   // for the reasons about one branch
    qint64 count = 0; // commits, files or stashes; staged files for uncommitted
    qint64 extra = 0; // unstaged files for uncommitted, conflicts for operation
    GitOperation operation = GitOperation::none;
    QString detail;        // git's complaint, the deleted upstream, the branch being rebased
    bool atLeast = false;  // the counts are lower bounds
    bool silenced = false; // the user asked not to be reminded of this kind for this project

    bool operator==(const AttentionReason &) const = default;
};
