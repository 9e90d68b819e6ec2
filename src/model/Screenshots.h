#pragma once

#include "Screenshot.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vantor {

// Either one list of screenshots (written as an array) or lists per device
// key (written as an object).
struct Screenshots {
    using Standard = std::vector<Screenshot>;
    using DeviceSpecific = std::map<std::string, std::vector<Screenshot>>;
    // The device keys written first, in this order; any others follow ascending.
    static constexpr std::array<std::string_view, 2> deviceKeys{"iphone", "ipad"};

    std::variant<Standard, DeviceSpecific> value;

    static Screenshots standard(Standard list) { return {std::move(list)}; }
    static Screenshots deviceSpecific(DeviceSpecific map) { return {std::move(map)}; }

    bool isStandard() const { return value.index() == 0; }
    const Standard &standardList() const { return std::get<0>(value); }
    const DeviceSpecific &deviceMap() const { return std::get<1>(value); }

    bool operator==(const Screenshots &) const = default;
};

} // namespace vantor
