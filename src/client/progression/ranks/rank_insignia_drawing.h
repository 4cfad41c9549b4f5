#pragma once

#include <cstdint>
#include <vector>

#include "base/color.h"

namespace cinder {

struct RankInsignia;

/// A rank's shoulder board drawn from its recipe, for a rank that has no authored icon.
namespace RankInsigniaDrawing {

inline constexpr int kWidth = 192;
inline constexpr int kHeight = 78;

inline constexpr Color32 ColorField{74, 79, 60, 255};
inline constexpr Color32 ColorFieldGeneral{92, 78, 48, 255};
inline constexpr Color32 ColorBorder{32, 34, 26, 255};
inline constexpr Color32 ColorStripe{214, 198, 122, 255};
inline constexpr Color32 ColorGap{142, 32, 32, 255};
inline constexpr Color32 ColorStar{236, 200, 78, 255};
inline constexpr Color32 ColorStarEdge{140, 108, 24, 255};
inline constexpr Color32 ColorZigzag{226, 196, 110, 255};
inline constexpr Color32 Transparent{0, 0, 0, 0};

/// Pixel (x, y) is element y × `kWidth` + x, and row 0 is the bottom row. Null draws the bare board.
std::vector<Color32> Draw(const RankInsignia* recipe);

/// Where the stars of a recipe stand, and their outer radius, in pixels from the bottom left corner.
struct StarPlace {
    float x = 0;
    float y = 0;
    float radius = 0;
};
std::vector<StarPlace> StarPlaces(int32_t stars, int32_t starSize);

}  // namespace RankInsigniaDrawing
}  // namespace cinder
