#include "client/items/equipment/ammo_box_ui.h"
#include "client/items/equipment/ammunition_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/items/storage.h"
#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/progression/rank_reputation.h"
#include "tests/client/items/inventory_test.h"
#include "tests/client/items/notices.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/health.h"

namespace cinder {
namespace {

using Strings = std::vector<std::string>;

TEST(ItemKinds, OnlyTheKindsThatHaveAUseAreUsable) {
    using enum ItemTypeOnline;
    for (const ItemTypeOnline kind :
         {Food, Medicine, Other, Backpack, Turret, RepairKit, LootBag, Grenade, Mine, Decor, EmoteToken}) {
        EXPECT_TRUE(InventoryUI::IsUsableItemType(kind)) << static_cast<int>(kind);
    }
    // The last two values are plain numbers and not named kinds: a value that the function does
    // not list has to be refused as well.
    for (const ItemTypeOnline kind : {Defoult, Wepon, Instrument, Resources, Ammunition, Boezopas, ItemSaver, PaintCan,
                                      static_cast<ItemTypeOnline>(39), static_cast<ItemTypeOnline>(-1)}) {
        EXPECT_FALSE(InventoryUI::IsUsableItemType(kind)) << static_cast<int>(kind);
    }
}

/// Quick slots, counts and the cooldown, against the window alone.
TEST_F(Inventory, QuickSlotsCountWhatIsCarriedAndInBackpacksButNotBackpacksThemselves) {
    InventorySlotDto bag = Record(2, "Рюкзак", 1);
    bag.bagContents = R"([{"itemName": "Аптечка", "amount": 5}, null, {"itemName": "Аптечка", "amount": 0}])";
    // Contents that cannot be parsed have to count as nothing and must not disturb the other bag.
    InventorySlotDto brokenBag = Record(3, "Рюкзак", 1);
    brokenBag.bagContents = "{not json";
    Fill({Record(0, "Аптечка", 4), Record(1, "Аптечка", 3), bag, brokenBag}, {Record(5, "Аптечка", 3)});
    RunFor(0.3s);

    // 4 and 3 carried, 5 in the readable bag and 3 in the quick slot make 15. The null entry and
    // the one with amount 0 add nothing.
    EXPECT_EQ(player.Read("FastSlot1/CountBox/Count"), "15");
    // The bag's own quick slot counts only its stack.
    EXPECT_EQ(window->EquipmentSlots()[5]->itemAmountText->Text(), "3");
    EXPECT_TRUE(player.Finds("FastSlot1"));
    EXPECT_FALSE(player.Finds("FastSlot3"));
    // Equipment is left out of this count: 4 + 3 + 5 = 12.
    EXPECT_EQ(window->GetCarriedAmmoCount("Аптечка"), 12);
    EXPECT_EQ(window->GetItemCountInBackpacks(SlotType::Inventory, "Аптечка"), 5);

    // Emptying the quick slot hides its button.
    server.Client().Send(InventorySlotStateMessage{.slotType = SlotType::Equipment, .slotId = 5});
    // The message above carries no item name or amount, which is how a slot is emptied.
    RunFrames(2);
    EXPECT_FALSE(player.Finds("FastSlot1"));
}

TEST_F(Inventory, CraftCountsTakeTheWarehouseBackpacksAndStoragesButNotAFilledBackpack) {
    InventorySlotDto bag = Record(1, "Рюкзак", 1);
    bag.bagContents = R"([{"itemName": "Доски", "amount": 5}])";
    window->OnFullStateMessage(
        {.inventory = {Record(0, "Доски", 10), bag, Record(2, "Рюкзак", 1)}, .sklad = {Record(0, "Доски", 30)}});
    InventoryUI::ApplyStorageCraftTotals(
        {.available = true, .totals = std::vector<StorageSlot>{{"Доски", 4, 0}, {"Доски", 3, 2}, {"", 9, 0}}});

    // 10 carried, 5 in the backpack, 30 in the warehouse and 4 + 3 in storages make 52; the row
    // with an empty name adds nothing. The next count leaves out the warehouse and the storages,
    // so 10 + 5 = 15.
    EXPECT_EQ(window->GetCraftItemCount("Доски"), 52);
    EXPECT_EQ(window->GetCarriedAmmoCount("Доски"), 15);
    EXPECT_EQ(window->GetCraftItemCount("Рюкзак"), 1);  // Only the empty one.

    // Totals reported as unavailable must drop the earlier ones, or crafting would go on counting
    // the 7 boards from before.
    InventoryUI::ApplyStorageCraftTotals({.available = false});
    EXPECT_EQ(InventoryUI::GetStorageCraftCount("Доски"), 0);
}

TEST_F(Inventory, RoomAndLocalChangesFollowStackLimits) {
    Fill({Record(0, "Бинт", 18), Record(1, "Хлеб", 3)});
    EXPECT_TRUE(window->CanAddItem("Бинт", 100));  // One empty slot takes any amount.

    // A stack of bandages holds 20. Of the 25, 2 top up slot 0, the next 20 fill slot 2 and the
    // last 3 go to slot 3; slot 1 is passed over because it holds bread.
    window->AddItem(SlotType::Inventory, "Бинт", 25, 0);
    EXPECT_EQ(Amount(Carried(0)), "20");
    EXPECT_EQ(Amount(Carried(2)), "20");
    EXPECT_EQ(Amount(Carried(3)), "3");

    // Removal runs from the lowest slot: all 20 from slot 0, then 2 of the 20 in slot 2.
    window->RemoveItems(SlotType::Inventory, "Бинт", 22);
    EXPECT_TRUE(Carried(0).isEmpty);
    EXPECT_EQ(Amount(Carried(2)), "18");

    window->AddItemId(SlotType::Inventory, 99, "Бинт", 1, 0);  // Out of range: nothing.
    window->AddItem(SlotType::Inventory, "Нечто", 1, 0);
    // The bread from the start is untouched by either call, the second of which names an item that
    // is not in the table.
    EXPECT_EQ(Amount(Carried(1)), "3");
}

TEST_F(Inventory, ServerCooldownDrawsOnEveryConsumableAndEndsAtZero) {
    Fill({Record(0, "Хлеб", 3), Record(1, "Доски", 5)}, {Record(5, "Аптечка", 3)});
    // The remaining time is longer than the stated duration. Dividing 10 by 8 would give more than
    // a full ring, so the larger of the two has to be the whole.
    server.Client().Send(ConsumableCooldownStateMsg{.remainingSeconds = 10, .durationSeconds = 8});
    RunFrames(2);
    // A missing image gives -1, so that it cannot pass for an empty ring.
    const auto fill = [](Image* image) { return image ? image->FillAmount() : -1.0f; };
    EXPECT_NEAR(fill(Carried(0).boxProgressBar.Get()), 1.0f, 0.05f);  // Against 10 s, not 8.
    // Boards are not consumable, so their slot shows no cooldown.
    EXPECT_EQ(fill(Carried(1).boxProgressBar.Get()), 0.0f);
    RunFor(5s);
    EXPECT_NEAR(fill(Carried(0).boxProgressBar.Get()), 0.5f, 0.05f);
    Image& ring = player.Find("FastSlot1/Ring").Require<Image>();
    EXPECT_NEAR(ring.FillAmount(), 0.5f, 0.05f);

    // A remaining time that is not a number must be ignored: about 5 s are still left of the
    // earlier cooldown, and it keeps running.
    server.Client().Send(ConsumableCooldownStateMsg{.remainingSeconds = NAN, .durationSeconds = 1});
    RunFrames(2);
    EXPECT_TRUE(window->IsConsumableCooldownRunning());
    // Zero ends the cooldown at once, whatever duration comes with it, and the rings have to be
    // emptied too.
    server.Client().Send(ConsumableCooldownStateMsg{.remainingSeconds = 0, .durationSeconds = 3});
    RunFrames(2);
    EXPECT_FALSE(window->IsConsumableCooldownRunning());
    EXPECT_EQ(ring.FillAmount(), 0.0f);
    EXPECT_EQ(fill(Carried(0).boxProgressBar.Get()), 0.0f);
}

TEST_F(Inventory, SortingSendsThePinsWhichFollowTheCharacter) {
    auto& notices = ProvideService<NotificationOutlet, Notices>();
    Fill({Record(0, "Хлеб", 3), Record(3, "Бинт", 2)}, {Record(4, "АК-47", 1)});
    Open();
    player.Click("InventoryWindow/Sort");
    RunFrames(2);
    auto sorts = server.Received<InventorySortRequest>();
    ASSERT_EQ(sorts.size(), 1u);
    EXPECT_TRUE(sorts[0].isInventory);
    EXPECT_EQ(sorts[0].startSlot, -1);
    EXPECT_EQ(sorts[0].endSlot, -1);
    // With nothing pinned the optional list is absent altogether.
    EXPECT_FALSE(sorts[0].lockedSlots);

    // No slot is selected yet, so the click pins nothing and only asks for a slot.
    player.Click("InventoryWindow/Pin");
    EXPECT_EQ(notices.shown.back(), L::T("inventory.sort_lock_select_slot"));
    player.Click("InventoryWindow/Slot3").Click("InventoryWindow/Pin");
    EXPECT_EQ(notices.shown.back(), L::T("inventory.sort_lock_on"));
    EXPECT_EQ(player.Read("InventoryWindow/Pin/Label"), "Открепить");
    // The label has to follow a language change while the window is open, without another click on
    // the button.
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(player.Read("InventoryWindow/Pin/Label"), "Unpin") << "in the language changed to";
    LocalizationManager::SetLanguage("ru");
    // The pin is saved at once, under the key for an empty nickname, as no character is named yet.
    EXPECT_EQ(Service<Preferences>().GetString(SortLocks::SortLockPrefsKey(SlotType::Inventory, "")), "3");
    // The selection is now a worn weapon, and pins exist only for the bag and the warehouse.
    player.Click("InventoryWindow/Weapon").Click("InventoryWindow/Pin");
    EXPECT_EQ(notices.shown.back(), L::T("inventory.sort_lock_only_inv_sklad"));

    // Drops the first sort request, so that the one checked next is the one sent with a pin.
    server.ForgetReceived();
    player.Click("InventoryWindow/Sort");
    RunFrames(2);
    sorts = server.Received<InventorySortRequest>();
    ASSERT_EQ(sorts.size(), 1u);
    EXPECT_EQ(sorts[0].lockedSlots, std::vector<int32_t>{3});

    // Another character has pins of its own, read from "SortLock_<nick>_inv" and "_sklad".
    Service<Preferences>().SetString("SortLock_Scout_sklad", "120,x,-4");
    // The change of nickname alone has to switch the pins: slot 3 belonged to the earlier name,
    // and 120 comes from the string stored above. The entries "x" and "-4" must not keep 120 from
    // being read.
    PlayerClientRegistry::Instance->nickName = "Scout";
    EXPECT_FALSE(SortLocks::IsSortLocked(SlotType::Inventory, 3));
    EXPECT_TRUE(SortLocks::IsSortLocked(SlotType::Sklad, 120));
    // Equipment has no suffix of its own and gets the same one as the warehouse.
    EXPECT_EQ(SortLocks::SortLockPrefsKey(SlotType::Equipment, "Scout"), "SortLock_Scout_sklad");
}

TEST_F(Inventory, EquippingGoesToItsSlotOnceAndTheSwitchSwapsTheWeapons) {
    // An empty slot has no item to dereference, so it reads as an empty name.
    const auto named = [](const SlotCanvas& slot) { return slot.item() ? slot.item()->itemName : std::string(); };
    Fill({Record(0, "Ушанка", 1), Record(1, "Топор", 1), Record(2, "Нож", 1)},
         {Record(0, "Противогаз", 1), Record(4, "АК-47", 1)});
    Open();
    player.Click("InventoryWindow/Slot0").Click("ItemButtons/Equip");
    EXPECT_EQ(named(Worn(0)), "Ушанка");
    // The mask that was worn returns to the slot that the hat came from, and a single request
    // covers both halves of the swap. In the move strings 0 is the inventory and 2 the equipment.
    EXPECT_EQ(named(Carried(0)), "Противогаз");
    EXPECT_EQ(Moves(), Strings{"0:0 > 2:0"});

    // The spare slot takes the next weapon without changing the reach; a third finds no room.
    PlayerClientRegistry::Instance->SetDistAtak(14);
    server.ForgetReceived();
    player.Click("InventoryWindow/Slot1").Click("ItemButtons/Equip");
    EXPECT_EQ(named(Worn(6)), "Топор");
    EXPECT_EQ(PlayerClientRegistry::Instance->DistAtak(), 14);
    player.Click("InventoryWindow/Slot2");
    // Called directly, it acts on the selected slot 2. Slots 4 and 6 are both taken, so the knife
    // stays where it is and no second request joins the axe's.
    AmmunitionUI::instance->NadetPredmet();
    EXPECT_EQ(named(Carried(2)), "Нож");
    EXPECT_EQ(Moves(), Strings{"0:1 > 2:6"});

    // The switch exchanges slots 4 and 6 and takes over the reach of the weapon now in the hand,
    // so 14 becomes 2.
    AmmunitionUI::instance->SmenaOrydgia();
    EXPECT_EQ(named(Worn(4)), "Топор");
    EXPECT_EQ(named(Worn(6)), "АК-47");
    EXPECT_EQ(PlayerClientRegistry::Instance->DistAtak(), 2);
}

// Quick items go to equipment slots 5, 7, 8 and 9 in that order, and a fifth finds no room; during a reload the weapon
// is neither switched nor taken off, and the player is told so.
TEST_F(Inventory, QuickItemsFillTheQuickSlotsInOrderAndAReloadKeepsTheWeapons) {
    // The stacks differ in size but hold the same item, which shows that each takes a quick slot
    // of its own and is not merged into the one before.
    Fill({Record(0, "Бинт", 1), Record(1, "Бинт", 2), Record(2, "Бинт", 3), Record(3, "Бинт", 4), Record(4, "Бинт", 5)},
         {Record(4, "АК-47", 1), Record(6, "Топор", 1)});
    Open();
    for (int cell = 0; cell < 5; ++cell) {
        player.Click(fmt::format("InventoryWindow/Slot{}", cell));
        AmmunitionUI::instance->NadetPredmet();
    }
    // Four requests for five attempts: the last bandage is refused in the client and stays in its
    // cell.
    EXPECT_EQ(Moves(), (Strings{"0:0 > 2:5", "0:1 > 2:7", "0:2 > 2:8", "0:3 > 2:9"}));
    EXPECT_EQ(Carried(4).item()->itemName, "Бинт");

    Notices& notices = ProvideService<NotificationOutlet, Notices>();
    // Only the client's reload flag is set; no real reload runs, so it has to be cleared by hand
    // before the checks.
    PlayerClientRegistry::Instance->perezaradka = true;
    AmmunitionUI::instance->SmenaOrydgia();
    // Selects the weapon in slot 4, because SniatPredmet works on the selected slot.
    player.Click("EquipmentSlots/Weapon");
    AmmunitionUI::instance->SniatPredmet();
    PlayerClientRegistry::Instance->perezaradka = false;
    EXPECT_EQ(notices.shown,
              (Strings{"Во время перезарядки оружие не сменить", "Во время перезарядки оружие не снять"}));
    EXPECT_EQ(Worn(4).item()->itemName, "АК-47");
    EXPECT_EQ(Worn(6).item()->itemName, "Топор");
}

TEST_F(Inventory, TakingOffNeedsAFreeCarriedSlot) {
    std::vector<InventorySlotDto> full;
    // The list's own size is used, so the bag is full whatever number of slots it has. One board a
    // slot is enough, since a hat cannot join a stack of boards.
    for (int32_t id = 0; id < std::ssize(*window->GetSlotListByType(SlotType::Inventory)); ++id) {
        full.push_back(Record(id, "Доски", 1));
    }
    Fill(full, {Record(0, "Ушанка", 1)});
    Open();
    player.Click("EquipmentSlots/Head").Click("ItemButtons/Unequip");
    // The refusal comes before anything is sent, so the server never hears of the attempt.
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(Worn(0).item()->itemName, "Ушанка");
}

/// Using things in the world, against the stand-in.
class ItemUse : public Play {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        RunFor(0.5s);
        // Provided only after entering the world, so the list holds no notices from the entry
        // itself.
        notices = &ProvideService<NotificationOutlet, Notices>();
    }
    InventoryUI& Window() { return *InventoryUI::Instance; }
    std::vector<InventoryUseItemRequest> Uses() {
        // Gives the request time to arrive; an empty result then means that the client sent
        // nothing.
        RunFrames(2);
        return server.Received<InventoryUseItemRequest>();
    }
    Notices* notices = nullptr;
};

TEST_F(ItemUse, MedicineWaitsForAWoundAndFoodWaitsForTheCooldown) {
    PlayerClientRegistry& registry = *PlayerClientRegistry::Instance;
    registry.maxHealth = 100;
    // Health is at its maximum, so medicine would be wasted: the client refuses it, sends nothing
    // and starts no cooldown.
    registry.healch = 100;
    EXPECT_EQ(player.Read("FastSlot1/CountBox/Count"), "28");  // 5 worn, 8 and 15 carried.
    player.Click("FastSlot1");
    EXPECT_EQ(notices->shown.back(), L::T("inventory.max_health"));
    EXPECT_TRUE(Uses().empty());
    EXPECT_FALSE(Window().IsConsumableCooldownRunning());

    // The same click now succeeds, since there is something to heal.
    registry.healch = 40;
    player.Click("FastSlot1");
    const auto uses = Uses();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].slotType, SlotType::Equipment);
    EXPECT_EQ(uses[0].slotId, 5);
    EXPECT_EQ(uses[0].amount, 1);
    EXPECT_EQ(uses[0].repairFenceId, -1);
    EXPECT_TRUE(Window().IsConsumableCooldownRunning());
    EXPECT_GT(player.Find("FastSlot1/Ring").Require<Image>().FillAmount(), 0.5f);

    // Clears the medicine's request, so the empty list below speaks for the food alone.
    server.ForgetReceived();
    // Food shares the cooldown that the medicine started, although it is a different item in a
    // different slot.
    player.Click("FastSlot2");
    EXPECT_EQ(notices->shown.back(), L::T("inventory.item_on_cooldown"));
    EXPECT_TRUE(Uses().empty());

    // Long enough for the cooldown to run out; the next click then goes through.
    RunFor(3.5s);
    EXPECT_FALSE(Window().IsConsumableCooldownRunning());
    player.Click("FastSlot2");
    EXPECT_EQ(Uses().size(), 1u);
    RunFor(0.5s);
    EXPECT_EQ(player.Read("FastSlot2/CountBox/Count"), "5");  // One of two worn, and four carried.

    // The last worn tin eaten, the four carried ones fill the slot, and it counts on down from them.
    RunFor(3.5s);
    player.Click("FastSlot2");
    RunFor(0.5s);
    EXPECT_EQ(player.Read("FastSlot2/CountBox/Count"), "4");
    // The carried stack has moved into slot 7 itself. The label alone could not show this, since
    // it adds up worn and carried tins.
    EXPECT_EQ(Window().EquipmentSlots()[7]->slotAmount, 4);
}

