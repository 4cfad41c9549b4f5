#pragma once

#include <string>

#include "editor/core/document/map_editor_map.h"

namespace cinder {

class MapEditorController;

/// What publishes the open map for every player of the shared maps. The default is an editor that cannot.
struct MapEditorPublishOutlet {
    virtual ~MapEditorPublishOutlet() = default;
    /// Runs the publishing of `map` in the editor's windows, with `title` offered as its title.
    virtual void Publish(MapEditorController& /*editor*/, MapEditorMap /*map*/, std::string /*title*/) {}
};

}  // namespace cinder
