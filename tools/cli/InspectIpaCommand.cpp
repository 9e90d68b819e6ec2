#include "InspectIpaCommand.h"

#include "CliSupport.h"
#include "InspectJson.h"

#include "IPAInspector.h"

namespace vantor::cli {

int runInspectIpa(const std::vector<std::string> &args)
{
    if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-'))
        return usageError(cliText(QT_TRANSLATE_NOOP("vantor-cli", "inspect-ipa takes one .ipa file")));
    auto result = IPAInspector::inspect(args[0]);
    if (!result) {
        reportError(args[0], result.error().message());
        return Failure;
    }
    return writeStdout(ipaMetadataJson(*result)) ? Success : Failure;
}

} // namespace vantor::cli