// A bandage gives back its 25 at once; tinned meat its 40 over a minute, and no more than the clothes allow. From 10 s
// after the bite the regeneration adds its share every 5 s.
TEST_F(ItemUse, MedicineHealsAtOnceAndFoodOverAMinute) {
    const auto health = [] { return PlayerClientRegistry::Instance->Healch(); };
    // The bite that takes 60 through the armour of the clothes.
    const int32_t armour = PlayerClientRegistry::Instance->Armore();
    // Raises the raw bite until at least 60 of it gets through, so the test does not depend on the
    // armour value of the clothes. From 130 health this leaves 70.
    int32_t bite = 60;
    while (standin::DamageThroughArmour(bite, armour) < 60) ++bite;
    standin::Bite(server, server.Client(), "Волк", bite);
    ASSERT_TRUE(RunUntil([&] { return health() == 70; }, 1s)) << health();
    // 70 + 25 = 95.
    player.Click("FastSlot1");
    EXPECT_TRUE(RunUntil([&] { return health() == 95; }, 1s)) << health();

    // The bandage started the shared cooldown, and the food would be refused before it ends.
    RunFor(3.5s);
    player.Click("FastSlot2");
    RunFor(30.5s);
    // The two waits add up to about 34 s since the bite, 24 of them with regeneration. Half a
    // minute of the food gives 20 of its 40, hence 95 + 20 = 115 before that share; the tolerance
    // takes up the steps in which both arrive.
    const float regenerated = PlayerClientRegistry::Instance->RegenHealch() * (34 - 10) / 5;
    EXPECT_NEAR(health(), 115 + regenerated, 1.5);
    RunFor(40s);
    // The whole meal would lead to 95 + 40 = 135 even without regeneration, so the maximum of 130
    // has to cut it off.
    EXPECT_EQ(health(), 130);
    EXPECT_TRUE(player.Sees("Здоровье 130 / 130"));
}

