/*
 * Dresses the profile's doll from `shownEquipment`, a map from slot id to item, which is filled
 * from a player's ammunition list or, on the own profile, refreshed from the inventory's slots.
 * Drawing empties the doll and then sets each item by its cloth type, so the map decides what is
 * worn. The look travels apart from the equipment: it is read from the local player's view and
 * handed to both the doll and the inventory preview. The look editor only sends its result to the
 * server; nothing here redraws the doll at that moment.
 */
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/item_lookup.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/look/editor/character_look_editor_view.h"
#include "client/player/look/editor/player_look_creator.h"
#include "client/player/look/menu_look_preview.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/doll/doll.h"
#include "client/player/view/player_view.h"
#include "client/progression/profile/profile_ui.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/texture_ui.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/image.h"
#include "shared/catalogs/characters/character_look.h"

// The profile's doll, in the shown player's equipment over the viewer's own bare body, and the look editor.

namespace cinder {
namespace {

// Parsed afresh from the view at each call, so a changed look string is picked up without any
// cache to clear. There is no look before the local player has a view.
std::optional<CharacterLook> LocalLook() {
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    if (!view) return std::nullopt;
    return CharacterLook::FromNetString(view->LookString());
}

}  // namespace

void ProfileUi::RegisterProfileDoll() {
    if (!doll || !TextureUI::Instance) return;
    // The doll lies outside the holder's template: it lends the holder every part of its figure.
    for (size_t index = 0; index < TextureUI::kSlotCount; ++index) {
        const auto slot = static_cast<TextureUI::Slot>(index);
        TextureUI::Instance->SetProfile(slot, doll->Part(slot));
    }
}

// Fills the map only; the doll changes at the next `DrawProfileEquipment`. An entry with no name
// or with an item that the lookup cannot find is passed over and does not erase an earlier entry
// for its slot.
void ProfileUi::FillShownEquipment(const std::vector<ProfileAmmunition>& ammunition) {
    shownEquipment.clear();
    for (const ProfileAmmunition& worn : ammunition) {
        if (worn.itemname.empty()) continue;
        // A later entry for the same slot wins.
        if (ItemAsset item = FindItem(worn.itemname)) shownEquipment[worn.slotId] = std::move(item);
    }
}

// A weapon whose body image is the registry's own `Sprite_w` does not count as visible. Without a
// registry there is nothing to compare with, so a weapon with some body image passes.
bool ProfileUi::IsVisibleProfileWeapon(const ItemAsset& item) {
    if (!item || item->itemInfo.clothType != ClothTypeOnline::Weapon || !item->image_body_w.Get()) return false;
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return true;
    return item->image_body_w.Get() != registry->Sprite_w;
}

void ProfileUi::ClearAmmounition() {
    if (!doll) return;
    doll->SetHead(nullptr);
    doll->SetBody(nullptr);
    doll->SetLegs(nullptr);
    doll->SetBoots(nullptr);
    doll->SetWeapon(nullptr);
    doll->SetSecondaryWeapon(nullptr);
}

void ProfileUi::DrawEquippedItem(int32_t slotId, const ItemAsset& item) {
    if (!doll || !item) return;
    // Clothes find their place by cloth type alone. Weapons share one type, so the slot id tells
    // main from secondary, and a weapon in a third slot is not drawn.
    switch (item->itemInfo.clothType) {
        case ClothTypeOnline::Head: doll->SetHead(item); break;
        case ClothTypeOnline::Body: doll->SetBody(item); break;
        case ClothTypeOnline::Legs: doll->SetLegs(item); break;
        case ClothTypeOnline::Boots: doll->SetBoots(item); break;
        case ClothTypeOnline::Weapon:
            if (!IsVisibleProfileWeapon(item)) break;
            if (slotId == MainWeaponSlotId) doll->SetWeapon(item);
            if (slotId == SecondaryWeaponSlotId) doll->SetSecondaryWeapon(item);
            break;
        default: break;
    }
}

void ProfileUi::DrawProfileEquipment() {
    // Must come first: a slot that lost its item has no entry left in the map that could overwrite
    // the doll's old part.
    ClearAmmounition();
    for (const auto& [slot, item] : shownEquipment) DrawEquippedItem(slot, item);
    const auto main = shownEquipment.find(MainWeaponSlotId);
    // Only the main slot counts here: a visible weapon in the secondary slot alone leaves this
    // false.
    currentProfileHasMainWeapon = main != shownEquipment.end() && IsVisibleProfileWeapon(main->second);
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get())
        hud->ApplyProfilePreviewCombatPoseReliable(currentProfileHasMainWeapon);
}

void ProfileUi::ApplyProfileLook() {
    // For another player's profile the doll is handed an empty look, not the viewer's.
    const std::optional<CharacterLook> look = IsOwnProfileOpen() ? LocalLook() : std::nullopt;
    if (doll) doll->SetLook(look);
}

void ProfileUi::OnLocalEquipmentChanged(int32_t slotId) {
    const InventoryUI* inventory = InventoryUI::Instance.Get();
    if (inventory && IsOwnProfileOpen()) {
        // A negative id stands for all slots and rebuilds the map. With id 3, only entry 3 is
        // erased and read again, so a slot that is now empty stays erased.
        if (slotId < 0) {
            shownEquipment.clear();
        } else {
            shownEquipment.erase(slotId);
        }
        for (const SlotCanvas* slot : inventory->EquipmentSlots()) {
            if (!slot || slot->isEmpty || !slot->item() || (slotId >= 0 && slot->slotId != slotId)) continue;
            shownEquipment[slot->slotId] = slot->item();
        }
        DrawProfileEquipment();
    }
    // Runs with the profile closed too, because the inventory preview also shows the local player.
    RefreshLocalAppearancePreviews();
}

void ProfileUi::RefreshLocalAppearancePreviews() {
    // Without a local view the previews keep what they show instead of being handed an empty look.
    if (!PlayerClientRegistry::LocalPlayerView() || !TextureUI::Instance) return;
    const std::optional<CharacterLook> look = LocalLook();
    MenuLookPreview::ApplyInventory(*TextureUI::Instance, look);
    if (Instance && Instance->IsOwnProfileOpen() && Instance->doll) Instance->doll->SetLook(look);
}

void ProfileUi::OpenLookEditor() {
    CharacterLookEditor::Options options;
    options.title = "profile.look";
    options.okLabel = "profile.look_save";
    options.done = [](std::optional<CharacterLook> look, std::string /*name*/) {
        // An empty look means that the editor ended without a result, so there is nothing to send.
        if (!look) return;
        if (TcpGameClient* client = TcpGameClient::Connected()) {
            client->SendPlayerLook(look->ToNetString());
        } else {
            Service<NotificationOutlet>().Say("profile.look_no_connection");
        }
    };
    auto* panel = appearancePanel ? appearancePanel->Get<CharacterLookEditorView>() : nullptr;
    PlayerLookCreator::Open(std::move(options), LocalLook(), panel);
}

}  // namespace cinder
