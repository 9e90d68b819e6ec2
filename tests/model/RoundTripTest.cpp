// Whatever reads writes back to text that reads and writes again to the same
// bytes: the property the fuzzer checks, pinned down for inputs it found.
#include "SourceSerializer.h"

#include <gtest/gtest.h>

using namespace vantor;

// Each input is read, written in each of the modes in allAppModes, read back and written once
// more, and the two written texts must be equal byte for byte. The input itself is not compared
// with the output, because the writer may spell a value differently: a pledge of -0.0 comes out as
// 0.
TEST(RoundTrip, WrittenTextIsStable)
{
    // The app object is left open after its permissions, so that each input can add its own
    // members before closing it with a brace.
    const std::string app = R"({"name":"A","bundleIdentifier":"b","developerName":"","localizedDescription":"",)"
                            R"("iconURL":"","versions":[],"appPermissions":{"entitlements":[],"privacy":{}})";
    const std::string inputs[] = {
        R"({"name":"S","apps":[)" + app + R"(,"patreon":{"pledge":-0.0}}]})",
        R"({"name":"S","apps":[)" + app + R"(,"patreon":{"pledge":92233720368547758085.0}}],"x":[1e19,-1e300]})",
        R"({"name":"S","apps":[],"x":[-0.0,-0,0.0,1e300,-1e-300,18446744073709551615,-9223372036854775808]})",
        R"({"name":"\u0000\u001f\ud83d\ude00\/","apps":[],"\u00e9\n":{"":null}})",
        R"({"name":"S","apps":[)" + app + R"(,"screenshots":[{"imageURL":"i","height":-0.0,"w":-0.0}]}]})",
    };
    for (const std::string &input : inputs) {
        auto first = SourceSerializer::decode(input);
        ASSERT_TRUE(first.ok()) << input << ": " << first.error().message();
        // Both writes must use the same mode, since the mode decides which keys are written.
        for (AppMode mode : allAppModes) {
            std::string once = SourceSerializer::encode(first->source, mode).value();
            auto again = SourceSerializer::decode(once);
            ASSERT_TRUE(again.ok()) << once;
            EXPECT_EQ(SourceSerializer::encode(again->source, mode).value(), once) << input;
        }
    }
}
