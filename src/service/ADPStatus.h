#pragma once

#include <QDateTime>

#include <optional>
#include <string>

namespace vantor {

// The marketplace's status record of one ADP. Every field is optional; keys
// that are missing or null in the answer stay absent.
struct ADPStatus {
    std::optional<std::string> id;
    std::optional<std::string> status;
    std::optional<QDateTime> created;
    std::optional<QDateTime> updated;
    std::optional<std::string> operationID;
    std::optional<QDateTime> downloadExpiration;
    std::optional<bool> downloadExpired;
    std::optional<std::string> downloadURL;

    bool operator==(const ADPStatus &) const = default;
};

} // namespace vantor
