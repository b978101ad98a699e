#pragma once

// --batch: one case a line of CSV on standard input, whose heading names the options
// ("amount,rate,years"), and one result line a case on standard output, streamed, so that a
// book of any size runs in constant memory. A line that fails is named on standard error with
// its number and the others go on; the run then ends with status 1.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/cli/CliCommand.h"

namespace numora {

bool IsBatchCommand(std::string_view name);

// `fixed` holds the command line's options: they hold for every case. Throws CliUsageError for a
// heading or options that cannot be used.
CliOutcome RunBatch(const CliCommand& command, std::span<const CliOption> options,
                    const CliArgs& fixed, const CliEnvironment& environment, CliFormat format,
                    int decimals);

}  // namespace numora
