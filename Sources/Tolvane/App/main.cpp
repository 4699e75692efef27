/*
 * Hands all arguments and the build's version to runCommandLine.
 */
#include "App/CommandLine.h"
#include "BuildVersion.h"

int main(int argc, char *argv[]) {
    return runCommandLine(argc, argv, QStringLiteral(TOLVANE_VERSION));
}
