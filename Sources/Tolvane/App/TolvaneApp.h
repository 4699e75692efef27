#pragma once

// The windowed program: prepares the web engine, the always-dark look, the single instance and
// the one main window, then runs until that window closes.
class TolvaneApp {
  public:
    static int run(int argc, char *argv[]);
    // Must run before the application object exists: the web engine reads these at start. It
    // first records the environment as given, which is what child programs get.
    static void prepareWebEngine();

  private:
    static void applyDarkAppearance();
};
