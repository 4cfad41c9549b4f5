// What a character wears: the item in each equipment slot, what the clothes add to him, and what others see of it.

#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "shared/catalogs/items/equipment_paint.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/player/player_state.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/public_info.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {

std::string WornAt(Character& character, int32_t slotId) {
    const StoredSlot* slot = BelongingsOf(character).At(SlotType::Equipment, slotId);
    return slot && !slot->IsEmpty() ? slot->item : std::string();
}

std::vector<WornItem> WornBy(Character& character) {
    std::vector<WornItem> worn;
    const std::vector<StoredSlot>& equipment = BelongingsOf(character).equipment;
    for (int32_t id = 0; id < std::ssize(equipment); ++id) {
        const StoredSlot& slot = equipment[id];
        if (!slot.IsEmpty()) worn.push_back({id, slot.item, slot.amount, slot.level, slot.metadata});
    }
    return worn;
}

WornGear::Stats WornStats(StandIn& server, Character& character) {
    // The clothes slots: head, body, legs and boots.
    constexpr int32_t kClothesSlots = 4;
    WornGear::Stats stats;
    const auto& worn = BelongingsOf(character).equipment;
    for (int32_t id = 0; id < kClothesSlots && id < std::ssize(worn); ++id) {
        const StoredSlot& slot = worn[id];
        if (const ItemDef* item = slot.IsEmpty() ? nullptr : ItemNamed(server, slot.item)) {
            stats += WornGear::Of(*item, slot.level);
        }
    }
    return stats;
}

int32_t HandDamage(StandIn& server, Character& character) {
    // What a bare fist does.
    constexpr int32_t kFistDamage = 10;
    constexpr int32_t kWeaponSlot = 4;
    const StoredSlot* weapon = BelongingsOf(character).At(SlotType::Equipment, kWeaponSlot);
    const ItemDef* item = weapon && !weapon->IsEmpty() ? ItemNamed(server, weapon->item) : nullptr;
    if (!item) return kFistDamage;
    return item->damage + (WornGear::CanUpgrade(*item) ? WornGear::UpgradeStatBonus(weapon->level) : 0);
}

float StrikeReach(StandIn& server, Character& character) {
    // How far bare hands reach.
    constexpr float kBareHandsReach = 2;
    const std::string weapon = WornAt(character, 4);
    const ItemDef* item = weapon.empty() ? nullptr : ItemNamed(server, weapon);
    return item ? static_cast<float>(item->radius_damag) : kBareHandsReach;
}

PlayerPublicAppearanceState WornAppearance(Character& character) {
    const auto at = [&](int32_t id) { return WornAt(character, id); };
    PlayerPublicAppearanceState appearance{.head = at(0),
                                           .body = at(1),
                                           .legs = at(2),
                                           .boots = at(3),
                                           .wepon = at(4),
                                           .wepon_2 = at(6),
                                           .transportSlot = at(10),
                                           .companionSlot = at(11),
                                           .slot_fast = at(5),
                                           .slot_fast_2 = at(7),
                                           .slot_fast_3 = at(8),
                                           .slot_fast_4 = at(9)};
    // The paint of each equipment slot, by its number.
    std::vector<std::string> paints;
    for (int32_t id = 0; id < kEquipmentSlots; ++id) {
        const StoredSlot* slot = BelongingsOf(character).At(SlotType::Equipment, id);
        paints.push_back(std::to_string(slot ? EquipmentPaint::GetId(slot->metadata) : 0));
    }
    appearance.equipmentPaints = fmt::format("{}", fmt::join(paints, ","));
    return appearance;
}

/// What the owner and those around it see it wear, after a change of the equipment.
void SendAppearance(StandIn& server, Peer& player) {
    Character& character = *player.character;
    PlayerPublicAppearanceState appearance = WornAppearance(character);
    appearance.connectionId = player.Id();
    appearance.look = character.look;
    server.Broadcast(character.scene, PlayerPublicAppearanceDeltaMsg{.items = std::vector{appearance}});
    SendOwnerCore(server, player);  // The damage follows the weapon in hand.
    SendHealth(server, player);     // Armour, health and regeneration change with what is worn.
}

}  // namespace cinder::standin
