#pragma once

#include <string_view>

namespace vantor {

// Fixed application settings that several texts share.
struct AppSettings {
    // Host of the marketplace's public source directory site, named in the
    // validator's federation warning and in help texts.
    static constexpr std::string_view publicSourceDirectoryHost = "sources.example.org";
};

} // namespace vantor
