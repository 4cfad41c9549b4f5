// The figure of the chosen character: its worn clothes and weapons, posed, coloured with its look, and the worn pieces
// in their paint.
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/item_lookup.h"
#include "client/player/view/doll/doll.h"
#include "client/startup/characters/meny_online_1.h"
#include "client/startup/connection/local_entrance.h"
#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "engine/ui/graphics/image.h"
#include "shared/catalogs/characters/character_look.h"
#include "shared/catalogs/items/equipment_paint.h"

namespace cinder {
namespace {

// Dresses the preview figure in what a character wears. DrawPreview strips the doll, passes each
// worn item to Ammunition, sets the pose, and then gives the doll its look and paints. The paints
// gather in _previewPaints along the way and reach the doll in one call at the end, so clearing
// has to come first and SetPaints last. The armed pose needs an item that is in the main weapon
// slot and is also a weapon in the catalogue.
bool IsMainWeapon(const AmmunitionsData& worn) {
    if (worn.slotId != MenyOnline_1::MainWeaponSlotId) return false;
    const auto item = FindItem(worn.itemname);
    return item && item->itemInfo.clothType == ClothTypeOnline::Weapon;
}

}  // namespace

void MenyOnline_1::DrawPreview(const CharacterData& character) {
    ClearAmmounition();
    bool hasMainWeapon = false;
    // A character without a list is drawn like one with an empty list, and single entries may be
    // empty too.
    for (const auto& worn : character.ammunitions.value_or(std::vector<std::optional<AmmunitionsData>>())) {
        if (!worn) continue;
        Ammunition(*worn);
        hasMainWeapon = hasMainWeapon || IsMainWeapon(*worn);
    }
    // Comes before the check of the doll, because an animator found earlier can be posed without
    // it.
    ApplyPreviewCombatPose(hasMainWeapon);
    if (!_doll) return;
    // What is still bare takes the look's skin; without a look the figure stays white.
    std::optional<CharacterLook> look;
    if (const auto& entrance = LocalEntrance::Instatnce) {
        const auto stored = entrance->characterLooks.find(character.player_id);
        if (stored != entrance->characterLooks.end()) look = CharacterLook::FromNetString(stored->second);
    }
    // Set even when empty, so the look of the character drawn before does not stay on the figure.
    _doll->SetLook(look);
    _doll->SetPaints(_previewPaints);
}

void MenyOnline_1::ClearAmmounition() {
    // Reset before the check of the doll; otherwise a slot that the next character leaves bare
    // would keep the old paint number.
    _previewPaints = {};
    if (!_doll) return;
    _doll->SetHead(nullptr);
    _doll->SetBody(nullptr);
    _doll->SetLegs(nullptr);
    _doll->SetBoots(nullptr);
    _doll->SetWeapon(nullptr);
    _doll->SetSecondaryWeapon(nullptr);
}

void MenyOnline_1::Ammunition(const AmmunitionsData& worn) {
    const auto item = FindItem(worn.itemname);
    // An item that the lookup does not find is skipped, and its slot stays as ClearAmmounition
    // left it.
    if (!item) return;
    if (!_doll) return;
    // A later item of the same kind replaces an earlier one, and its paint, which its metadata carries, with it.
    const int paint = EquipmentPaint::GetId(worn.bagContents);
    switch (item->itemInfo.clothType) {
        case ClothTypeOnline::Head:
            _doll->SetHead(item);
            _previewPaints.head = paint;
            break;
        case ClothTypeOnline::Body:
            _doll->SetBody(item);
            _previewPaints.body = paint;
            break;
        case ClothTypeOnline::Legs:
            _doll->SetLegs(item);
            _previewPaints.legs = paint;
            break;
        case ClothTypeOnline::Boots:
            _doll->SetBoots(item);
            _previewPaints.boots = paint;
            break;
        case ClothTypeOnline::Weapon:
            // Both weapons have the same clothType, so the slot tells them apart; any slot but the
            // second one sets the main weapon.
            if (worn.slotId == SecondWeaponSlotId) {
                _doll->SetSecondaryWeapon(item);
                _previewPaints.secondWeapon = paint;
            } else {
                _doll->SetWeapon(item);
                _previewPaints.weapon = paint;
            }
            break;
        default: break;
    }
}

void MenyOnline_1::ApplyPreviewCombatPose(bool hasMainWeapon) {
    // The animator is looked up through the parents of the torso image and then kept, so later
    // previews skip the search. While it is not found, each call tries again.
    if (!_animPreview && _doll) {
        if (Image* torso = _doll->Figure()[BodyPart::Torso]) _animPreview = torso->Owner().FindInParents<Animator>();
    }
    if (!_animPreview) return;
    // The strings are the animator's parameter names and must match them exactly. The legs stand
    // idle in either case; the weapon changes the body alone.
    _animPreview->SetInt("Ноги", PreviewLegsIdleAnim);
    _animPreview->SetInt("Тело", hasMainWeapon ? PreviewBodyRangedHoldAnim : PreviewBodyIdleAnim);
}

}  // namespace cinder
