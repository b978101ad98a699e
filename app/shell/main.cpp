#include "app/platform/NumoraApplication.h"
#include "app/platform/StartUpWarmUp.h"
#include "app/shell/CommandLine.h"
#include "app/shell/Program.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  if (!numora::ReadCommandLine(argc, argv, &exitCode)) return exitCode;
  numora::TStartUpWarmUp warmUp;              // on another core meanwhile
  numora::NumoraApplication app(argc, argv);  // regional settings, title "Numora Pro"
  numora::TStartUpWarmUp::LoadImageFormats();
  app.setDesktopFileName(QStringLiteral("example.numorapro.NumoraPro"));
  app.setQuitOnLastWindowClosed(true);
  numora::TProgramSteps steps;
  steps.BeforeWindow = [&warmUp] { warmUp.WaitForFonts(); };
  return numora::RunProgram(steps);
}
