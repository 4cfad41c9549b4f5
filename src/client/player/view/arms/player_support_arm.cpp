#include "client/player/view/arms/player_support_arm.h"

#include <cmath>
#include <string>

#include "client/player/view/player_view.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_sampler.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

/// After the animator has posed the body, before anything sorts or draws it.
constexpr int kAfterTheAnimator = 50;
/// The share of a reload over which the main hand eases onto the clip's path, and off it again.
constexpr float kEaseShare = 8;
constexpr float kNoWristOffset = 1e-8f;
/// The support palm is drawn this far over the gun.
constexpr int kPalmOverWeapon = 2;

constexpr std::string_view kReloadControls = "Reload IK";
constexpr std::string_view kWrist = "Wrist";
constexpr std::string_view kReach = "Reach";

}  // namespace

void PlayerSupportArm::Describe(TypeBuilder<PlayerSupportArm>& type) {
    type.Order(kAfterTheAnimator);
}

bool PlayerSupportArm::HandsTogether(const ItemScriptblObjectsOnline& item) {
    const Sprite* held = item.image_body_w.Get().get();
    if (!held) return false;
    const Vec2 mainGrip = held->PivotPixels() - item.heldSpriteOffsetPixels;
    return LengthSquared(item.supportGripPixel - mainGrip) < kHandsTogetherPixels * kHandsTogetherPixels;
}

Vec2 PlayerSupportArm::FromPivot(const Sprite& sprite, Vec2 pixel) {
    return (pixel - sprite.PivotPixels()) / sprite.PixelsPerUnit();
}

Vec2 PlayerSupportArm::PalmCenter(const Sprite* hand) {
    if (!hand) return Vec2(0);
    return FromPivot(*hand, Vec2(hand->Area().width, hand->Area().height) / 2.0f);
}

PlayerSupportArm::PlayerSupportArm() = default;
PlayerSupportArm::~PlayerSupportArm() = default;

bool PlayerSupportArm::BindBones(PlayerView& player) {
    _view = player;
    const auto& figure = player.Figure();
    SpriteRenderer* upper = figure[BodyPart::RightUpperArm];
    SpriteRenderer* fore = figure[BodyPart::RightForearm];
    SpriteRenderer* hand = figure.rightHand.Get();
    if (!upper || !fore || !hand) return false;
    palm = *hand;
    _supportFore = *fore;
    _support = Arm(upper->Owner(), fore->Owner(), hand->Owner(), PalmCenter(hand->GetSprite().get()));
    _weapon = figure.weapon;
    SpriteRenderer* mainUpper = figure[BodyPart::LeftUpperArm];
    SpriteRenderer* mainFore = figure[BodyPart::LeftForearm];
    Object* mainHand = _weapon ? _weapon->Owner().Parent() : nullptr;
    if (mainUpper && mainFore && mainHand) {
        const auto* mainPalm = mainHand->Get<SpriteRenderer>();
        _main = Arm(mainUpper->Owner(), mainFore->Owner(), *mainHand,
                    PalmCenter(mainPalm ? mainPalm->GetSprite().get() : nullptr));
    }
    return true;
}

void PlayerSupportArm::Equip(PlayerView& player, const ItemAsset& item) {
    RestorePose();
    if (!palm && !BindBones(player)) {
        SetEnabled(false);
        return;
    }
    if (item != equipped) EndReload();
    equipped = item;
    weaponSprite = item ? item->image_body_w.Get() : nullptr;
    socket = weaponSprite ? FromPivot(*weaponSprite, item->supportGripPixel) : Vec2(0);
    reloadContact = weaponSprite ? FromPivot(*weaponSprite, item->reloadContactPixel) : Vec2(0);
    handsTogether = item && HandsTogether(*item);
    SetEnabled(true);
}

void PlayerSupportArm::Release() {
    EndReload();
    RestorePose();
    equipped = nullptr;
    weaponSprite = nullptr;
    SetEnabled(false);
}

