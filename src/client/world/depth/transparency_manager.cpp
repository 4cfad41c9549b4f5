/*
 * Scans at intervals for the decor that hides the local player, fades what is new in the result
 * and restores what has left it. The list from the last scan is the only record of what is faded,
 * so each way out of fading goes through RestoreAll.
 */
#include "client/world/depth/transparency_manager.h"

#include <algorithm>

#include "client/outlets/players_outlet.h"
#include "client/world/depth/decor_transparency_zone.h"
#include "client/world/depth/world_actor_depth.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/sorting/sorting_group.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

/// How much of a piece of decor in front of the player still covers him.
constexpr float kTransparentAlpha = 0.2f;
constexpr float kShortestInterval = 0.01f;

using Sprites = std::vector<Ref<SpriteRenderer>>;

void SetAlpha(SpriteRenderer& sprite, float alpha) {
    // Writes only a changed alpha, and keeps the colour's other channels.
    if (sprite.GetColor().a != alpha) sprite.SetColor(sprite.GetColor().WithAlpha(alpha));
}

/// Sets the alpha of those `sprites` that are not among `except`.
void SetTransparency(const Sprites& sprites, const Sprites& except, float alpha) {
    for (const Ref<SpriteRenderer>& sprite : sprites) {
        if (sprite && std::ranges::find(except, sprite) == except.end()) SetAlpha(*sprite, alpha);
    }
}

}  // namespace

void TransparencyManager::Describe(TypeBuilder<TransparencyManager>& type) {
    type.Field("sorGrop", &TransparencyManager::sorGrop);
    type.Field("scanInterval", &TransparencyManager::scanInterval);
}

Vec2 TransparencyManager::GetScanCenter() const {
    const auto* collider = Owner().Get<Collider>();
    return collider ? collider->Bounds().Center() : Owner().Position2D();
}

void TransparencyManager::ScanAndApplyTransparency() {
    // Needs sorGrop, which OnFrame checks before it calls.
    DecorTransparencyZone::Query(GetScanCenter(), kDetectionRadius, sorGrop->Owner().Position().z, _nextTransparent);
    // With A and B faded and B and C found, A returns to 1, C drops to 0.2 and B is left alone.
    // The swap must come last, since both calls compare the two lists.
    SetTransparency(_transparentRenderers, _nextTransparent, 1);
    SetTransparency(_nextTransparent, _transparentRenderers, kTransparentAlpha);
    _transparentRenderers.swap(_nextTransparent);
}

void TransparencyManager::OnCreate() {
    // Runs for remote players too, as they also need sorting.
    WorldActorDepth::Bind(Owner(), sorGrop.Get());
}

void TransparencyManager::OnFrame() {
    if (!IsOnLocalPlayer()) return RestoreAll();
    if (!sorGrop) return;

    _scanTimer -= Time::Delta();
    if (_scanTimer > 0) return;
    // An interval of 0 or less becomes 0.01 s. Time overrun is dropped, so a long frame causes one
    // scan, not several.
    _scanTimer = std::max(scanInterval, kShortestInterval);
    ScanAndApplyTransparency();
}

bool TransparencyManager::IsOnLocalPlayer() const {
    const Object* player = Service<PlayersOutlet>().LocalPlayer();
    return player && Owner().IsWithin(*player);
}

void TransparencyManager::RestoreAll() {
    SetTransparency(_transparentRenderers, {}, 1);
    _transparentRenderers.clear();
}

}  // namespace cinder
