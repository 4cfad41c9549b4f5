/*
 * Makes the world generator available to the map editor: installing it registers a service outlet,
 * through which a separate front is made for the controller that is passed in.
 */
#include "editor/maps/worldgen/install.h"

#include "editor/core/workspace/map_editor_controller.h"
#include "editor/maps/worldgen/world_generator_front.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

struct Generators final : MapEditorGeneratorOutlet {
    std::unique_ptr<MapEditorGenerator> Make(MapEditorController& editor) override {
        return std::make_unique<MapWorldGeneratorFront>(editor);
    }
};

}  // namespace

void InstallMapWorldGenerator(Application& /*app*/) {
    ProvideService<MapEditorGeneratorOutlet, Generators>();
}

}  // namespace cinder
