#pragma once

// The program's run, from the data module to the end of the shutdown.

#include <functional>

namespace numora {

class TMainForm;

struct TProgramSteps {
  // Before the main window is made (start-up work it waits for).
  std::function<void()> BeforeWindow;
  // Once the main window is shown, before the event loop runs.
  std::function<void(TMainForm&)> Shown;
};

// Runs the program once the application object exists: claims the configuration folder (a
// later start brings the running window to the front and returns 0), makes the data module and
// the main window, runs the event loop until the window closes or SIGTERM, SIGINT or SIGHUP
// arrives, then shuts down in order: the main window saves the settings, the data module
// writes them. Returns the exit status.
int RunProgram(const TProgramSteps& steps = {});

}  // namespace numora
