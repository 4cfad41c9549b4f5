/*
 * Lays a two-bone arm solution over the animated body for one frame at a time. Equip finds the
 * bones and turns the item's grip pixels into points on the gun; the late step then saves the
 * animator's placements, solves each arm towards its target and writes the result into the bones.
 * The next OnFrame puts the saved placements back, with `applied` telling whether there is
 * anything to undo. A reload adds a clip sampler that moves two helper objects, whose local
 * positions are read as offsets for the hands.
 */
#include "client/player/view/arms/player_support_arm.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "client/player/view/figure/arm.h"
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
// Compared with a squared length, so a wrist offset up to 0.0001 units counts as none.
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

// Both grips are measured in pixels of the held sprite, and squares are compared to spare a root.
// Grips (3, 4) apart give 25 < 36 and are held together; grips (6, 0) apart give 36 and are not.
// An item without a held sprite counts as hands apart.
bool PlayerSupportArm::HandsTogether(const ItemScriptblObjectsOnline& item) {
    const Sprite* held = item.image_body_w.Get().get();
    if (!held) return false;
    const Vec2 mainGrip = held->PivotPixels() - item.heldSpriteOffsetPixels;
    return LengthSquared(item.supportGripPixel - mainGrip) < kHandsTogetherPixels * kHandsTogetherPixels;
}

// With the pivot at (20, 10) and 100 pixels per unit, pixel (50, 30) becomes (0.3, 0.2).
Vec2 PlayerSupportArm::FromPivot(const Sprite& sprite, Vec2 pixel) {
    return (pixel - sprite.PivotPixels()) / sprite.PixelsPerUnit();
}

// Without a sprite the palm is taken to be at the hand's own origin.
Vec2 PlayerSupportArm::PalmCenter(const Sprite* hand) {
    if (!hand) return Vec2(0);
    return FromPivot(*hand, Vec2(hand->Area().width, hand->Area().height) / 2.0f);
}

// Finds the elbow as the corner of a triangle whose sides are the two bones and the reach. With
// the shoulder at (0, 0) and the target at (0.5, 0), `along` is (0.25 - 0.0272) / 1 = 0.2228 and
// `aside` is about 0.230, so the elbow stands at (0.223, 0.230) and the wrist on the target.
PlayerSupportArm::Joints PlayerSupportArm::Solve(Vec2 shoulder, Vec2 target) {
    // Shorter than this, the way to the target has no direction.
    constexpr float kNoDirection = 0.0001f;
    // The reach stays just above the shortest that the two bones fold to, and at most their sum.
    constexpr float kShortest = ForearmLength - UpperLength + 0.0001f;
    constexpr float kLongest = UpperLength + ForearmLength;

    const Vec2 way = target - shoulder;
    float reach = Length(way);
    const Vec2 direction = reach > kNoDirection ? way / reach : Vec2(0, -1);
    // Clamped after the direction is taken, so a target 1 unit away still sets the way while the
    // wrist stops at 0.68. The lower bound also keeps the division by `reach` away from zero.
    reach = Clamp(reach, kShortest, kLongest);
    // The elbow stands `along` the way to the wrist and `aside` to its left.
    const float along = (reach * reach - (ForearmLength * ForearmLength - UpperLength * UpperLength)) / (2 * reach);
    // At full stretch the two squares are equal, and rounding may leave a tiny negative number;
    // without the max its root would be NaN and spread into both bones.
    const float aside = std::sqrt(std::max(0.0f, UpperLength * UpperLength - along * along));
    const Vec2 left(-direction.y, direction.x);
    return {.elbow = shoulder + direction * along + left * aside, .wrist = shoulder + direction * reach};
}

Quat PlayerSupportArm::PlaceArm(Object& upperBone, Object& foreBone, Vec2 shoulder, Vec2 elbow, Vec2 wrist) {
    // A bone at rest hangs straight down.
    constexpr float kHanging = 90;
    // A segment pointing straight down has the angle -90 and gets no turn; one pointing right gets
    // 90 degrees.
    const Quat upper = RotationZ(AngleOf(elbow - shoulder) + kHanging);
    const Quat fore = RotationZ(AngleOf(wrist - elbow) + kHanging);
    Place(upperBone, shoulder + (elbow - shoulder) * UpperCentre, upper);
    Place(foreBone, elbow + (wrist - elbow) * ForearmCentre, fore);
    return fore;
}

