/*
 * Runs the read-manifest command by giving runInspection its parts: the usage message, the reader
 * for a manifest and the function that turns the result into JSON.
 */
#include "ReadManifestCommand.h"

#include "InspectCommand.h"
#include "InspectJson.h"

#include "ADPInspector.h"

namespace vantor::cli {

int runReadManifest(const std::vector<std::string> &args)
{
    return runInspection(
        args, QT_TRANSLATE_NOOP("vantor-cli", "read-manifest takes one manifest.json file"),
        [](const std::string &manifest) { return ADPInspector::readManifest(manifest); }, adpMetadataJson);
}

} // namespace vantor::cli