void PlayerSupportArm::BeginReload(float duration, double now) {
    if (!IsEnabled() || !equipped || !equipped->reloadMotion || !(duration > 0) || !std::isfinite(duration)) return;
    if (!wristControl || !reachControl) {
        Object& controls = Object::Create(std::string(kReloadControls), &Owner());
        wristControl = Object::Create(std::string(kWrist), &controls);
        reachControl = Object::Create(std::string(kReach), &controls);
    }
    _reloadClip = std::make_unique<ClipSampler>(equipped->reloadMotion.Get(), *wristControl->Parent());
    reloadStart = now;
    reloadDuration = duration;
}

void PlayerSupportArm::EndReload() {
    reloadDuration = 0;
    _reloadClip.reset();
    RestorePose();
}

void PlayerSupportArm::OnLateFrame() {
    ApplyPose(Time::RealNow());
}

void PlayerSupportArm::OnDisable() {
    EndReload();
}

Vec2 PlayerSupportArm::WeaponPointInRig(Vec2 point) const {
    return _support.FromWorld(_weapon->Owner().LocalToWorld(Vec3(point, 0)));
}

bool PlayerSupportArm::ShowsItsWeapon() const {
    return _weapon && _weapon->IsActiveAndEnabled() && !_weapon->IsForcedHidden() && weaponSprite &&
           _weapon->GetSprite() == weaponSprite;
}

PlayerSupportArm::ReloadMotion PlayerSupportArm::SampleReload(double now) {
    ReloadMotion motion;
    const float t = Clamp01(static_cast<float>((now - reloadStart) / reloadDuration));
    if (!handsTogether) {
        const float u = Clamp01(kEaseShare * std::min(t, 1 - t));
        motion.mainWeight = 3 * u * u - 2 * u * u * u;
    }
    if (_reloadClip) {
        _reloadClip->Sample(t * equipped->reloadMotion.Get()->length);
        motion.wrist = wristControl->LocalPosition();
        motion.reach = reachControl->LocalPosition();
    }
    return motion;
}

void PlayerSupportArm::ApplyPose(double now) {
    if (!_view || !_view->IsActiveAndEnabled() || !_support) return;
    if (IsReloading() && now >= reloadStart + reloadDuration) EndReload();
    const bool reloading = IsReloading() && _view->AllowReloadHands();
    if (!reloading && !_view->UseRangedSupportPose()) return;
    if (!ShowsItsWeapon()) return;

    originalOrder = palm->SortingOrder();
    originalForearmOrder = _supportFore->SortingOrder();
    applied = true;

    const ReloadMotion motion = reloading ? SampleReload(now) : ReloadMotion{};
    const Vec3& wrist = motion.wrist;
    mainPosed = _main && (handsTogether || (reloading && LengthSquared(Vec2(wrist)) > kNoWristOffset));
    if (mainPosed) {
        const Vec2 target = _main.Palm() + (handsTogether ? Arm::PistolReach : Vec2(0)) + Vec2(wrist);
        _main.Reach(target, wrist.z, motion.mainWeight);
    }

    Vec2 target = WeaponPointInRig(socket);
    if (reloading) {
        const Vec3& reach = motion.reach;
        const Vec2 contact = WeaponPointInRig(reloadContact);
        target += (contact - target) * Clamp01(reach.x);
        target.x += reach.z;
        target.y += reach.y;
    }
    _support.Reach(target);

    const int weaponOrder = _weapon->SortingOrder();
    if (reloading || handsTogether) _supportFore->SetSortingOrder(weaponOrder);
    palm->SetSortingOrder(weaponOrder + kPalmOverWeapon);
}

void PlayerSupportArm::RestorePose() {
    if (!applied) return;
    _support.Restore();
    if (mainPosed) _main.Restore();
    if (palm) palm->SetSortingOrder(originalOrder);
    if (_supportFore) _supportFore->SetSortingOrder(originalForearmOrder);
    applied = false;
    mainPosed = false;
}

}  // namespace cinder