void PlayerSupportArm::Place(Object& bone, Vec2 xy, const Quat& rotation) {
    bone.SetLocalPosition(Vec3(xy, bone.LocalPosition().z));
    bone.SetLocalRotation(rotation);
}

void PlayerSupportArm::PlacePalm(Object& handBone, Vec2 centre, const Quat& rotation, Vec2 wrist) {
    // The palm's offset is scaled and then turned, as the hand's own transform does it, and taken
    // off the wrist. A centre of (0.1, 0) at scale 1, turned by 90 degrees, becomes (0, 0.1), so
    // for a wrist at (1, 1) the hand goes to (1, 0.9).
    Place(handBone, wrist - Vec2(rotation * (handBone.LocalScale() * Vec3(centre, 0))), rotation);
}

// Defined here and not in the header, where ClipSampler is only declared: the unique_ptr needs the
// full type to destroy it.
PlayerSupportArm::PlayerSupportArm() = default;
PlayerSupportArm::~PlayerSupportArm() = default;

// The free arm is required, the main arm and the torso are optional. `palm` is set only after the
// last check that can fail, so a null `palm` means unbound and makes the next Equip try again.
bool PlayerSupportArm::BindBones(PlayerView& player) {
    _view = player;
    const auto& figure = player.Figure();
    SpriteRenderer* upperPicture = figure[BodyPart::RightUpperArm];
    SpriteRenderer* forePicture = figure[BodyPart::RightForearm];
    SpriteRenderer* handPicture = figure.rightHand.Get();
    if (!upperPicture || !forePicture || !handPicture) return false;
    rig = upperPicture->Owner().Parent();
    // Joints are solved in the rig's space and written as local positions, so a hand under another
    // parent could not take them.
    if (!rig || handPicture->Owner().Parent() != rig.Get()) return false;
    upper = upperPicture->Owner();
    fore = forePicture->Owner();
    hand = handPicture->Owner();
    palm = *handPicture;
    _supportFore = *forePicture;
    palmCenter = PalmCenter(handPicture->GetSprite().get());
    SpriteRenderer* torso = figure[BodyPart::Torso];
    _torso = torso ? &torso->Owner() : nullptr;
    _weapon = figure.weapon;
    SpriteRenderer* mainUpperPicture = figure[BodyPart::LeftUpperArm];
    SpriteRenderer* mainForePicture = figure[BodyPart::LeftForearm];
    mainHand = _weapon ? _weapon->Owner().Parent() : nullptr;
    if (mainUpperPicture && mainForePicture && mainHand) {
        mainUpper = mainUpperPicture->Owner();
        mainFore = mainForePicture->Owner();
        const auto* mainPalm = mainHand->Get<SpriteRenderer>();
        mainPalmCenter = PalmCenter(mainPalm ? mainPalm->GetSprite().get() : nullptr);
    } else {
        // The main arm is bound whole or not at all; ApplyPose tests `mainHand` alone before it
        // touches the other two bones.
        mainHand = nullptr;
    }
    return true;
}

void PlayerSupportArm::Equip(PlayerView& player, const ItemAsset& item) {
    // Undone before binding, which may point the references at other bones than those the saved
    // placements were taken from.
    RestorePose();
    if (!palm && !BindBones(player)) {
        SetEnabled(false);
        return;
    }
    // Equipping the same item again leaves its reload running. Another item ends it, because the
    // sampler was built from the old clip while SampleReload takes the length from `equipped`.
    if (item != equipped) EndReload();
    equipped = item;
    // With no item or no held sprite the component stays enabled, but ShowsItsWeapon is then false
    // and the arms remain as animated.
    weaponSprite = item ? item->image_body_w.Get() : nullptr;
    socket = weaponSprite ? FromPivot(*weaponSprite, item->supportGripPixel) : Vec2(0);
    reloadContact = weaponSprite ? FromPivot(*weaponSprite, item->reloadContactPixel) : Vec2(0);
    handsTogether = item && HandsTogether(*item);
    SetEnabled(true);
}

