#pragma once

#include <map>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "editor/core/document/map_editor_catalog.h"
#include "editor/core/workspace/map_editor_placed.h"
#include "engine/scene/object.h"

namespace cinder {

class LineRenderer;

/// What placement, the pointer and the spawn point keep between calls: the cells that objects block, the gesture
/// under way and the spawn marker.
struct MapEditorPointerState {
    enum class Gesture { None = 0, Pending = 1, MoveObject = 2, Pan = 3, Ignored = 4 };

    // Occupancy.
    std::map<MapEditorCellKey, int> _occupied;
    std::vector<MapEditorCatalog::PlacedCell> _occCells;
    std::vector<MapEditorCatalog::PlacedCell> _fpCells;
    std::vector<MapEditorCatalog::PlacedCell> _tmpCells;
    /// What objects and ground sprites claim, as `ComputeCells` last found it; a stroke of paint or walls changes none
    /// of it, so the overlay's blocks about the stroke are made again from it alone.
    std::map<MapEditorCellKey, MapEditorCatalog::Cell> _claimedCells;
    std::map<MapEditorCellKey, MapEditorCatalog::Cell> _cellMap;
    bool _blockedHint = false;

    // The pointer.
    Gesture _gesture = Gesture::None;
    Vec2 _pressScreen{0};
    Vec2 _grabOffset{0};
    MapEditorPlaced* _pressHit = nullptr;
    Vec2i _dragAnchor{0};
    bool _dragChanged = false;
    bool _dragPushed = false;
    float _pinchDist = 0;
    Vec2 _lastPan{0};
    std::vector<MapEditorPlaced*> _pressCandidates;

    // The spawn point.
    bool _spawnMode = false;
    Ref<Object> _spawnMarker;
    Ref<LineRenderer> _spawnRing;
    Ref<LineRenderer> _spawnFlag;
};

}  // namespace cinder
