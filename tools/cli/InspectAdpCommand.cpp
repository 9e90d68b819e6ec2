#include "InspectAdpCommand.h"

#include "CliSupport.h"
#include "InspectJson.h"

#include "ADPInspector.h"

namespace vantor::cli {

int runInspectAdp(const std::vector<std::string> &args)
{
    if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-'))
        return usageError(cliText(QT_TRANSLATE_NOOP("vantor-cli", "inspect-adp takes one ADP zip file")));
    auto result = ADPInspector::inspect(args[0]);
    if (!result) {
        reportError(args[0], result.error().message());
        return Failure;
    }
    return writeStdout(adpMetadataJson(*result)) ? Success : Failure;
}

} // namespace vantor::cli
