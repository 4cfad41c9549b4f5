#include "client/modes/dungeons/dungeon_portals.h"

#include <string_view>

#include "client/modes/dungeons/dungeon_room_views.h"
#include "client/world/depth/world_depth_surface.h"
#include "client/world/grids/client_grid_data.h"
#include "engine/assets/resources.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/templates/template.h"

namespace cinder::DungeonPortals {
namespace {

struct Portal {
    int sceneIndex;
    GridCell cell;
    int32_t dungeonId;
};

/// Beside the first camp's road, east of where newcomers arrive and out of their reach, so that what a player meets on
/// arriving or coming back to life there is his own business, and between the birches of the verge, none of which
/// stands in front of it; and in the underground laboratory's central hall, a few steps from where players come in.
const Portal kPortals[] = {
    {3, {56, 34}, 1},
    {8, {55, 41}, 20},
};

bool HasPortal(const Scene& scene, int32_t dungeonId) {
    return scene.VisitObjects(Include::Inactive, [dungeonId](const Object& object) {
        const auto* portal = object.Get<DungeonPortalView>();
        return portal && portal->dungeonId == dungeonId;
    });
}

}  // namespace

void PlaceIn(Scene& scene) {
    const Asset<Template> portal = Resources::Probe<Template>(kTemplate);
    if (!portal) return;
    for (const Portal& each : kPortals) {
        if (each.sceneIndex != scene.BuildIndex() || HasPortal(scene, each.dungeonId)) continue;
        ClientGridData::EnsureLoadedActiveScene();
        const Vec2 at = ClientGridData::GridToWorld(each.cell);
        std::unique_ptr<Object> copy = portal->Root().CloneDetached();
        copy->SetLocalPosition(Vec3(at, at.y * WorldDepthSurface::kDepthPerUnit));
        if (auto* view = copy->Get<DungeonPortalView>()) view->dungeonId = each.dungeonId;
        scene.Adopt(std::move(copy));
    }
}

}  // namespace cinder::DungeonPortals
