#pragma once

// The command line's subcommands: `numora loan --amount 200000 --rate 6% --years 30` solves
// what the Loans page solves and prints its figures, without a window.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/FormatSettings.h"

namespace numora {

struct CliEnvironment {
  // The regional format of text output and of the numbers and dates typed.
  FormatSettings settings;
  // Standard input, read whole when a subcommand takes its data from there.
  std::function<std::string()> readInput;
  // Standard input a line at a time (without its line end); false at its end. When set it is
  // used instead of readInput, so that a long input is never held whole.
  std::function<bool(std::string&)> readLine;
  // Where a streamed run (--batch) writes as it goes; when not set, into the outcome.
  std::function<void(const std::string&)> writeOut;
  std::function<void(const std::string&)> writeErr;
};

// Everything a run prints: standard output stays empty unless the run succeeds, so a script
// never takes a partial result; the error is one line.
struct CliOutcome {
  int exitCode = 0;  // 0; 2 for input that cannot be used; 1 when the calculation refuses it
  std::string out;
  std::string err;
};

// Whether `word` names a subcommand (or is "help").
bool IsCliCommand(std::string_view word);

// `words` are the command line after the program's name, starting with the subcommand.
CliOutcome RunCli(const std::vector<std::string>& words, const CliEnvironment& environment);

// The subcommands, one a line with what each does, for the program's --help.
std::string CliCommandList();

}  // namespace numora
