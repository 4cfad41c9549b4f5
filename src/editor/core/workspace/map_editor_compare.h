#pragma once

#include <memory>

namespace cinder {

class MapEditorController;

/// The open map against the game location it was copied from: the comparison window, its marks on the map, and the
/// upload of the map's ground cover onto the player's shelter or clan territory. The editor edits without it; the
/// comparison half of the editor makes one for each editor.
class MapEditorCompare {
public:
    virtual ~MapEditorCompare() = default;

    /// The workspace's "Diff".
    virtual void DiffClicked() = 0;
    /// The workspace's "Base".
    virtual void BaseTerrainClicked() = 0;
    /// Takes the comparison's marks off the map; nothing while none are shown.
    virtual void ClearDiffOverlay() = 0;
};

/// What makes the comparison of an editor. The default is an editor without one.
struct MapEditorCompareOutlet {
    virtual ~MapEditorCompareOutlet() = default;
    virtual std::unique_ptr<MapEditorCompare> Make(MapEditorController& /*editor*/) { return nullptr; }
};

}  // namespace cinder
