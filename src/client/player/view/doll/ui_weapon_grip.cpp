#include "client/player/view/doll/ui_weapon_grip.h"

#include "client/player/view/arms/player_support_arm.h"
#include "client/player/view/doll/doll.h"
#include "client/player/view/doll/ui_rig_fit.h"
#include "client/player/view/figure/arm.h"
#include "client/shell/kit/texture_ui.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "engine/animation/animator.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

/// After the doll's animator has posed it.
constexpr int kAfterTheAnimator = 50;

/// A sprite's pixel, from its lower left corner, in the units of an image that shows it at its own size, from the
/// sprite's pivot.
Vec2 PixelOffset(const Sprite& sprite, Vec2 pixel) {
    return PlayerSupportArm::FromPivot(sprite, pixel) * Image::kReferencePixelsPerUnit;
}

Vec2 PalmOf(const Image& hand) {
    return PlayerSupportArm::PalmCenter(hand.GetSprite().get()) * Image::kReferencePixelsPerUnit;
}

/// Shows the same picture as `source`, and stands where it stands.
void Copy(Image& overlay, const Image& source) {
    if (overlay.GetSprite() != source.GetSprite()) {
        UiRigFit::Set(&overlay, source.GetSprite());
        if (source.GetSprite()) overlay.SetNativeSize();
    }
    if (!SameColor(source.GetColor(), overlay.GetColor())) overlay.SetColor(source.GetColor());
    if (overlay.GetMaterial() != source.GetMaterial()) overlay.SetMaterial(source.GetMaterial());
    Object& object = overlay.Owner();
    const Object& parent = *object.Parent();
    object.SetLocalPosition(parent.WorldToLocal(source.Owner().Position()));
    object.SetLocalRotation(glm::inverse(parent.Rotation()) * source.Owner().Rotation());
}

}  // namespace

void UiWeaponGrip::Describe(TypeBuilder<UiWeaponGrip>& type) {
    type.Order(kAfterTheAnimator);
}

void UiWeaponGrip::Bind(Doll& doll, const ItemAsset& equipped, const Asset<Sprite>& displayed) {
    Image* weaponImage = doll.Figure().weapon.Get();
    if (!weaponImage) return;
    UiRigFit::SetHeldWeapon(weaponImage, displayed, equipped ? equipped->heldSpriteOffsetPixels : Vec2(0));
    if (displayed) weaponImage->SetNativeSize();
    weaponImage->SetEnabled(displayed != nullptr);
    if (!doll.Figure().rightHand) return;

    auto* grip = doll.Owner().Get<UiWeaponGrip>();
    const bool gun = equipped && equipped->itemInfo.dist_damage && displayed &&
                     displayed == equipped->image_body_w.Get() && !IsNearlyZero(equipped->supportGripPixel);
    if (!gun) {
        if (grip) grip->Clear();
        return;
    }
    if (!grip) {
        grip = &doll.Owner().Add<UiWeaponGrip>();
        grip->Wire(doll);
    }
    if (grip->IsEnabled() && grip->item == equipped) return;
    grip->Clear();
    grip->Grip(equipped);
}

void UiWeaponGrip::Bind(const TextureUI& ui, bool profile, const ItemAsset& equipped, const Asset<Sprite>& displayed) {
    if (Doll* doll = Doll::Of(ui, profile)) Bind(*doll, equipped, displayed);
}

void UiWeaponGrip::Wire(Doll& doll) {
    const auto& figure = doll.Figure();
    weapon = figure.weapon;
    hand = figure.rightHand;
    mainHand = figure.leftHand;
    torso = figure[BodyPart::Torso];
    upper = figure[BodyPart::RightUpperArm];
    fore = figure[BodyPart::RightForearm];
    mainUpper = figure[BodyPart::LeftUpperArm];
    mainFore = figure[BodyPart::LeftForearm];
    if (const auto* animator = doll.Owner().FindInChildren<Animator>(Include::Inactive)) _unit = animator->unitLength;
    SetEnabled(false);
}

void UiWeaponGrip::Grip(const ItemAsset& equipped) {
    item = equipped;
    handsTogether = PlayerSupportArm::HandsTogether(*item);
    SetEnabled(true);
    ShowPrimaryPalm(true);
}

void UiWeaponGrip::Clear() {
    RestorePose();
    ShowPrimaryPalm(false);
    item = nullptr;
    SetEnabled(false);
}

void UiWeaponGrip::OnEnable() {
    if (item) ShowPrimaryPalm(true);
}

void UiWeaponGrip::OnDisable() {
    ShowPrimaryPalm(false);
    RestorePose();
}

