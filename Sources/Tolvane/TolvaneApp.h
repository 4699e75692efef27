#pragma once

// The windowed program: prepares the web engine, the always-dark look, the single instance and
// the one main window, then runs until that window closes.
class TolvaneApp {
  public:
    static int run(int argc, char *argv[]);

  private:
    // Must run before the application object exists: the web engine reads these at start.
    static void prepareWebEngine();
    static void applyDarkAppearance();
};