// The bones stay bound, so a later Equip need not look for them again.
void PlayerSupportArm::Release() {
    EndReload();
    RestorePose();
    equipped = nullptr;
    weaponSprite = nullptr;
    SetEnabled(false);
}

void PlayerSupportArm::BeginReload(float duration, double now) {
    // `!(duration > 0)` also turns away NaN. An infinite duration would hold the progress at zero
    // and never end. A refused call leaves a reload already under way as it is.
    if (!IsEnabled() || !equipped || !equipped->reloadMotion || !(duration > 0) || !std::isfinite(duration)) return;
    // The helper objects are made once and serve later reloads too; the sampler is new each time,
    // rooted at their parent.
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
    // Zero is what IsReloading takes for no reload, so nothing divides by it in SampleReload.
    reloadDuration = 0;
    _reloadClip.reset();
    RestorePose();
}

void PlayerSupportArm::OnLateFrame() {
    ApplyPose(Time::RealNow());
}

void PlayerSupportArm::OnDisable() {
    // Drops the reload along with the pose; enabling the component again does not resume it.
    EndReload();
}

Vec2 PlayerSupportArm::WeaponPointInRig(Vec2 point) const {
    // Goes through world space because the gun hangs from the main hand, not from the rig. The
    // answer therefore holds only until that hand moves.
    const Vec3 world = _weapon->Owner().LocalToWorld(Vec3(point, 0));
    return Vec2(rig->WorldToLocal(world));
}

// Going through the torso lets the shoulder follow its animated lean; without a torso the point is
// taken as already in the rig's space.
Vec2 PlayerSupportArm::ShoulderInRig(Vec3 shoulder) const {
    return _torso ? InParent(*_torso, Vec2(shoulder)) : Vec2(shoulder);
}

bool PlayerSupportArm::ShowsItsWeapon() const {
    return _weapon && _weapon->IsActiveAndEnabled() && !_weapon->IsForcedHidden() && weaponSprite &&
           _weapon->GetSprite() == weaponSprite;
}

// Call only while reloading, since the progress is divided by the duration.
PlayerSupportArm::ReloadMotion PlayerSupportArm::SampleReload(double now) {
    ReloadMotion motion;
    const float t = Clamp01(static_cast<float>((now - reloadStart) / reloadDuration));
    if (!handsTogether) {
        // Eases over the first and the last eighth. In a 2 second reload the weight is 0.5 at
        // 0.125 s, full from 0.25 s to 1.75 s, and back to 0 at the end. Hands held together keep
        // weight 1, as the main arm is posed outside reloads too.
        const float u = Clamp01(kEaseShare * std::min(t, 1 - t));
        motion.mainWeight = 3 * u * u - 2 * u * u * u;
    }
    if (_reloadClip) {
        // The clip is stretched or squeezed to the reload's duration, whatever its own length.
        // Sampling moves the helpers, so they are read after it.
        _reloadClip->Sample(t * equipped->reloadMotion.Get()->length);
        motion.wrist = wristControl->LocalPosition();
        motion.reach = reachControl->LocalPosition();
    }
    return motion;
}

void PlayerSupportArm::ApplyPose(double now) {
    if (!_view || !_view->IsActiveAndEnabled() || !hand) return;
    // An expired reload ends before anything is posed, so this same frame can fall back to the
    // plain support pose.
    if (IsReloading() && now >= reloadStart + reloadDuration) EndReload();
    const bool reloading = IsReloading() && _view->AllowReloadHands();
    if (!reloading && !_view->UseRangedSupportPose()) return;
    if (!ShowsItsWeapon()) return;

    // Saved before the first write. The last pose must have been restored by now, or it would be
    // saved as the animator's own.
    upperClip = Placement::Of(*upper);
    foreClip = Placement::Of(*fore);
    handClip = Placement::Of(*hand);
    originalOrder = palm->SortingOrder();
    originalForearmOrder = _supportFore->SortingOrder();
    applied = true;

    const ReloadMotion motion = reloading ? SampleReload(now) : ReloadMotion{};
    // The main arm is left alone in a reload whose clip does not shift the wrist, unless the hands
    // are held together.
    mainPosed = mainHand && (handsTogether || (reloading && LengthSquared(Vec2(motion.wrist)) > kNoWristOffset));
    if (mainPosed) PoseMainArm(motion);
    // Comes after the main arm, which carries the gun and with it the grip that this arm reaches
    // for.
    PoseSupportArm(reloading, motion.reach);

    const int weaponOrder = _weapon->SortingOrder();
    // With the gun at order 10 the palm is drawn at 12. The forearm goes to 10 in a reload or a
    // joint hold, and otherwise keeps its own order.
    if (reloading || handsTogether) _supportFore->SetSortingOrder(weaponOrder);
    palm->SetSortingOrder(weaponOrder + kPalmOverWeapon);
}

