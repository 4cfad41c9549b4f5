#pragma once

#include <string>
#include <string_view>

namespace cinder {

/// How numbers are written in some part of the world.
struct Culture {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";

    /// "1,234.5" everywhere: for files, keys and the wire.
    static const Culture& Invariant();
    /// The device's, for what the player reads.
    static const Culture& Current();
    /// That of a locale such as "ru_RU".
    static Culture Of(std::string_view locale);
};

}  // namespace cinder
