#include <algorithm>

#include <gmock/gmock.h>

#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/player/player_client_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/render/resources/sprite.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/items/item_def.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/belongings.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class InTheWorld : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
    }

    /// The figures of the stats page (power, armour, damage, speed and regeneration), then the health under the
    /// figure on the equipment page; the page button turns to the stats and back.
    std::vector<std::string> Stats() {
        player.Click("GearToggle");
        std::vector<std::string> figures;
        for (const char* row :
             {"PowerRow/Value", "ArmorRow/Value", "DamageRow/Value", "SpeedRow/Value", "RegenRow/Value"}) {
            figures.push_back(player.Read(row));
        }
        player.Click("GearToggle");
        figures.push_back(player.Read("HealthBar/Label"));
        return figures;
    }
    /// What a stats page label says, while the equipment page hides it.
    static std::string Figure(Ref<Label> InventoryUI::* label) { return (InventoryUI::Instance.Get()->*label)->Text(); }
};

TEST_F(InTheWorld, TheInventoryShowsWhatTheServerKeepsAndFollowsItsMoves) {
    player.Press(KeyCode::I);
    ASSERT_TRUE(player.Sees("Рюкзак"));
    EXPECT_EQ(player.Read("InventoryWindow/Slot4/Count"), "120");

    // The stand-in merges the stacks as the window foresaw, and says so.
    player.Drag("InventoryWindow/Slot22", "InventoryWindow/Slot7");
    RunFrames(3);
    EXPECT_EQ(player.Read("InventoryWindow/Slot7/Count"), "20");
    EXPECT_EQ(player.Read("InventoryWindow/Slot22/Count"), "3");
    const SlotCanvas& quick = *InventoryUI::Instance->GetSlotListByType(SlotType::Equipment)->at(5);
    EXPECT_EQ(quick.IconImage()->GetSprite(), quick.item()->icon.Get());

    player.Press(KeyCode::I);
    EXPECT_FALSE(player.Sees("Рюкзак"));
}

TEST_F(InTheWorld, SortingBringsTheStacksOfAnItemTogether) {
    // The bandages of the bag as the stand-in keeps them, and as the window shows them.
    const auto kept = [&] {
        std::vector<int32_t> stacks;
        for (const standin::StoredSlot& slot : standin::BelongingsOf(*server.Client().character).inventory) {
            if (slot.item == "Бинт") stacks.push_back(slot.amount);
        }
        return stacks;
    };
    const auto shown = [] {
        std::vector<int32_t> stacks;
        for (const SlotCanvas* slot : *InventoryUI::Instance->GetSlotListByType(SlotType::Inventory)) {
            if (slot->item() && slot->item()->itemInfo.itemName == "Бинт") stacks.push_back(slot->slotAmount);
        }
        return stacks;
    };
    ASSERT_THAT(kept(), ElementsAre(8, 15));
    player.Press(KeyCode::I).Click("InventoryWindow/Sort");
    // Twenty make a stack.
    EXPECT_TRUE(RunUntil([&] { return kept() == std::vector<int32_t>{20, 3}; }, 2s));
    EXPECT_TRUE(RunUntil([&] { return shown() == kept(); }, 1s));
}

// The fur hat (Standard) gives its armour 2 and 30 health, the jacket 4 and 10 more armour, the trousers 3 and a
// regeneration of 1, and the boots 2 and a fifth of a unit a second; the power counts 2 to 3 for each equipped thing.
// A newcomer can reload every gun that he is given, worn or carried, from the cartridges in his bag.
TEST_F(InTheWorld, EveryGunOfTheNewcomersKitFindsItsCartridgesInTheBag) {
    const standin::Belongings& kit = standin::BelongingsOf(*server.Client().character);
    const auto carries = [&](const std::vector<std::string>& cartridges) {
        return std::ranges::any_of(kit.inventory, [&](const standin::StoredSlot& slot) {
            return !slot.IsEmpty() && std::ranges::find(cartridges, slot.item) != cartridges.end();
        });
    };
    int guns = 0;
    for (const auto* list : {&kit.inventory, &kit.equipment}) {
        for (const standin::StoredSlot& slot : *list) {
            const ItemDef* item = slot.IsEmpty() ? nullptr : standin::ItemNamed(server, slot.item);
            if (!item || item->ammoNames.empty()) continue;
            ++guns;
            EXPECT_TRUE(carries(item->ammoNames)) << slot.item;
        }
    }
    EXPECT_GE(guns, 4);
}