void PlayerSupportArm::PoseMainArm(const ReloadMotion& motion) {
    mainUpperClip = Placement::Of(*mainUpper);
    mainForeClip = Placement::Of(*mainFore);
    mainHandClip = Placement::Of(*mainHand);
    const Vec2 palmNow = InParent(*mainHand, mainPalmCenter);
    const Vec2 shoulder = ShoulderInRig(MainShoulderInTorso);
    // Offsets start from where the animator put the palm. A palm at (0.3, 0.2) in a joint hold
    // without a reload aims for (0.09, 0.275).
    const Vec2 target = palmNow + (handsTogether ? PistolReach : Vec2(0)) + Vec2(motion.wrist);
    const Joints joints = Solve(shoulder, target);
    PlaceArm(*mainUpper, *mainFore, shoulder, joints.elbow, joints.wrist);
    // The main hand keeps its animated rotation plus the clip's turn, so the gun does not swing
    // with the forearm; the support hand does take its forearm's rotation.
    PlacePalm(*mainHand, mainPalmCenter, mainHandClip.rotation * RotationZ(motion.wrist.z), joints.wrist);
    BlendFromClip(*mainUpper, mainUpperClip, motion.mainWeight);
    BlendFromClip(*mainFore, mainForeClip, motion.mainWeight);
    BlendFromClip(*mainHand, mainHandClip, motion.mainWeight);
}

void PlayerSupportArm::PoseSupportArm(bool reloading, Vec3 reach) {
    const Vec2 shoulder = ShoulderInRig(ShoulderInTorso);
    Vec2 target = WeaponPointInRig(socket);
    if (reloading) {
        const Vec2 contact = WeaponPointInRig(reloadContact);
        // `reach.x` is the share of the way from the grip to the reload contact, while z and y
        // shift the result sideways and up. From a grip at (0.2, 0.1) and a contact at (0.4, 0.1),
        // a reach of (0.5, 0.05, -0.1) gives (0.3, 0.1) and then (0.2, 0.15).
        target += (contact - target) * Clamp01(reach.x);
        target.x += reach.z;
        target.y += reach.y;
    }
    const Joints joints = Solve(shoulder, target);
    const Quat foreTurn = PlaceArm(*upper, *fore, shoulder, joints.elbow, joints.wrist);
    PlacePalm(*hand, palmCenter, foreTurn, joints.wrist);
}

// Does nothing when no pose is applied, so callers need not ask. Without it, offsets such as
// PistolReach would add up each frame on a bone that the animator does not rewrite.
void PlayerSupportArm::RestorePose() {
    if (!applied) return;
    if (upper) upperClip.ApplyTo(*upper);
    if (fore) foreClip.ApplyTo(*fore);
    if (hand) handClip.ApplyTo(*hand);
    // The main arm's placements were saved only if it was posed; otherwise they are stale.
    if (mainPosed) {
        if (mainUpper) mainUpperClip.ApplyTo(*mainUpper);
        if (mainFore) mainForeClip.ApplyTo(*mainFore);
        if (mainHand) mainHandClip.ApplyTo(*mainHand);
    }
    if (palm) palm->SetSortingOrder(originalOrder);
    if (_supportFore) _supportFore->SetSortingOrder(originalForearmOrder);
    applied = false;
    mainPosed = false;
}

}  // namespace cinder
