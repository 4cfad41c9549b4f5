/*
 * Registers the factory through which a map test walk gets its local play: every Make call builds
 * a new LocalPlaySimulation.
 */
#include "editor/maps/simulation/install.h"

#include "editor/maps/simulation/local_play_simulation.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

struct Simulations final : PlaySimulationOutlet {
    // The simulation keeps references to both arguments, so they must outlive it.
    std::unique_ptr<PlaySimulation> Make(MapEditorController& editor, MapTestWalk& walk) override {
        return std::make_unique<LocalPlaySimulation>(editor, walk);
    }
};

}  // namespace

void InstallMapSimulation(Application& /*app*/) {
    ProvideService<PlaySimulationOutlet, Simulations>();
}

}  // namespace cinder
