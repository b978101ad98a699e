#pragma once

#include <string>
#include <vector>

#include "core/cli/Cli.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {

// A run of the command line with `input` on standard input, in the tests' regional format.
inline CliOutcome Invoke(const std::vector<std::string>& words, std::string input = {}) {
  CliEnvironment environment;
  environment.settings = TestFormatSettings();
  environment.readInput = [input] { return input; };
  return RunCli(words, environment);
}

}  // namespace numora
