#pragma once

#include <QString>
#include <QStringList>

class SupportFileWriter;

// The folders whose direct subfolders are the projects: a setting (`projectRoots` in the settings
// file) whose default is the three folders of the home the dashboard was made for.
namespace ProjectRoots {
inline constexpr auto settingsKey = "projectRoots";

// home + "/至关重要", home + "/至关重要的lab", home + "/重要不可删除", in this order.
QStringList defaults();
// The stored list; the defaults while nothing is stored. An empty stored list stays empty.
QStringList stored();
// Written on `writer`'s thread.
void store(SupportFileWriter &writer, const QStringList &roots);
// Absolute, cleaned, without duplicates, in the given order; empty entries dropped.
QStringList normalized(const QStringList &roots);
// The tag a root gives its projects: "核心", "LAB", "永存" for the three default folders of
// `home`, else the root folder's own name.
QString tag(const QString &root, const QString &home);
} // namespace ProjectRoots
