#pragma once

#include <memory>

#include "base/ref.h"
#include "editor/core/document/map_editor_map.h"
#include "engine/scene/object.h"

namespace cinder {

/// The dialogue editor's working copy of an NPC's name and lines, and where the editor stands in it.
struct MapEditorDialogueState {
    std::shared_ptr<MapEditorMap::Npc> _dlg;
    std::shared_ptr<MapEditorMap::Obj> _dlgTarget;
    int _dlgSel = 0;
    /// The answer whose target is being picked; -1 on the line's page.
    int _dlgPick = -1;
    Ref<Object> _dlgList;
    Ref<Object> _dlgRight;
};

}  // namespace cinder
