/*
 * Selects backpack and storage entries on the inventory window's card and checks which buttons it
 * offers, how the count panel names the entry, and which requests the actions send. The entries
 * are handed to the window directly, without opening a backpack or storage panel. Refusals show up
 * as notices in a recording outlet, while accepted actions are counted among the messages that the
 * server received.
 */
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/slider.h"
#include "shared/protocol/messages/items/backpack.h"
#include "shared/protocol/messages/items/storage.h"
#include "tests/client/items/inventory_test.h"
#include "tests/client/items/notices.h"

namespace cinder {
namespace {

/// Entries that a backpack or storage panel selects, acted on through the inventory window's card.
class BackpackEntry : public Inventory {
protected:
    void SetUp() override {
        Inventory::SetUp();
        notices = &ProvideService<NotificationOutlet, Notices>();
        // The second list puts boots into slot 3, so the equip test below meets a slot that is
        // already taken.
        Fill({Record(0, "Рюкзак", 1)}, {Record(3, "Берцы", 1)});
        Open();
    }
    ItemAsset Item(std::string_view name) { return TcpGameClient::Instatnce->GetItem(name); }
    bool Shows(std::string_view button) { return player.Finds("ItemButtons/" + std::string(button)); }
    Notices* notices = nullptr;
};

TEST_F(BackpackEntry, TheCardOffersWhatFitsTheEntry) {
    // Slot 0 holds the backpack and 2 is the entry's place inside it. Five first aid kits can be
    // split; the single pair of boots below cannot.
    window->ShowBackpackItemActions(SlotType::Inventory, 0, 2, Item("Аптечка"), 5, 0, 0);
    EXPECT_TRUE(window->BackpackSelectionActive());
    EXPECT_TRUE(Shows("Use"));
    EXPECT_TRUE(Shows("Split"));
    EXPECT_FALSE(Shows("Equip"));

    window->ShowBackpackItemActions(SlotType::Inventory, 0, 1, Item("Берцы"), 1, 0, 0);
    EXPECT_FALSE(Shows("Split"));
    EXPECT_TRUE(Shows("Equip"));
    EXPECT_FALSE(Shows("Use"));

    // Seeds are planted, not used.
    EXPECT_FALSE(InventoryUI::IsUsableFromBackpack(Item("Семена")->itemInfo));
    // Selecting an ordinary slot ends the backpack selection, so the card's actions no longer
    // apply to the entry.
    window->SetSelectedSlot(&Carried(0));
    EXPECT_FALSE(window->BackpackSelectionActive());
}

TEST_F(BackpackEntry, TheCountPanelNamesTheEntryInTheLanguageThePlayerChangesTo) {
    window->ShowBackpackItemActions(SlotType::Inventory, 0, 2, Item("Аптечка"), 5, 0, 0);
    window->DivideItemPanelToogle();
    EXPECT_EQ(player.Read("SplitName"), "Аптечка");
    // The open panel has to change its text without being opened again. The language is set
    // through a static call and outlives this test, so it is put back at the end.
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(player.Read("SplitName"), "First aid kit");
    LocalizationManager::SetLanguage("ru");
}

TEST_F(BackpackEntry, UseEquipTakeAndSplitBecomeRequests) {
    PlayerClientRegistry::Instance->maxHealth = 100;
    // At full health the use is refused with a notice. At 40 of 100 the first try is sent and the
    // second meets the cooldown, so three tries make a single request.
    PlayerClientRegistry::Instance->healch = 100;
    window->ShowBackpackItemActions(SlotType::Inventory, 0, 2, Item("Аптечка"), 5, 0, 0);
    window->TryBackpackUseSelected();
    EXPECT_EQ(notices->shown.back(), L::T("inventory.max_health"));
    PlayerClientRegistry::Instance->healch = 40;
    window->TryBackpackUseSelected();
    window->TryBackpackUseSelected();
    EXPECT_EQ(notices->shown.back(), L::T("inventory.item_on_cooldown"));

    // A stack of 5 splits into 1 to 4 only.
    window->DivideItemPanelToogle();
    Slider& split = player.Find("SplitSlider").Require<Slider>();
    split.SetValue(5);
    window->DivideItem();
    split.SetValue(4);
    window->DivideItem();
    // Takes the entry as it was selected, all 5, although a split of 4 has just been asked for.
    // The target slot -1 names no particular slot.
    EXPECT_TRUE(window->TryBackpackWithdrawSelected());
    RunFrames(2);
    const auto uses = server.Received<BackpackUseRequestMsg>();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(std::tuple(uses[0].slotId, uses[0].contentIndex, uses[0].item), std::tuple(0, 2, "Аптечка"));
    const auto splits = server.Received<BackpackSplitRequestMsg>();
    ASSERT_EQ(splits.size(), 1u);
    EXPECT_EQ(splits[0].amount, 4);
    const auto taken = server.Received<BackpackWithdrawRequestMsg>();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(std::tuple(taken[0].amount, taken[0].toSlotId), std::tuple(5, -1));

    // Boots go to the boots slot even when it is taken; from a storage as its equip action.
    window->ShowStorageItemActions(7, 12, Item("Берцы"), 1, 0, 0);
    // The same call that serves backpack entries sends a storage action here, because the card was
    // opened for slot 12 of storage 7.
    window->TryBackpackEquipSelected();
    RunFrames(2);
    const auto actions = server.Received<StorageItemActionRequestMsg>();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(std::tuple(actions[0].storageId, actions[0].slotIndex, actions[0].action, actions[0].equipSlotId),
              std::tuple(7, 12, InventoryUI::StorageEquip, 3));
}

}  // namespace
}  // namespace cinder
