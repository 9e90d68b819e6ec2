#pragma once

#include "SourceRepair.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::cli {

// Exit statuses shared by every command.
enum ExitStatus { Success = 0, Failure = 1, UsageError = 2 };

// Prints "vantor-cli: FILE: message" to standard error.
void reportError(std::string_view file, std::string_view message);
// Prints "vantor-cli: FILE: repaired PATH: what was done" for each repair.
void reportRepairs(std::string_view file, const std::vector<SourceRepair> &repairs);
// Prints the usage text to standard error and returns UsageError.
int usageError(std::string_view problem = {});
std::string usageText();

// Reads a whole file, or standard input for "-".
std::optional<std::string> readInput(const std::string &path, std::string &error);
// Writes bytes to standard output.
bool writeStdout(std::string_view bytes);

} // namespace vantor::cli
