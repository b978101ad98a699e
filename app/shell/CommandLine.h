#pragma once

#include <QString>
#include <QStringList>

namespace numora {

// What the command line asks for. It is read before the application object exists, so that
// --help, --version and a mistyped option answer on a terminal without a display.
struct TCommandLine {
  enum class TAction { Run, Help, Version, Error };
  TAction Action = TAction::Run;
  QString Text;  // what to print: the help, the version line or the one-line error
  int ExitCode() const { return Action == TAction::Error ? 2 : 0; }
};

TCommandLine ParseCommandLine(const QStringList& arguments);

// Runs a subcommand (`numora loan ...`, see core/cli) without a window: prints its figures or
// its one-line error and returns the exit status.
int RunSubcommand(int argc, char** argv);

// Parses argv, runs a subcommand or prints what is asked for, and returns true when the
// program's window is to start.
bool ReadCommandLine(int argc, char** argv, int* exitCode);

}  // namespace numora
