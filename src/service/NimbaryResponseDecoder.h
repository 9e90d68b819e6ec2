#pragma once

#include "ADPStatus.h"
#include "Result.h"

#include <QDateTime>

#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// Typed reading of the marketplace's JSON answers. A failure carries the
// decoder's description of what was wrong (never the body itself).
class NimbaryResponseDecoder {
public:
    // What was wrong with an answer, in the decoder's words.
    struct Failure {
        std::string description;
    };

    // The body of a registration answer.
    struct Resp {
        std::optional<std::string> token;
        std::optional<std::string> securityToken;
    };

    static Result<ADPStatus, Failure> decodeStatus(std::string_view json);
    static Result<Resp, Failure> decodeResp(std::string_view json);

    // "token" when present (even empty), else "securityToken", else the
    // "No token in response" failure.
    static Result<std::string, Failure> decodeToken(std::string_view json);

    // An ISO 8601 internet date-time with a zone designator and whole
    // seconds (2025-03-01T12:00:00Z, 2025-03-01T13:00:00+01:00), in UTC.
    static std::optional<QDateTime> parseDateTime(std::string_view text);
};

} // namespace vantor
