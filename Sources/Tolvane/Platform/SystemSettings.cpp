/*
 * Opens the desktop's accessibility or privacy settings page by finding the first installed
 * settings program of a fixed list and starting it detached with the page name as its only
 * argument; the canOpen methods run the same search without starting anything.
 */
#include "SystemSettings.h"

#include "ChildEnvironment.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <optional>
#include <utility>

namespace {
struct SettingsCommand {
    const char *program;
    const char *page;
};

// The order is the preference: on a system with both programs, the GNOME one is started.
const std::initializer_list<SettingsCommand> accessibilityPages{{"gnome-control-center", "universal-access"},
                                                                {"systemsettings", "kcm_access"}};
const std::initializer_list<SettingsCommand> privacyPages{{"gnome-control-center", "privacy"}};

// The first installed program of the list, with its page.
std::optional<std::pair<QString, QString>> firstAvailable(std::initializer_list<SettingsCommand> commands) {
    for (const SettingsCommand &command : commands) {
        // Searched on PATH; an empty result means the program is not installed.
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(command.program));
        if (!path.isEmpty()) return std::pair(path, QString::fromLatin1(command.page));
    }
    return std::nullopt;
}

// Starts the first installed program of the list, detached, on its page.
void openFirstAvailable(std::initializer_list<SettingsCommand> commands) {
    const auto found = firstAvailable(commands);
    // With no listed settings program installed, nothing is started and nothing is reported.
    if (!found) return;
    QProcess process;
    process.setProgram(found->first);
    process.setArguments({found->second});
    process.setProcessEnvironment(ChildEnvironment::given());
    // Started detached, the settings program keeps running after this QProcess object goes out of
    // scope.
    process.startDetached();
}
} // namespace

bool SystemSettings::canOpenAccessibility() {
    return firstAvailable(accessibilityPages).has_value();
}

bool SystemSettings::canOpenPrivacy() {
    return firstAvailable(privacyPages).has_value();
}

void SystemSettings::openAccessibility() {
    openFirstAvailable(accessibilityPages);
}

void SystemSettings::openPrivacy() {
    openFirstAvailable(privacyPages);
}
