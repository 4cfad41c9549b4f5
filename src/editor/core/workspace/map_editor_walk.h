#pragma once

#include <functional>
#include <memory>

#include "base/math.h"
#include "editor/core/document/map_editor_map.h"

namespace cinder {

class MapEditorController;
class MapVisitHero;

/// The walk on the open map: the plain test, local play and visits with a copy of a character. The editor edits
/// without it; the play half of the editor makes one for each editor.
class MapEditorWalk {
public:
    virtual ~MapEditorWalk() = default;

    virtual bool TestMode() const = 0;
    /// Where the walker's feet stand while the test runs.
    virtual Vec2 WalkerPos() const = 0;
    virtual void EnterTestMode() = 0;
    virtual void ExitTestMode() = 0;
    /// The editor's frame step while the test runs.
    virtual void Frame() = 0;
    /// The back key while the test runs and no window of the editor is open.
    virtual void Back() = 0;
    /// The workspace's "Play": the open map with a copy of one of the account's characters.
    virtual void PlayAsCharacterClicked() = 0;
    /// A walk with `hero` on what the editor just opened; `mapOpened` tells whether the opening replaced the map.
    virtual void BeginVisit(std::shared_ptr<MapVisitHero> hero, bool mapOpened) = 0;
    /// Plays an NPC's dialogue from its first line; `onEnd` is called once when it ends, at once without lines.
    virtual void PlayDialogue(const MapEditorMap::Npc* npc, std::function<void()> onEnd) = 0;
};

/// What makes the walk of an editor. The default is an editor without one.
struct MapEditorWalkOutlet {
    virtual ~MapEditorWalkOutlet() = default;
    virtual std::unique_ptr<MapEditorWalk> Make(MapEditorController& /*editor*/) { return nullptr; }
};

}  // namespace cinder
