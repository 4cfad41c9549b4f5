/*
 * Holds the option names that picture recipes share, and reads the seed that their noise starts
 * from.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "tools/bake/recipe/statement.h"

namespace cinder::bake {

/// The options that every kind of picture recipe has.
inline constexpr std::string_view kSpriteOptions[] = {"ppu",   "pivot", "border", "trim",   "zoom",
                                                      "alone", "tiles", "smooth", "frames", "hidden",
                                                      "swap",  "seed",  "shadow", "atlas",  "ink"};

inline int SeedOf(const Statement& statement, int fallback = 1) {
    // The upper end of the range handed to Integer; the lower end is 0.
    constexpr int kMaxSeed = 1'000'000;
    return statement.Integer("seed", fallback, 0, kMaxSeed);
}

}  // namespace cinder::bake
