/*
 * Makes a doll hold a gun with both hands. Bind shows the weapon and, for a gun with a support
 * grip, keeps one component on the parent of the supporting hand; anything else clears that
 * component. Each late frame the component saves the arms' placements, then bends them so that the
 * supporting palm meets the grip. Clear and OnDisable put the saved placements back, and Clear
 * also returns the weapon to the socket recorded by Wire.
 */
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
    // Sprite, colour and material are set only when they differ, as this runs every late frame.
    if (overlay.GetSprite() != source.GetSprite()) {
        UiRigFit::Set(&overlay, source.GetSprite());
        if (source.GetSprite()) overlay.SetNativeSize();
    }
    if (!SameColor(source.GetColor(), overlay.GetColor())) overlay.SetColor(source.GetColor());
    if (overlay.GetMaterial() != source.GetMaterial()) overlay.SetMaterial(source.GetMaterial());
    Object& object = overlay.Owner();
    const Object& parent = *object.Parent();
    // The source's world placement is turned into the overlay parent's space, so the two need not
    // share a parent.
    object.SetLocalPosition(parent.WorldToLocal(source.Owner().Position()));
    object.SetLocalRotation(glm::inverse(parent.Rotation()) * source.Owner().Rotation());
}

}  // namespace

void UiWeaponGrip::Describe(TypeBuilder<UiWeaponGrip>& type) {
    // DollInk runs at 2000, so it rings the arms where this component has put them.
    type.Order(kAfterTheAnimator);
}

// The right arm is the supporting one and the left the main one; the overload for TextureUI keeps
// to the same roles.
UiWeaponGrip::Images UiWeaponGrip::Images::Of(Doll& doll) {
    const auto& figure = doll.Figure();
    return {.weapon = figure.weapon.Get(),
            .torso = figure[BodyPart::Torso],
            .upper = figure[BodyPart::RightUpperArm],
            .fore = figure[BodyPart::RightForearm],
            .hand = figure.rightHand.Get(),
            .mainUpper = figure[BodyPart::LeftUpperArm],
            .mainFore = figure[BodyPart::LeftForearm],
            .mainHand = figure.leftHand.Get()};
}

UiWeaponGrip::Images UiWeaponGrip::Images::Of(const TextureUI& ui, bool profile) {
    using Slot = TextureUI::Slot;
    const auto image = [&](Slot slot) { return profile ? ui.Profile(slot) : ui.Inventory(slot); };
    return {.weapon = image(Slot::W),
            .torso = image(Slot::Body),
            .upper = image(Slot::Pp),
            .fore = image(Slot::Ppp),
            .hand = image(Slot::Pk),
            .mainUpper = image(Slot::Lp),
            .mainFore = image(Slot::Lpp),
            .mainHand = image(Slot::Lk)};
}

void UiWeaponGrip::Bind(const Images& images, const ItemAsset& equipped, const Asset<Sprite>& displayed) {
    Image* weaponImage = images.weapon;
    if (!weaponImage) return;
    UiRigFit::SetHeldWeapon(weaponImage, displayed, equipped ? equipped->heldSpriteOffsetPixels : Vec2(0));
    if (displayed) weaponImage->SetNativeSize();
    weaponImage->SetEnabled(displayed != nullptr);
    if (!images.hand) return;
    Object* holder = images.hand->Owner().Parent();
    auto* grip = holder ? holder->Get<UiWeaponGrip>() : nullptr;

    // The grip pixel is measured on the item's own held sprite, so any other displayed sprite
    // rules the grip out. A grip pixel of about zero means that the gun has none.
    const bool gun = equipped && equipped->itemInfo.dist_damage && displayed &&
                     displayed == equipped->image_body_w.Get() && !IsNearlyZero(equipped->supportGripPixel);
    if (!gun) {
        if (grip) grip->Clear();
        return;
    }
    if (!holder) return;
    if (!grip) {
        grip = &holder->Add<UiWeaponGrip>();
        // Wired once, on creation, while the weapon still rests in its socket. Wiring again after
        // TurnWeapon would record the turned pose as the resting one.
        grip->Wire(images);
    }
    // The same gun, already gripped, keeps its pose. If the component was disabled meanwhile, the
    // grip is set up again.
    if (grip->IsEnabled() && grip->item == equipped) return;
    // Clear must precede Grip: Unlayer still needs the old gun's `handsTogether`, which Grip
    // overwrites.
    grip->Clear();
    grip->TurnWeapon();
    grip->Grip(equipped);
}

void UiWeaponGrip::Bind(Doll& doll, const ItemAsset& equipped, const Asset<Sprite>& displayed) {
    Bind(Images::Of(doll), equipped, displayed);
}

