#include "ReadManifestCommand.h"

#include "CliSupport.h"
#include "InspectJson.h"

#include "ADPInspector.h"

namespace vantor::cli {

int runReadManifest(const std::vector<std::string> &args)
{
    if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-'))
        return usageError(cliText(QT_TRANSLATE_NOOP("vantor-cli", "read-manifest takes one manifest.json file")));
    auto result = ADPInspector::readManifest(args[0]);
    if (!result) {
        reportError(args[0], result.error().message());
        return Failure;
    }
    return writeStdout(adpMetadataJson(*result)) ? Success : Failure;
}

} // namespace vantor::cli