// A build item in a quick slot goes to build mode, which needs a look to place; the bonfire has none to build with.
TEST_F(ItemUse, ABonfireInAQuickSlotIsPlacedThroughBuildMode) {
    // Slot 8 is the third quick slot, the one that FastSlot3 shows.
    server.Client().Send(
        InventorySlotStateMessage{.slotType = SlotType::Equipment, .slotId = 8, .itemName = "Костёр", .amount = 1});
    RunFor(0.3s);
    player.Click("FastSlot3");
    RunFrames(2);
    // Build mode is entered without a refusal being shown to the player.
    EXPECT_TRUE(notices->shown.empty());
    EXPECT_TRUE(Service<BuildingOutlet>().IsBuildPanelOpen());
    // Nothing is used until the placement is confirmed.
    EXPECT_TRUE(Uses().empty());
}

// Used from the bag, a build item closes the bag that stood over the build panel and over the preview at his feet.
// Departs from only hiding the bag: its own close runs, so that nothing that hangs on it stays open.
TEST_F(ItemUse, ABonfireUsedFromTheBagClosesItForTheBuildPanel) {
    // Arrives as an ordinary slot update, so the bonfire lies in the bag before the bag is opened.
    server.Client().Send(
        InventorySlotStateMessage{.slotType = SlotType::Inventory, .slotId = 30, .itemName = "Костёр", .amount = 1});
    RunFor(0.3s);
    player.Click("InventoryButton").Click("InventoryWindow/Slot30").Click("InventoryWindow/Use");
    RunFrames(2);
    EXPECT_TRUE(Service<BuildingOutlet>().IsBuildPanelOpen());
    EXPECT_FALSE(Window().IsOpen()) << "the bag stays over the build panel";
    EXPECT_TRUE(Uses().empty());
}