void UiWeaponGrip::Bind(const TextureUI& ui, bool profile, const ItemAsset& equipped, const Asset<Sprite>& displayed) {
    Bind(Images::Of(ui, profile), equipped, displayed);
}

UiWeaponGrip* UiWeaponGrip::Of(const Image* hand) {
    const Object* holder = hand ? hand->Owner().Parent() : nullptr;
    return holder ? holder->Get<UiWeaponGrip>() : nullptr;
}

void UiWeaponGrip::Wire(const Images& images) {
    weapon = images.weapon;
    hand = images.hand;
    mainHand = images.mainHand;
    torso = images.torso;
    upper = images.upper;
    fore = images.fore;
    mainUpper = images.mainUpper;
    mainFore = images.mainFore;
    socketHome = weapon->GetRect().AnchoredPosition();
    socketRotation = weapon->Owner().LocalRotation();
    // Without an animator above, `_unit` keeps its default.
    if (const auto* animator = Owner().FindInParents<Animator>(Include::Inactive)) _unit = animator->unitLength;
    // It stays off until Grip has given it an item.
    SetEnabled(false);
}

void UiWeaponGrip::TurnWeapon() {
    Object& gun = weapon->Owner();
    // The turn comes before the offset below, which is rotated by it.
    gun.SetLocalRotation(RotationZ(kFiringTurn));
    const Sprite* palmSprite = mainHand ? mainHand->GetSprite().get() : nullptr;
    const Sprite* gunSprite = weapon->GetSprite().get();
    if (!palmSprite || !gunSprite) return;
    // The gun's pivot stands by the middle of the main hand's picture, in the canvas units of each image.
    const float palmPixels = palmSprite->PixelsPerUnit() / Image::kReferencePixelsPerUnit;
    const float gunPixels = gunSprite->PixelsPerUnit() / Image::kReferencePixelsPerUnit;
    const Vec3 scale = gun.LocalScale();
    const Vec3 offset =
        gun.LocalRotation() * Vec3(kSocketOffset.x / gunPixels * scale.x, kSocketOffset.y / gunPixels * scale.y, 0);
    const Vec2 palm(palmSprite->Area().width, palmSprite->Area().height);
    const Vec2 anchor = weapon->GetRect().AnchorMin();
    // The first term leads from the anchor to the middle of the palm's picture: 40 pixels wide,
    // anchor 0.25 and 2 pixels a unit give 40 * 0.25 / 2 = 5. Subtracting the turned offset then
    // brings the gun's socket point there.
    weapon->GetRect().SetAnchoredPosition(palm * (Vec2(0.5f) - anchor) / palmPixels - Vec2(offset));
}

void UiWeaponGrip::Grip(const ItemAsset& equipped) {
    // The item is set before the component is enabled, because OnEnable shows the palm only when
    // there is one.
    item = equipped;
    handsTogether = PlayerSupportArm::HandsTogether(*item);
    ShowPrimaryPalm(true);
    SetEnabled(true);
}

void UiWeaponGrip::Clear() {
    RestorePose();
    Unlayer();
    if (weapon) {
        weapon->GetRect().SetAnchoredPosition(socketHome);
        weapon->Owner().SetLocalRotation(socketRotation);
    }
    ShowPrimaryPalm(false);
    item = nullptr;
    // If this leads to OnDisable, that finds `applied` and `layered` already false and moves
    // nothing again.
    SetEnabled(false);
}

void UiWeaponGrip::OnEnable() {
    if (item) ShowPrimaryPalm(true);
}

void UiWeaponGrip::OnDisable() {
    ShowPrimaryPalm(false);
    RestorePose();
    // When the owner itself goes inactive the order is left alone and `layered` stays true. The
    // recorded indices then remain valid for a later Unlayer.
    if (Owner().IsActive()) Unlayer();
}

void UiWeaponGrip::ShowPrimaryPalm(bool shown) {
    // The overlay is created on first need, then only switched on and off.
    if (shown && !gripOverlay && mainHand)
        gripOverlay = UiPrefabLibrary::Create<Image>(kGripLayerTemplate, &mainHand->Owner());
    if (gripOverlay) gripOverlay->Owner().SetActive(shown);
}

void UiWeaponGrip::RefreshPalm() {
    if (gripOverlay && mainHand) Copy(*gripOverlay, *mainHand);
}

