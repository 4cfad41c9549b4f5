#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "editor/core/workspace/map_editor_placed.h"

namespace cinder {

class SpriteRenderer;

/// The placed objects drawn faded: all of them while the preference asks it, those near the brush in paint mode, and
/// those in front of the walker that would hide him. Each sprite's colour from before it was first faded is kept, so
/// that fading twice never compounds.
class ObjectFades {
public:
    using PlacedList = std::vector<std::unique_ptr<MapEditorPlaced>>;

    /// Shows an object faded or opaque, by the preference, the brush and the walker.
    void ApplyFade(MapEditorPlaced& placed);
    /// Forgets an object that goes.
    void ForgetFade(MapEditorPlaced& placed);
    /// Forgets every object, as the scene is made again.
    void ForgetFadeCache();
    /// Fades the objects within `radius` of the brush at `brush`, in the world; none without a brush.
    void UpdateBrushFade(std::optional<Vec2> brush, float radius, const PlacedList& placed);
    /// Fades the objects with cells that stand in front of the walker whose feet are at `feet`; none without a walk.
    void UpdateWalkerFade(std::optional<Vec2> feet, const PlacedList& placed);

private:
    /// Fades the objects of `next` and brings back those of `faded` that it no longer holds.
    void SwapFaded(std::set<MapEditorPlaced*>& faded, const std::vector<MapEditorPlaced*>& next);

    std::map<const SpriteRenderer*, Color> _origColors;
    std::set<MapEditorPlaced*> _brushFaded;
    std::vector<MapEditorPlaced*> _brushFadeNext;
    std::set<MapEditorPlaced*> _walkerFaded;
    std::vector<MapEditorPlaced*> _walkerFadeNext;
};

}  // namespace cinder
