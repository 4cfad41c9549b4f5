/*
 * Turns the use of an item slot into a request with an aim point, and draws the explosives that
 * the server reports. Using an item draws nothing by itself: OnState spawns, removes or blows up a
 * visual, and the map from id to visual links those reports to the per-frame animation. Movement
 * tracked each frame also feeds the last choice of aim. Spawning and exploding both borrow from
 * the barrel template, so each makes sure that it has been looked up first.
 */
#include "client/combat/explosives/explosives_client.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/log.h"
#include "base/math.h"
#include "client/combat/attack/attack_button_handler.h"
#include "client/combat/barrels/barrel_view.h"
#include "client/combat/explosives/explosive_view.h"
#include "client/combat/feedback/destroy_after_animation.h"
#include "client/combat/npcs/npc_view.h"
#include "client/combat/targeting/combat_target.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/item_lookup.h"
#include "client/net/local_input_lock.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/camera/main_camera.h"
#include "client/player/view/effects/player_swim_visual.h"
#include "client/player/view/player_view.h"
#include "client/shell/audio/volumes.h"
#include "client/world/depth/world_depth_surface.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/templates/template.h"
#include "shared/protocol/messages/items/inventory.h"

namespace cinder {
namespace {

// The first three are values of a message's kind and decide how the visual behaves: only kThrown
// flies and spins, only kBlinking pulses, and kFaint is merely drawn translucent.
constexpr int32_t kThrown = 0;
constexpr int32_t kBlinking = 1;
constexpr int32_t kFaint = 2;
constexpr uint8_t kExploded = 1;
constexpr uint8_t kPresent = 0;
constexpr float kShortestFlight = 0.05f;
/// Of the flight time, the part that the arc takes.
constexpr float kArcShare = 0.6f;
// The arc's peak grows with the distance thrown until the cap: 4 units give a peak of 1, and from
// 6 units on it stays at 1.5.
constexpr float kArcHeightPerUnit = 0.25f;
constexpr float kHighestArc = 1.5f;
constexpr float kFlyingSpin = -720;
constexpr float kLyingSpin = -90;
constexpr float kBlinkGreenBlue = 0.55f;
constexpr float kFaintAlpha = 0.55f;
constexpr float kPickupRadius = 0.5f;
constexpr int kPickupLayer = 2;
// Compared with a squared length, so it stands for a step of 0.02 units between two frames.
constexpr float kMovedSquared = 0.0004f;
constexpr float kFarAhead = 100;
constexpr int kFallbackSide = 16;
constexpr Color kFallbackColor{0.55f, 0.1f, 0.1f, 1};

Vec2 LocalPlayerPosition() {
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    return view ? view->Owner().Position2D() : Vec2(0);
}

}  // namespace

ExplosivesClient& ExplosivesClient::Instance() {
    return EnsurePersistentInstance<ExplosivesClient>("[ExplosivesClient]");
}

void ExplosivesClient::OnEnable() {
    // A scene load empties the map, so an explosive shows again only once another present state
    // arrives for its id.
    Listen(Scenes::OnLoaded(), [this](const Ref<Scene>&, LoadMode) { ClearAll(); });
}

// Using one -----------------------------------------------------------------------------------------------------------

void ExplosivesClient::UseFromSlot(SlotType slotType, int32_t slotId) {
    if (Time::Now() - _lastUseTime < UseCooldown || LocalInputLock::Active()) return;
    if (PlayerSwimVisual::IsLocalSwimming()) return PlayerSwimVisual::Notify(PlayerSwimVisual::NoAttackText);
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    // Set only after every check has passed, so an attempt refused for swimming or for lack of a
    // connection doesn't start the cooldown.
    _lastUseTime = Time::Now();
    const Vec2 aim = ResolveAimTarget();
    client->Send(ExplosiveUseRequestMsg{.slotType = slotType, .slotId = slotId, .targetX = aim.x, .targetY = aim.y});
}

// Tries the sources in a fixed order: the attack button's aim point, the selected target, the
// desktop mouse, and last a point far ahead in the direction last walked. For a player at (3, 2)
// who last walked along (1, 0) that last point is (103, 2).
Vec2 ExplosivesClient::ResolveAimTarget() const {
    const AttackButtonHandler* attack = AttackButtonHandler::Instance.Get();
    if (attack && attack->HasAimPoint()) return *attack->AimPoint();
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    Vec2 point;
    if (players && TryGetTargetPoint(players->blTarget.get(), point)) return point;
    // With the pointer over the interface its position says nothing about the world, so the choice
    // falls through to the walking direction.
    if (AttackButtonHandler::UseDesktopMouseAim() && !AttackButtonHandler::IsPointerOverUi()) {
        const MainCamera* follow = MainCamera::Instatnce.Get();
        const Camera* camera = follow && follow->mainCamera ? follow->mainCamera.Get() : Camera::Main();
        if (camera) return camera->ScreenToWorld(Input::MousePosition());
    }
    return LocalPlayerPosition() + kFarAhead * _lastMoveDir;
}

// Writes `point` only when it returns true. A target counts while the view that belongs to its
// kind still exists, and an NPC must also be alive, so a stale selection gives way to the next
// source of aim.
bool ExplosivesClient::TryGetTargetPoint(const CombatTarget* t, Vec2& point) {
    if (!t) return false;
    bool present = false;
    switch (t->Kind) {
        case CombatTargetKind::Npc: present = t->NpcView && t->NpcView->IsAlive(); break;
        case CombatTargetKind::Player: present = static_cast<bool>(t->PlayerView); break;
        case CombatTargetKind::Fence: present = static_cast<bool>(t->FenceView); break;
        case CombatTargetKind::AllyTurret: present = static_cast<bool>(t->AllyNpcView); break;
        case CombatTargetKind::Companion: present = static_cast<bool>(t->CompanionView); break;
        case CombatTargetKind::Barrel: present = static_cast<bool>(t->BarrelView); break;
        case CombatTargetKind::None: break;
    }
    if (present) point = t->Position();
    return present;
}

// What the server reports ---------------------------------------------------------------------------------------------

void ExplosivesClient::OnState(const ExplosiveStateMsg& msg) {
    // The blast uses the message's own position and radius, so it plays even if this id was never
    // drawn here.
    if (msg.phase == kExploded) {
        Remove(msg.id);
        PlayExplosion(Vec3(msg.x, msg.y, msg.y * WorldDepthSurface::kDepthPerUnit), msg.radius);
    } else if (msg.phase == kPresent) {
        Spawn(msg);
    } else {
        // Any other phase takes the explosive away without a blast.
        Remove(msg.id);
    }
}

void ExplosivesClient::Spawn(const ExplosiveStateMsg& msg) {
    // A repeated report for an id replaces its object instead of leaving a second one behind, and
    // a thrown one starts its flight anew.
    Remove(msg.id);
    // Has to come before the renderer is set up, since the sorting layer and order are read from
    // the barrel.
    EnsureBarrelAssets();
    Object& object = Object::Create(fmt::format("Explosive_{}", msg.id));
    auto& renderer = object.Add<SpriteRenderer>();
    const auto item = FindItem(msg.itemName);
    Asset<Sprite> sprite = item ? item->icon.Get() : nullptr;
    if (!sprite) sprite = GetFallbackSprite();
    renderer.SetSprite(sprite);
    renderer.SetSortingLayerId(_sortingLayerId);
    renderer.SetSortingOrder(_sortingOrder);
    const Vec2 size = sprite ? sprite->Size() : Vec2(0);
    const float side = std::max(size.x, size.y);
    // Fits the larger side to the world size and keeps the proportions: a sprite of 0.9 by 0.6
    // gets scale 0.5 and shows as 0.45 by 0.3. A sprite without size keeps scale 1, which also
    // keeps the division for the pickup radius below valid.
    const float scale = side > 0.0001f ? ObjectWorldSize / side : 1;
    object.SetLocalScale(Vec3(scale, scale, 1));
    if (msg.kind == kFaint) renderer.SetColor({1, 1, 1, kFaintAlpha});

    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    const int32_t local = players ? players->LocalConnectionId : 0;
    // Only the local player's own placed explosives can be picked up. The test for a positive
    // owner matters when there is no registry: `local` is then 0 and would match an owner of 0.
    if (msg.kind != kThrown && msg.ownerId > 0 && msg.ownerId == local) {
        object.SetLayer(kPickupLayer);
        auto& trigger = object.Add<CircleCollider>();
        trigger.SetTrigger(true);
        // The object's scale applies to the collider too, so dividing by it keeps the reach at 0.5
        // world units whatever the sprite's size.
        trigger.SetRadius(kPickupRadius / scale);
        object.Add<ExplosiveView>().Init(msg.id, msg.kind, msg.ownerId);
    }

    ExplosiveVisual visual{
        .kind = msg.kind, .go = object, .sr = renderer, .from = {msg.fromX, msg.fromY}, .to = {msg.x, msg.y}};
    // The lower bound keeps the arc's duration above zero even if the message carries no flight
    // time.
    if (msg.kind == kThrown) visual.flightTime = std::max(msg.flightTime, kShortestFlight);
    PlaceAt(visual, msg.kind == kThrown ? visual.from : visual.to, 0);
    _objects[msg.id] = visual;
}

void ExplosivesClient::PlaceAt(ExplosiveVisual& v, Vec2 ground, float height) {
    // Depth follows the ground under it, not the raised point.
    if (v.go) v.go->SetPosition(Vec3(ground.x, ground.y + height, ground.y * WorldDepthSurface::kDepthPerUnit));
}

// An unknown id is ignored, which lets Spawn and OnState call this without checking. The object
// may already be gone while its entry remains, hence the second test.
void ExplosivesClient::Remove(int32_t id) {
    const auto found = _objects.find(id);
    if (found == _objects.end()) return;
    if (found->second.go) found->second.go->Destroy();
    _objects.erase(found);
}

void ExplosivesClient::ClearAll() {
    for (auto& [id, visual] : _objects) {
        if (visual.go) visual.go->Destroy();
    }
    _objects.clear();
}

const Object* ExplosivesClient::Find(int32_t id) const {
    const auto found = _objects.find(id);
    return found == _objects.end() ? nullptr : found->second.go.Get();
}

// Each frame ----------------------------------------------------------------------------------------------------------

void ExplosivesClient::OnFrame() {
    TrackMovement();
    Animate(static_cast<float>(Time::Delta()));
}

void ExplosivesClient::TrackMovement() {
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    if (!view) {
        // Without this, the first position after the view returns would be compared with the old
        // one, and the jump would count as a walking direction.
        _hasLastPlayerPos = false;
        return;
    }
    const Vec3 position = view->Owner().Position();
    const Vec2 moved = Vec2(position) - Vec2(_lastPlayerPos);
    if (_hasLastPlayerPos && LengthSquared(moved) > kMovedSquared) _lastMoveDir = Normalized(moved);
    _lastPlayerPos = position;
    _hasLastPlayerPos = true;
}

void ExplosivesClient::Animate(float dt) {
    for (auto& [id, v] : _objects) {
        if (!v.go) continue;
        v.elapsed += dt;
        if (v.kind == kBlinking) {
            if (SpriteRenderer* renderer = v.sr.Get()) {
                // One cycle lasts a second: reddish for its first half, plain for the second. At
                // 2.3 seconds f is 0.3 and green and blue drop to 0.55; at 2.7 they are back at 1.
                const float f = Repeat(v.elapsed, 1);
                const float g = f < 0.5f ? kBlinkGreenBlue : 1;
                renderer->SetColor({1, g, g, 1});
            }
            continue;
        }
        if (v.kind != kThrown) continue;
        // The arc ends before the flight time does, and p then stays at 1, so the explosive rests
        // at its target until a report removes it. With a flight of 1 second from (0, 0) to (4,
        // 0), at 0.3 seconds p is 0.5, the ground point (2, 0) and the height 1.
        const float d = v.flightTime * kArcShare;
        const float p = d > 0 ? Clamp01(v.elapsed / d) : 1;
        const Vec2 ground = v.from + (v.to - v.from) * p;
        const float height = std::sin(p * kPi) * std::min(Length(v.to - v.from) * kArcHeightPerUnit, kHighestArc);
        PlaceAt(v, ground, height);
        // It keeps turning slowly once it lies.
        const float spin = (p < 1 ? kFlyingSpin : kLyingSpin) * v.elapsed;
        v.go->SetLocalRotation(glm::angleAxis(spin * kDegreesToRadians, Vec3(0, 0, 1)));
    }
}

// The blast -----------------------------------------------------------------------------------------------------------

float ExplosivesClient::ExplosionScale(float radius) {
    // A radius of 4 gives 0.8. Radii below 2.5 are held at 0.5 and those above 6 at 1.2, so very
    // small or large blasts no longer change the effect's size.
    return std::clamp(radius / BarrelVfxRadius * 2, 0.5f, 1.2f);
}

void ExplosivesClient::PlayExplosion(Vec3 position, float radius) {
    EnsureBarrelAssets();
    if (_explosionVfx) {
        Object& effect = _explosionVfx->Instantiate(position);
        DestroyAfterAnimation::EnsureOn(effect);
        const float k = ExplosionScale(radius);
        const Vec3 scale = effect.LocalScale();
        // Multiplies the template's own scale rather than replacing it, and leaves z alone.
        effect.SetLocalScale(Vec3(scale.x * k, scale.y * k, scale.z));
    } else {
        Log::Warning("[ExplosivesClient] Нет explosionPrefab у 'Prefabs/Объекты/Красная бочка' — взрыв без VFX.");
    }
    if (_explosionSound) {
        AudioSource::PlayAtPoint(_explosionSound, Vec2(position), _explosionVolume * SfxVolume::SavedVolume());
    }
}

void ExplosivesClient::EnsureBarrelAssets() {
    // The flag is set before the lookup, so a failure isn't retried: the warning appears once, and
    // explosives keep the default sorting and have no blast effect or sound.
    if (std::exchange(_barrelLoaded, true)) return;
    const auto barrel = Resources::Probe<Template>(BarrelPrefabPath);
    const BarrelView* view = barrel ? barrel->Root().Get<BarrelView>() : nullptr;
    if (!view) {
        Log::Warning("[ExplosivesClient] Префаб 'Prefabs/Объекты/Красная бочка' не найден в Resources.");
        return;
    }
    _explosionVfx = view->explosionPrefab;
    _explosionSound = view->explosionSound;
    _explosionVolume = view->explosionVolume;
    // Explosives are sorted like the barrel, on the same layer and order.
    if (const auto* renderer = barrel->Root().Get<SpriteRenderer>()) {
        _sortingLayerId = renderer->SortingLayerId();
        _sortingOrder = renderer->SortingOrder();
    }
}

Asset<Sprite> ExplosivesClient::GetFallbackSprite() {
    if (_fallbackSprite) return _fallbackSprite;
    // Paints a filled disc on a transparent square, testing pixel centres: (0, 7) lies inside the
    // radius of 8, the corner (0, 0) outside. With as many pixels per unit as its side, the sprite
    // is one unit wide, so Spawn scales it by 0.45.
    const auto texture = Texture::Paint("ExplosivesClient/Fallback", kFallbackSide, kFallbackSide,
                                        [](int x, int y) {
                                            constexpr float h = kFallbackSide / 2.0f;
                                            const float dx = x + 0.5f - h;
                                            const float dy = y + 0.5f - h;
                                            return dx * dx + dy * dy <= h * h ? kFallbackColor.ToBytes() : Color32{};
                                        },
                                        {.filter = TextureFilter::Point});
    _fallbackSprite =
        Sprite::Create(texture, {.pivot = Vec2(0.5f), .pixelsPerUnit = static_cast<float>(kFallbackSide)});
    return _fallbackSprite;
}

}  // namespace cinder
