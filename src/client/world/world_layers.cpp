/*
 * Sets canvases to draw over the players in the world, and registers the name of each object layer
 * under its fixed number.
 */
#include "client/world/world_layers.h"

#include "client/world/overhead_spacing.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "engine/ui/core/canvas.h"

namespace cinder {

void WorldSorting::ShowOverPlayers(Canvas& canvas) {
    canvas.SetMode(CanvasMode::World);
    canvas.SetOverrideSorting(true);
    canvas.SetSortingLayerName(std::string(kPlayer));
    canvas.SetSortingOrder(kOverheadOrder);
    OverheadSpacing::Track(canvas);
}

void WorldLayers::Define() {
    Layers::Define(Physics::kIgnoreRaycastLayer, "Ignore Raycast");
    // These strings must stay equal to the layer names that templates use.
    Layers::Define(kObstacle, "Препядствие");
    Layers::Define(kOpaque, "Не_прозрачный");
    Layers::Define(kHouses, "Дома");
    Layers::Define(kMiniMap, "MiniMap");
}

}  // namespace cinder
