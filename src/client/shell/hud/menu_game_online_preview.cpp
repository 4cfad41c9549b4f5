/*
 * Keeps the two preview dolls, the inventory's and the profile's, in step with what the local
 * player holds. A figure's animator is looked up on demand and kept in the HUD's own reference,
 * then switched to unscaled time and given its pose as two integers. The Reliable variants pose
 * the figure at once and again a frame later. The refresh from the local player decides whether a
 * main weapon is held, puts the weapons on the inventory's doll and only then poses it.
 */
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/item_lookup.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/doll/doll.h"
#include "client/player/view/doll/ui_weapon_grip.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/texture_ui.h"
#include "engine/animation/animator.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"

// The figures of the inventory and the profile: they hold a gun when the player does.

namespace cinder {
namespace {

/// The body value of holding a ranged weapon.
constexpr int kHoldingWeaponPose = 3;
constexpr int kMainWeaponSlotIndex = 4;
constexpr int kSpareWeaponSlotIndex = 6;

/// The item in that equipment slot of the inventory window, when the window has that many.
ItemAsset EquippedAt(int index) {
    const InventoryUI* window = InventoryUI::Instance.Get();
    if (!window) return nullptr;
    const auto& slots = window->EquipmentSlots();
    // An index past the end, a null slot and an empty slot all read as no item: with five slots,
    // index 4 is looked at and index 6 gives null.
    if (index >= std::ssize(slots) || !slots[index] || slots[index]->isEmpty) return nullptr;
    return slots[index]->item();
}

Doll* PreviewDoll(bool profile) {
    return TextureUI::Instance ? Doll::Of(*TextureUI::Instance, profile) : nullptr;
}

/// The figure's animator that the template names, else that of the doll.
Animator* PreviewAnimator(Ref<Animator>& animator, bool profile) {
    // The reference belongs to the caller, so what is found here is written into the HUD's field
    // and later calls skip the search. Inactive children count, so a hidden figure is found too.
    if (!animator) {
        if (const Doll* doll = PreviewDoll(profile))
            animator = doll->Owner().FindInChildren<Animator>(Include::Inactive);
    }
    return animator.Get();
}

Routine ReapplyPreviewCombatPoseNextFrame(Ref<Animator> animator, bool hasMainWeapon) {
    co_await NextFrame();
    // The pointer is taken from the reference only after the wait; if it is null by then, the
    // second pose does nothing.
    MenuGameOnline::ApplyPreviewCombatPose(animator.Get(), hasMainWeapon);
}

}  // namespace

void MenuGameOnline::ConfigurePreviewAnimator(Animator* animator) {
    // Our animators never skip a figure that is off screen, so only the clock needs choosing.
    if (animator) animator->unscaledTime = true;
}

void MenuGameOnline::ApplyPreviewCombatPose(Animator* animator, bool hasMainWeapon) {
    // A figure that is inactive or has no controller is skipped, not remembered: a pose asked for
    // then is lost unless a later call repeats it.
    if (!animator || !animator->IsActiveAndEnabled() || !animator->Controller()) return;
    animator->SetInt("Ноги", 0);
    animator->SetInt("Тело", hasMainWeapon ? kHoldingWeaponPose : 0);
}

void MenuGameOnline::ConfigureInventoryPreviewAnimator() {
    ConfigurePreviewAnimator(PreviewAnimator(anim_inventory, false));
}

void MenuGameOnline::ConfigureProfilePreviewAnimator() {
    ConfigurePreviewAnimator(PreviewAnimator(anim_profile, true));
}

void MenuGameOnline::ApplyInventoryPreviewCombatPose(bool hasMainWeapon) {
    ApplyPreviewCombatPose(PreviewAnimator(anim_inventory, false), hasMainWeapon);
}

void MenuGameOnline::ApplyInventoryPreviewCombatPoseReliable(bool hasMainWeapon) {
    // This comes first because it fills the reference that the next two lines read directly;
    // without it the first call would pose nothing.
    ConfigureInventoryPreviewAnimator();
    ApplyPreviewCombatPose(anim_inventory.Get(), hasMainWeapon);
    StartRoutine(ReapplyPreviewCombatPoseNextFrame(anim_inventory, hasMainWeapon));
}

void MenuGameOnline::ApplyProfilePreviewCombatPoseReliable(bool hasMainWeapon) {
    ConfigureProfilePreviewAnimator();
    ApplyPreviewCombatPose(anim_profile.Get(), hasMainWeapon);
    StartRoutine(ReapplyPreviewCombatPoseNextFrame(anim_profile, hasMainWeapon));
}

void MenuGameOnline::RefreshInventoryPreviewCombatPoseFromLocalPlayer() {
    ConfigureInventoryPreviewAnimator();
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    bool hasMainWeapon = view && (view->ItemWepon() || !view->Wepon().empty());
    // The slot is asked only when the view gives neither an item nor a name, or when there is no
    // view; what lies in it must be a weapon.
    if (!hasMainWeapon) {
        const ItemAsset main = EquippedAt(kMainWeaponSlotIndex);
        hasMainWeapon = main && main->itemInfo.clothType == ClothTypeOnline::Weapon;
    }
    RefreshInventoryPreviewWeaponTexturesFromLocalPlayer();
    ApplyInventoryPreviewCombatPoseReliable(hasMainWeapon);
}

void MenuGameOnline::RefreshInventoryPreviewWeaponTexturesFromLocalPlayer() {
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    Doll* doll = PreviewDoll(false);
    if (!view || !doll || !TextureUI::Instance) return;
    ItemAsset main = view->ItemWepon();
    // The item itself comes first, then the lookup by name, then the slot. A name that finds
    // nothing does not fall back to the slot.
    if (!main && !view->Wepon().empty()) {
        main = FindItem(view->Wepon());
    } else if (!main) {
        main = EquippedAt(kMainWeaponSlotIndex);
    }
    UiWeaponGrip::Bind(*TextureUI::Instance, false, main, main ? main->image_body_w.Get() : nullptr);
    ItemAsset second = nullptr;
    if (!view->Wepon_2().empty()) {
        second = FindItem(view->Wepon_2());
    } else {
        second = EquippedAt(kSpareWeaponSlotIndex);
    }
    doll->SetSecondaryWeapon(second);
}

}  // namespace cinder
