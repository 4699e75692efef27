/*
 * Exits with the headless command's code when runHeadlessCommand returns one; otherwise it runs
 * the app.
 */
#include "HeadlessCommands.h"
#include "TolvaneApp.h"

int main(int argc, char *argv[]) {
    if (const auto exitCode = runHeadlessCommand(argc, argv))
        return *exitCode;
    return TolvaneApp::run(argc, argv);
}
