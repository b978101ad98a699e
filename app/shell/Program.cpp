// The program's run, from the data module to the end of the shutdown.
#include "app/shell/Program.h"

#include <QApplication>
#include <cstdio>

#include "app/platform/ConfigLocation.h"
#include "app/platform/FirstPaint.h"
#include "app/platform/RegionalSettings.h"
#include "app/platform/ShutdownSignals.h"
#include "app/platform/SingleInstance.h"
#include "app/services/DataModule.h"
#include "app/shell/MainWindow.h"

namespace numora {

int RunProgram(const TProgramSteps& steps) {
  // Outlives everything below: a signal during the shutdown is already being answered.
  TShutdownSignals signals;
  const TConfigLocation location = ConfigLocation();
  TSingleInstance instance(ToQString(location.Folder));
  switch (instance.Claim()) {
    case TSingleInstance::ciOther:
      return 0;
    case TSingleInstance::ciNoAnswer:
      std::fprintf(stderr,
                   "Numora Pro already runs for the configuration folder %s, but does not "
                   "answer.\n",
                   qPrintable(ToQString(location.Folder)));
      return 1;
    case TSingleInstance::ciFirst:
      break;
  }
  int result = 0;
  {
    TOrvDM dm(location);  // fixes the configuration file; destroyed last, which writes it
    if (steps.BeforeWindow) steps.BeforeWindow();
    {
      TMainForm mainForm;  // loads the settings and places itself
      QObject::connect(&instance, &TSingleInstance::ActivationRequested, &mainForm,
                       [&mainForm] { BringToFront(&mainForm); });
      // Ends every event loop, a dialog's too, so the shutdown below runs as after a close.
      QObject::connect(&signals, &TShutdownSignals::SignalReceived, qApp,
                       [] { QCoreApplication::exit(0); });
      QuitAfterFirstPaintIfAsked(&mainForm);  // start-up measurements
      mainForm.show();
      if (steps.Shown) steps.Shown(mainForm);
      // A signal answered in a dialog of the start-up has ended its loop already.
      if (!signals.Received()) result = QApplication::exec();
    }  // the main window saves the settings into the store
  }
  return result;
}

}  // namespace numora
