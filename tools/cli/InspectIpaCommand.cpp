/*
 * Hands one .ipa file to the shared inspection, with IPAInspector as the reader and
 * ipaMetadataJson as the printer.
 */
#include "InspectIpaCommand.h"

#include "InspectCommand.h"
#include "InspectJson.h"

#include "IPAInspector.h"

namespace vantor::cli {

int runInspectIpa(const std::vector<std::string> &args)
{
    return runInspection(
        args, QT_TRANSLATE_NOOP("vantor-cli", "inspect-ipa takes one .ipa file"),
        [](const std::string &ipa) { return IPAInspector::inspect(ipa); }, ipaMetadataJson);
}

} // namespace vantor::cli
