#pragma once

// The windowed program: application object, dark look and the one main window.
class TolvaneApp {
public:
    static int run(int argc, char *argv[]);
};
