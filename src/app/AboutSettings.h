#pragma once

namespace vantor {

// What the About box says besides the name and version.
struct AboutSettings {
    static constexpr const char *creditsText = "An editor for marketplace source files.";
    static constexpr const char *linkText = "vantor.example.org";
    static constexpr const char *linkTarget = "https://vantor.example.org/";
};

} // namespace vantor
