#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/catalogs/items/worn_gear.h"
#include "shared/protocol/messages/items/storage.h"
#include "shared/protocol/messages/player/player_state.h"
#include "shared/protocol/slot_type.h"

namespace cinder {
struct ItemDef;
}

namespace cinder::standin {

/// The equipment slots: the clothes, the weapons, the quick slots, the vehicle and the companion.
inline constexpr int kEquipmentSlots = 12;
/// The equipment slots that the game screen's quick slots use.
inline constexpr std::array<int32_t, 4> kQuickSlots = {5, 7, 8, 9};

class Peer;
class StandIn;
struct Character;

struct StoredSlot {
    std::string item;
    int32_t amount = 0;
    int32_t level = 0;
    int32_t rounds = 0;  ///< Loaded in a weapon.
    std::string ammo;
    std::string metadata;  ///< What the item carries besides: its paint.

    bool IsEmpty() const { return item.empty() || amount < 1; }

    static void Fields(auto& field, auto& self) {
        field("item", self.item);
        field("amount", self.amount);
        field("level", self.level);
        field("rounds", self.rounds);
        field("ammo", self.ammo);
        field("metadata", self.metadata);
    }
};

/// What a character carries, keeps in the warehouse and wears.
struct Belongings {
    static constexpr std::string_view kSavedAs = "inventory";

    bool given = false;
    std::vector<StoredSlot> inventory;
    std::vector<StoredSlot> sklad;
    std::vector<StoredSlot> equipment;

    std::vector<StoredSlot>* List(SlotType type) {
        switch (type) {
            case SlotType::Inventory: return &inventory;
            case SlotType::Sklad: return &sklad;
            case SlotType::Equipment: return &equipment;
        }
        return nullptr;
    }
    StoredSlot* At(SlotType type, int32_t id) {
        auto* list = List(type);
        return list && id >= 0 && id < std::ssize(*list) ? &(*list)[id] : nullptr;
    }

    static void Fields(auto& field, auto& self) {
        field("given", self.given);
        field("inventory", self.inventory);
        field("sklad", self.sklad);
        field("equipment", self.equipment);
    }
};

/// A character's belongings; a new character gets the starting kit.
Belongings& BelongingsOf(Character& character);
/// The item in an equipment slot; empty for none.
std::string WornAt(Character& character, int32_t slotId);
/// Puts items into the carried slots, onto stacks of the same item first, and tells the player of each slot; false,
/// giving nothing, when they do not all fit.
bool GiveItems(StandIn& server, Peer& player, const std::string& item, int32_t amount);
/// Puts as much of `item` as fits into `into`, onto its stacks first; what is left stays in `item`.
void Store(StandIn& server, StoredSlot& item, std::span<StoredSlot> into);
/// As much of `item` as fits into the carried slots, into `preferredSlot` first when it names one, and the player's
/// slot states for what changed; true when all of it went in.
bool GiveToPlayer(StandIn& server, Peer& player, StoredSlot& item, int32_t preferredSlot = -1);
/// What the clothes that the character wears add to his armour, health, regeneration and speed.
WornGear::Stats WornStats(StandIn& server, Character& character);
/// What one blow or shot of the weapon in hand does, with its upgrade; a fist's without one.
int32_t HandDamage(StandIn& server, Character& character);
/// How far a character strikes with what he holds, as his client takes it from the weapon: a weapon by its range, bare
/// hands by theirs.
float StrikeReach(StandIn& server, Character& character);
/// One worn item, as the character list and a new character's record show it.
struct WornItem {
    int32_t slotId = 0;
    std::string itemname;
    int32_t itemquantities = 0;
    int32_t upgradeLevel = 0;
    std::string bagContents;  ///< The item's metadata, with its paint.

    static void Fields(auto& field, auto& self) {
        field("slotId", self.slotId);
        field("itemname", self.itemname);
        field("itemquantities", self.itemquantities);
        field("upgradeLevel", self.upgradeLevel);
        field("bagContents", self.bagContents);
    }
};
/// What the character wears, slot by slot, the empty slots left out.
std::vector<WornItem> WornBy(Character& character);
/// What others see the character wear and hold.
PlayerPublicAppearanceState WornAppearance(Character& character);
/// Gives each list its full length.
void SizeBelongings(Belongings& belongings);
/// What the owner and those around him see him wear, with his armour and health, after a change of the equipment.
void SendAppearance(StandIn& server, Peer& player);
/// Tells the player what one of his slots now holds.
void SendSlotState(Peer& player, SlotType type, int32_t id);
/// A quick slot that has just been used up, of `spent`, takes the first carried stack of the same item, so that it
/// lasts for as many uses as its count shows; the player is told of the carried slot, and the caller tells him of the
/// quick slot. Any other slot, or one that still holds something, is left alone.
void RefillQuickSlot(Peer& player, SlotType type, int32_t id, const StoredSlot& spent);
/// One of the player's slots; null for a slot he does not have.
StoredSlot* PlayerSlot(Peer& player, SlotType type, int32_t id);
/// The slots as the storage messages carry them, the first `count` of them.
StorageSlot Wire(const StoredSlot& slot);
std::vector<StorageSlot> Wire(const std::vector<StoredSlot>& slots, size_t count);
/// How a sort orders the stacks: the warehouse's sort modes, the finest first or the largest stacks first.
enum class SortOrder : int32_t { Quality, Quantity };
/// Sorts the stacks in that order, the empty slots last; stacks that tie stay in their order.
void SortStacks(StandIn& server, std::span<StoredSlot> stacks, SortOrder order);
/// The game's definition of an item, or null.
const ItemDef* ItemNamed(StandIn& server, std::string_view name);
const ItemDef* ItemWithId(StandIn& server, int32_t id);
/// How many of an item one slot holds: 1 for an item the game does not know.
int32_t StackLimitOf(StandIn& server, std::string_view item);

}  // namespace cinder::standin
