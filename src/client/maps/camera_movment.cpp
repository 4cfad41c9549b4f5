#include "client/maps/camera_movment.h"

#include <optional>

#include "base/log.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas.h"

namespace cinder {
namespace {

constexpr std::string_view kMapObjectName = "Карта";

SpriteRenderer* FindActiveMap(Object& object) {
    if (!object.IsActive()) return nullptr;
    if (object.Name() == kMapObjectName) {
        if (auto* renderer = object.Get<SpriteRenderer>(); renderer && renderer->GetSprite()) return renderer;
    }
    for (Object& child : object.Children()) {
        if (SpriteRenderer* found = FindActiveMap(child)) return found;
    }
    return nullptr;
}

/// The bounds of everything drawn in a scene outside the interface; none where nothing is.
std::optional<Bounds> DrawnBounds(Scene& scene) {
    std::optional<Bounds> bounds;
    if (!scene.IsLoaded()) return bounds;
    for (Object& root : scene.Roots()) {
        if (!root.IsActive()) continue;
        for (SpriteRenderer* renderer : root.FindAllInChildren<SpriteRenderer>()) {
            if (!renderer->IsEnabled() || !renderer->GetSprite()) continue;
            if (renderer->Owner().FindInParents<Canvas>()) continue;
            const Bounds each = renderer->WorldBounds();
            if (!bounds) bounds = each;
            bounds->Include(each.min);
            bounds->Include(each.max);
        }
    }
    return bounds;
}

}  // namespace

void CameraMovment::Describe(TypeBuilder<CameraMovment>& type) {
    type.Field("cameraMap", &CameraMovment::cameraMap);
}

void CameraMovment::OnCreate() {
    if (Instatnce && Instatnce.Get() != this) {
        Log::Warning("{} Duplicate instance detected.", LogPrefix);
        return;
    }
    Instatnce = this;
}

void CameraMovment::OnStart() {
    if (!cameraMap) {
        Log::Warning("{} Camera reference is not assigned.", LogPrefix);
        return;
    }
    StartNewScen();
}

void CameraMovment::OnDestroy() {
    if (Instatnce.Get() == this) Instatnce = nullptr;
}

SpriteRenderer* CameraMovment::FindMapObjectInScene(Scene& scene) {
    if (!scene.IsLoaded()) return nullptr;
    for (Object& root : scene.Roots()) {
        if (SpriteRenderer* found = FindActiveMap(root)) return found;
    }
    return nullptr;
}

void CameraMovment::StartNewScen() {
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    Scene* scene = view ? view->Owner().GetScene() : nullptr;
    if (!scene) scene = &Scenes::Active();
    mapRenderer = FindMapObjectInScene(*scene);
    hasMapBounds = false;
    Camera* camera = cameraMap.Get();
    if (!camera) return;

    // The map picture's bounds, else those of everything drawn in the scene outside the interface.
    const SpriteRenderer* map = mapRenderer.Get();
    const std::optional<Bounds> bounds = map ? map->WorldBounds() : DrawnBounds(*scene);
    if (!bounds) return;
    hasMapBounds = true;
    mapMinX = bounds->min.x;
    mapMaxX = bounds->max.x;
    mapMinY = bounds->min.y;
    mapMaxY = bounds->max.y;
    const Vec2 centre(bounds->Center());
    camera->Owner().SetPosition(Vec3(centre, camera->Owner().Position().z));
}

void CameraMovment::FrameMiniMap(Camera& mini, Vec3 player, float radius) const {
    mini.SetSize(radius);
    const Object& own = cameraMap ? cameraMap->Owner() : Owner();
    mini.Owner().SetPosition(Vec3(player.x, player.y, own.Position().z));
    mini.Owner().SetRotation(own.Rotation());
}

void CameraMovment::OnLateFrame() {
    // The big map window shows this camera's picture; without it the camera draws nothing of its own.
    if (Camera* camera = cameraMap.Get(); camera && camera->IsEnabled()) camera->SetEnabled(false);
}

}  // namespace cinder
