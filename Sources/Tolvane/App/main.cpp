#include "App/HeadlessCommands.h"
#include "App/TolvaneApp.h"

int main(int argc, char *argv[]) {
    if (const auto exitCode = runHeadlessCommand(argc, argv)) return *exitCode;
    return TolvaneApp::run(argc, argv);
}
