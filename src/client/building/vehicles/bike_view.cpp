// A vehicle's motion, facing, health, nameplate and engine. Its seats and the pedalling are in bike_seats.cpp.

#include "client/building/vehicles/bike_view.h"

#include <cmath>

#include "base/log.h"
#include "base/text.h"
#include "client/building/vehicles/bike_client_registry.h"
#include "client/combat/feedback/damage_floating_text.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/progression_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/effects/admin_name_gradient.h"
#include "client/player/view/parts/player_overhead.h"
#include "client/player/view/player_view.h"
#include "client/shell/audio/volumes.h"
#include "client/world/interaction/world_interaction_anchor.h"
#include "client/world/world_layers.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/world/bike.h"

namespace cinder {
namespace {

// Horizontal travel in one frame, in world units, that must be exceeded before the art turns, so
// jitter around a standstill doesn't flip it back and forth.
constexpr float kFacingDeadband = 0.0005f;
constexpr float kTextRise = 1.5f;
constexpr float kTextSeconds = 1.5f;
constexpr Color kLoss{1, 0, 0, 1};
constexpr Color kGain{0, 1, 0, 1};

PlayerClientRegistry* Players() {
    return PlayerClientRegistry::Instance.Get();
}

// Gives 0 when there is no registry. Since 0 also stands for an empty seat, callers must rule it
// out before comparing it with a rider.
int32_t LocalConnection() {
    const PlayerClientRegistry* players = Players();
    return players ? players->LocalConnectionId : 0;
}

void SetFacing(Object& art, bool facesRight) {
    Vec3 scale = art.LocalScale();
    // Only the sign of x carries the facing, so the size set on the art survives: 1.5 becomes -1.5
    // for right and 1.5 again for left. A width near zero would leave the art invisible, so it is
    // replaced by 1.
    const float size = std::abs(scale.x) > 0.0001f ? std::abs(scale.x) : 1.0f;
    // The art faces left: a negative x scale turns it right.
    scale.x = facesRight ? -size : size;
    art.SetLocalScale(scale);
}

/// A critically damped spring towards `target`, as the engine's smoothing of a position does.
Vec2 SmoothTowards(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float delta) {
    // Divides by smoothTime, so callers must pass a value above zero. Example with smoothTime 0.1,
    // delta 0.02, current 0, target 1 and no velocity: omega is 20, x is 0.4, decay about 0.67,
    // temp -0.4, and the result is about 0.06 with velocity about 5.4.
    const float omega = 2.0f / smoothTime;
    const float x = omega * delta;
    // The polynomial approximates e^x, so decay is close to e^-x and stays between 0 and 1 for
    // long frames too. The step therefore can't blow up when the frame rate drops.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec2 change = current - target;
    const Vec2 temp = (velocity + omega * change) * delta;
    velocity = (velocity - omega * temp) * decay;
    Vec2 result = target + (change + temp) * decay;
    // Never past the target.
    if (glm::dot(target - current, result - target) > 0) {
        // With the result set to the target, the next line yields zero velocity, so the following
        // frame starts at rest instead of carrying the overshoot on.
        result = target;
        velocity = (result - target) / delta;
    }
    return result;
}

}  // namespace

// The strings are separate from the C++ names, so renaming a member doesn't rename its field.
// bikeAudioSource is not registered because OnCreate finds or adds it.
void BikeView::Describe(TypeBuilder<BikeView>& type) {
    type.Field("postSmoothTime", &BikeView::postSmoothTime);
    type.Field("nameText", &BikeView::nameText);
    type.Field("clanNameText", &BikeView::clanNameText);
    type.Field("levelNadGolovoi", &BikeView::levelNadGolovoi);
    type.Field("rankInsigniaImage", &BikeView::rankInsigniaImage);
    type.Field("BarHelch", &BikeView::BarHelch);
    type.Field("hpText", &BikeView::hpText);
    type.Field("damageTextPrefab", &BikeView::damageTextPrefab);
    type.Field("uiCanvas", &BikeView::uiCanvas);
    type.Field("image_nps", &BikeView::image_nps);
    type.Field("anim", &BikeView::anim);
    type.Field("seat", &BikeView::seat);
    type.Field("passengerSeat", &BikeView::passengerSeat);
    type.Field("GlobalObject", &BikeView::GlobalObject);
    type.Field("bikeMoveClip", &BikeView::bikeMoveClip);
    type.Field("bikeMoveVolume", &BikeView::bikeMoveVolume);
    type.Field("bikePitchIdle", &BikeView::bikePitchIdle);
    type.Field("bikePitchMove", &BikeView::bikePitchMove);
}

// PushNetSnapshot and EvaluateRenderPosition both take their client time from here. They must stay
// on one clock, or snapshots would be placed at the wrong moment relative to the rendering.
double BikeView::ClientNow() {
    return Time::RealNow();
}

// _rb stays empty when the object has no body, and the positioning methods then move the object
// itself. The audio source is made silent at start and looping, since UpdateEngineSound decides
// when it plays.
void BikeView::OnCreate() {
    if (RigidBody2D* body = Owner().Get<RigidBody2D>()) {
        _rb = *body;
        _rb->interpolation = RigidBody2D::Interpolation::Interpolate;
    }
    bikeAudioSource = Owner().GetOrAdd<AudioSource>();
    bikeAudioSource->playOnEnable = false;
    bikeAudioSource->loop = true;
    bikeAudioSource->spatialBlend = 0;
    _sweepIds.reserve(4);
    // Besides blanking the nameplate, this first call makes ApplyRiderNameColor record the label's
    // own colour before any rider tints it.
    ClearRiderOverheadInfo();
}

void BikeView::OnEnable() {
    WorldInteractionAnchor::Bind(*this);
}

void BikeView::Init(int32_t id) {
    Id = id;
    // Makes the next Apply treat its health as a starting value, so no damage or healing text
    // appears for a vehicle that has just been set up.
    _hasAppliedHealthSnapshot = false;
    if (Canvas* canvas = uiCanvas.Get()) {
        canvas->SetMode(CanvasMode::World);
        WorldSorting::ShowOverPlayers(*canvas);
    }
    if (image_nps) image_nps->SetActive(true);
    ClearRiderOverheadInfo();
    ResetSmoothing();
}

void BikeView::ResetSmoothing() {
    motion.Reset();
    _smoothVel = {};
    // Must be cleared before GetWorldPosition is called below, which would otherwise return the
    // old queued position instead of where the body really is.
    _hasPendingWorldPosition = false;
    _smoothPos = GetWorldPosition();
    _lastPositionClient = _smoothPos;
    _pendingWorldPosition = _smoothPos;
}

void BikeView::SetWorldPosition(Vec2 position, bool immediate) {
    RigidBody2D* body = _rb.Get();
    if (!body) return Owner().SetPosition(Vec3(position, Owner().Position().z));
    if (!body->IsDynamic() || immediate) {
        body->SetPosition(position);
        // Leftover velocity would carry the body away from the place just set, and a position
        // still queued would pull it back at the next physics step, so both are dropped.
        body->linearVelocity = {};
        _hasPendingWorldPosition = false;
        return;
    }
    // A dynamic body is moved by the physics step, which draws it smoothly between its steps.
    _pendingWorldPosition = position;
    _hasPendingWorldPosition = true;
}

Vec2 BikeView::GetWorldPosition() const {
    // A queued move counts as the current position, so a frame that runs before the physics step
    // continues from the newest position rather than a stale one.
    if (_hasPendingWorldPosition) return _pendingWorldPosition;
    if (const RigidBody2D* body = _rb.Get()) return body->Position();
    return Owner().Position2D();
}

// Consumes the position queued by SetWorldPosition. Several frames may run between two physics
// steps; each overwrites the queue, so only the last position is applied.
void BikeView::OnFixedStep() {
    if (!_hasPendingWorldPosition) return;
    _hasPendingWorldPosition = false;
    RigidBody2D* body = _rb.Get();
    if (!body) return Owner().SetPosition(Vec3(_pendingWorldPosition, Owner().Position().z));
    if (body->IsDynamic()) {
        body->MovePosition(_pendingWorldPosition);
    } else {
        // The body was dynamic when the move was queued but may have changed since, hence the
        // second check here.
        body->SetPosition(_pendingWorldPosition);
    }
}

// Takes over one server state: seats and speed first, then position, facing, health, animation and
// nameplate. The rider ids must be set before UpdateHealthBarColor and RefreshRiderOverheadInfo,
// which read them.
void BikeView::Apply(const BikeState& state, double serverTime) {
    OwnerConnId = state.connPlayer;
    riderConnId = state.connPlayer;
    passengerConnId = state.passengerConnId;
    moveSpeed = state.moveSpeed;
    sampleRadius = state.sampleRadius;
    _isPedalBicycle = state.bikeType == PedalBicycleType;

    if (motion.PushNetSnapshot(state.pos, serverTime, ClientNow(), moveSpeed) == BikeMotion::Placing::AtOnce) {
        // A jump must also reset the smoothing, or OnFrame would glide from the old place to the
        // new one. _lastPositionClient moves along so the facing check measures from the new
        // place.
        SetWorldPosition(state.pos, /*immediate=*/true);
        _smoothPos = state.pos;
        _lastPositionClient = state.pos;
        _smoothVel = {};
    }
    // A facingSign of 0 leaves the art as it is; OnFrame can still turn it by its movement.
    if (state.facingSign != 0 && image_nps) SetFacing(*image_nps, state.facingSign > 0);

    // The first state after Init compares health with itself, so it shows no floating text. Later,
    // 80 followed by 65 gives a change of -15 and a red "-15", while 65 followed by 70 gives a
    // green "+5".
    const int32_t previous = _hasAppliedHealthSnapshot ? _lastAppliedHealth : state.health;
    health = state.health;
    maxHealth = state.maxHealth;
    _lastAppliedHealth = state.health;
    _hasAppliedHealthSnapshot = true;
    // A maximum below 1 empties the bar and avoids dividing by zero. The cast comes before the
    // division, so 65 of 100 fills 0.65 instead of being cut to 0.
    if (BarHelch) BarHelch->SetFillAmount(maxHealth < 1 ? 0.0f : static_cast<float>(health) / maxHealth);
    if (hpText) hpText->SetText(std::to_string(health));
    UpdateHealthBarColor();

    if (previous != health) {
        const PlayerView* local = Players() ? Players()->LocalView() : nullptr;
        // The vehicle's own template comes first, then the local player's. With neither, the
        // reference points to the empty own one and the check below skips the text.
        const Asset<Template>& text =
            damageTextPrefab ? damageTextPrefab : (local ? local->damageTextPrefab : damageTextPrefab);
        const Canvas* canvas = uiCanvas ? uiCanvas.Get() : Owner().FindInChildren<Canvas>(Include::Inactive);
        if (!canvas && local) canvas = local->uiCanvas.Get();
        if (text && canvas) {
            const int32_t change = health - previous;
            const Vec3 at = Owner().Position() + Vec3(0, kTextRise, 0);
            if (change < 0) {
                // The minus sign is written by hand, so the change is negated first to avoid
                // "--15".
                DamageFloatingText::Spawn(text, canvas, at, "-" + std::to_string(-change), kLoss, kTextSeconds, 1.0f);
            } else {
                DamageFloatingText::Spawn(text, canvas, at, "+" + std::to_string(change), kGain, kTextSeconds, 1.2f);
            }
        }
    }

    if (anim) {
        anim->SetBool("Calm", !state.moving);
        anim->SetBool("isRunning", state.moving);
    }
    _isMovingNet = state.moving;
    ApplySeats();
    RefreshRiderOverheadInfo();
}

void BikeView::OnFrame() {
    UpdateEngineSound();
    if (motion.IsInitialized()) {
        const BikeClientRegistry* registry = BikeClientRegistry::Instance.Get();
        // Only the local driver's input is handed to the motion; for other vehicles the pointer is
        // null. The test against 0 keeps an empty vehicle from matching when there is no local
        // connection, as both ids would then be 0.
        const bool drivenHere =
            registry && registry->currentBikeId == Id && LocalConnection() != 0 && LocalConnection() == riderConnId;
        const Vec2 input = registry ? registry->CurrentInput() : Vec2{};
        const Vec2 target =
            motion.EvaluateRenderPosition(ClientNow(), GetWorldPosition(), drivenHere ? &input : nullptr);
        // Besides switching the extra smoothing off, the threshold protects SmoothTowards from
        // dividing by a zero smoothing time.
        if (postSmoothTime > 0.0001f) {
            // A frame with no elapsed time would make SmoothTowards divide by zero when it stops
            // at the target, so delta gets a floor.
            const float delta = std::max(Time::UnscaledDelta(), 1e-4f);
            _smoothPos = SmoothTowards(_smoothPos, target, _smoothVel, postSmoothTime, delta);
            SetWorldPosition(_smoothPos, /*immediate=*/false);
        } else {
            SetWorldPosition(target, /*immediate=*/false);
        }
    }
    if (image_nps) {
        // Facing follows the position actually drawn, which may trail the target. The comparison
        // is with the previous frame, so a vertical move or a standstill keeps the last facing.
        const Vec2 drawn = Owner().Position2D();
        const float dx = drawn.x - _lastPositionClient.x;
        if (dx < -kFacingDeadband) SetFacing(*image_nps, false);
        if (dx > kFacingDeadband) SetFacing(*image_nps, true);
        _lastPositionClient = drawn;
    }
    FollowWithOccupants();
}

void BikeView::OnLateFrame() {
    UpdatePedalling();
}

// The first matching case wins: nobody aboard, own vehicle, duel or match enemy, public info, the
// player's view, then a neutral default. The match checks precede the public info so that an
// opponent shows red whatever their clan or group.
void BikeView::UpdateHealthBarColor() {
    if (!BarHelch) return;
    const PlayerClientRegistry* players = Players();
    // The seated rider decides. When it has been cleared on this side, the driver of the last
    // state still does, so the bar keeps its meaning until the next state.
    const int32_t player = riderConnId != 0 ? riderConnId : OwnerConnId;
    if (!players || player == 0) return BarHelch->SetColor(FriendlyNeutralHpColor);
    const int32_t local = players->LocalConnectionId;
    if (player == local || OwnerConnId == local) {
        return BarHelch->SetColor(PlayerView::ResolveRelationshipHealthColor(players, false, 0, "", true));
    }
    const ModesOutlet& modes = Service<ModesOutlet>();
    if (modes.IsDuelOpponent(player) || (modes.IsInPvpMatch() && modes.IsMatchEnemy(player))) {
        return BarHelch->SetColor({1, 0, 0, 1});
    }
    if (const auto info = players->PublicInfo().find(player); info != players->PublicInfo().end()) {
        return BarHelch->SetColor(PlayerView::ResolveRelationshipHealthColor(
            players, info->second.pvpEnabled, info->second.groupId, info->second.clan_name.value_or(""), false));
    }
    // Used when the registry has no public info for this player but their view exists; it supplies
    // the same three facts.
    if (const PlayerView* view = PlayerView::Find(player)) {
        return BarHelch->SetColor(PlayerView::ResolveRelationshipHealthColor(players, view->IsPvpEnabled(),
                                                                             view->GroupId(), view->ClanName(), false));
    }
    BarHelch->SetColor(PlayerView::ResolveRelationshipHealthColor(players, false, 0, "", false));
}

void BikeView::ClearRiderOverheadInfo() {
    ApplyTextState(nameText.Get(), "", false);
    ApplyTextState(levelNadGolovoi.Get(), "", false);
    ApplyTextState(clanNameText.Get(), "", false);
    // No colour means the label's recorded default, and a rank of -1 hides the insignia.
    ApplyRiderNameColor(std::nullopt);
    ApplyRiderRank(-1);
}

void BikeView::ApplyTextState(Label* text, const std::string& value, bool active) {
    if (!text) return;
    const std::string trimmed = Trim(value);
    // Text of blanks alone counts as empty, and its label's object is switched off rather than
    // left active with nothing in it.
    const bool shown = active && !trimmed.empty();
    text->SetText(shown ? trimmed : "");
    text->Owner().SetActive(shown);
}

// Starts from what the rider's view knows and lets public info override clan and rank. The level
// comes from public info alone, so its label stays hidden until that is present.
void BikeView::RefreshRiderOverheadInfo() {
    if (riderConnId == 0) return ClearRiderOverheadInfo();
    const PlayerView* rider = PlayerView::Find(riderConnId);
    std::string name = rider && rider->nameText ? rider->nameText->Text() : "";
    std::string clan = rider ? rider->ClanName() : "";
    // A rider with a view gets at least rank 0, while -1, meaning no view, hides the insignia
    // unless public info supplies a rank.
    int32_t rank = rider ? std::max(rider->RankId(), 0) : -1;
    std::string level;
    bool killer = false;
    bool administrator = false;
    if (const PlayerClientRegistry* players = Players()) {
        // The local player's name label may be missing or blank, so their nickname stands in.
        // Other riders have no such fallback and their name stays hidden.
        if (riderConnId == players->LocalConnectionId && IsBlank(name)) name = players->NickName();
        if (const auto info = players->PublicInfo().find(riderConnId); info != players->PublicInfo().end()) {
            level = std::to_string(info->second.level);
            clan = info->second.clan_name.value_or("");
            rank = info->second.rankId;
            killer = info->second.killerMark;
            administrator = info->second.isAdmin == 2;
        }
    }
    ApplyTextState(nameText.Get(), name, true);
    ApplyTextState(levelNadGolovoi.Get(), level, true);
    ApplyTextState(clanNameText.Get(), clan, !administrator);
    // The administrator colour takes precedence over the killer mark when both apply. The last
    // branch restores the default, so a tint doesn't carry over to the next rider.
    if (administrator) {
        ApplyRiderNameColor(PlayerOverhead::AdminPrefixColor);
    } else if (killer) {
        ApplyRiderNameColor(PlayerView::KillerNameColor);
    } else {
        ApplyRiderNameColor(std::nullopt);
    }
    ApplyRiderRank(rank);
}

void BikeView::ApplyRiderNameColor(std::optional<Color> color) {
    if (!nameText) return;
    // Captured once, before the first SetColor. Reading it again later could take a rider's tint
    // for the default.
    if (!_defaultNameColorCaptured) {
        _defaultNameColor = nameText->GetColor();
        _defaultNameColorCaptured = true;
    }
    nameText->SetColor(color.value_or(_defaultNameColor));
    // Called on each change, with false for other colours, so the gradient's state follows the
    // present rider.
    AdminNameGradient::Apply(nameText.Get(), color && *color == PlayerOverhead::AdminPrefixColor);
}

void BikeView::ApplyRiderRank(int32_t rankId) {
    Image* image = rankInsigniaImage.Get();
    if (rankId < 0) {
        // Forgetting the rank makes the next rider's insignia load afresh, even if it has the same
        // rank.
        _riderRankId = -1;
        if (image) {
            image->SetEnabled(false);
            image->Owner().SetActive(false);
        }
        return;
    }
    if (!image) return;
    image->Owner().SetActive(true);
    // The sprite is looked up again only for a new rank or while the image has none, so an
    // insignia not found earlier is retried at the next refresh.
    if (rankId == _riderRankId && image->GetSprite()) return image->SetEnabled(true);
    _riderRankId = rankId;
    Asset<Sprite> sprite = Service<ProgressionOutlet>().RankInsignia(rankId);
    // The null test must precede the move below, which may leave sprite empty. Without a sprite
    // the image is disabled so it draws no blank box.
    image->SetEnabled(sprite != nullptr);
    image->SetSprite(std::move(sprite));
}

// Runs each frame. The engine sounds while a rider is seated and a clip is set, and stops as soon
// as either is gone.
void BikeView::UpdateEngineSound() {
    AudioSource* source = bikeAudioSource.Get();
    if (!source) {
        Log::Error("[BikeAudio] Нет источника звука у транспорта.");
        return;
    }
    if (bikeMoveClip && riderConnId != 0) {
        if (!source->IsEnabled()) {
            Log::Error("[BikeAudio] Источник звука выключен: {}", Owner().Name());
            return;
        }
        if (!source->Owner().IsActive()) {
            Log::Error("[BikeAudio] Объект источника звука неактивен: {}", Owner().Name());
            return;
        }
        if (source->Clip() != bikeMoveClip) source->SetClip(bikeMoveClip);
        // Recomputed each frame, so a changed volume setting is heard while the loop plays: 0.3
        // with a saved volume of 0.5 gives 0.15.
        source->volume = bikeMoveVolume * SfxVolume::SavedVolume();
        source->pitch = _isMovingNet ? bikePitchMove : bikePitchIdle;
        // Play is called only when silent, because calling it each frame could restart the loop
        // over and over.
        if (!source->IsPlaying()) source->Play();
    } else if (source->IsPlaying()) {
        source->Stop();
    }
}

void BikeView::OnInteractButton() {
    if (BikeClientRegistry* registry = BikeClientRegistry::Instance.Get()) registry->TryMountAsPassenger(Id);
}

}  // namespace cinder
