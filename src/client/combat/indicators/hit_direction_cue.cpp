/*
 * Turns a damage message into a glow on the container's border. `TrySubscribe` hooks `OnHit` to
 * the connection; a hit then picks a likely attacker, turns its position into a direction from the
 * screen's middle, lays the sprite on the border and starts the countdown in `_left`. The frame
 * callback runs that countdown down, takes the glow's alpha from it and switches the object off at
 * zero. A hit that `OnHit` turns away leaves a glow already showing as it was.
 */
#include "client/combat/indicators/hit_direction_cue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/camera/main_camera.h"
#include "client/player/view/player_view.h"
#include "engine/assets/asset_field.h"
#include "engine/render/camera.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "shared/protocol/messages/player/combat.h"

namespace cinder {
namespace {

const Camera* SceneCamera() {
    if (MainCamera::Instatnce && MainCamera::Instatnce->mainCamera) return MainCamera::Instatnce->mainCamera.Get();
    return Camera::Main();
}

}  // namespace

void HitDirectionCue::Describe(TypeBuilder<HitDirectionCue>& type) {
    type.Field("container", &HitDirectionCue::container);
    type.Field("glow", &HitDirectionCue::glow);
    type.Field("top", &HitDirectionCue::top);
    type.Field("bottom", &HitDirectionCue::bottom);
    type.Field("left", &HitDirectionCue::left);
    type.Field("right", &HitDirectionCue::right);
    type.Field("glowScale", &HitDirectionCue::glowScale);
    type.Field("fadeSeconds", &HitDirectionCue::fadeSeconds);
    type.Field("attackerReach", &HitDirectionCue::attackerReach);
}

NpcView* HitDirectionCue::FindAttacker(const PlayerDamageMsg& msg, Vec2 player) {
    const NpcClientRegistry* registry = NpcClientRegistry::Instance.Get();
    if (!registry) return nullptr;
    std::vector<NpcView*> enemies;
    registry->CollectAliveEnemyViews(&enemies);
    NpcView* best = nullptr;
    bool bestNamed = false;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (NpcView* view : enemies) {
        if (!view->IsAttacking()) continue;
        // An empty name in the message matches nobody, so distance alone then decides.
        const bool named = !msg.nameDamag.empty() && view->DisplayName() == msg.nameDamag;
        const float distance = glm::distance(view->Owner().Position2D(), player);
        // A view with the message's name beats one without it at any distance; distance decides
        // within the same rank. A named one at 30 replaces an unnamed one at 5, and of two equally
        // far the earlier stays.
        if (named < bestNamed || (named == bestNamed && distance >= bestDistance)) continue;
        best = view;
        bestNamed = named;
        bestDistance = distance;
    }
    return best;
}

std::optional<Vec2> HitDirectionCue::OffScreenDirection(const Camera& camera, Vec2 world) {
    const Vec2 screen = Vec2(camera.PixelSize());
    const Vec2 point = camera.WorldToScreen(world);
    if (point.x >= 0 && point.x <= screen.x && point.y >= 0 && point.y <= screen.y) return std::nullopt;
    // On a screen of 1920 by 1080 a point at (2160, 540) gives (1200, 0), hence the direction (1,
    // 0).
    const Vec2 dir = point - screen * 0.5f;
    const float length = glm::length(dir);
    if (length < 0.00001f) return std::nullopt;
    return dir / length;
}

void HitDirectionCue::OnHit(const PlayerDamageMsg& msg) {
    if (msg.damage <= 0 || !glow) return;
    const Camera* camera = SceneCamera();
    if (!camera) return;
    const PlayerView* local = PlayerClientRegistry::LocalPlayerView();
    // Without a local player view the camera's position stands in, both for the nearest attacker
    // and for the reach.
    const Vec2 player = local ? local->Owner().Position2D() : camera->Owner().Position2D();
    const NpcView* attacker = FindAttacker(msg, player);
    if (!attacker || glm::distance(attacker->Owner().Position2D(), player) > attackerReach) return;
    const std::optional<Vec2> dir = OffScreenDirection(*camera, attacker->Owner().Position2D());
    if (!dir) return;
    Place(*dir);
    // A further hit during the fade starts the time over in full.
    _left = fadeSeconds;
}

float HitDirectionCue::Strength() const {
    // Whole for the first part of its time, so that a glance finds it, then fading.
    constexpr float kFadingShare = 0.6f;
    // With `fadeSeconds` at 1.5 the divisor is 0.9: 1.2 seconds left clamp to 1, and 0.45 left
    // give 0.5. A duration of zero skips the division.
    return fadeSeconds > 0 ? std::clamp(_left / (fadeSeconds * kFadingShare), 0.0f, 1.0f) : 0;
}

void HitDirectionCue::OnStart() {
    if (glow) glow->Owner().SetActive(false);
    TrySubscribe();
}

void HitDirectionCue::OnFrame() {
    TrySubscribe();
    if (_left <= 0 || !glow) return;
    // This may fall below zero; `Strength` clamps that to 0, so the last frame sets the alpha to 0
    // before the object is switched off.
    _left -= Time::Delta();
    // The tint fades it without building its mesh again.
    glow->SetTint(glow->Tint().WithAlpha(Strength()));
    if (_left <= 0) glow->Owner().SetActive(false);
}

void HitDirectionCue::TrySubscribe() {
    // The HUD may come up before the connection does, and a new connection is listened to afresh.
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client || client == _client) return;
    _client = client;
    client->OnPlayerDamage.Subscribe(*this, &HitDirectionCue::OnHit);
}

void HitDirectionCue::Place(Vec2 dir) {
    UiRect* area = container ? container.Get() : Owner().Get<UiRect>();
    if (!area) return;
    const Vec2 half = area->Area().Size() * 0.5f;
    constexpr float kFar = std::numeric_limits<float>::max();
    // The factor that stretches the direction to the border: for half-extents 960 by 540 and (0.8,
    // 0.6) it is the smaller of 1200 and 900, which puts the point at (720, 540), on the top edge.
    // An axis near zero gets `kFar`, so it cannot win.
    const float k = std::min(std::abs(dir.x) > 0.001f ? half.x / std::abs(dir.x) : kFar,
                             std::abs(dir.y) > 0.001f ? half.y / std::abs(dir.y) : kFar);
    // On the edge that the direction meets first, with that edge's art: the glow stands upright there.
    const bool sideways = std::abs(dir.x) * half.y >= std::abs(dir.y) * half.x;
    const Asset<Sprite>& art = sideways ? (dir.x > 0 ? right : left) : (dir.y > 0 ? top : bottom);
    if (!art) return;
    glow->SetSprite(art);
    UiRect& rect = glow->GetRect();
    const Vec2 size = Vec2(art->Area().width, art->Area().height) * glowScale;
    rect.SetSize(size);
    // The art's pivot, the middle of its bright side, on the edge.
    rect.SetAnchoredPosition(dir * k + (rect.Pivot() - art->Pivot()) * size);
    // The fade before this one may have left the alpha at 0.
    glow->SetTint(glow->Tint().WithAlpha(1));
    glow->Owner().SetActive(true);
}

}  // namespace cinder
