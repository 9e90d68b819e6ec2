/*
 * Builds the JSON text of a test source in one string, nesting a loop over versions inside a loop
 * over apps and placing the separators by index.
 */
#include "FindingsTestSupport.h"

namespace vantor::test {

std::string sourceWithFindings(int apps, int versions, bool brokenVersion)
{
    std::string text = "{\n  \"name\": \"Findings\",\n  \"apps\": [\n";
    for (int a = 0; a < apps; ++a) {
        const std::string n = std::to_string(a);
        text += "    {\"name\": \"App " + n + "\", \"bundleIdentifier\": \"org.example.app" + n +
                "\", \"developerName\": \"\", \"localizedDescription\": \"About app " + n +
                "\", \"iconURL\": \"\", \"versions\": [";
        for (int v = 0; v < versions; ++v) {
            // Versions run from the highest number down, so the broken one is the highest: with
            // three versions the loop writes 1.3, 1.2 and 1.1, and 1.3 gets the empty URL.
            const bool broken = brokenVersion && v == 0;
            text += std::string(v ? ", " : "") + "{\"version\": \"1." + std::to_string(versions - v) +
                    "\", \"buildVersion\": \"7\", \"date\": \"2026-11-02\", \"downloadURL\": \"" +
                    (broken ? "" : "https://example.org/" + n + ".ipa") + "\", \"size\": 10}";
        }
        text += "], \"appPermissions\": {\"entitlements\": [], \"privacy\": {}}}";
        text += a + 1 < apps ? ",\n" : "\n";
    }
    text += "  ]\n}\n";
    return text;
}

} // namespace vantor::test
