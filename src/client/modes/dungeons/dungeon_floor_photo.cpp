/*
 * Turns the placed rooms of a floor into a single map sprite. `Capture` walks the rooms'
 * renderers, joins their bounds into the floor's box and notes the layer of each object, and
 * `SizeFor` turns that box into a pixel size. The noted objects then move to a layer of their own,
 * a temporary camera draws that layer into a texture, and the pixels read back become the new map
 * object. Layers, light and helper objects are put back by one scope guard, whether the photo
 * succeeds or throws.
 */
#include "client/modes/dungeons/dungeon_floor_photo.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "base/log.h"
#include "base/scope_exit.h"
#include "client/maps/field_atlas.h"
#include "client/outlets/maps_outlet.h"
#include "engine/assets/resources.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderers/light.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/text/world_text.h"
#include "engine/ui/core/canvas.h"

namespace cinder {
namespace {

// The finished map is itself put on "MiniMap", so leaving that layer out also keeps an older map
// out of a new photo.
constexpr std::string_view kExcludedLayers[] = {"UI", "MiniMap", "LoaderCanvas", "Player", "Npc", "Companion"};
// Compared with the squared diagonal of the bounds, so the shortest diagonal that passes is about
// 0.032 units, not 0.001.
constexpr float kSmallestRenderer = 0.001f;
constexpr float kSmallestFloor = 0.01f;
constexpr Color kBackground{0.055f, 0.062f, 0.065f, 1};
constexpr float kPhotoDepth = 1;

// A name that the project has no layer for finds an empty result, which equals no layer number and
// so excludes nothing.
bool Excluded(int layer) {
    return std::ranges::any_of(kExcludedLayers, [layer](std::string_view name) { return Layers::Find(name) == layer; });
}

/// What may be photographed: world sprites and meshes, without interface, map markers or texts.
bool Photographed(const Renderer& renderer) {
    const Object& object = renderer.Owner();
    if (!renderer.IsEnabled() || Excluded(object.Layer())) return false;
    if (!dynamic_cast<const SpriteRenderer*>(&renderer) && !dynamic_cast<const MeshRenderer*>(&renderer)) return false;
    if (object.FindInParents<Canvas>(Include::Inactive) || object.Get<WorldText>()) return false;
    if (Service<MapsOutlet>().HasMapMarker(object)) return false;
    const Vec3 size = renderer.WorldBounds().Size();
    return glm::dot(size, size) >= kSmallestRenderer;
}

// The first enabled global light of blend style 0, or null, in which case `Capture` tries the
// light template.
Light* NeutralGlobalLight() {
    for (Light* light : Scenes::FindComponents<Light>()) {
        if (light->IsEnabled() && light->kind == LightKind::Global && light->blendStyle == 0) return light;
    }
    return nullptr;
}

}  // namespace

void DungeonFloorPhoto::Describe(TypeBuilder<DungeonFloorPhoto>&) {}

// The sprite goes first because it was made from the texture.
void DungeonFloorPhoto::OnDestroy() {
    sprite.reset();
    texture.reset();
}

// Scales the longer side to the cap, but with no more than 16 pixels per unit. A floor of 40 by 20
// units could have 51.2, gets 16 and becomes 640 by 320; one of 256 by 100 gets 8 and becomes 2048
// by 800. The longer side must be above zero, which `Capture` checks first.
DungeonFloorPhoto::Size DungeonFloorPhoto::SizeFor(float width, float height, int textureCap) {
    const float pixelsPerUnit = std::min(static_cast<float>(textureCap) / std::max(width, height), kMostPixelsPerUnit);
    return {pixelsPerUnit, std::max(1, static_cast<int>(std::ceil(width * pixelsPerUnit))),
            std::max(1, static_cast<int>(std::ceil(height * pixelsPerUnit)))};
}

Object* DungeonFloorPhoto::Capture(std::span<const Ref<Object>> rooms) {
    // Every object photographed, with the layer that it goes back to.
    std::map<Object*, int> recorded;
    std::vector<Ref<Object>> order;
    std::optional<Bounds> floor;
    for (const Ref<Object>& room : rooms) {
        if (!room) continue;
        for (Renderer* renderer : room->FindAllInChildren<Renderer>()) {
            if (!Photographed(*renderer)) continue;
            const Bounds bounds = renderer->WorldBounds();
            if (floor) {
                floor->Include(bounds.min);
                floor->Include(bounds.max);
            } else {
                floor = bounds;
            }
            Object& object = renderer->Owner();
            // An object with several renderers is entered once. The raw pointers serve as keys,
            // while `order` holds references that tell later whether the object still exists.
            if (recorded.try_emplace(&object, object.Layer()).second) order.emplace_back(object);
        }
    }
    // Both early returns come before anything is created or changed, so there is nothing to undo.
    if (!floor) return nullptr;
    const Vec3 extent = floor->Size();
    if (extent.x < kSmallestFloor || extent.y < kSmallestFloor) return nullptr;
    const Size size = SizeFor(extent.x, extent.y);
    const Vec3 centre = floor->Center();

    Object& capture = Object::Create("Dungeon map capture");
    Camera& camera = capture.Add<Camera>();
    // Kept disabled, since the one picture is drawn by the explicit `Render` call below.
    camera.SetEnabled(false);
    Object* map = nullptr;
    Light* light = NeutralGlobalLight();
    Ref<Object> lightCopy;
    if (!light) {
        if (const Asset<Template> fallback = Resources::Probe<Template>(kGlobalLightTemplate)) {
            Object& copy = fallback->Instantiate();
            lightCopy = copy;
            light = copy.FindInChildren<Light>();
        }
    }
    const Ref<Light> usedLight = light ? Ref<Light>(*light) : Ref<Light>();
    const Color lightColor = light ? light->color : Color{};
    const float lightIntensity = light ? light->intensity : 0;
    // The light moves to the capture layer with the rooms and gets its own layer back with them,
    // unless its object was already noted as a photographed one.
    if (light && recorded.try_emplace(&light->Owner(), light->Owner().Layer()).second) {
        order.emplace_back(light->Owner());
    }

    // Whatever happens, the scene is given back as it was found.
    const ScopeExit restore([&] {
        if (usedLight) {
            usedLight->color = lightColor;
            usedLight->intensity = lightIntensity;
        }
        if (lightCopy) {
            // Switched off first, so that the copy stops lighting the scene without waiting for
            // its destruction.
            lightCopy->SetActive(false);
            lightCopy->Destroy();
        }
        for (const Ref<Object>& object : order) {
            if (object) object->SetLayer(recorded.at(object.Get()));
        }
        camera.SetTarget(nullptr);
        capture.Destroy();
    });
    try {
        const Asset<Texture> target = Texture::CreateTarget("Dungeon map capture", size.width, size.height);
        camera.SetTarget(target);
        // Half the visible height in units, taken from the whole pixels so that rounding up does
        // not stretch the picture: 20.01 units at 16 give 321 pixels and a half height of
        // 10.03125.
        camera.SetSize(static_cast<float>(size.height) / (2 * size.pixelsPerUnit));
        camera.SetAspect(static_cast<float>(size.width) / static_cast<float>(size.height));
        // The shift is done in the mask's own type, as bit 31 is the sign bit of a 32-bit int.
        camera.SetCullingMask(LayerMask(1) << kCaptureLayer);
        camera.SetClears(true);
        camera.SetBackground(kBackground);
        // The engine's cameras see every depth, so the camera needs no near and far planes.
        capture.SetPosition(Vec3(centre.x, centre.y, centre.z - extent.z - 2));
        // White at full intensity keeps the floor's mood lighting from tinting the map.
        if (usedLight) {
            usedLight->color = colors::kWhite;
            usedLight->intensity = 1;
        }
        for (const Ref<Object>& object : order) {
            if (object) object->SetLayer(kCaptureLayer);
        }
        RenderPipeline& pipeline = Service<RenderPipeline>();
        pipeline.Render(camera);
        const Bitmap pixels = pipeline.ReadBack(*target);

        // Assigned before the components are added, so that a failure further down can still
        // remove the half-built object.
        map = &Object::Create("Карта");
        auto& photo = map->Add<DungeonFloorPhoto>();
        photo.texture = Texture::Create("Карта", pixels);
        photo.sprite =
            Sprite::Create(photo.texture, SpriteLayout{.pivot = {0.5f, 0.5f}, .pixelsPerUnit = size.pixelsPerUnit});
        map->SetLayer(Layers::Find("MiniMap").value_or(0));
        // With the pivot in the middle and the same pixels per unit, the sprite covers the ground
        // it shows: 640 pixels at 16 are 40 units again.
        map->SetPosition(Vec3(centre.x, centre.y, kPhotoDepth));
        auto& renderer = map->Add<SpriteRenderer>(photo.sprite);
        renderer.SetMaterial(FieldAtlas::PhotoMaterial());
        renderer.SetSortingOrder(kSortingOrder);
    } catch (const std::exception& error) {
        if (map) map->DestroyNow();
        Log::Warning("[Dungeon] Could not photograph this floor: {}", error.what());
        return nullptr;
    }
    return map;
}

}  // namespace cinder
