/*
 * Turns a tap or left click on the world into a walk towards that point. DetectTapMoveInput stores
 * the target and a path over the client grid, and TryGetTapMoveDirection then steers along the
 * path until the player arrives, the path ends short of the mark, or he makes no progress for too
 * long. The target flag, the path and its index are shared by both, and ClearTapMove resets them
 * together with the marker. A target with an empty path is a valid state: he then walks straight
 * at the mark.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/math.h"
#include "client/combat/attack/attack_button_handler.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "client/world/grids/client_grid_data.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/events/pointers.h"

namespace cinder {
namespace {

// Room reserved up front, not a limit: a longer path still fits once the vector grows.
constexpr size_t kTapPathRoom = 64;
// Compared with squared distances, so the step that counts as progress shrinks with range: 5 units
// away he must gain about 0.001, at half a unit about 0.01.
constexpr float kTapProgressMargin = 0.01f;
// A squared length, so it stands for 0.001 units. A shorter vector gives no direction worth
// normalizing.
constexpr float kTapStillSquared = 1e-6f;
/// Nearer than this, squared, he stands on a point of the path, whatever lies between him and the next.
constexpr float kTapPassedSquared = 0.01f;
constexpr float kMarkerLift = 0.01f;
/// A longer frame or round trip says more about a stall than about when the next input goes out, in seconds.
constexpr float kLongestTapLead = 0.5f;

}  // namespace

// The listening check comes first even when nothing was tapped, because it also ends a running
// walk once its conditions lapse.
void PlayerInputClient::DetectTapMoveInput() {
    if (!TapMoveListens()) return;
    const Camera* camera = Camera::Main();
    if (!camera) return;
    if (const std::optional<Vec2> tapped = TappedPoint()) SetTapDestination(ScreenToWorld(*camera, *tapped));
}

// More than a query: it drops the current walk when the option is off, when the player changes
// vehicle or seat, and when he is down. It has to run regularly for those changes to be noticed.
bool PlayerInputClient::TapMoveListens() {
    if (!enableTapToMove || !SettingsMenuUi::TapToMoveEnabled()) {
        if (_hasTapTarget) ClearTapMove();
        return false;
    }
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    const int32_t bikeId = view ? view->currentBikeId : 0;
    const bool passenger = bikeId != 0 && Service<VehicleOutlet>().IsPassenger();
    // Compared with the values of the last call, so the walk is dropped once per change, and a tap
    // made while riding afterwards still holds.
    if (bikeId != _tapLastBikeId || passenger != _tapLastIsPassenger) {
        _tapLastBikeId = bikeId;
        _tapLastIsPassenger = passenger;
        if (_hasTapTarget) ClearTapMove();
    }
    // Becoming a passenger has already ended the walk above. With mouse aim a target is left
    // standing here, and just the new taps are ignored.
    if (passenger || AttackButtonHandler::UseDesktopMouseAim()) return false;
    // Downed or dead he stays where he fell, as the switched-off stick says: a tap then sets no mark, and the walk of
    // an earlier one ends, so that none takes him off once he stands.
    if (const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
        players && players->IsLocalPlayerFallen()) {
        if (_hasTapTarget) ClearTapMove();
        return false;
    }
    return true;
}

// Gives the screen point of a press that began this frame. While a finger is on the screen the
// mouse is not asked at all, even if no touch has just begun. Among several touches the first new
// one that lies neither on the interface nor on a build being moved wins.
std::optional<Vec2> PlayerInputClient::TappedPoint() {
    const std::span<const Touch> touches = Input::Touches();
    if (!touches.empty()) {
        for (const Touch& touch : touches) {
            if (touch.phase != TouchPhase::Began) continue;
            if (IsPointerOverUi(touch.fingerId) || IsBuildMoveTouch(touch.position)) continue;
            return touch.position;
        }
        return std::nullopt;
    }
    if (!Input::WentDown(MouseButton::Left) || IsPointerOverUi(kMousePointer)) return std::nullopt;
    const Vec2 mouse = Input::MousePosition();
    if (IsBuildMoveTouch(mouse)) return std::nullopt;
    return mouse;
}

bool PlayerInputClient::IsPointerOverUi(int pointerId) {
    return Pointers::IsOverInterface(pointerId);
}

bool PlayerInputClient::IsBuildMoveTouch(Vec2 screenPosition) {
    return Service<BuildingOutlet>().IsBuildMovePointerAt(screenPosition);
}

Vec2 PlayerInputClient::ScreenToWorld(const Camera& camera, Vec2 screenPosition) {
    return camera.ScreenToWorld(screenPosition);
}

// Water is open to the search as soon as either end lies in it, so that a swimmer can reach the
// shore and a tap on a lake can be followed. From land to land the path is searched without it.
bool PlayerInputClient::TapPathAllowWater(Vec2 from, Vec2 to) {
    return ClientGridData::IsWaterWorld(from) || ClientGridData::IsWaterWorld(to);
}

// Replaces an earlier walk completely, with its path, timers and count of attempts. A failed
// search does not refuse the tap: the target is set all the same and the walk goes straight at it.
void PlayerInputClient::SetTapDestination(Vec2 world) {
    const Vec2 from = Owner().Position2D();
    _tapTarget = world;
    _tapPath.clear();
    _tapPath.reserve(kTapPathRoom);
    _tapPathIndex = 0;
    ClientGridData::EnsureLoadedActiveScene();
    const bool allowWater = TapPathAllowWater(from, world);
    if (!ClientGridData::TryFindPath(from, world, _tapPath, allowWater) || _tapPath.empty()) {
        _tapPath.clear();
    } else if (_tapPath.size() > 1 &&
               LengthSquared(_tapPath.front() - from) < tapWaypointDistance * tapWaypointDistance) {
        // The path's first point lies about where he stands, and steering to it could turn him
        // back for a step. A path of a single point keeps it.
        _tapPathIndex = 1;
    }
    _hasTapTarget = true;
    // Infinity makes the first call for a direction count as progress, whatever the distance.
    _tapStuckBestDistSqr = std::numeric_limits<float>::infinity();
    _tapStuckTimer = 0;
    _tapRepathTimer = 0;
    _tapRepathAttempts = 0;
    ShowTapMarker(world);
}

// Searches again from where he stands, to the same target, leaving marker and timers to the
// caller. The old path is gone even if this fails, and he then heads straight for the target.
bool PlayerInputClient::TryRepathTapMove(Vec2 from) {
    _tapPath.clear();
    _tapPathIndex = 0;
    if (ClientGridData::TryFindPath(from, _tapTarget, _tapPath, TapPathAllowWater(from, _tapTarget)) &&
        !_tapPath.empty()) {
        if (_tapPath.size() > 1 && LengthSquared(_tapPath.front() - from) < tapWaypointDistance * tapWaypointDistance) {
            _tapPathIndex = 1;
        }
        return true;
    }
    _tapPath.clear();
    return false;
}

// Gives a unit vector and true while the walk lasts, or zero and false when there is none or it
// ends in this call. Arrival is tested before the stall timers, so that a player already at the
// mark is not sent on a new search.
bool PlayerInputClient::TryGetTapMoveDirection(Vec2& dir) {
    dir = {0, 0};
    if (!_hasTapTarget) return false;
    const Vec2 p = Owner().Position2D();
    const float distSqr = LengthSquared(_tapTarget - p);
    const float arrive = TapStopDistance();
    if (distSqr <= arrive * arrive) {
        ClearTapMove();
        return false;
    }
    // Progress is measured straight to the mark, not along the path, so the timers also run on a
    // detour that leads away from it.
    if (distSqr < _tapStuckBestDistSqr - kTapProgressMargin) {
        _tapStuckBestDistSqr = distSqr;
        _tapStuckTimer = 0;
        _tapRepathTimer = 0;
    } else {
        _tapStuckTimer += Time::UnscaledDelta();
        _tapRepathTimer += Time::UnscaledDelta();
        // The repath timer starts over with each attempt, the stuck timer only when a path was
        // found. Attempts are not given back by progress: one tap has tapMaxRepathAttempts in all.
        // Zero in either time setting switches that step off.
        if (tapRepathStallTime > 0 && _tapRepathTimer >= tapRepathStallTime &&
            _tapRepathAttempts < tapMaxRepathAttempts) {
            _tapRepathTimer = 0;
            ++_tapRepathAttempts;
            if (TryRepathTapMove(p)) _tapStuckTimer = 0;
        }
        if (tapStuckTimeout > 0 && _tapStuckTimer >= tapStuckTimeout) {
            ClearTapMove();
            return false;
        }
    }
    const float waypointSqr = tapWaypointDistance * tapWaypointDistance;
    const int32_t count = static_cast<int32_t>(_tapPath.size());
    // A point is passed once he is near it and walks on straight to the next from where he stands: a doorway of one
    // cell is nearer than that to the corner before it, and steering on past it early takes him along the wall.
    const bool water = TapPathAllowWater(p, _tapTarget);
    // After the last point the target itself counts as the next one. The loop below may pass
    // several points in one call.
    const auto passed = [&](int32_t index) {
        const Vec2 point = _tapPath[index];
        if (LengthSquared(point - p) > waypointSqr) return false;
        const Vec2 next = index + 1 < count ? _tapPath[index + 1] : _tapTarget;
        return LengthSquared(point - p) <= kTapPassedSquared || ClientGridData::IsPathSegmentWalkable(p, next, water);
    };
    while (_tapPathIndex >= 0 && _tapPathIndex < count && passed(_tapPathIndex)) ++_tapPathIndex;
    // A mark on a wall or a tree is out of reach: the path ends on the free place beside it, and so does the walk,
    // rather than pushing on against it until he counts as stuck.
    const bool endsShort = count > 0 && LengthSquared(_tapPath.back() - _tapTarget) > arrive * arrive;
    if (endsShort && _tapPathIndex >= count && LengthSquared(_tapPath.back() - p) <= arrive * arrive) {
        ClearTapMove();
        return false;
    }
    // The next point while one is left, then the path's end if it stops short, otherwise the
    // target. An empty path has a count of 0 and so leads to the target.
    const Vec2 aim = _tapPathIndex >= 0 && _tapPathIndex < count ? _tapPath[_tapPathIndex]
                     : endsShort                                 ? _tapPath.back()
                                                                 : _tapTarget;
    Vec2 v = aim - p;
    // He stands exactly on the point aimed at, so the direction is taken from the target instead
    // of normalizing a vector of almost no length.
    if (LengthSquared(v) < kTapStillSquared) {
        v = _tapTarget - p;
        if (distSqr < kTapStillSquared) {
            ClearTapMove();
            return false;
        }
    }
    dir = Normalized(v);
    return true;
}

float PlayerInputClient::TapStopDistance() const {
    // The server walks on until the stop reaches it, and this frame's is the last chance to send it before the next:
    // stopping now lands nearer the mark than stopping a frame later once less than half a frame's walk is left.
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const float speed = registry ? std::max(registry->Speed(), 0.0f) : 0.0f;
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    const int64_t roundTripMs = client ? client->LastPingRttMs() : -1;
    const float latency = roundTripMs > 0 ? std::min(static_cast<float>(roundTripMs) / 1000, kLongestTapLead) : 0;
    const float frame = std::min(Time::UnscaledDelta(), kLongestTapLead);
    return std::max(tapArriveDistance, speed * (latency + frame / 2));
}

// The timers and the count of attempts stay as they are, since SetTapDestination resets them
// before the next walk reads them.
void PlayerInputClient::ClearTapMove() {
    _hasTapTarget = false;
    _tapPath.clear();
    _tapPathIndex = 0;
    HideTapMarker();
}

void PlayerInputClient::ShowTapMarker(Vec2 world) {
    if (!showTapMarker) return;
    EnsureTapMarker();
    Object& marker = *_tapMarker;
    marker.SetPosition(Vec3(world.x, world.y, Owner().Position().z + kMarkerLift));
    marker.SetLocalScale(Vec3(std::max(tapMarkerScale, 0.01f)));
    marker.SetActive(true);
}

void PlayerInputClient::HideTapMarker() {
    if (Object* marker = _tapMarker.Get(); marker && marker->IsActiveSelf()) marker->SetActive(false);
}

// Made at the first tap and reused. Sprite, colour and sorting are read just here, so changing
// them later does not alter a marker that exists.
void PlayerInputClient::EnsureTapMarker() {
    if (_tapMarker) return;
    Object& marker = Object::Create("TapMoveTargetMarker");
    SpriteRenderer& renderer =
        marker.Add<SpriteRenderer>(tapMarkerSprite ? tapMarkerSprite : GetGeneratedTargetSprite());
    renderer.SetColor(tapMarkerColor);
    if (!tapMarkerSortingLayer.empty()) renderer.SetSortingLayer(tapMarkerSortingLayer);
    renderer.SetSortingOrder(tapMarkerSortingOrder);
    marker.SetActive(false);
    _tapMarker = marker;
    _tapMarkerSr = renderer;
}

// The position is set again each time because the marker's depth follows the player's own.
void PlayerInputClient::UpdateTapMarker() {
    Object* marker = _tapMarker.Get();
    if (!marker) return;
    if (!_hasTapTarget || !showTapMarker) {
        if (marker->IsActiveSelf()) marker->SetActive(false);
        return;
    }
    marker->SetActive(true);
    marker->SetPosition(Vec3(_tapTarget.x, _tapTarget.y, Owner().Position().z + kMarkerLift));
    const float t = static_cast<float>(Time::Now());
    // The absolute value keeps the marker from shrinking below its base size: with tapMarkerPulse
    // at 0.2 the factor runs between 1 and 1.2, and it beats twice per period of the sine.
    const float pulse = 1 + tapMarkerPulse * std::abs(std::sin(t * tapMarkerPulseSpeed));
    marker->SetLocalScale(Vec3(std::max(tapMarkerScale, 0.01f) * pulse));
    if (std::abs(tapMarkerSpinSpeed) > 0.01f) marker->SetRotation(RotationZ(t * tapMarkerSpinSpeed));
}

// Stands in when no sprite is set. It is painted once and kept, so later calls return the same
// asset.
const Asset<Sprite>& PlayerInputClient::GetGeneratedTargetSprite() {
    if (_tapMarkerGenerated) return _tapMarkerGenerated;
    _tapMarkerGenerated = [] {
        constexpr int kSide = 128;
        constexpr float kHalf = kSide / 2.0f;
        Asset<Texture> texture = Texture::Paint(
            "TapMoveMarker_Target", kSide, kSide,
            [](int x, int y) {
                const float dx = x + 0.5f - kHalf;
                const float dy = y + 0.5f - kHalf;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Each shape is a distance to its edge clamped to 0..1, which gives a soft border
                // one pixel wide: at r = 61.5 the ring has an alpha of 0.5, at 61 it is full.
                const float ring = Clamp01(std::min(62 - r, r - 42.24f));
                const float dot = Clamp01(12.8f - r);
                // Arms along the diagonals: at dx = dy = 20, r is about 28.3 and the difference 0,
                // so the pixel is filled; at dx = 28, dy = 0 the difference is 28 and it stays
                // empty.
                const float cross =
                    r >= 19.2f && r <= 37.12f ? Clamp01(10.24f - std::abs(std::abs(dx) - std::abs(dy))) : 0.0f;
                const float alpha = Clamp01(std::max({ring, dot, cross}));
                return Color32{255, 255, 255, static_cast<uint8_t>(std::floor(alpha * 255))};
            },
            TextureOptions{.filter = TextureFilter::Bilinear});
        // As many pixels per unit as the side has make the sprite one unit wide, so the marker's
        // scale is its width in units.
        return Sprite::Create(std::move(texture), SpriteLayout{.pivot = {0.5f, 0.5f}, .pixelsPerUnit = kSide});
    }();
    return _tapMarkerGenerated;
}

}  // namespace cinder
