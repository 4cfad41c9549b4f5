// The figure of the chosen character: its worn clothes and weapons, posed, then painted with its look.
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/tcp_game_client.h"
#include "client/startup/characters/meny_online_1.h"
#include "engine/animation/animator.h"
#include "engine/scene/object.h"

namespace cinder {
namespace {

Asset<ItemScriptblObjectsOnline> FindItem(const AmmunitionsData& item) {
    if (item.itemname.empty() || !TcpGameClient::Instatnce) return nullptr;
    return TcpGameClient::Instatnce->GetItem(item.itemname);
}

bool IsMainWeapon(const AmmunitionsData& worn) {
    if (worn.slotId != MenyOnline_1::MainWeaponSlotId) return false;
    const auto item = FindItem(worn);
    return item && item->itemInfo.clothType == ClothTypeOnline::Weapon;
}

}  // namespace

void MenyOnline_1::DrawPreview(const CharacterData& character) {
    ClearAmmounition();
    bool hasMainWeapon = false;
    for (const auto& worn : character.ammunitions.value_or(std::vector<std::optional<AmmunitionsData>>())) {
        if (!worn) continue;
        Ammunition(*worn);
        hasMainWeapon = hasMainWeapon || IsMainWeapon(*worn);
    }
    ApplyPreviewCombatPose(hasMainWeapon);
    // TODO(Doll): _doll->SetLook(look) with the look stored for the character in LocalEntrance::characterLooks, read by
    // CharacterLook::FromNetString; it colours what is still bare, white without a look.
}

void MenyOnline_1::ClearAmmounition() {
    // TODO(Doll): SetHead, SetBody, SetLegs, SetBoots, SetWeapon and SetSecondWeapon of nullptr: the bare figure.
}

void MenyOnline_1::Ammunition(const AmmunitionsData& worn) {
    const auto item = FindItem(worn);
    if (!item) return;
    // A later item of the same kind replaces an earlier one.
    // TODO(Doll): by item->itemInfo.clothType: Head SetHead, Body SetBody, Legs SetLegs, Boots SetBoots, Weapon
    // SetSecondWeapon in SecondWeaponSlotId, else SetWeapon; other kinds change nothing.
}

void MenyOnline_1::ApplyPreviewCombatPose(bool hasMainWeapon) {
    // TODO(Doll): without an authored one, take the animator nearest above the doll's torso image.
    if (!_animPreview) return;
    _animPreview->SetInt("Ноги", PreviewLegsIdleAnim);
    _animPreview->SetInt("Тело", hasMainWeapon ? PreviewBodyRangedHoldAnim : PreviewBodyIdleAnim);
}

}  // namespace cinder