void UiWeaponGrip::ShowPrimaryPalm(bool shown) {
    if (shown && (!gripOverlay || !_supportOverlay) && weapon && mainHand) {
        // The main palm lies over the gun, and so does the supporting one, whose arm is drawn behind the body.
        gripOverlay = UiPrefabLibrary::Create<Image>(kGripLayerTemplate, &mainHand->Owner());
        _supportOverlay = UiPrefabLibrary::Create<Image>(kGripLayerTemplate, &weapon->Owner());
    }
    for (Image* overlay : {gripOverlay.Get(), _supportOverlay.Get()}) {
        if (overlay) overlay->Owner().SetActive(shown);
    }
}

Vec2 UiWeaponGrip::ShoulderInRig(Vec3 shoulder) const {
    const Vec2 inTorso = Vec2(shoulder) * _unit;
    return torso ? InParent(torso->Owner(), inTorso) : inTorso;
}

std::pair<Vec2, Quat> UiWeaponGrip::PlaceArm(Object& upperBone, Object& foreBone, Vec2 shoulder, Vec2 target) const {
    // The arm's lengths are in world units, and the doll measures one of them as `_unit`.
    const PlayerSupportArm::Joints joints = PlayerSupportArm::Solve(shoulder / _unit, target / _unit);
    const Vec2 elbow = joints.elbow * _unit;
    const Vec2 wrist = joints.wrist * _unit;
    return {wrist, PlayerSupportArm::PlaceArm(upperBone, foreBone, shoulder, elbow, wrist)};
}

void UiWeaponGrip::RefreshPalms() {
    if (gripOverlay && mainHand) Copy(*gripOverlay, *mainHand);
    if (_supportOverlay && hand) Copy(*_supportOverlay, *hand);
}

void UiWeaponGrip::OnLateFrame() {
    if (!item || !weapon || !upper || !fore || !hand || !mainHand) return;
    const Asset<Sprite> held = item->image_body_w.Get();
    if (!weapon->IsActiveAndEnabled() || !held || weapon->GetSprite() != held || !hand->GetSprite() ||
        !mainHand->GetSprite())
        return;
    Object& upperBone = upper->Owner();
    Object& foreBone = fore->Owner();
    Object& palm = hand->Owner();
    Object& mainPalm = mainHand->Owner();
    upperClip = Placement::Of(upperBone);
    foreClip = Placement::Of(foreBone);
    handClip = Placement::Of(palm);
    applied = true;
    const Vec2 palmCentre = PalmOf(*hand);
    const Vec2 mainPalmCentre = PalmOf(*mainHand);
    if (handsTogether && mainUpper && mainFore) {
        mainUpperClip = Placement::Of(mainUpper->Owner());
        mainForeClip = Placement::Of(mainFore->Owner());
        mainHandClip = Placement::Of(mainPalm);
        _mainPosed = true;
        const Vec2 target = InParent(mainPalm, mainPalmCentre) + PlayerSupportArm::PistolReach * _unit;
        const Vec2 shoulder = ShoulderInRig(PlayerSupportArm::MainShoulderInTorso);
        const Vec2 wrist = PlaceArm(mainUpper->Owner(), mainFore->Owner(), shoulder, target).first;
        PlayerSupportArm::PlacePalm(mainPalm, mainPalmCentre, mainHandClip.rotation, wrist);
    }
    // The grip, from the gun's own space through the main hand's into the rig's.
    const Vec2 inWeapon = PixelOffset(*held, item->supportGripPixel);
    const Vec2 grip = InParent(mainPalm, InParent(weapon->Owner(), inWeapon));
    const auto [wrist, foreTurn] =
        PlaceArm(upperBone, foreBone, ShoulderInRig(PlayerSupportArm::ShoulderInTorso), grip);
    PlayerSupportArm::PlacePalm(palm, palmCentre, foreTurn, wrist);
    RefreshPalms();
}

void UiWeaponGrip::RestorePose() {
    if (!applied) return;
    if (upper) upperClip.ApplyTo(upper->Owner());
    if (fore) foreClip.ApplyTo(fore->Owner());
    if (hand) handClip.ApplyTo(hand->Owner());
    if (_mainPosed) {
        if (mainUpper) mainUpperClip.ApplyTo(mainUpper->Owner());
        if (mainFore) mainForeClip.ApplyTo(mainFore->Owner());
        if (mainHand) mainHandClip.ApplyTo(mainHand->Owner());
    }
    applied = false;
    _mainPosed = false;
}

}  // namespace cinder
