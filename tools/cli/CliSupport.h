#pragma once

#include "AppMode.h"
#include "DuplicateKey.h"
#include "InputLimit.h"
#include "SourceRepair.h"

#include <QtGlobal> // QT_TRANSLATE_NOOP, to mark the texts for cliText

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::cli {

// Exit statuses shared by every command.
enum ExitStatus { Success = 0, Failure = 1, UsageError = 2 };

// A text of the tool's, marked with QT_TRANSLATE_NOOP("vantor-cli", …), in
// the user's language, with %1 … filled in byte for byte: arguments and file
// names need not be UTF-8. Option names, JSON keys and the report's
// machine-readable values are not texts of this kind.
std::string cliText(const char *text, std::initializer_list<std::string_view> values = {});

// Prints "vantor-cli: FILE: message" to standard error.
void reportError(std::string_view file, std::string_view message);
// Prints "vantor-cli: FILE: repaired PATH: what was done" for each repair.
void reportRepairs(std::string_view file, const std::vector<SourceRepair> &repairs);
// Each key the file named twice in one object, like the repairs.
void reportDuplicates(std::string_view file, const std::vector<DuplicateKey> &duplicates);
// Prints the usage text to standard error and returns UsageError.
int usageError(std::string_view problem = {});
// Reads the value of the --mode option at args[i] into `mode`, moving i past
// it; a missing or unknown value is reported as a usage error and gives false.
bool takeModeOption(const std::vector<std::string> &args, size_t &i, std::optional<AppMode> &mode);
std::string usageText();

// The editor's limit on one input, and its message.
using vantor::maxInputBytes;
using vantor::tooLargeMessage;

// Reads a whole file, standard input for "-" or the source at an address
// (see HostedInput.h), refusing more than maxBytes.
std::optional<std::string> readInput(const std::string &path, std::string &error,
                                     uint64_t maxBytes = maxInputBytes);
// Writes bytes to standard output.
bool writeStdout(std::string_view bytes);

} // namespace vantor::cli
