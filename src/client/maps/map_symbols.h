#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "base/rect.h"
#include "client/outlets/maps_outlet.h"
#include "engine/assets/asset.h"

namespace cinder {

class Camera;
class Sprite;
class UiRect;

/// The bounds of a location of the field atlas, which is all that the exit rule reads of it.
struct AtlasLocationBounds {
    std::string key;
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;
};

/// The icons of the map's symbols, and the rule of the quest symbols.
namespace MapSymbols {

/// The sprite "MapSymbols/<role>", loaded once; null while the resource is missing, which is tried again next time.
Asset<Sprite> Get(MapSymbol role);
/// The symbol of a quest marker from what the NPC has for the player.
MapSymbol Quest(bool turnIn, bool inProgress, bool available);

/// The locations by which `ExitAt` judges; the field atlas gives them once it has read its layout.
void SetAtlasLocations(std::vector<AtlasLocationBounds> locations);
/// The exit symbol of a point of a scene: a passage near the middle of its location, else the side it lies towards.
/// A scene that the atlas does not know has passages only. The name is matched exactly.
MapSymbol ExitAt(std::string_view sceneName, Vec2 position);
MapSymbol ExitAt(std::span<const AtlasLocationBounds> locations, std::string_view sceneName, Vec2 position);
/// The world size of an icon 40 canvas units wide when the camera's view is shown through `uv` of the surface.
Vec2 WorldSize(const Camera& camera, const UiRect& surface, const Rect& uv);
/// Gives the image on the rectangle the symbol, white and in its proportions, 40 units each way.
void StyleImage(UiRect& rect, MapSymbol role);

}  // namespace MapSymbols

}  // namespace cinder
