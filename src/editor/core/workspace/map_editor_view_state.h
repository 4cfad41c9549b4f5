#pragma once

#include <map>
#include <set>
#include <vector>

#include "base/color.h"
#include "base/ref.h"
#include "editor/core/workspace/map_editor_placed.h"
#include "editor/core/workspace/overlay_quads.h"

namespace cinder {

class MeshRenderer;
class SpriteRenderer;

/// What the view's aids keep: the overlay of grid lines and marks, and the colours of faded objects.
struct MapEditorViewState {
    Ref<MeshRenderer> _overlayRenderer;
    OverlayQuads _overlay;
    /// Each sprite's colour before it was first faded.
    std::map<const SpriteRenderer*, Color> _origColors;
    std::set<MapEditorPlaced*> _brushFaded;
    std::vector<MapEditorPlaced*> _brushFadeNext;
    /// The objects in front of the walker that would hide him, see-through while he stands behind them.
    std::set<MapEditorPlaced*> _walkerFaded;
    std::vector<MapEditorPlaced*> _walkerFadeNext;
};

}  // namespace cinder
