#pragma once

#include <memory>

namespace cinder {

class MapEditorController;

/// The world generator of an editor: the workspace's "Generate" opens it, and while it generates the editor takes no
/// input. Destroying it stops a generation that runs.
class MapEditorGenerator {
public:
    virtual ~MapEditorGenerator() = default;

    /// Asks for a seed, a style and a confirmation, and then generates; nothing while a generation runs.
    virtual void Open() = 0;
    virtual bool Generating() const = 0;
};

/// What makes the world generator of an editor. The default is an editor without one.
struct MapEditorGeneratorOutlet {
    virtual ~MapEditorGeneratorOutlet() = default;
    virtual std::unique_ptr<MapEditorGenerator> Make(MapEditorController& /*editor*/) { return nullptr; }
};

}  // namespace cinder