TEST_F(ItemUse, ABikeInTheTransportSlotHasAButtonOnlyWhereThereAreVehicles) {
    PlayerClientRegistry& registry = *PlayerClientRegistry::Instance;
    // Stands for a place without vehicles: the bike is in its slot, but there is nothing to show a
    // button for.
    struct NoBikes final : VehicleOutlet {
        bool HasVehicles() const override { return false; }
    };
    ProvideService<VehicleOutlet, NoBikes>();
    registry.SetTransportSlot("Велосипед");
    RunFrames(2);
    EXPECT_FALSE(player.Finds("TransportButton"));

    struct Bikes final : VehicleOutlet {
        bool HasVehicles() const override { return true; }
    };
    ProvideService<VehicleOutlet, Bikes>();
    // The slot is emptied first, so that setting the bike again is a change and not a repeat of
    // the value it already holds.
    registry.SetTransportSlot("");
    registry.SetTransportSlot("Велосипед");
    RunFrames(2);
    EXPECT_TRUE(player.Finds("TransportButton"));
}

TEST_F(ItemUse, EightOwnFencesAreTheLimitButClanFlagsAndTeleportsHaveNone) {
    struct EightOfEach final : BuildingOutlet {
        // Reports the limit as reached for every kind and owner, so only the item itself can make
        // the difference in the checks below.
        std::optional<int32_t> CountOwnedPlaced(PlacedKind /*kind*/, int32_t /*ownerConnId*/) const override {
            return InventoryUI::MaxPlacedBuildsPerCategoryClient;
        }
    };
    ProvideService<BuildingOutlet, EightOfEach>();
    const auto fence = [](std::string name) {
        auto item = std::make_shared<ItemScriptblObjectsOnline>();
        // The name is copied here before the next line moves it away; in the other order this
        // would copy an emptied string.
        item->itemName = name;
        item->itemInfo.itemName = std::move(name);
        item->itemInfo.itemType = ItemTypeOnline::Fence;
        return item;
    };
    EXPECT_TRUE(Window().TryShowPlacedBuildLimitWarning(fence("Забор")));
    EXPECT_EQ(notices->shown, Strings{L::T("inventory.max_placed", L::T("inventory.cat_fences"))});
    // Flags and teleports have the same Fence type and the same count here, so it is the name that
    // exempts them.
    EXPECT_FALSE(Window().TryShowPlacedBuildLimitWarning(fence("Клановый флаг")));
    EXPECT_FALSE(Window().TryShowPlacedBuildLimitWarning(fence("Клановый телепорт")));
    // The two exempt items must not have added a warning of their own.
    EXPECT_EQ(notices->shown.size(), 1u);
}

