#pragma once

#include <QString>

// Text that comes from outside (commit messages, folder and window names, remotes, program
// output) is cut to a sane length where it enters the program, so no page, file or command
// output carries megabytes of it.
namespace OutsideText {
// A commit subject, a window title: a few lines' worth on any screen.
constexpr qsizetype lineLimit = 300;
// A name: an author, a branch, an application.
constexpr qsizetype nameLimit = 200;
// An address or a path given by someone else: a remote URL.
constexpr qsizetype addressLimit = 2000;

// `text` when it holds at most `limit` characters, else its first `limit` − 1 and "…" (a
// character pair is never split).
QString bounded(const QString &text, qsizetype limit);
} // namespace OutsideText
