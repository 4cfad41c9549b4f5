/*
 * Drives the inventory window the way a player and a server would, and checks what the client then
 * shows and what it asks the server for. A typical test fills the slots through Fill, opens the
 * window, lets player click or drag, and reads the slots through Carried, Worn or Slot. Moves()
 * gives the requests the server received as "type:slot > type:slot", where type 0 is the bag, 1
 * the warehouse and 2 the equipment, with " stack" added for a merge. Tests that need notices,
 * trading, crafting or unlocked warehouse slots put in their own outlet before acting. The
 * ItemCardButtons tests need no window and check a plain function.
 */
#include "tests/client/items/inventory_test.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client/items/containers/corpse_slot_ui.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/inventory/composition_ui.h"
#include "client/items/inventory/item_card_buttons.h"
#include "client/items/inventory/slots/drag_and_drop_item_online.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/economy_outlet.h"
#include "client/outlets/progression_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/bindings/ui_theme_binding.h"
#include "engine/platform/platform.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/progression/reputation_catalog.h"
#include "shared/protocol/messages/items/backpack.h"
#include "shared/protocol/messages/items/storage.h"
#include "tests/client/items/notices.h"
#include "tools/drive/sight.h"

namespace cinder {
namespace {

using Strings = std::vector<std::string>;

// The client shows the result of a move at once, without an answer from the server. A stack of
// bandages holds 20, so 15 dropped onto 10 fills the target to 20 and leaves 5 behind.
TEST_F(Inventory, DraggingOntoAStackTopsItUpUntilTheServerSaysOtherwise) {
    Fill({Record(0, "Бинт", 10), Record(1, "Бинт", 15), Record(2, "Хлеб", 3)});
    Open();
    player.Drag("InventoryWindow/Slot1", "InventoryWindow/Slot0");

    EXPECT_EQ(Amount(Carried(0)), "20");
    EXPECT_EQ(Amount(Carried(1)), "5");
    EXPECT_EQ(Moves(), Strings{"0:1 > 0:0 stack"});

    // The server disagrees; a record for a slot that is not there and an unknown item change nothing else.
    auto& peer = server.Client();
    // These two records undo the predicted 20 and 5: what the server states replaces what the
    // client shows.
    peer.Send(InventorySlotStateMessage{.slotId = 0, .itemName = "Бинт", .amount = 10});
    peer.Send(InventorySlotStateMessage{.slotId = 1, .itemName = "Бинт", .amount = 15});
    peer.Send(InventorySlotStateMessage{.slotId = 99, .itemName = "Бинт", .amount = 1});
    // An item the client does not know empties the slot instead of leaving the bread there, which
    // is why slot 2 must read as empty below.
    peer.Send(InventorySlotStateMessage{.slotId = 2, .itemName = "Нечто", .amount = 1});
    RunFrames(2);
    EXPECT_EQ(Amount(Carried(0)), "10");
    EXPECT_EQ(Amount(Carried(1)), "15");
    EXPECT_TRUE(Carried(2).isEmpty);
    EXPECT_FALSE(Carried(3).item());
}

TEST_F(Inventory, ExchangeMergesOnlyTheSameItemAtTheSameLevelWithRoom) {
    struct Case {
        const char* name;
        InventorySlotDto target, source;
        std::string targetAfter, sourceAfter;
        bool isStack;
    };
    // Record takes no level, so this sets one on its own copy of the record.
    const auto at = [](int32_t level, InventorySlotDto record) {
        record.upgradeLevel = level;
        return record;
    };
    // In the first case the target has room for 10, so 10 of 15 go over and 5 stay. A full stack
    // has no room, so the two slots trade places, and so do rifles, whose levels differ or which
    // do not stack at all. The amounts of the rifle cases look alike before and after; the missing
    // " stack" in the request tells a swap from a merge.
    const std::vector<Case> cases = {
        {"tops up", Record(0, "Бинт", 10), Record(1, "Бинт", 15), "Бинт 20", "Бинт 5", true},
        {"full stack swaps", Record(0, "Бинт", 20), Record(1, "Бинт", 4), "Бинт 4", "Бинт 20", false},
        {"levels differ", at(1, Record(0, "АК-47", 1)), Record(1, "АК-47", 1), "АК-47 1", "АК-47 1", false},
        {"does not stack", Record(0, "АК-47", 1), Record(1, "АК-47", 1), "АК-47 1", "АК-47 1", false},
        {"into an empty slot", {.slotId = 0}, Record(1, "Хлеб", 3), "Хлеб 3", " 0", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Requests pile up on the server side, so they are dropped before each case for Moves() to
        // hold that case's move alone.
        server.ForgetReceived();
        Fill({each.target, each.source});
        // The target comes first and the source second, the reverse of the order in Moves(), where
        // "0:1 > 0:0" names the source first.
        window->ExchangeSlotData(&Carried(0), &Carried(1));
        // An empty slot has no item and gives an empty name, so it reads " 0" with a leading
        // space.
        const auto shown = [](const SlotCanvas& slot) {
            return (slot.item() ? slot.item()->itemName : "") + " " + std::to_string(slot.slotAmount);
        };
        EXPECT_EQ(shown(Carried(0)), each.targetAfter);
        EXPECT_EQ(shown(Carried(1)), each.sourceAfter);
        EXPECT_EQ(Moves(), Strings{each.isStack ? "0:1 > 0:0 stack" : "0:1 > 0:0"});
    }
}

TEST_F(Inventory, DoubleTapPutsOnWhatCanBeWorn) {
    // Slots 5 and 7 are taken beforehand, so the bandage has to pass them by and end up in 8. Slot
    // 6 is empty but is not chosen for it.
    Fill({Record(0, "Бинт", 7), Record(1, "АК-47", 1), Record(2, "Доски", 5)},
         {Record(5, "Аптечка", 1), Record(7, "Аптечка", 1)});
    Open();
    player.DoubleClick("InventoryWindow/Slot0")
        .DoubleClick("InventoryWindow/Slot1")
        .DoubleClick("InventoryWindow/Slot2");

    EXPECT_EQ(Worn(8).item()->itemName, "Бинт");  // The first free quick slot.
    EXPECT_EQ(Worn(InventoryUI::WeaponEquipSlotId).item()->itemName, "АК-47");
    EXPECT_EQ(Carried(2).slotAmount, 5);  // Boards go nowhere.
    EXPECT_EQ(Moves(), (Strings{"0:0 > 2:8", "0:1 > 2:4"}));
    EXPECT_EQ(window->SelectedSlot(), &Carried(2));  // What went nowhere stays selected.
}

// At four frames a second a whole double click spans few frames, and it must still be told from
// single clicks, for the mouse as well as for a finger. With nothing worn beforehand the bandage
// goes to slot 5 here, not to 8.
TEST_F(Inventory, ADoubleClickOrTapCountsAtFourFramesASecond) {
    Fill({Record(0, "АК-47", 1), Record(1, "Бинт", 7)});
    Open();
    session.SetFrameLength(0.25s);  // Each change of the button waits for a frame of its own.
    player.DoubleClick("InventoryWindow/Slot0").DoubleTap("InventoryWindow/Slot1");
    EXPECT_EQ(Moves(), (Strings{"0:0 > 2:4", "0:1 > 2:5"}));
}

TEST_F(Inventory, RefusedMovesSendNothing) {
    // The recording outlet has to be in place before the moves, or the reasons for refusing them
    // would not be collected.
    auto& notices = ProvideService<NotificationOutlet, Notices>();
    Fill({Record(0, "Доски", 5), Record(1, "Бинт", 3)});
    window->ExchangeSlotData(&Worn(5), &Carried(0));                   // Boards are not for a quick slot.
    window->ExchangeSlotData(&Slot(SlotType::Sklad, 0), &Carried(1));  // No reputation opens the warehouse.

    EXPECT_TRUE(Moves().empty());
    // An assertion rather than an expectation, because the lines after it index into the list.
    ASSERT_EQ(notices.shown.size(), 2);
    EXPECT_EQ(notices.shown[0], "В быстрый слот кладут только то, что можно использовать");
    EXPECT_EQ(notices.shown[1], "Ячейка закрыта. Требуется репутация 1 уровня в этом регионе.");
    // A refused move is not predicted either: the boards still lie in the bag in full.
    EXPECT_EQ(Carried(0).slotAmount, 5);
}

// Boards carried onto a quick slot by a finger or the mouse go back to the bag with the reason, as a move there does by
// any other way; a bandage goes in.
TEST_F(Inventory, DraggingWhatIsNotUsedOntoAQuickSlotSaysWhy) {
    auto& notices = ProvideService<NotificationOutlet, Notices>();
    Fill({Record(0, "Доски", 5), Record(1, "Бинт", 3)});
    Open();
    // A drag takes either the path of an object or the object itself; the quick slot is given as
    // the object that owns it.
    player.Drag("InventoryWindow/Slot0", Worn(5).Owner());
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(Carried(0).slotAmount, 5);
    ASSERT_EQ(notices.shown.size(), 1);
    EXPECT_EQ(notices.shown[0], "В быстрый слот кладут только то, что можно использовать");

    player.Drag("InventoryWindow/Slot1", Worn(5).Owner());
    EXPECT_EQ(Moves(), Strings{"0:1 > 2:5"});
    // The count stays at one because the accepted bandage brings no notice of its own.
    EXPECT_EQ(notices.shown.size(), 1);
}

// A cell of an opened backpack let go over a quick slot: a hide and a gas mask stay with the same reason as from the
// bag and nothing is asked of the server; a bandage is. A bandage carried from a quick slot onto boards in the bag
// would put the boards there, and says so too.
TEST_F(Inventory, DroppingOutOfABackpackOntoAQuickSlotSaysWhyAsFromTheBag) {
    constexpr std::string_view kWhy = "В быстрый слот кладут только то, что можно использовать";
    auto& notices = ProvideService<NotificationOutlet, Notices>();
    // Counts just this one reason, so other notices shown along the way do not disturb the
    // numbers.
    const auto told = [&] { return std::ranges::count(notices.shown, kWhy); };
    Fill({Record(0, "Рюкзак", 1), Record(1, "Доски", 5)}, {Record(5, "Бинт", 2)});
    Open();
    StoragePanelUI* panel = StoragePanelUI::Instance.Get();
    ASSERT_TRUE(panel);
    panel->OpenBackpack(SlotType::Inventory, 0, 8);
    // The test plays the server's part and sends the contents of the backpack lying in bag slot 0.
    // Three of its eight cells are filled.
    server.Client().Send(BackpackContentsMsg{
        .slotType = SlotType::Inventory,
        .slotId = 0,
        .slotCount = 8,
        .slots = std::vector<StorageSlot>{
            {.item = "Шкура", .amount = 2}, {.item = "Противогаз", .amount = 1}, {.item = "Бинт", .amount = 3}}});
    // The bandage is the last cell in the message, so once it shows, the two cells before it can
    // be used as well.
    ASSERT_TRUE(RunUntil([&] { return panel->Slots().at(2)->ItemId() == "Бинт"; }));
    // Calls the drop handler directly instead of moving a pointer. The frames afterwards give a
    // request time to reach the server, without which an empty list of requests would prove
    // nothing.
    const auto dropOntoQuickSlot = [&](int cell) {
        panel->HandleSlotDroppedToInventory(*panel->Slots().at(cell), &Worn(7));
        RunFrames(2);
    };

    dropOntoQuickSlot(0);
    EXPECT_EQ(told(), 1) << "a hide";
    dropOntoQuickSlot(1);
    EXPECT_EQ(told(), 2) << "a gas mask";
    EXPECT_TRUE(server.Received<BackpackEquipRequestMsg>().empty());
    dropOntoQuickSlot(2);
    ASSERT_EQ(server.Received<BackpackEquipRequestMsg>().size(), 1);
    // The request names the slot the cell was let go over, 7, and not the first free quick slot.
    EXPECT_EQ(server.Received<BackpackEquipRequestMsg>()[0].equipSlotId, 7);
    EXPECT_EQ(told(), 2);

    panel->Close();
    RunFrames();
    // The bandage itself may go into the bag, but the swap would bring the boards back into quick
    // slot 5. The exchange is therefore checked in both directions, and the count of reasons goes
    // from 2 to 3.
    player.Drag(Worn(5).Owner(), "InventoryWindow/Slot1");
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(Worn(5).item()->itemName, "Бинт");
    EXPECT_EQ(told(), 3) << "boards swapped into a quick slot";
}

TEST_F(Inventory, WhileDisconnectedAMovePredictsAndTheNextStateCorrectsIt) {
    Fill({Record(0, "Хлеб", 3)});
    Open();
    server.MainServer().Stop();
    // The drag must not begin until the client itself has noticed the loss, since stopping the
    // server does not end the connection on the client's side at that instant.
    ASSERT_TRUE(RunUntil([] { return !TcpGameClient::Instatnce->IsConnected(); }));
    player.Drag("InventoryWindow/Slot0", "InventoryWindow/Slot1");
    // The move is shown even with no connection to send it over.
    EXPECT_EQ(Carried(1).slotAmount, 3);
    server.MainServer().Resume();
    // The server has received nothing of the move made while it was away.
    EXPECT_TRUE(Moves().empty());

    // A new full state puts the bread back into slot 0 and clears slot 1, so a prediction the
    // server never heard of does not last.
    Fill({Record(0, "Хлеб", 3)});
    EXPECT_EQ(Carried(0).slotAmount, 3);
    EXPECT_TRUE(Carried(1).isEmpty);
}

TEST_F(Inventory, FullStateListsDecideTheKindOfSlot) {
    // The record says nothing of the warehouse; the list it arrives in decides that slot 3 there
    // is meant and not slot 3 of the bag.
    window->OnFullStateMessage({.sklad = {Record(3, "Хлеб", 2)}});
    EXPECT_EQ(Slot(SlotType::Sklad, 3).slotAmount, 2);
    EXPECT_TRUE(Carried(3).isEmpty);
    EXPECT_GE(window->GetSlotListByType(SlotType::Sklad)->size(), InventoryUI::WarehouseSlotsPerRegion);
}

TEST_F(Inventory, SelectingShowsTheCardAndAnEmptyRecordClearsIt) {
    Fill({Record(0, "Бинт", 7), Record(1, "Рюкзак", 1)}, {Record(5, "Аптечка", 2)});
    Open();
    player.Click("InventoryWindow/Slot0");
    EXPECT_EQ(player.Read("ItemName"), "Бинт");
    EXPECT_TRUE(player.Sees("В стопке: 7 из 20"));
    EXPECT_TRUE(player.Finds("ItemButtons/Use") && player.Finds("ItemButtons/Equip"));
    EXPECT_FALSE(player.Finds("ItemButtons/Unequip"));

    // Quick1 is equipment slot 5. For a worn item the card offers taking it off in place of
    // putting it on, and a stack of two can still be split.
    player.Click("EquipmentSlots/Quick1");
    EXPECT_TRUE(player.Finds("ItemButtons/Unequip") && player.Finds("ItemButtons/Split"));
    EXPECT_FALSE(player.Finds("ItemButtons/Equip"));

    // A record without an item name means an empty slot. As this slot is the selected one, the
    // selection has to go with it and the card returns to its prompt.
    server.Client().Send(InventorySlotStateMessage{.slotType = SlotType::Equipment, .slotId = 5});
    RunFrames(2);
    EXPECT_FALSE(window->SelectedSlot());
    EXPECT_EQ(player.Read("ItemName"), "Выберите предмет");
}

// "В быстрый слот" and "Взять с собой" are long: no caption of the card may come out smaller than its neighbours'.
TEST_F(Inventory, TheCardsButtonsShareOneSizeOfTypeInEitherLanguage) {
    // The items are of different kinds so that the equip button goes through its different
    // captions, the long ones included.
    Fill({Record(0, "Бинт", 7), Record(1, "Волк", 1), Record(2, "АК-47", 1), Record(3, "Ушанка", 1),
          Record(4, "Велосипед", 1)},
         {Record(5, "Аптечка", 2)});
    Open();
    for (const char* language : {"ru", "en"}) {
        LocalizationManager::SetLanguage(language);
        for (const char* slot : {"InventoryWindow/Slot0", "InventoryWindow/Slot1", "InventoryWindow/Slot2",
                                 "InventoryWindow/Slot3", "InventoryWindow/Slot4", "EquipmentSlots/Quick1"}) {
            player.Click(slot);
            // The sizes below come from the arranged text, so the layout is brought up to date
            // after the click has changed the captions.
            UpdateCanvases();
            for (const Button* button : player.Find("ItemButtons").FindAllInChildren<Button>()) {
                const Label& caption = button->Owner().Part<Label>("Label");
                // A caption that had to shrink to fit its button would come out below its largest
                // size, so equality here means that the text fits unshrunk and the buttons look
                // alike.
                EXPECT_EQ(caption.Arranged().FontSize(), caption.MaxFontSize())
                    << language << " " << slot << ": " << caption.Text();
                EXPECT_FALSE(caption.IsClipped()) << language << " " << slot << ": " << caption.Text();
            }
        }
    }
    // The language is set through a static call and belongs to no single test, so it is put back
    // for those that compare Russian captions.
    LocalizationManager::SetLanguage("ru");
}

// A vehicle's card tells how fast it goes, the boat's as well as the bicycle's, in either language.
TEST_F(Inventory, TheCardOfAVehicleTellsItsSpeed) {
    Fill({Record(0, "Велосипед", 1), Record(1, "Деревянная лодка", 1)});
    Open();
    // The decimal mark follows the language, "7,5" in Russian and "7.5" in English, and a whole
    // speed is written without decimals.
    for (const auto& [language, bicycle, boat] :
         {std::tuple{"ru", "Цена: 800\nСкорость: 7,5", "Цена: 900\nСкорость: 4"},
          std::tuple{"en", "Price: 800\nSpeed: 7.5", "Price: 900\nSpeed: 4"}}) {
        LocalizationManager::SetLanguage(language);
        // The card is selected anew after the change of language, so this checks the text built on
        // selection and not the refreshing of a card already shown.
        player.Click("InventoryWindow/Slot0");
        EXPECT_EQ(player.Read("ItemStats"), bicycle) << language;
        player.Click("InventoryWindow/Slot1");
        EXPECT_EQ(player.Read("ItemStats"), boat) << language;
    }
    LocalizationManager::SetLanguage("ru");
}

TEST_F(Inventory, TheCardOfACompanionOffersNoSplit) {
    // A single bandage lies beside the wolf to show that the missing split comes from the amount
    // of one and not from the kind of item.
    Fill({Record(0, "Волк", 1), Record(1, "Бинт", 1)});
    Open();
    player.Click("InventoryWindow/Slot0");
    EXPECT_EQ(player.Read("ItemName"), "Волк");
    EXPECT_TRUE(player.Finds("ItemButtons/Equip") && player.Finds("ItemButtons/Delete"));
    EXPECT_FALSE(player.Finds("ItemButtons/Split"));
    player.Click("InventoryWindow/Slot1");
    EXPECT_TRUE(player.Finds("ItemButtons/Use"));
    EXPECT_FALSE(player.Finds("ItemButtons/Split"));
}

TEST_F(Inventory, TheEquipButtonSaysWhatBecomesOfTheItem) {
    Fill({Record(0, "Противогаз", 1), Record(1, "Нож", 1), Record(2, "Бинт", 7), Record(3, "Волк", 1)});
    Open();
    // The caption depends on where the item would go: onto the body, into the hands, into a quick
    // slot or along as a companion.
    const std::pair<const char*, std::string_view> cards[] = {
        {"InventoryWindow/Slot0", "Надеть"},
        {"InventoryWindow/Slot1", "Взять в руки"},
        {"InventoryWindow/Slot2", "В быстрый слот"},
        {"InventoryWindow/Slot3", "Взять с собой"},
    };
    for (const auto& [slot, caption] : cards) {
        player.Click(slot);
        EXPECT_EQ(player.Read("ItemButtons/Equip"), caption) << slot;
    }
}

// Of the card's buttons one at most stands out in the accent: using an item before putting it on.
TEST_F(Inventory, OneActionLeadsTheCard) {
    Fill({Record(0, "Бинт", 7), Record(1, "Нож", 1), Record(2, "Граната", 2), Record(3, "Противогаз", 1)});
    Open();
    // The cards are visited one after another in the same window, so an accent left over from the
    // card before would turn up as a second name. The knife comes twice, after different
    // neighbours, to catch just that.
    const std::pair<const char*, const char*> cards[] = {
        {"InventoryWindow/Slot0", "Use"},   {"InventoryWindow/Slot1", "Equip"}, {"InventoryWindow/Slot2", "Use"},
        {"InventoryWindow/Slot3", "Equip"}, {"InventoryWindow/Slot1", "Equip"},
    };
    for (const auto& [slot, leader] : cards) {
        player.Click(slot);
        std::vector<std::string> accented;
        for (const Button* button : player.Find("ItemButtons").FindAllInChildren<Button>()) {
            // A button without a theme binding cannot carry the accent role and is passed over.
            const auto* binding = button->Owner().Get<UIThemeBinding>();
            if (binding && binding->ColorRole() == UIThemeColor::Accent) accented.push_back(button->Owner().Name());
        }
        EXPECT_THAT(accented, testing::ElementsAre(leader)) << slot;
    }
}

TEST_F(Inventory, TheHeaderDotStandsOnlyBetweenANameAndALevel) {
    // The registry is used through its instance on the next lines, so the test stops here if there
    // is none.
    ASSERT_TRUE(PlayerClientRegistry::Instance);
    PlayerClientRegistry::Instance->SetName("");
    PlayerClientRegistry::Instance->SetLevel(3);
    Open();
    EXPECT_EQ(player.Read("CharacterLevel"), "Уровень 3");
    // The window stays open and nothing is selected again, so the header has to follow the change
    // of language by itself.
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(player.Read("CharacterLevel"), "Level 3") << "in the language changed to";
    LocalizationManager::SetLanguage("ru");
    EXPECT_FALSE(player.Finds("CharacterNameDot"));
    // The level was there all along; giving a name as well is what brings the dot up.
    PlayerClientRegistry::Instance->SetName("Странник");
    EXPECT_TRUE(player.Finds("CharacterNameDot"));
}

TEST(ItemCardButtons, FollowTheItemAndWhereItLies) {
    const ItemDef rifle{.itemType = ItemTypeOnline::Wepon, .clothType = ClothTypeOnline::Weapon, .dist_damage = true};
    const ItemDef ammo{.itemType = ItemTypeOnline::Boezopas};
    const ItemDef bag{.itemType = ItemTypeOnline::LootBag};
    const ItemDef medicine{.itemType = ItemTypeOnline::Medicine, .clothType = ClothTypeOnline::Slot_fast};

    // Level 19 still allows an upgrade and level 20 does not, which puts the limit at 20.
    // Unloading needs at least one loaded round, so the first call, which names none, does not
    // offer it.
    auto shown = ItemCardButtons::For(rifle, "АК-47", {.upgradeLevel = 19});
    EXPECT_TRUE(shown.equip && shown.upgrade && !shown.unload && !shown.remove);
    shown = ItemCardButtons::For(rifle, "АК-47", {.upgradeLevel = 20, .loadedRounds = 1});
    EXPECT_TRUE(shown.unload && !shown.upgrade);
    // Ammunition can be loaded only if its name is among those the weapon in hand takes. 9x19мм is
    // not in the list, so just deleting and splitting are left; the next call uses a matching name
    // and gets the load button.
    shown = ItemCardButtons::For(ammo, "9x19мм", {.amount = 30, .weaponInHandAmmo = {"7.62x51мм"}});
    EXPECT_EQ(shown, (ItemCardButtons{.remove = true, .split = true}));
    EXPECT_TRUE(ItemCardButtons::For(ammo, "7.62x51мм", {.weaponInHandAmmo = {"7.62x51мм"}}).load);
    // Comparing the whole structure also fails on a button too many, which checks of single flags
    // would let through.
    EXPECT_EQ(ItemCardButtons::For(bag, "Мешок", {}), (ItemCardButtons{.remove = true}));
    EXPECT_EQ(ItemCardButtons::For(medicine, "Бинт", {.isEquipmentSlot = true, .amount = 2}),
              (ItemCardButtons{.use = true, .unequip = true, .remove = true, .split = true}));
    // An open shop takes away using, putting on and deleting and offers selling instead, while
    // splitting stays. An open warehouse, in the next check, takes nothing away and adds putting
    // in.
    EXPECT_EQ(ItemCardButtons::For(medicine, "Бинт", {.shopOpen = true, .amount = 2}),
              (ItemCardButtons{.sell = true, .split = true}));
    EXPECT_EQ(ItemCardButtons::For(medicine, "Бинт", {.warehouseOpen = true, .amount = 2}),
              (ItemCardButtons{.use = true, .equip = true, .remove = true, .split = true, .put = true}));
}

TEST(ItemCardButtons, WhatIsPlacedHasAUseOnlyWhereThereIsABuildGrid) {
    using enum ItemTypeOnline;
    // Without canPlace these items keep their delete button but lose the use button, although
    // their clothing type is that of a quick slot item, as the medicine's above is.
    for (const ItemTypeOnline type :
         {Fence, Turret, MedicalСenter, Bonfire, StoragePrivate, StoragePublic, Workbench, Recycler, Decor}) {
        SCOPED_TRACE(static_cast<int>(type));
        const ItemDef item{.itemType = type, .clothType = ClothTypeOnline::Slot_fast};
        EXPECT_FALSE(ItemCardButtons::For(item, "", {}).use);
        EXPECT_TRUE(ItemCardButtons::For(item, "", {.canPlace = true}).use);
        EXPECT_TRUE(ItemCardButtons::For(item, "", {}).remove);
    }
    // A repair kit is not placed, so it can be used without a build grid.
    const ItemDef kit{.itemType = RepairKit};
    EXPECT_TRUE(ItemCardButtons::For(kit, "", {}).use);
}

// A build item is used by placing it, which the build grid of the scene takes.
TEST_F(Inventory, WithABuildGridABonfireOffersAUse) {
    // Nothing here sets up a grid, so the scene the fixture provides must already have one;
    // without it the use button would be gone, as the test above shows.
    Fill({Record(0, "Костёр", 2)});
    Open();
    player.Click("InventoryWindow/Slot0");
    EXPECT_EQ(player.Read("ItemName"), "Костёр");
    EXPECT_TRUE(player.Finds("ItemButtons/Delete"));
    EXPECT_TRUE(player.Finds("ItemButtons/Use"));
}

TEST(ItemCardButtons, ASingleItemOffersNoSplit) {
    const ItemDef companion{.itemType = ItemTypeOnline::Ammunition, .clothType = ClothTypeOnline::Сompanion};
    const ItemDef bike{.itemType = ItemTypeOnline::Other, .clothType = ClothTypeOnline::Transport};
    const ItemDef bandage{.itemType = ItemTypeOnline::Medicine, .clothType = ClothTypeOnline::Slot_fast};
    const ItemDef token{.itemType = ItemTypeOnline::CaseToken};
    // The limit lies between one and two whatever the kind of item: even a companion can be split
    // when two are stacked. Wearing a single item does not change that.
    for (const ItemDef* item : {&companion, &bike, &bandage, &token}) {
        SCOPED_TRACE(static_cast<int>(item->itemType));
        const ItemCardButtons one = ItemCardButtons::For(*item, "", {.amount = 1});
        EXPECT_FALSE(one.split);
        EXPECT_TRUE(one.remove);
        EXPECT_TRUE(ItemCardButtons::For(*item, "", {.amount = 2}).split);
        EXPECT_FALSE(ItemCardButtons::For(*item, "", {.isEquipmentSlot = true, .amount = 1}).split);
    }
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

TEST_F(Inventory, TheEquipButtonPutsOnOnce) {
    // The second weapon would be the next candidate if one click were handled twice, and a second
    // move would then show in the list.
    Fill({Record(0, "АК-47", 1), Record(1, "Пистолет ПМ", 1)});
    Open();
    player.Click("InventoryWindow/Slot0").Click("ItemButtons/Equip");
    EXPECT_EQ(Moves(), Strings{"0:0 > 2:4"});
    // The slot that was selected is left without its item, so the selection goes too.
    EXPECT_FALSE(window->SelectedSlot());
}

// A magazine can hold layers of different ammunition. The round on top is spent first, and the
// weapon then takes the name and type of the layer below, which ammoUnder describes.
TEST_F(Inventory, TheMagazineFollowsShotsAndTheServer) {
    Fill({}, {{.slotId = InventoryUI::WeaponEquipSlotId,
               .itemName = "АК-47",
               .amount = 1,
               .ammoInWeapon = 2,
               .ammoName = "7.62x51мм Б",
               .ammoType = 2,
               .ammoUnder = "7.62x51мм~1"}});
    SlotCanvas& weapon = Worn(InventoryUI::WeaponEquipSlotId);
    // Takes one round off on the client alone, with no message from the server: two become one.
    window->ConsumeLocalRound(&weapon);
    EXPECT_EQ(weapon.slotFmmunitionSafety, 1);
    EXPECT_EQ(weapon.nameBoezopas, "7.62x51мм");  // The lower layer came up.
    EXPECT_EQ(weapon.typeBoezopas, 0);

    // Without lower layers the kind of ammunition stays as it is.
    window->OnWeaponAmmoDeltaMessage(
        {.slotType = SlotType::Equipment, .slotId = InventoryUI::WeaponEquipSlotId, .ammoInWeapon = 30});
    // The number in the message is the new count and is not added to the old one: 30, not 31.
    EXPECT_EQ(weapon.slotFmmunitionSafety, 30);
    EXPECT_EQ(weapon.nameBoezopas, "7.62x51мм");
}

TEST_F(Inventory, ClosingDuringADragPutsTheIconBack) {
    Fill({Record(0, "Хлеб", 2)});
    Open();
    SlotCanvas& bread = Carried(0);
    Object& handle = bread.dr_drop->Owner();
    const Vec2 centre = handle.Require<UiRect>().ScreenArea().Center();
    // Touches are given as text with y counted down from the top of a screen 720 high, while the
    // area's y counts up, hence the subtraction: a centre at y 300 is touched at 420.
    player.Touch(0, fmt::format("{},{}", centre.x, 720 - centre.y));
    // The same finger moves 120 to the right and 40 up. The sideways part is the larger one; a
    // quick swipe straight up would scroll the bag instead of dragging.
    player.Touch(0, fmt::format("{},{}", centre.x + 120, 720 - centre.y - 40));
    // If no drag had begun, the checks after closing would pass without proving anything.
    ASSERT_TRUE(bread.dr_drop->IsDraggingItem());

    window->CloseInventoryView(false);
    // The icon must be a child of its slot again, or it would be left wherever the drag had put
    // it.
    EXPECT_EQ(handle.Parent(), &bread.Owner());
    EXPECT_EQ(window->SelectedSlot(), &bread);
    // The finger comes up after the window has closed. The drag is over by then, so letting go
    // must not count as a drop and send a move.
    player.Lift(0);
    EXPECT_TRUE(Moves().empty());
}

/// What a trade between players, the auction and crafting hear from the inventory.
struct Trading final : EconomyOutlet {
    // The window asks this to decide whether a gesture means the offer or an ordinary move; the
    // test switches it through editing.
    bool IsTradeEditing() const override { return editing; }
    void OnInventoryClosed() override { heard.emplace_back("inventory closed"); }
    void CloseCreatePanelPublic() override { heard.emplace_back("lot panel closed"); }
    // Calls are logged as text in the order they come, so one comparison checks which calls were
    // made, their arguments and their order.
    void OnInventorySlotClicked(SlotType type, int32_t slotId) override {
        heard.push_back(fmt::format("offer {}:{}", static_cast<int>(type), slotId));
    }
    void OnDropToTrade(SlotType type, int32_t slotId, int32_t tradeIndex) override {
        heard.push_back(fmt::format("offer {}:{} at {}", static_cast<int>(type), slotId, tradeIndex));
    }
    // The type is there when the item was dropped onto a particular slot and missing when it was
    // just double-clicked out of the offer; then the slot number means nothing and is left out of
    // the log.
    void OnDropFromTrade(int32_t tradeIndex, std::optional<SlotType> type, int32_t slotId) override {
        heard.push_back(type ? fmt::format("take back {} onto {}:{}", tradeIndex, static_cast<int>(*type), slotId)
                             : fmt::format("take back {}", tradeIndex));
    }
    void OnReorderTrade(int32_t fromIndex, int32_t toIndex) override {
        heard.push_back(fmt::format("reorder {} > {}", fromIndex, toIndex));
    }
    bool editing = true;
    Strings heard;
};
// Counts the calls, so a refresh made twice fails as well as one not made.
struct Crafting final : BuildingOutlet {
    void RefreshBuildInventoryIfOpen() override { ++buildListRefreshed; }
    void MarkCountsDirty() override { ++countsDirtied; }
    int buildListRefreshed = 0;
    int countsDirtied = 0;
};

TEST_F(Inventory, WhileTradingItemsGoIntoTheOfferAndBackInsteadOfMoving) {
    auto& trade = ProvideService<EconomyOutlet, Trading>();
    Fill({Record(0, "Хлеб", 3), Record(1, "Бинт", 2), Record(2, "Доски", 5), Record(3, "Аптечка", 1)});
    Open();
    // Two slots of the window stand in for the offer's.
    Carried(1).isTradeSlot = true;
    // The position in the offer differs from the slot's own number on purpose: "at 3" in the log
    // proves that this index is passed on and not slot 1.
    Carried(1).tradeSlotIndex = 3;
    Carried(3).isTradeSlot = true;
    Carried(3).tradeSlotIndex = 4;

    // In order: a double click offers the bread; the boards are dropped on offer place 3; what
    // lies at 3 is dragged back onto bag slot 2; place 3 is dragged onto place 4; a double click
    // takes 3 back. Each gesture gives one entry in the log below.
    player.DoubleClick("InventoryWindow/Slot0");
    player.Drag("InventoryWindow/Slot2", "InventoryWindow/Slot1");
    player.Drag("InventoryWindow/Slot1", "InventoryWindow/Slot2");
    player.Drag("InventoryWindow/Slot1", "InventoryWindow/Slot3");
    player.DoubleClick("InventoryWindow/Slot1");
    trade.editing = false;
    player.DoubleClick("InventoryWindow/Slot1");  // No offer is being put together: nothing happens.
    // Toggling the open window closes it, and the trade and the auction's panel are told even
    // though nothing is being edited any more.
    window->buttonInventoryToogle();

    EXPECT_EQ(trade.heard, (Strings{"offer 0:0", "offer 0:2 at 3", "take back 3 onto 0:2", "reorder 3 > 4",
                                    "take back 3", "inventory closed", "lot panel closed"}));
    // Nothing in the offer is moved by the inventory itself: the server gets no move and the bread
    // keeps its amount.
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(Carried(0).slotAmount, 3);
}

TEST_F(Inventory, AChangedSlotRefreshesTheBuildListAndTheCraftingCounts) {
    auto& crafting = ProvideService<BuildingOutlet, Crafting>();
    // The counting outlet is already in place here, so the total of one below covers this filling
    // as well as the single changed slot after it.
    Fill({Record(0, "Доски", 5)});
    server.Client().Send(InventorySlotStateMessage{.slotId = 0, .itemName = "Доски", .amount = 9});
    RunFrames(2);
    EXPECT_EQ(crafting.buildListRefreshed, 1);
    EXPECT_EQ(crafting.countsDirtied, 1);
}

TEST_F(Inventory, TheWarehouseGrowsToFiftySlotsARegion) {
    const auto& warehouse = *window->GetSlotListByType(SlotType::Sklad);
    // The size follows the number of regions in the catalog, so a region added there makes the
    // warehouse longer.
    EXPECT_EQ(warehouse.size(), InventoryUI::WarehouseSlotsPerRegion * ReputationCatalog::Regions().size());
    // Slots are named after their place in the list, counted from zero.
    EXPECT_EQ(warehouse.at(30)->Owner().Name(), "WarehouseSlot 30");
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

TEST_F(Inventory, SplittingKeepsOneBehindAndDeletingTakesThePickedNumber) {
    Fill({Record(0, "Бинт", 5)});
    Open();
    player.Click("InventoryWindow/Slot0").Click("ItemButtons/Split");
    EXPECT_EQ(player.Read("SplitValue"), "1/5");
    // The number starts at 1, so four steps bring it to 5 of 5, the whole stack.
    for (int i = 0; i < 4; ++i) player.Click("SplitMore");
    player.Click("SplitConfirm");  // All five would leave nothing behind.
    // One step back gives 4, which leaves one behind. The single request received below proves
    // that the earlier confirmation sent nothing.
    player.Click("SplitLess").Click("SplitConfirm");
    RunFrames(2);
    const auto splits = server.Received<InventorySplitStackRequest>();
    ASSERT_EQ(splits.size(), 1);
    EXPECT_EQ(splits[0].amountToMove, 4);

    // The number to delete also starts at 1, and one step makes it 2.
    player.Click("SplitClose").Click("ItemButtons/Delete").Click("DeleteMore").Click("DeleteConfirm");
    RunFrames(2);
    const auto removals = server.Received<InventoryRemoveFromSlotRequest>();
    ASSERT_EQ(removals.size(), 1);
    EXPECT_EQ(removals[0].amount, 2);
    // Deleting is predicted and splitting is not: the four of the split are still counted in the
    // slot because no server state has answered, so 5 less 2 gives 3.
    EXPECT_EQ(Amount(Carried(0)), "3");
    // The picked number stays at 2 while the limit falls to the 3 that are left.
    EXPECT_EQ(player.Read("DeleteValue"), "2/3");  // Open for more.
}

TEST_F(Inventory, TheDeleteSliderOfALoneItemStandsFullAndEmptiesWithTheSlot) {
    Fill({Record(0, "Бинт", 5), Record(1, "Канистра бензина", 1)});
    Open();
    // The position runs from 0 at one item to 1 at the whole stack, so one of five stands at (1 -
    // 1) / (5 - 1) = 0. With a single item that range has no length and the formula gives nothing,
    // so full and empty are cases of their own.
    const auto handle = [&] { return player.Find("DeleteSlider").Require<Slider>().NormalizedValue(); };
    player.Click("InventoryWindow/Slot0").Click("ItemButtons/Delete");
    EXPECT_EQ(handle(), 0) << "one of five";
    // The delete panel is still open and has to turn to the newly selected slot.
    player.Click("InventoryWindow/Slot1");
    EXPECT_EQ(player.Read("DeleteValue"), "1/1");
    EXPECT_EQ(handle(), 1) << "one of one is the whole stack";
    player.Click("DeleteConfirm");
    EXPECT_EQ(player.Read("DeleteValue"), "0/0");
    EXPECT_EQ(handle(), 0) << "nothing is left to throw away";
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

// Takes reputation out of the way, since a locked warehouse slot refuses moves before the rules
// under test are reached.
struct EveryWarehouseSlotOpen final : ProgressionOutlet {
    bool IsWarehouseSlotUnlocked(int /*slotId*/) const override { return true; }
};

// The warehouse that closes with the window leaves a stack carried out of it selected and back in its slot too.
TEST_F(Inventory, ClosingDuringADragOutOfTheWarehousePutsTheIconBack) {
    struct ShelfOpen final : ProgressionOutlet {
        bool IsWarehouseSlotUnlocked(int /*slotId*/) const override { return true; }
        int UnlockedWarehouseSlots(int /*shelfIndex*/) const override { return InventoryUI::WarehouseSlotsPerRegion; }
    };
    ProvideService<ProgressionOutlet, ShelfOpen>();
    Open();
    // This is the call that opens the warehouse beside the bag; the stack is filled in afterwards
    // and gets a frame to show before it is touched.
    CompositionUI::instance->sclad_en();
    window->OnFullStateMessage({.sklad = {Record(6, "Хлеб", 2)}});
    RunFrames();
    SlotCanvas& bread = Slot(SlotType::Sklad, 6);
    Object& handle = bread.dr_drop->Owner();
    const Vec2 centre = handle.Require<UiRect>().ScreenArea().Center();
    player.Touch(0, fmt::format("{},{}", centre.x, 720 - centre.y));
    player.Touch(0, fmt::format("{},{}", centre.x + 120, 720 - centre.y - 40));
    ASSERT_TRUE(bread.dr_drop->IsDraggingItem());

    // Closing the bag closes the warehouse along with it, and that second step must neither drop
    // the selection nor leave the icon outside its slot.
    window->CloseInventoryView(false);
    EXPECT_FALSE(window->IsSkladOpen());
    EXPECT_EQ(handle.Parent(), &bread.Owner());
    EXPECT_EQ(window->SelectedSlot(), &bread);
    player.Lift(0);
    EXPECT_TRUE(Moves().empty());
}

TEST_F(Inventory, FromTheWarehouseAStackGoesWhereItFitsWholeElseEmptyElsePartly) {
    ProvideService<ProgressionOutlet, EveryWarehouseSlotOpen>();
    Open();
    // The panel is switched on directly, without going through CompositionUI as other tests do.
    player.Find("InventoryWindow").Part("WarehousePanel").SetActive(true);
    std::vector<InventorySlotDto> full;
    // The 36 records fill every slot of the bag, and with 18 bandages in each there is room for 2
    // per stack.
    for (int32_t id = 0; id < 36; ++id) full.push_back(Record(id, "Бинт", 18));
    struct Case {
        const char* name;
        std::vector<InventorySlotDto> carried;
        std::string move;
    };
    // The warehouse holds 15 bandages. They fit whole onto 5, making exactly 20, and that wins
    // even though empty slots are free. Onto 18 only 2 would fit, so an empty slot is taken
    // instead. With no empty slot left, 2 go onto the first stack and 13 stay.
    const std::vector<Case> cases = {
        {"a stack with room", {Record(0, "Хлеб", 1), Record(1, "Бинт", 5)}, "1:0 > 0:1 stack"},
        {"an empty slot", {Record(0, "Бинт", 18)}, "1:0 > 0:1"},
        {"part of a stack", full, "1:0 > 0:0 stack"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        server.ForgetReceived();
        // A full state resets both sides before each case, so what one case moved does not reach
        // the next.
        window->OnFullStateMessage({.inventory = each.carried, .sklad = {Record(0, "Бинт", 15)}});
        EXPECT_TRUE(window->TryQuickTransfer(&Slot(SlotType::Sklad, 0)));
        EXPECT_EQ(Moves(), Strings{each.move});
    }
    EXPECT_EQ(Slot(SlotType::Sklad, 0).slotAmount, 13);  // Two fitted.
}

TEST_F(Inventory, TheWarehouseThatOpensWithTheBagClosesToShowWhatHeWears) {
    // The hat lies in equipment slot 0, which is the Head slot clicked at the end.
    Fill({Record(0, "Хлеб", 2)}, {Record(0, "Ушанка", 1)});
    Open();
    CompositionUI::instance->sclad_en();
    RunFrames();
    ASSERT_TRUE(window->IsSkladOpen());
    player.Click("WarehouseSheet/CloseWarehouse");
    EXPECT_FALSE(window->IsSkladOpen());
    EXPECT_TRUE(window->IsOpen()) << "the bag stays";
    // The click has to reach the worn hat, so the closed warehouse must no longer stand in its
    // way.
    player.Click("InventoryWindow/Head");
    EXPECT_EQ(player.Read("ItemName"), "Ушанка");
}

// The bag may stay open through a change of scene; the camp's warehouse beside it does not.
TEST_F(Inventory, TheWarehouseClosesWhenItsSceneIsLeftAndNothingIsStoredFromAfar) {
    // With the slots unlocked, a lack of reputation cannot be the reason why nothing is stored;
    // just the closed warehouse can.
    ProvideService<ProgressionOutlet, EveryWarehouseSlotOpen>();
    Fill({Record(0, "Аптечка", 3)}, {});
    Open();
    CompositionUI::instance->sclad_en();
    RunFrames();
    ASSERT_TRUE(window->IsSkladOpen());
    // An empty scene under another name is enough, since making it the active one is what counts
    // as leaving the camp.
    Scenes::SetActive(Scenes::CreateEmpty("ClanTerritory"));
    RunFrames();
    EXPECT_FALSE(window->IsSkladOpen());
    EXPECT_TRUE(window->IsOpen()) << "the bag stays";
    server.ForgetReceived();
    // Storing the selected item needs a selection, so one is made before the ways of putting
    // things away are tried: the selected item, everything, and a quick transfer.
    window->SetSelectedSlot(&Slot(SlotType::Inventory, 0));
    CompositionUI::instance->pologit_item();
    CompositionUI::instance->pologit_vse();
    window->TryQuickTransfer(&Slot(SlotType::Inventory, 0));
    // Moves as such are allowed, because a quick transfer with no warehouse open may take the item
    // elsewhere; what must not appear is a move whose target is the warehouse.
    for (const std::string& move : Moves()) EXPECT_EQ(move.find("> 1:"), std::string::npos) << move;
}

TEST_F(Inventory, BesideTheWarehouseTakingAndPuttingAllComeBeforeDeleting) {
    Fill({Record(0, "Аптечка", 3)}, {});
    Open();
    CompositionUI::instance->sclad_en();
    RunFrames();
    player.Click("InventoryWindow/Slot0");
    UpdateCanvases();
    Strings shown;
    for (const Button* button : player.Find("MoreItemButtons").FindAllInChildren<Button>()) {
        // Buttons that do not apply to the item stay in the list as inactive objects, so they are
        // left out before the order is compared.
        if (button->Owner().IsActive()) shown.push_back(button->Owner().Name());
    }
    EXPECT_NE(std::ranges::find(shown, "Кнопка взять всё со склада"), shown.end()) << testing::PrintToString(shown);
    // Taking the last name of an empty list is undefined, so the test stops here first.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Delete") << testing::PrintToString(shown);
}

TEST_F(Inventory, ASplitIntoAFullBagSaysThereIsNoRoom) {
    auto& notices = ProvideService<NotificationOutlet, Notices>();
    std::vector<InventorySlotDto> carried;
    // The stacks have plenty of room, 5 of 20 each, but a split needs an empty slot and does not
    // merge into another stack.
    for (int32_t id = 0; id < 36; ++id) carried.push_back(Record(id, "Бинт", 5));
    Fill(carried);
    Open();
    player.Click("InventoryWindow/Slot0").Click("ItemButtons/Split").Click("SplitConfirm");
    RunFrames(2);
    EXPECT_TRUE(server.Received<InventorySplitStackRequest>().empty());
    EXPECT_EQ(notices.shown, Strings{"В рюкзаке нет места"});
}

TEST_F(Inventory, TakingAllStopsAtTheFirstThingThatDoesNotFit) {
    auto& notices = ProvideService<NotificationOutlet, Notices>();
    ProvideService<ProgressionOutlet, EveryWarehouseSlotOpen>();
    Open();
    player.Find("InventoryWindow").Part("WarehousePanel").SetActive(true);
    std::vector<InventorySlotDto> carried;
    // The boards fill slots 0 to 34 and leave slot 35 as the one free place.
    for (int32_t id = 0; id < 35; ++id) carried.push_back(Record(id, "Доски", 1000));
    window->OnFullStateMessage(
        {.inventory = carried, .sklad = {Record(0, "Хлеб", 2), Record(1, "Мясо", 3), Record(2, "Рыба", 1)}});
    window->TakeAllFromSklad();

    // The bread takes slot 35, the meat finds no room and the rest is not tried: one move and a
    // single notice, not one for each thing left behind.
    EXPECT_EQ(Moves(), Strings{"1:0 > 0:35"});
    EXPECT_EQ(notices.shown, Strings{"В рюкзаке нет места"});
    EXPECT_EQ(Slot(SlotType::Sklad, 1).slotAmount, 3);
}

TEST_F(Inventory, AQuickUpwardSwipeScrollsAndOneAfterAHoldDrags) {
    Fill({Record(6, "Хлеб", 2)});
    Open();
    // Slot 6 lies below slot 0, so this is a swipe upwards, which the list takes as scrolling
    // unless the finger first rests on the item.
    player.Drag("InventoryWindow/Slot6", "InventoryWindow/Slot0");
    EXPECT_TRUE(Moves().empty());
    player.Drag("InventoryWindow/Slot6", "InventoryWindow/Slot0", 0.2s);
    EXPECT_EQ(Moves(), Strings{"0:6 > 0:0"});
}

// One frame here lasts longer than the 0.2 s hold, so a quick swipe must not be taken for a hold
// merely because a frame went by.
TEST_F(Inventory, AtFourFramesASecondTooAQuickSwipeScrollsAndOneAfterAHoldDrags) {
    Fill({Record(6, "Хлеб", 2)});
    Open();
    session.SetFrameLength(0.25s);  // The first move is taken in a frame after the press.
    player.Drag("InventoryWindow/Slot6", "InventoryWindow/Slot0");
    EXPECT_TRUE(Moves().empty());
    player.Drag("InventoryWindow/Slot6", "InventoryWindow/Slot0", 0.2s);
    EXPECT_EQ(Moves(), Strings{"0:6 > 0:0"});
}

class InventoryOnAPhone : public Inventory {
protected:
    // Set in the constructor, which GoogleTest runs before SetUp and the test body, so whatever
    // those build already finds a mobile platform.
    InventoryOnAPhone() { Service<Platform>().isMobile = true; }
};

TEST_F(InventoryOnAPhone, TheBagHidesTheSticksTheFireButtonAndTheQuickSlotsThatItCoversAndGivesThemBack) {
    Fill({}, {Record(5, "Бинт", 3)});
    RunFrames(2);
    // Each lies partly or wholly under the window at 1280x720; the fire button's caption and the frame of the quick
    // slots hang out below it.
    const auto shown = [](std::string_view name) { return !drive::VisibleArea(*Scenes::FindObject(name)).IsEmpty(); };
    // The names are looked up in the scene and the result is used without a check, so objects with
    // these names have to exist there.
    const std::vector<std::string_view> covered{"MovementStick", "AttackStick", "FireButton", "QuickSlots",
                                                "FastSlot1"};
    // They must be visible to begin with, or finding them hidden under the open bag would mean
    // nothing.
    for (std::string_view part : covered) ASSERT_TRUE(shown(part)) << part << " is not on the screen at first";

    Open();
    for (std::string_view part : covered) EXPECT_FALSE(shown(part)) << part << " shows beside the open bag";
    EXPECT_FALSE(player.Sees("Удар")) << "the fire button's caption shows below the bag";

    player.Click("InventoryWindow/Close");
    // Coming back may take a frame after the click, so the parts are looked at again only after
    // two.
    RunFrames(2);
    for (std::string_view part : covered) EXPECT_TRUE(shown(part)) << part << " did not come back";
}

}  // namespace
}  // namespace cinder
