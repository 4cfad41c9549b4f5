/*
 * Resolves the server's body state, the shoot, melee and fishing flags and the held weapon into
 * one legs and body pair for the animator. ApplyState and the shoot and melee setters store their
 * input, then go through RefreshCombatAnimatorState to SetAnimatorState; the static Resolve
 * functions hold the priorities and touch no state. Reloads run beside this on the support arm:
 * BeginReloadPose plays an announced one, ResumeObservedReload one seen merely as a body state,
 * and reloadEventHandled keeps the second from restarting the first. UpdateMotion separately turns
 * measured movement into playback speed.
 */
#include "client/player/view/parts/player_pose.h"

#include <cmath>

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/net/item_lookup.h"
#include "client/player/view/arms/player_support_arm.h"
#include "client/player/view/player_view.h"
#include "client/world/depth/actor_facing_2d.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "shared/catalogs/characters/body_state.h"
#include "shared/catalogs/characters/emote_animations.h"
#include "shared/protocol/messages/player/player_state.h"

namespace cinder {
namespace {

// These four are lookup keys, compared or passed on exactly as spelt, so they must not be
// translated.
constexpr std::string_view kLegsParameter = "Ноги";
constexpr std::string_view kBodyParameter = "Тело";
constexpr std::string_view kFishingRod = "Удочка";
constexpr std::string_view kKnuckles = "Кастет";
/// The body art faces left; the crawl art faces right.
constexpr int kBodyForward = -1;
constexpr int kCrawlForward = 1;

// Downed has its own crawl pose, so it does not count as an emote whatever the table holds.
const EmoteAnimation* EmoteOf(BodyState state) {
    if (state == BodyState::Downed) return nullptr;
    return EmoteAnimations::TryGet(state);
}

bool IsRanged(const ItemScriptblObjectsOnline* weapon) {
    return weapon && weapon->itemInfo.dist_damage;
}

}  // namespace

int PlayerPose::ResolveLegs(BodyState state, int netLegs) {
    switch (state) {
        case BodyState::Sit: return LegsDisconnectSitAnim;
        case BodyState::Collect: return LegsKneelAnim;
        case BodyState::Fishing: return 0;
        case BodyState::Downed: return PlayerView::CrawlAnim;
        default: break;
    }
    if (const auto* emote = EmoteOf(state)) return emote->LegsParameter;
    return netLegs;
}

// The order of the tests is the priority. Melee beats shooting and shooting beats reloading, so a
// shoot flag raised during Reload shows the shot. A ranged hold comes before walking, so a walking
// player with a gun keeps it raised while the legs walk.
int PlayerPose::ResolveBody(BodyState state, Flags flags, const ItemScriptblObjectsOnline* weapon) {
    if (state == BodyState::Sit) return PlayerView::BodyDisconnectSitAnim;
    if (state == BodyState::Downed) return PlayerView::CrawlAnim;
    if (state == BodyState::Melee || flags.melee) {
        // Bare hands, knuckles and a ranged weapon used in melee all take the plain attack.
        const bool swingsWeapon = weapon && !IsRanged(weapon) && weapon->name != kKnuckles;
        return swingsWeapon ? PlayerView::BodyMeleeWeaponAnim : PlayerView::BodyMeleeAttackAnim;
    }
    if (flags.shoot || state == BodyState::Shoot) return PlayerView::BodyRangedShootAnim;
    if (state == BodyState::Reload) return PlayerView::BodyReloadAnim;
    if (state == BodyState::Collect) return PlayerView::BodyCollectAnim;
    if (state == BodyState::Fishing) return PlayerView::FishingBodyAnim;
    if (const auto* emote = EmoteOf(state)) return emote->BodyParameter;
    if (IsRanged(weapon)) return PlayerView::BodyRangedHoldAnim;
    return state == BodyState::Walk ? PlayerView::BodyWalkAnim : PlayerView::BodyIdleAnim;
}

int PlayerPose::AnimatedBody(int body, const ItemScriptblObjectsOnline* weapon) {
    if (body == PlayerView::BodyReloadAnim && weapon && weapon->reloadMotion) return PlayerView::BodyRangedHoldAnim;
    return body;
}

// With the default tuning, a walking figure at 4 units a second plays at 0.25 + 4 * 0.15 = 0.85.
// The body test is a numeric range, so renumbering the body values changes which poses ignore the
// motion.
float PlayerPose::AnimatorSpeed(AnimatorState state, float visualSpeed, bool riding, const Playback& tuning) {
    const bool standsStill =
        riding || state.legs != LegsWalkAnim ||
        (state.body >= PlayerView::BodyRangedShootAnim && state.body <= PlayerView::BodyDisconnectSitAnim) ||
        visualSpeed <= tuning.locomotionStopThreshold;
    return standsStill ? tuning.idleAnimatorSpeed
                       : tuning.moveAnimatorSpeed + visualSpeed * tuning.speedToAnimationFactor;
}

PlayerPose::PlayerPose(PlayerView& view) : _view(view) {}

BodyState PlayerPose::NetBodyState() const {
    return static_cast<BodyState>(_netBodyState);
}

bool PlayerPose::IsDowned() const {
    return NetBodyState() == BodyState::Downed;
}

bool PlayerPose::IsPlayingEmote() const {
    return EmoteOf(NetBodyState()) != nullptr;
}

AnimatorState PlayerPose::Resolved() const {
    const auto* weapon = _view.ItemWepon().get();
    return {ResolveLegs(NetBodyState(), _netLegsState),
            ResolveBody(NetBodyState(), {.shoot = _shootVisualActive, .melee = _meleeVisualActive}, weapon)};
}

// The previous state is read before _netBodyState is overwritten, because reloads react to the
// change of state. The new one must be stored before ResumeObservedReload, the animator refresh
// and Face, which all read it back.
void PlayerPose::ApplyState(const PlayerStateNet& state) {
    const BodyState previous = NetBodyState();
    const auto next = static_cast<BodyState>(state.body);
    _netLegsState = state.legs;
    if (previous == BodyState::Reload && next != BodyState::Reload) {
        EndReloadPose();
        // EndReloadPose has just raised this flag, so it has to be lowered after that call.
        reloadEventHandled = false;
    }
    if (next == BodyState::Downed && previous != BodyState::Downed) EndReloadPose();
    _netBodyState = state.body;

    _view.SetChristmasStar(next == BodyState::EmoteChristmasStar);
    if (next == BodyState::Reload && previous != BodyState::Reload) ResumeObservedReload();
    if (next == BodyState::Downed) _hasLocalFacingOverride = false;
    RefreshCombatAnimatorState();

    // Local fishing manages the rod itself in SetFishing. For a reported state, _remFishingActive
    // makes the swap happen once on entry and once on exit, not with each state message.
    if (!_fishingActive && _view.Figure().weapon) {
        if (next == BodyState::Fishing) {
            if (!_remFishingActive) {
                ShowFishingRod();
                _remFishingActive = true;
            }
        } else if (_remFishingActive) {
            _view.SetWepon(_view.Wepon());
            _remFishingActive = false;
            _view.RefreshPaintedEquipment();
        }
    }
    if (!_view.IsMounted()) Face(_hasLocalFacingOverride ? _localFacingOverrideSign : state.facingSign);
}

// Riding hides everything else and local fishing comes next; the server's state counts when
// neither holds.
void PlayerPose::RefreshCombatAnimatorState() {
    if (_view.IsMounted()) return SetAnimatorState({0, PlayerView::BodyBikeAnim});
    if (_fishingActive) return SetAnimatorState({0, PlayerView::FishingBodyAnim});
    SetAnimatorState(Resolved());
}

void PlayerPose::SetAnimatorState(AnimatorState state) {
    // The substitution comes first, so the two flags below see the final body. A reload with a
    // reloadMotion weapon arrives here as a ranged hold and turns both on.
    state.body = AnimatedBody(state.body, _view.ItemWepon().get());
    _allowReloadHands = state.body == PlayerView::BodyBikeAnim || state.body == PlayerView::BodyRangedHoldAnim;
    _useRangedSupportPose =
        state.body == PlayerView::BodyRangedHoldAnim || state.body == PlayerView::BodyRangedShootAnim;
    _written = state;
    for (Animator* animator : {_view.animator.Get(), _view.anim.Get()}) {
        if (!animator || (animator == _view.anim.Get() && _view.anim == _view.animator)) continue;
        animator->SetInt(kLegsParameter, state.legs);
        animator->SetInt(kBodyParameter, state.body);
    }
}

void PlayerPose::SetShootVisualActive(bool active) {
    _shootVisualActive = active;
    RefreshCombatAnimatorState();
}

void PlayerPose::SetMeleeVisualActive(bool active) {
    _meleeVisualActive = active;
    RefreshCombatAnimatorState();
}

void PlayerPose::SetLocalFacingOverride(int facingSign) {
    // Clearing does not turn the figure; it keeps its direction until the next ApplyState brings
    // the server's sign.
    if (facingSign == 0 || IsDowned()) {
        _hasLocalFacingOverride = false;
        return;
    }
    _hasLocalFacingOverride = true;
    _localFacingOverrideSign = facingSign < 0 ? -1 : 1;
    if (!_view.IsMounted()) Face(_localFacingOverrideSign);
}

void PlayerPose::FitFigureBox() {
    Object* lyingBox = _view.lyingFigureBox.Get();
    // Without a lying box the standing one stays, the figure's only one.
    const bool lying = lyingBox && IsDowned() && _view.IsBodyHome();
    // Switches a box when its state differs, so calling this each frame costs no repeated
    // activation.
    if (Object* standing = _view.figureBox.Get(); standing && standing->IsActiveSelf() == lying) {
        standing->SetActive(!lying);
    }
    if (lyingBox && lyingBox->IsActiveSelf() != lying) lyingBox->SetActive(lying);
}

void PlayerPose::Face(int sign) {
    if (sign == 0) return;
    ActorFacing2D::SetWorldDirection(_view.image_player.Get(), sign, IsDowned() ? kCrawlForward : kBodyForward);
}

void PlayerPose::ShowFishingRod() {
    const auto rod = FindItem(kFishingRod);
    _view.SetHeldSprite(rod ? rod->image_body_w.Get() : nullptr, Vec2(0));
    // The paint belongs to the weapon that the rod stands in for.
    EquipmentPaintVisuals::Apply(_view.Figure().weapon.Get(), 0);
}

void PlayerPose::SetFishing(bool fishing) {
    _fishingActive = fishing;
    if (fishing) {
        ShowFishingRod();
        SetAnimatorState({0, PlayerView::FishingBodyAnim});
        return;
    }
    _view.SetWepon(_view.Wepon());
    _view.RefreshPaintedEquipment();
    RefreshCombatAnimatorState();
}

// `start` is on the Time::RealNow clock. The negated test also turns away a NaN duration.
void PlayerPose::BeginReloadPose(std::string_view weapon, float duration, double start) {
    const auto& held = _view.ItemWepon();
    if (IsDowned() || weapon.empty() || !(duration > 0)) return;
    if (held && held->ItemKey() != weapon) return;
    reloadEventHandled = true;
    // The reload may arrive before the weapon does. It is kept with its original start: for start
    // 100 and duration 2, a weapon equipped at 101.2 joins with 0.8 seconds left, and one equipped
    // at 102 gets no reload.
    if (!held) {
        pendingReloadWeapon = weapon;
        pendingReloadStart = start;
        pendingReloadDuration = duration;
        return;
    }
    if (PlayerSupportArm* arm = _view.SupportArm()) arm->BeginReload(duration, start);
}

void PlayerPose::EndReloadPose() {
    // Keeps ResumeObservedReload from starting the reload again while the server still reports
    // Reload.
    reloadEventHandled = true;
    pendingReloadWeapon.clear();
    if (PlayerSupportArm* arm = _view.SupportArm()) arm->EndReload();
}

void PlayerPose::WeaponChanged() {
    const auto& held = _view.ItemWepon();
    if (held && held->ItemKey() == pendingReloadWeapon &&
        Time::RealNow() < pendingReloadStart + pendingReloadDuration) {
        if (PlayerSupportArm* arm = _view.SupportArm()) arm->BeginReload(pendingReloadDuration, pendingReloadStart);
    }
    // The first weapon to arrive uses up the pending reload, even if it is a different one.
    if (held) pendingReloadWeapon.clear();
    ResumeObservedReload();
    RefreshCombatAnimatorState();
}

// Other players' reloads can be known from their body state alone. The real start is unknown then,
// so the arm plays the weapon's full reload time from now.
void PlayerPose::ResumeObservedReload() {
    const auto& held = _view.ItemWepon();
    if (_view.IsLocal() || NetBodyState() != BodyState::Reload || !held || reloadEventHandled) return;
    PlayerSupportArm* arm = _view.SupportArm();
    if (arm) arm->BeginReload(held->itemInfo.time_perezaridka, Time::RealNow());
}

void PlayerPose::ResetMotion() {
    _smoothedVisualSpeed = 0;
    _hasLastVisualPosition = false;
}

void PlayerPose::UpdateMotion(float frameSeconds) {
    // The floor keeps a zero-length frame from dividing by zero below.
    const float dt = std::max(frameSeconds, 0.0001f);
    const Vec2 position = _view.GetWorldPosition();
    // With no earlier position there is nothing to measure, so the first frame after ResetMotion
    // counts as standing.
    if (!_hasLastVisualPosition) {
        _smoothedVisualSpeed = 0;
    } else {
        const float measured = Length(position - _lastVisualPosition) / dt;
        // The exponential makes the smoothing independent of the frame rate. At the default 10 and
        // a frame of 0.1 seconds the blend is about 0.63, so a jump from 0 to 4 units a second
        // reads as about 2.5.
        const float blend = Clamp01(1 - std::exp(-playback.locomotionSpeedSmoothing * dt));
        _smoothedVisualSpeed += (measured - _smoothedVisualSpeed) * blend;
    }
    _lastVisualPosition = position;
    _hasLastVisualPosition = true;

    const float speed = AnimatorSpeed(Resolved(), _smoothedVisualSpeed, _view.IsRiding(), playback);
    for (Animator* animator : {_view.animator.Get(), _view.anim.Get()}) {
        if (animator) animator->speed = speed;
    }
}

}  // namespace cinder
