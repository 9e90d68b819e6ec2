// For any input: reading never crashes, and whatever reads writes back to a
// text that reads and writes again to the same bytes, in both source types;
// formatting keeps the detected type and is a fixed point.
// Reading with repairs agrees with strict reading on sound files, and what it
// repairs writes a text that reads strictly.
#include "SourceRepairer.h"
#include "SourceSerializer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace vantor;

namespace {

void checkRepairs(std::string_view input, bool strictlyRead)
{
    auto repaired = SourceRepairer::decode(input);
    if (!repaired) {
        if (strictlyRead) std::abort();
        return;
    }
    if (strictlyRead != repaired->repairs.empty()) std::abort();
    auto text = SourceSerializer::encode(repaired->decoded.source, repaired->decoded.mode);
    if (!text) std::abort();
    auto again = SourceSerializer::decode(*text);
    if (!again || again->mode != repaired->decoded.mode) {
        std::fprintf(stderr, "repaired text does not read\n");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    auto decoded = SourceSerializer::decode(input);
    checkRepairs(input, decoded.ok());

    // The one-pass conversion agrees with decoding, then encoding.
    std::string padded(input);
    padded.reserve(size + SourceSerializer::decodePadding);
    std::string reformatted;
    auto converted = SourceSerializer::reformatPadded(padded, std::nullopt,
                                                      [&](std::string_view piece) { reformatted += piece; });
    if (converted.ok() != decoded.ok()) std::abort();
    if (!decoded) {
        if (converted.error().message() != decoded.error().message() || !reformatted.empty()) std::abort();
        return 0;
    }
    if (reformatted != SourceSerializer::encode(decoded->source, decoded->mode).value()) {
        std::fprintf(stderr, "one-pass conversion differs\n");
        std::abort();
    }
    // Formatting never changes the detected type, and formatting the result
    // again changes nothing: format(format(x)) == format(x).
    std::string padded2(reformatted);
    padded2.reserve(reformatted.size() + SourceSerializer::decodePadding);
    std::string reformattedTwice;
    auto convertedTwice = SourceSerializer::reformatPadded(padded2, std::nullopt,
                                                           [&](std::string_view piece) { reformattedTwice += piece; });
    if (!convertedTwice || *convertedTwice != *converted) {
        std::fprintf(stderr, "formatting changed the detected type\n");
        std::abort();
    }
    if (reformattedTwice != reformatted) {
        std::fprintf(stderr, "formatting is not a fixed point\n");
        std::abort();
    }
    for (AppMode mode : allAppModes) {
        auto first = SourceSerializer::encode(decoded->source, mode);
        if (!first) std::abort(); // every number read from JSON is finite
        auto again = SourceSerializer::decode(*first);
        if (!again) {
            std::fprintf(stderr, "written text does not read: %s\n", again.error().message().c_str());
            std::abort();
        }
        auto second = SourceSerializer::encode(again->source, mode);
        if (!second || *second != *first) {
            std::fprintf(stderr, "round trip changed the text\n");
            std::abort();
        }
        if (SourceSerializer::encodeString(decoded->source, mode) != *first) std::abort();
        std::string streamed;
        auto done = SourceSerializer::encode(decoded->source, mode, [&](std::string_view piece) { streamed += piece; });
        if (!done || streamed != *first) {
            std::fprintf(stderr, "streamed text differs from the whole text\n");
            std::abort();
        }
    }
    return 0;
}
