#pragma once

#include <array>
#include <optional>
#include <string>

namespace vantor {

// The source type. The raw values are what the remembered preference stores.
enum class AppMode { Tesk = 0, Wend = 1 };

inline constexpr std::array<AppMode, 2> allAppModes{AppMode::Tesk, AppMode::Wend};

inline int rawValue(AppMode mode) { return static_cast<int>(mode); }

inline std::optional<AppMode> appModeFromRaw(long long raw)
{
    if (raw == 0) return AppMode::Tesk;
    if (raw == 1) return AppMode::Wend;
    return std::nullopt;
}

inline std::string title(AppMode mode) { return mode == AppMode::Tesk ? "Tesk" : "Wend"; }

} // namespace vantor