TEST_F(InTheWorld, TheStatsAddUpWhatTheCardsOfTheWornClothesSay) {
    player.Press(KeyCode::I);
    ASSERT_TRUE(player.Sees("Рюкзак"));
    RunFrames(2);
    // The damage is the weapon in hand's: the AK's 28.
    EXPECT_THAT(Stats(), ElementsAre(" 18", " 21", " 28", " 3,70", " 2", "130/130"));
    player.Click("EquipmentSlots/Head");
    EXPECT_THAT(player.Read("ItemStats"), HasSubstr("Здоровье: +30"));

    // The gas mask (Valuable, armour 3) gives 60 health in the fur hat's place; the clicks leave the speed alone.
    player.Click("InventoryWindow/Slot20").Click("ItemButtons/Equip");
    ASSERT_TRUE(RunUntil([&] { return Figure(&InventoryUI::armorInventory) == " 22"; }, 2s))
        << Figure(&InventoryUI::armorInventory);
    EXPECT_THAT(Stats(), ElementsAre(" 20", " 22", " 28", " 3,70", " 2", "160/160"));

    // Bare feet walk slower, and the stand-in walks him so.
    player.Click("EquipmentSlots/Boots").Click("ItemButtons/Unequip");
    ASSERT_TRUE(RunUntil([&] { return Figure(&InventoryUI::armorInventory) == " 20"; }, 2s));
    player.Press(KeyCode::I).Hold(KeyCode::D, 0.3s);
    EXPECT_TRUE(RunUntil([] { return PlayerClientRegistry::Instance->Speed() == 3.5f; }, 1s));
    player.Press(KeyCode::I);
    EXPECT_THAT(Stats(), ElementsAre(" 18", " 20", " 28", " 3,50", " 2", "160/160"));

    // The knife in the AK's place does its 12, and a bare fist 10.
    player.Click("InventoryWindow/Slot2").Click("ItemButtons/Equip");
    EXPECT_TRUE(RunUntil([&] { return Figure(&InventoryUI::damagInventory) == " 12"; }, 2s))
        << Figure(&InventoryUI::damagInventory);
    player.Click("EquipmentSlots/Weapon").Click("ItemButtons/Unequip");
    EXPECT_TRUE(RunUntil([&] { return Figure(&InventoryUI::damagInventory) == " 10"; }, 2s))
        << Figure(&InventoryUI::damagInventory);
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

/// Whether the window's food and medicine sound is playing: the window plays it from a source of its own.
bool Sounding() {
    const AudioSource* source = InventoryUI::Instance->Owner().Get<AudioSource>();
    return source && source->IsPlaying();
}

TEST_F(InTheWorld, EatingIsHeardFromTheQuickSlotsAndFromTheCardButMedicineAtFullHealthIsNot) {
    // The tinned meat of the second quick slot, with the window shut.
    const auto tins = [&] { return standin::BelongingsOf(*server.Client().character).equipment[7].amount; };
    const int32_t before = tins();
    player.Press(KeyCode::Alpha2);
    EXPECT_TRUE(RunUntil(Sounding, 0.5s)) << "the tin";
    EXPECT_TRUE(RunUntil([&] { return tins() == before - 1; }, 1s));

    // Bread from the bag, once the shared cooldown is over.
    RunFor(3s);
    ASSERT_FALSE(Sounding());
    player.Press(KeyCode::I).Click("InventoryWindow/Slot10").Click("ItemButtons/Use");
    EXPECT_TRUE(RunUntil(Sounding, 0.5s)) << "the bread";
    EXPECT_TRUE(RunUntil([&] { return player.Read("InventoryWindow/Slot10/Count") == "1"; }, 1s));

    // He is not hurt: the first-aid kit is refused, silently.
    RunFor(3s);
    ASSERT_FALSE(Sounding());
    player.Click("InventoryWindow/Slot6").Click("ItemButtons/Use");
    EXPECT_TRUE(player.Sees("Здоровье и так полное"));
    EXPECT_FALSE(RunUntil(Sounding, 0.5s)) << "the first-aid kit";
    EXPECT_EQ(player.Read("InventoryWindow/Slot6/Count"), "3");
}

}  // namespace
}  // namespace cinder