TEST_F(ItemUse, TheCardUsesTheSelectedItemAndUnloadsAWeapon) {
    player.Press(KeyCode::I);
    player.Click("InventoryWindow/Slot16");  // Petrol cannot be used.
    EXPECT_FALSE(player.Finds("InventoryWindow/Use"));

    player.Click("InventoryWindow/Slot10").Click("InventoryWindow/Use");  // Bread.
    const auto uses = Uses();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].slotType, SlotType::Inventory);
    EXPECT_EQ(uses[0].slotId, 10);
    EXPECT_EQ(player.Read("InventoryWindow/Slot10/Count"), "1");

    // A reference to the window's slot, so the check after unloading sees the new state.
    const SlotCanvas& rifle = *Window().GetSlotListByType(SlotType::Inventory)->at(0);
    // Read before unloading, which sets it to 0; the expected stack size below needs the old
    // number.
    const int32_t loaded = rifle.slotFmmunitionSafety;
    ASSERT_GT(loaded, 0);
    // Makes sure that the rifle's cartridges are those lying in slot 4, or the sum at the end
    // would mean nothing.
    ASSERT_EQ(rifle.nameBoezopas, "7.62x51мм");
    player.Click("InventoryWindow/Slot0").Click("InventoryWindow/Unload");  // The loaded rifle.
    RunFrames(3);
    const auto unloads = server.Received<InventoryDischargeWeaponRequest>();
    ASSERT_EQ(unloads.size(), 1u);
    EXPECT_EQ(unloads[0].slotId, 0);
    EXPECT_EQ(rifle.slotFmmunitionSafety, 0);
    // Its cartridges go back onto the bag's stack of them.
    EXPECT_EQ(player.Read("InventoryWindow/Slot4/Count"), std::to_string(120 + loaded));
}

