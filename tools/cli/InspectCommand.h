#pragma once

#include "CliSupport.h"

#include <string>
#include <vector>

namespace vantor::cli {

// The shape of the inspect commands: one file (not an option) in, what
// `inspect` read of it printed by `json`, or its error on standard error.
// `usageProblem` is marked with QT_TRANSLATE_NOOP("vantor-cli", …).
template <typename Inspect, typename Json>
int runInspection(const std::vector<std::string> &args, const char *usageProblem, Inspect &&inspect, Json &&json)
{
    if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-')) return usageError(cliText(usageProblem));
    auto result = inspect(args[0]);
    if (!result) {
        reportError(args[0], result.error().message());
        return Failure;
    }
    return writeStdout(json(*result)) ? Success : Failure;
}

} // namespace vantor::cli
