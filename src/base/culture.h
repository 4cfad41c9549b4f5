#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cinder {

/// How numbers are written in some part of the world.
struct Culture {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";

    bool operator==(const Culture&) const = default;

    /// "1,234.5" everywhere: for files, keys and the wire.
    static const Culture& Invariant();
    /// For what the player reads: the one that `SetCurrent` chose, else the device's.
    static const Culture& Current();
    /// Makes `culture` current, or the device's again without one. Any thread may format meanwhile.
    static void SetCurrent(const std::optional<Culture>& culture);
    /// That of a locale such as "ru_RU".
    static Culture Of(std::string_view locale);
};

}  // namespace cinder
