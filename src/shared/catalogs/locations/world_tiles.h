#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "base/math.h"
#include "base/rect.h"

/// The tiled world map's picture: the world atlas's locations, each drawn as its plan where the atlas shows it, on a
/// square whose y runs up. The baker draws it and cuts it into tiles, and the client places the player on it by the
/// same rule.
namespace cinder::WorldTiles {

inline constexpr std::string_view kFolder = "MapTiles";
/// The tile set's box and levels, in the tile folder.
inline constexpr std::string_view kMetadataFile = "metadata.json";
inline constexpr int kZoomLevels = 4;
/// Pixels on a side of every tile.
inline constexpr int kTilePixels = 256;
/// The square's side in atlas units; the atlas, whose y runs down, lies in its middle.
inline constexpr float kSide = 1600;
/// The room of one location in atlas units: a little less than the atlas's grid.
inline constexpr Vec2 kLocationRoom{232, 150};

/// The atlas point on the square.
inline Vec2 FromAtlas(Vec2 atlas, float atlasHeight) {
    const float margin = (kSide - atlasHeight) / 2;
    return {atlas.x, kSide - margin - atlas.y};
}

/// Where a location's plan lies on the square: as large as its room takes it with its own aspect, around its atlas
/// point. `bounds` is the part of the world that its plan shows.
inline Rect LocationRect(Vec2 atlas, float atlasHeight, Vec2 boundsSize) {
    const float aspect = boundsSize.y > 0 ? boundsSize.x / boundsSize.y : 1;
    const float width = std::min(kLocationRoom.x, kLocationRoom.y * aspect);
    return Rect::FromCenter(FromAtlas(atlas, atlasHeight), Vec2(width, width / std::max(aspect, 0.0001f)));
}

}  // namespace cinder::WorldTiles
