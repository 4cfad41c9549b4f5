/*
 * Places objects in the scene and tells whether a press grabs one of them to move it and whether
 * the local player owns it.
 */
#include "client/items/containers/placed_object_view.h"

#include <cmath>

#include "base/text.h"
#include "client/outlets/building_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/world/depth/world_depth_surface.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"

namespace cinder::PlacedObjectView {

void Place(Object& object, Vec2 position, Object* image, bool flipX) {
    object.SetPosition(Vec3(position, position.y * WorldDepthSurface::kDepthPerUnit));
    Face(image, flipX);
}

void Face(Object* image, bool flipX) {
    if (!image) return;
    Vec3 scale = image->LocalScale();
    // Taking the absolute value first makes repeated calls harmless: -1.5 with flipX false becomes
    // 1.5 and stays 1.5.
    scale.x = flipX ? -std::abs(scale.x) : std::abs(scale.x);
    image->SetLocalScale(scale);
}

bool IsGrabbedToMove(Vec2 screenPosition) {
    return Service<BuildingOutlet>().IsBuildMovePointerAt(screenPosition);
}

bool IsLocalPlayers(std::string_view ownerName) {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // A blank name is turned away before the comparison, so it cannot match a blank nickname.
    if (IsBlank(ownerName) || !registry) return false;
    return EqualsIgnoreCase(ownerName, registry->NickName());
}

}  // namespace cinder::PlacedObjectView
