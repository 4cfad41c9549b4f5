/*
 * Passes the items of the equipment slots, their paints and a character look on to the inventory's
 * figure. The short overload finds the local player's look, or null when there is no player view,
 * and hands over to the long one, which does the work. The items and the paints are read from the
 * same list by the same slot numbers, so the two lookups have to stay in step. Without TextureUI
 * or its doll nothing is done.
 */
#include "client/items/inventory/inventory_doll.h"

#include <optional>

#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/player/look/menu_look_preview.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/doll/doll.h"
#include "client/player/view/player_view.h"
#include "client/shell/kit/texture_ui.h"
#include "shared/catalogs/characters/character_look.h"
#include "shared/catalogs/items/equipment_paint.h"

namespace cinder {
namespace {

/// The second weapon's equipment slot, which the figure carries on its back.
constexpr int kSpareWeaponSlotId = 6;

/// The paint of each worn piece, from the slot it comes from.
Doll::Paints PaintsOf(const std::vector<SlotCanvas*>& equipment) {
    // A list that is too short, a null slot and a slot without an item all give paint 0. The item
    // is checked first so that `bagContents` left in an emptied slot paints nothing.
    const auto paintOf = [&](int slotId) {
        const SlotCanvas* worn = slotId < std::ssize(equipment) ? equipment[slotId] : nullptr;
        return worn && worn->item() ? EquipmentPaint::GetId(worn->bagContents) : 0;
    };
    return {.head = paintOf(0),
            .body = paintOf(1),
            .legs = paintOf(2),
            .boots = paintOf(3),
            .weapon = paintOf(InventoryUI::WeaponEquipSlotId),
            .secondWeapon = paintOf(kSpareWeaponSlotId)};
}

}  // namespace

void DressInventoryDoll(const std::vector<SlotCanvas*>& equipment) {
    const PlayerView* local = PlayerClientRegistry::LocalPlayerView();
    DressInventoryDoll(equipment, local ? local->Look() : nullptr);
}

void DressInventoryDoll(const std::vector<SlotCanvas*>& equipment, const CharacterLook* look) {
    Doll* doll = TextureUI::Instance ? Doll::Of(*TextureUI::Instance, false) : nullptr;
    if (!doll) return;
    // Null stands for nothing worn. It is handed to the setters below as well, not skipped, so
    // that taking a piece off also reaches the doll.
    const auto held = [&](int slotId) -> ItemAsset {
        if (slotId >= std::ssize(equipment) || !equipment[slotId]) return nullptr;
        return equipment[slotId]->item();
    };
    doll->SetHead(held(0));
    doll->SetBody(held(1));
    doll->SetLegs(held(2));
    doll->SetBoots(held(3));
    doll->SetWeapon(held(InventoryUI::WeaponEquipSlotId));
    doll->SetSecondaryWeapon(held(kSpareWeaponSlotId));
    // The look is copied into the optional, so the pointer is needed only during this call; a null
    // look goes on as an empty optional.
    MenuLookPreview::ApplyInventory(*TextureUI::Instance, look ? std::optional(*look) : std::nullopt);
    doll->SetPaints(PaintsOf(equipment));
}

}  // namespace cinder
