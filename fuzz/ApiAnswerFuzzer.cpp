// The marketplace API's answers, for any body: decoding a status or a
// registration answer never crashes and either yields a record or says why not.
#include "NimbaryResponseDecoder.h"

#include <cstdint>
#include <cstdlib>

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    auto status = NimbaryResponseDecoder::decodeStatus(input);
    if (!status && status.error().description.empty()) std::abort();
    auto token = NimbaryResponseDecoder::decodeToken(input);
    if (!token && token.error().description.empty()) std::abort();
    NimbaryResponseDecoder::parseDateTime(input);
    return 0;
}