TEST_F(ItemUse, TheLoadButtonReloadsTheWeaponInTheHandWithTheSelectedCartridges) {
    player.Press(KeyCode::I);
    player.Click("InventoryWindow/Slot4");  // Cartridges that the rifle in the hand fires, which is full.
    player.Click("InventoryWindow/Load");
    RunFrames(2);
    EXPECT_EQ(notices->shown.back(), L::T("attack.magazine_full"));
    // The full magazine is noticed in the client, so no request leaves it.
    EXPECT_TRUE(server.Received<ReloadWeaponRequestMsg>().empty());

    // Lowers only the client's own count for the weapon in the hand, which is enough to let the
    // reload through.
    Window().GetSlotListByType(SlotType::Equipment)->at(4)->slotFmmunitionSafety = 10;
    player.Click("InventoryWindow/Load");
    RunFrames(2);
    const auto reloads = server.Received<ReloadWeaponRequestMsg>();
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_EQ(reloads[0].ammoName, "7.62x51мм");
}

TEST_F(ItemUse, AnAmmunitionBoxGivesTheChosenCartridgesOnce) {
    player.Press(KeyCode::I);
    player.Click("InventoryWindow/Slot23").Click("InventoryWindow/Use");
    ASSERT_TRUE(AmmoBoxUI::IsOpen());
    EXPECT_EQ(player.Read("AmmoBox/Row/Amount"), "+60");
    EXPECT_EQ(player.Read("AmmoBox/Row/Name"), "12-калибр");

    // Two clicks within one frame: the second finds the first one waiting for its answer. The rifle's cartridges go
    // onto the bag's stack of them, and the notice names them as the rows do, in the player's language.
    LocalizationManager::SetLanguage("en");
    const int32_t rifleRounds = TcpGameClient::Instatnce->GetItem("7.62x51мм")->itemInfo.id;
    // The first call leaves the box waiting for an answer, so the second is dropped and one box
    // cannot be opened twice.
    AmmoBoxUI::Instance->ChooseAmmo(rifleRounds);
    AmmoBoxUI::Instance->ChooseAmmo(rifleRounds);
    RunFrames(4);
    EXPECT_EQ(server.Received<AmmoBoxOpenRequestMsg>().size(), 1u);
    EXPECT_FALSE(AmmoBoxUI::IsOpen());
    EXPECT_EQ(notices->shown.back(), "Received: 7.62x51 mm × 60");
    LocalizationManager::SetLanguage("ru");
    EXPECT_EQ(player.Read("InventoryWindow/Slot23/Count"), "1");
    // The 120 cartridges in the bag and the 60 from the box.
    EXPECT_EQ(player.Read("InventoryWindow/Slot4/Count"), "180");
    EXPECT_EQ(std::ranges::count(standin::BelongingsOf(*server.Client().character).inventory, "7.62x51мм",
                                 &standin::StoredSlot::item),
              1);

    // Escape closes the box and leaves the bag behind it open.
    player.Click("InventoryWindow/Slot23").Click("InventoryWindow/Use").Press(KeyCode::Escape);
    RunFrames(2);
    EXPECT_FALSE(AmmoBoxUI::IsOpen());
    EXPECT_TRUE(Window().IsOpen());
    // The requests were not cleared, so a count still at 1 shows that closing with Escape sent
    // none.
    EXPECT_EQ(server.Received<AmmoBoxOpenRequestMsg>().size(), 1u);

    // A refusal keeps the window open for another choice.
    player.Click("InventoryWindow/Slot23").Click("InventoryWindow/Use");
    // The refusal is handed over directly, without a request, and its text is shown to the player
    // as it came.
    AmmoBoxUI::Instance->OnAmmoBoxOpened({.ok = false, .error = "Нет места"});
    EXPECT_EQ(notices->shown.back(), "Нет места");
    ASSERT_TRUE(AmmoBoxUI::IsOpen());
    player.Click("AmmoBox/Row");
    RunFrames(3);
    // One more than before: after a refusal the window accepts a choice again, and this time the
    // answer closes it.
    EXPECT_EQ(server.Received<AmmoBoxOpenRequestMsg>().size(), 2u);
    EXPECT_FALSE(AmmoBoxUI::IsOpen());
}

}  // namespace
}  // namespace cinder
