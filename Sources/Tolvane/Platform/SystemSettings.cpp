#include "SystemSettings.h"

#include "ChildEnvironment.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {
struct SettingsCommand {
    const char *program;
    const char *page;
};

// The first installed program of the list starts, detached, on its page.
void openFirstAvailable(std::initializer_list<SettingsCommand> commands) {
    for (const SettingsCommand &command : commands) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(command.program));
        if (!path.isEmpty()) {
            QProcess process;
            process.setProgram(path);
            process.setArguments({QString::fromLatin1(command.page)});
            process.setProcessEnvironment(ChildEnvironment::given());
            process.startDetached();
            return;
        }
    }
}
} // namespace

void SystemSettings::openAccessibility() {
    openFirstAvailable({{"gnome-control-center", "universal-access"}, {"systemsettings", "kcm_access"}});
}

void SystemSettings::openPrivacy() {
    openFirstAvailable({{"gnome-control-center", "privacy"}});
}
