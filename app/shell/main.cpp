#include "app/platform/FirstPaint.h"
#include "app/platform/NumoraApplication.h"
#include "app/platform/StartUpWarmUp.h"
#include "app/shell/CommandLine.h"
#include "app/shell/DataModule.h"
#include "app/shell/MainWindow.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  if (!numora::ReadCommandLine(argc, argv, &exitCode)) return exitCode;
  numora::TStartUpWarmUp warmUp;              // on another core meanwhile
  numora::NumoraApplication app(argc, argv);  // regional settings, title "Numora Pro"
  numora::TStartUpWarmUp::LoadImageFormats();
  app.setDesktopFileName(QStringLiteral("example.numorapro.NumoraPro"));
  app.setQuitOnLastWindowClosed(true);
  int result = 0;
  {
    numora::TOrvDM dm;  // fixes the configuration file; destroyed last, which writes it
    warmUp.WaitForFonts();
    {
      numora::TMainForm mainForm;                     // loads the settings and places itself
      numora::QuitAfterFirstPaintIfAsked(&mainForm);  // start-up measurements
      mainForm.show();
      result = app.exec();
    }  // the main window saves the settings into the store
  }
  return result;
}
