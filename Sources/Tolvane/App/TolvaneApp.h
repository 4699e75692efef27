#pragma once

// The windowed program: prepares the web engine, the always-dark look, the single instance and
// the one main window, then runs until that window closes and ends the process at once.
class TolvaneApp {
  public:
    // What this start is for: the dashboard, or the window switcher (`tolvane summon`). When
    // Tolvane already runs, either is asked of the running one and this process ends.
    enum class Start { dashboard, summon };
    static int run(char *argv[], Start start);
    // Must run before the application object exists: the web engine reads these at start. It
    // first records the environment as given, which is what child programs get.
    static void prepareWebEngine();
    // The always-dark look (Fusion, the dark palette, the fonts); tests that take pictures use it too.
    static void applyDarkAppearance();

  private:
    // The window's life, from the single-instance claim until it closes; returns the exit status.
    static int runWindow(Start start);
};
