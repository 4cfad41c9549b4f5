// Painting an item with a can of paint from the carried slots.

#include "shared/catalogs/items/equipment_paint.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/character_settings.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

/// Paints an item with a can from the carried slots, if both are still what the player saw.
void Paint(StandIn& server, Peer& player, const EquipmentPaintRequest& request) {
    // Both point at the player's own slots, so the changes below take effect there directly.
    // Nothing is changed until every check has passed.
    StoredSlot* item = PlayerSlot(player, request.slotType, request.slotId);
    StoredSlot* can = PlayerSlot(player, SlotType::Inventory, request.canSlotId);
    const auto refuse = [&](std::string_view why) {
        player.Send(EquipmentPaintResponse{.ok = false, .info = std::string(why)});
    };
    // Comes first because the later checks read both slots. The can is compared by name with the
    // one the player chose.
    if (!item || !can || item->IsEmpty() || can->IsEmpty() || can->item != request.expectedCan) {
        return refuse(InLanguageOf(*player.character, "Краска не найдена.", "The paint was not found."));
    }
    const ItemDef* canDef = ItemNamed(server, can->item);
    const ItemDef* def = ItemNamed(server, item->item);
    // The paint lies in the slot's metadata, shared by its whole stack, so only a single piece is
    // painted.
    if (!canDef || canDef->itemType != ItemTypeOnline::PaintCan || !def || !EquipmentPaint::CanPaint(*def) ||
        item->amount != 1) {
        return refuse(
            InLanguageOf(*player.character, "Этот предмет нельзя покрасить.", "This item cannot be painted."));
    }
    // Upgrade and paint are compared as well as the name, since another piece of the same kind may
    // have come into the slot meanwhile.
    if (item->item != request.expectedItem || item->level != request.expectedUpgrade ||
        EquipmentPaint::GetId(item->metadata) != request.expectedPaint) {
        return refuse(InLanguageOf(*player.character, "Предмет изменился, выберите его снова.",
                                   "The item has changed; choose it again."));
    }
    // A negative colour in the can's definition counts as 0.
    const int32_t paint = canDef->paintColor < 0 ? 0 : canDef->paintColor;
    item->metadata = EquipmentPaint::Metadata(paint);
    // One can is used up: 3 become 2, while the last one empties the slot instead of leaving a
    // stack of 0.
    if (--can->amount < 1) *can = {};
    player.Send(EquipmentPaintResponse{.ok = true});
    SendSlotState(player, request.slotType, request.slotId);
    SendSlotState(player, SlotType::Inventory, request.canSlotId);
    // Only a worn item shows on the figure, so painting one in the bag sends no new appearance.
    if (request.slotType == SlotType::Equipment) SendAppearance(server, player);
}

}  // namespace

void InstallPaint(StandIn& server) {
    server.On<EquipmentPaintRequest>([&server](Peer& player, const auto& request) { Paint(server, player, request); });
}

}  // namespace cinder::standin
