#include "client/world/world_layers.h"

#include "engine/physics/physics.h"
#include "engine/scene/layers.h"

namespace cinder {

void WorldLayers::Define() {
    Layers::Define(Physics::kIgnoreRaycastLayer, "Ignore Raycast");
    Layers::Define(kObstacle, "Препядствие");
    Layers::Define(kOpaque, "Не_прозрачный");
    Layers::Define(kHouses, "Дома");
    Layers::Define(kMiniMap, "MiniMap");
}

}  // namespace cinder
