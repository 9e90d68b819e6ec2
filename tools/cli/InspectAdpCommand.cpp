/*
 * Hands one ADP zip to the shared inspection, with ADPInspector as the reader and adpMetadataJson
 * as the printer.
 */
#include "InspectAdpCommand.h"

#include "InspectCommand.h"
#include "InspectJson.h"

#include "ADPInspector.h"

namespace vantor::cli {

int runInspectAdp(const std::vector<std::string> &args)
{
    return runInspection(
        args, QT_TRANSLATE_NOOP("vantor-cli", "inspect-adp takes one ADP zip file"),
        [](const std::string &zip) { return ADPInspector::inspect(zip); }, adpMetadataJson);
}

} // namespace vantor::cli