void UiWeaponGrip::Layer() {
    // A second pass would record the raised positions as the original ones.
    if (layered) return;
    Object& palm = hand->Owner();
    palmOrder = palm.SiblingIndex();
    palm.SetAsLastSibling();
    if (handsTogether && fore && mainFore) {
        Object& forearm = fore->Owner();
        foreOrder = forearm.SiblingIndex();
        const int mainOrder = mainFore->Owner().SiblingIndex();
        // Puts the supporting forearm directly below the main one. From 2 with the main at 5,
        // taking it out drops the main to 4, so inserting at 4 leaves them at 4 and 5. From 7 it
        // goes in at 5 and pushes the main to 6.
        forearm.SetSiblingIndex(foreOrder < mainOrder ? mainOrder - 1 : mainOrder);
    }
    layered = true;
}

void UiWeaponGrip::Unlayer() {
    if (!layered) return;
    // The reverse of Layer: the forearm's index was read after the palm had moved to the end, so
    // the forearm goes back first.
    if (handsTogether && fore) fore->Owner().SetSiblingIndex(foreOrder);
    if (hand) hand->Owner().SetSiblingIndex(palmOrder);
    layered = false;
}

Vec2 UiWeaponGrip::ShoulderInRig(Vec3 shoulder) const {
    // The shoulder is given in world units within the torso, so it is scaled to the doll before
    // the torso's placement carries it into the rig. Without a torso it counts as already in the
    // rig.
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

void UiWeaponGrip::OnLateFrame() {
    // When a part or its sprite is missing, or another sprite is displayed, the arms are left as
    // the animator posed them.
    if (!item || !weapon || !upper || !fore || !hand || !mainHand) return;
    const Asset<Sprite> held = item->image_body_w.Get();
    if (!weapon->IsActiveAndEnabled() || !held || weapon->GetSprite() != held || !hand->GetSprite() ||
        !mainHand->GetSprite())
        return;
    // The doll's animator turns the gun with the hand's clips every frame; gripped, it keeps its firing turn.
    weapon->Owner().SetLocalRotation(RotationZ(kFiringTurn));
    RefreshPalm();
    Layer();
    Object& upperBone = upper->Owner();
    Object& foreBone = fore->Owner();
    Object& palm = hand->Owner();
    Object& mainPalm = mainHand->Owner();
    const Vec2 palmCentre = PalmOf(*hand);
    const Vec2 mainPalmCentre = PalmOf(*mainHand);
    // Saved after the animator and before any bone moves, so RestorePose returns the animated pose
    // and not the solved one.
    upperClip = Placement::Of(upperBone);
    foreClip = Placement::Of(foreBone);
    handClip = Placement::Of(palm);
    applied = true;
    // The main arm goes first. The gun is placed through the main palm, so the grip below must be
    // measured after that palm has moved.
    if (handsTogether && mainUpper && mainFore) {
        mainUpperClip = Placement::Of(mainUpper->Owner());
        mainForeClip = Placement::Of(mainFore->Owner());
        mainHandClip = Placement::Of(mainPalm);
        _mainPosed = true;
        const Vec2 target = InParent(mainPalm, mainPalmCentre) + PlayerSupportArm::PistolReach * _unit;
        const Vec2 shoulder = ShoulderInRig(PlayerSupportArm::MainShoulderInTorso);
        const Vec2 wrist = PlaceArm(mainUpper->Owner(), mainFore->Owner(), shoulder, target).first;
        // The main palm keeps the rotation of its clip, while the supporting palm further down
        // takes its turn from the forearm.
        PlayerSupportArm::PlacePalm(mainPalm, mainPalmCentre, mainHandClip.rotation, wrist);
    }
    // The grip, from the gun's own space through the main hand's into the rig's.
    const Vec2 inWeapon = PixelOffset(*held, item->supportGripPixel);
    const Vec2 grip = InParent(mainPalm, InParent(weapon->Owner(), inWeapon));
    const auto [wrist, foreTurn] =
        PlaceArm(upperBone, foreBone, ShoulderInRig(PlayerSupportArm::ShoulderInTorso), grip);
    PlayerSupportArm::PlacePalm(palm, palmCentre, foreTurn, wrist);
}

void UiWeaponGrip::RestorePose() {
    // Until a pose has been applied the saved placements hold nothing from the animator and must
    // not be used.
    if (!applied) return;
    if (upper) upperClip.ApplyTo(upper->Owner());
    if (fore) foreClip.ApplyTo(fore->Owner());
    if (hand) handClip.ApplyTo(hand->Owner());
    // The main arm was saved only if it was moved, which happens just for guns held with the hands
    // together.
    if (_mainPosed) {
        if (mainUpper) mainUpperClip.ApplyTo(mainUpper->Owner());
        if (mainFore) mainForeClip.ApplyTo(mainFore->Owner());
        if (mainHand) mainHandClip.ApplyTo(mainHand->Owner());
    }
    applied = false;
    _mainPosed = false;
}

}  // namespace cinder
