#include <algorithm>

#include "base/text.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/naming.h"
#include "engine/scene/object.h"
#include "engine/text/text_layout.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tests/client/items/inventory_test.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/stand_in.h"

namespace cinder {
namespace {

TEST(UpgradeFigures, FollowTheirBandsAndRounding) {
    // The bonus per level grows by one every five levels: 1 each up to level 5, then 2, 3 and 4.
    // Level 6 gives 5 + 2 = 7, level 16 gives 30 + 4 = 34, and anything past level 20 stays at 50.
    const std::vector<std::pair<int, int>> statBonus = {{0, 0},   {1, 1},   {5, 5},   {6, 7},   {10, 15},
                                                        {11, 18}, {15, 30}, {16, 34}, {20, 50}, {25, 50}};
    for (const auto& [level, bonus] : statBonus) EXPECT_EQ(GetUpgradeStatBonusClient(level), bonus);

    // The argument is the level the item has now, so 19 asks for the price of the step to 20.
    EXPECT_EQ(GetUpgradeMutagenCostClient(0), 1);
    EXPECT_EQ(GetUpgradeMutagenCostClient(9), 2);
    EXPECT_EQ(GetUpgradeMutagenCostClient(19), 4);
    EXPECT_EQ(GetUpgradeSuccessChanceClient(0), 1.0f);
    EXPECT_NEAR(GetUpgradeSuccessChanceClient(19), 0.03f, 1e-6);
    // Level 20 is the top: no further step exists, and the chance is zero.
    EXPECT_EQ(GetUpgradeSuccessChanceClient(20), 0.0f);

    // 12.5 goes to the even neighbour.
    EXPECT_EQ(GetCompanionLootTimeReductionPercentClient(3), 12);
    // At the same 12.5 / 3 a level, twenty levels make 83.3, which rounds to 83.
    EXPECT_EQ(GetCompanionLootTimeReductionPercentClient(20), 83);
    EXPECT_EQ(GetTransportHealthBonusClient(3), 60);
    EXPECT_EQ(GetCompanionDamageBonusClient(4), 10);
    EXPECT_EQ(GetLinearUpgradeBonusClient(3, 2), 12);

    EXPECT_EQ(FormatUpgradedStat(10, 0), "10");
    EXPECT_EQ(FormatUpgradedStat(10, 5), "10 + 5");
    // A negative bonus is dropped like a zero one, so no "10 + -3" appears.
    EXPECT_EQ(FormatUpgradedStat(10, -3), "10");

    int damage = 0, armor = 0, health = 0;
    GetUpgradePreviewBonuses({.itemType = ItemTypeOnline::Wepon}, 6, damage, armor, health);
    EXPECT_EQ(std::tuple(damage, armor, health), std::tuple(7, 0, 0));
    GetUpgradePreviewBonuses({.itemType = ItemTypeOnline::Ammunition, .clothType = ClothTypeOnline::Сompanion}, 2,
                             damage, armor, health);
    // The damage fits a step that grows by one each level: 1 + 2 = 3 here, and 1 + 2 + 3 + 4 = 10
    // for level 4 above.
    EXPECT_EQ(std::tuple(damage, armor, health), std::tuple(3, 0, 30));
    // The outputs still hold 3, 0 and 30 from the companion. A kind without bonuses must overwrite
    // them with zeros, not leave them as they are.
    GetUpgradePreviewBonuses({.itemType = ItemTypeOnline::Food}, 6, damage, armor, health);
    EXPECT_EQ(std::tuple(damage, armor, health), std::tuple(0, 0, 0));
}

TEST_F(Inventory, StatTextShowsUpgradesAmmunitionAndTheLootBag) {
    const ItemDef rifle{.itemType = ItemTypeOnline::Wepon,
                        .clothType = ClothTypeOnline::Weapon,
                        .tipBoezopas = 1,
                        .damage = 20,
                        .cartridges = 30,
                        .dist_damage = true};
    // The level goes through the bonus bands first, so level 5 appears as "20 + 5" beside the base
    // damage.
    const std::string rifleText = BuildItemStatsText(rifle, 5, 300, {});
    EXPECT_EQ(rifleText, L::T("stat.price") + ": 300\n" + L::T("stat.damage") + ": 20 + 5\n" + L::T("stat.capacity") +
                             ": 30\n" + L::T("stat.ammo") + ": " + L::T("inventory.ammo_incendiary"));
    const ItemDef pistol{.ammoNames = {"9x19мм", "7.62x51мм З", "Нечто"}};
    EXPECT_EQ(GetWeaponAmmoDescription(pistol), "9x19мм, 7.62x51мм З, Нечто");
    LocalizationManager::SetLanguage("en");
    // The names are translated one by one, so a cartridge that is not known does not keep the
    // others from being translated.
    EXPECT_EQ(GetWeaponAmmoDescription(pistol), "9x19 mm, 7.62x51 mm incendiary, Нечто")
        << "each cartridge by its English name, an unknown one as it is";
    LocalizationManager::SetLanguage("ru");

    const ItemDef bag{.itemType = ItemTypeOnline::LootBag};
    // A price of 0 writes no line, which leaves nothing above the bag's part. The entry with an
    // empty name is left out even though its amount is 4.
    const std::string owned = BuildItemStatsText(
        bag, 0, 0,
        R"({"owner": "Scout", "items": [{"itemName": "Бинт", "amount": 2}, {"itemName": "", "amount": 4}]})");
    const std::string bandage = ItemNaming::GetDisplayName(TcpGameClient::Instatnce->GetItem("Бинт")->itemInfo);
    // With nothing above them, the bag's lines still begin after a blank line.
    EXPECT_EQ(owned,
              "\n\n" + L::T("stat.bag_owner") + ": Scout\n" + L::T("stat.bag_contents") + ":\n• " + bandage + " x2");
    // Without an owner the whole owner line goes, and an item that the catalogue lacks is listed
    // under the name it came with.
    const std::string ownerless = BuildItemStatsText(bag, 0, 0, R"({"items": [{"itemName": "Нечто", "amount": 1}]})");
    EXPECT_EQ(ownerless, "\n\n" + L::T("stat.bag_contents") + ":\n• Нечто x1");
    // A bare array of items has no place for an owner, so the text is empty.
    EXPECT_EQ(BuildLootBagOwnerText(R"([{"itemName": "Бинт", "amount": 1}])"), "");
    // Text that cannot be parsed adds nothing at all, not even the headings.
    EXPECT_EQ(BuildItemStatsText(bag, 0, 0, "{broken"), "");
}

TEST(BackpackCells, KeepTheirPlacesAndSkipEmptyEntries) {
    // An index is the place in the array, not in the result: the empty entry is skipped but still
    // counted, so "B" is the second cell returned and has index 2.
    const auto cells = ParseBackpackCells(
        R"([{"itemName": "A", "amount": 2}, {"itemName": "", "amount": 0}, {"itemName": "B", "amount": 1}])");
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(std::tuple(cells[0].index, cells[0].itemName, cells[0].amount), std::tuple(0, "A", 2));
    EXPECT_EQ(std::tuple(cells[1].index, cells[1].itemName, cells[1].amount), std::tuple(2, "B", 1));
    // The literal is split because a hex escape takes every hex digit that follows, and the E
    // would otherwise become part of it.
    EXPECT_TRUE(ParseBackpackCells("\x01"
                                   "EP1:3:")
                    .empty());
}

/// The upgrade panel, opened from the card of a level-19 rifle.
class UpgradePanel : public Inventory {
protected:
    void SetUp() override {
        Inventory::SetUp();
        InventorySlotDto rifle = Record(0, "АК-47", 1);
        rifle.upgradeLevel = 19;
        // A try from level 19 costs 4: slot 1 is one mutagen short, slot 3 has exactly enough, and
        // the bread fits neither cell of the panel. Tests below rely on these places.
        Fill({rifle, Record(1, "Модоген", 3), Record(2, "Хлеб", 2), Record(3, "Модоген", 4)});
        Open();
        // The upgrade button belongs to the card of the selected item, so the slot is clicked
        // first.
        player.Click("InventoryWindow/Slot0");
        player.Click("InventoryWindow/Upgrade");
        RunFrames(2);
    }
    std::string Text(std::string_view part) { return player.Read("InventoryWindow/" + std::string(part)); }
    SlotCanvas& MutagenPreview() { return player.Find("UpgradeMutagenSlot/Slot").Require<SlotCanvas>(); }
};

TEST_F(UpgradePanel, ShowsTheChanceAndThePityOfTheLevel) {
    EXPECT_TRUE(player.Finds("InventoryWindow/UpgradePanel"));
    // The no-break spaces keep the number 4 on one line with its word, so they are part of the
    // expected text.
    EXPECT_EQ(Text("UpgradeChance"), "Шанс успеха: 3%\u00A0· 4\u00A0модогена");
    const auto asked = server.Received<UpgradePityRequestMsg>();
    // Opening the panel asks exactly once, and for the level of the item shown.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].level, 19);

    // An answer for another level is not this item's.
    server.Client().Send(UpgradePityStateMsg{.level = 19, .fails = 0, .threshold = 3});
    RunFrames(2);
    EXPECT_EQ(Text("UpgradePity"), L::T("inventory.upgrade_pity", 19, 0, 3, 3));
    // Calls the handler directly, without the network. Had level 4 been accepted, its 2 of 2
    // failures would have switched the line to the ready text.
    window->OnUpgradePityState({.level = 4, .fails = 2, .threshold = 2});
    EXPECT_EQ(Text("UpgradePity"), L::T("inventory.upgrade_pity", 19, 0, 3, 3));
    // As soon as the failures reach the threshold, a different text is used, which no longer
    // counts down.
    window->OnUpgradePityState({.level = 19, .fails = 3, .threshold = 3});
    EXPECT_EQ(Text("UpgradePity"), L::T("inventory.upgrade_pity_ready", 19, 3));

    // Both lines follow the language the player changes to.
    const std::string chance = Text("UpgradeChance");
    LocalizationManager::SetLanguage("en");
    // No frames run after the switch, so the labels must be rewritten within SetLanguage itself.
    EXPECT_EQ(Text("UpgradeChance"), "Chance of success: 3%\u00A0· 4\u00A0modogens");
    EXPECT_EQ(Text("UpgradePity"), "Level\u00A0+19: 3\u00A0failures, the next upgrade is sure to succeed");
    LocalizationManager::SetLanguage("ru");
    EXPECT_EQ(Text("UpgradeChance"), chance);
}

TEST_F(UpgradePanel, ANumberOfThePityLineStaysWithItsWordInEitherLanguage) {
    const Label& pity = player.Find("InventoryWindow/UpgradePity").Require<Label>();
    for (const std::string_view language : {"ru", "en"}) {
        LocalizationManager::SetLanguage(language);
        for (int fails = 0; fails <= 12; ++fails) {
            // The remainder binds first, adding 0, 40 or 80 in turn: 4 failures give 4 + 2 + 40 =
            // 46. The threshold always stays above the failures, so the counting text is tested
            // and never the ready one, with numbers of one and two digits.
            window->OnUpgradePityState({.level = 19, .fails = fails, .threshold = fails + 2 + fails % 3 * 40});
            // The line breaks are read from the arranged text, which has to be laid out again
            // after each new state.
            UpdateCanvases();
            // A line's first and end count whole characters, so the text is converted before it is
            // cut. Offsets into UTF-8 would land inside Cyrillic letters.
            const std::u32string text = ToUtf32(pity.PlainText());
            for (const TextLayout::Line& line : pity.Arranged().Lines()) {
                const std::u32string_view shown = std::u32string_view(text).substr(line.first, line.end - line.first);
                // The check for emptiness is needed because all_of is true for an empty range, and
                // a blank line would pass for a stranded number.
                const bool lone = !shown.empty() && std::ranges::all_of(shown, [](char32_t c) {
                    return (c >= U'0' && c <= U'9') || c == U' ' || c == U'.' || c == U'\n';
                });
                EXPECT_FALSE(lone) << language << ": " << pity.Text();
            }
        }
    }
    LocalizationManager::SetLanguage("ru");
}

TEST_F(UpgradePanel, RefusesLocallyUntilEnoughMutagensAreIn) {
    SlotCanvas& itemPreview = player.Find("UpgradeItemSlot/Slot").Require<SlotCanvas>();
    player.Click("InventoryWindow/UpgradeConfirm");
    EXPECT_EQ(Text("UpgradeResult"), L::T("inventory.upgrade_need_mutagen"));

    // Only a mutagen goes into the second cell, and only an upgradable item into the first.
    EXPECT_TRUE(window->TryDropOnUpgradePanelSlot(&MutagenPreview(), &Carried(2)));
    EXPECT_EQ(Text("UpgradeResult"), L::T("inventory.upgrade_need_mutagen_slot2"));
    EXPECT_TRUE(window->TryDropOnUpgradePanelSlot(&itemPreview, &Carried(2)));
    EXPECT_EQ(Text("UpgradeResult"), L::T("inventory.upgrade_cant"));
    // An ordinary bag slot is no cell of the panel, so the drop is left to others.
    EXPECT_FALSE(window->TryDropOnUpgradePanelSlot(&Carried(5), &Carried(2)));

    EXPECT_TRUE(window->TryDropOnUpgradePanelSlot(&MutagenPreview(), &Carried(1)));
    // The count reads needed/held: 4 are wanted and the stack has 3.
    EXPECT_EQ(Amount(MutagenPreview()), "4/3");
    player.Click("InventoryWindow/UpgradeConfirm");
    EXPECT_EQ(Text("UpgradeResult"), "Требуется 4\u00A0модогена");
    LocalizationManager::SetLanguage("en");
    // The refusal already on show is translated again, number included, without another click.
    EXPECT_EQ(Text("UpgradeResult"), "4\u00A0modogens needed");
    LocalizationManager::SetLanguage("ru");
    // A request sent by mistake would need these frames to arrive. Without them the check for none
    // would prove nothing.
    RunFrames(2);
    EXPECT_TRUE(server.Received<InventoryUpgradeItemRequest>().empty());

    // The new stack takes the place of the one in the cell, and its 4 mutagens exactly meet the
    // price.
    window->TryDropOnUpgradePanelSlot(&MutagenPreview(), &Carried(3));
    player.Click("InventoryWindow/UpgradeConfirm");
    EXPECT_EQ(Text("UpgradeResult"), L::T("inventory.upgrade_attempting"));
    RunFrames(2);
    const auto sent = server.Received<InventoryUpgradeItemRequest>();
    ASSERT_EQ(sent.size(), 1u);
    // The request names slots, not items, so it must point to slot 3, the stack now in the cell,
    // and not to slot 1, which was there before.
    EXPECT_EQ(std::tuple(sent[0].slotType, sent[0].slotId, sent[0].mutagenSlotType, sent[0].mutagenSlotId),
              std::tuple(SlotType::Inventory, 0, SlotType::Inventory, 3));

    // Until the rifle or the mutagens change, nothing has answered the try.
    window->OnSlotStateMessage({.slotType = SlotType::Inventory, .slotId = 2, .itemName = "Хлеб", .amount = 1});
    window->OnSlotStateMessage(
        {.slotType = SlotType::Inventory, .slotId = 0, .itemName = "АК-47", .amount = 1, .upgradeLevel = 19});
    EXPECT_EQ(Text("UpgradeResult"), L::T("inventory.upgrade_attempting"));

    // The answering slot states redraw the previews: the rifle reached the top, the mutagens are spent. The server's
    // notice tells how it went, and the panel no longer says that it is upgrading.
    window->OnSlotStateMessage(
        {.slotType = SlotType::Inventory, .slotId = 0, .itemName = "АК-47", .amount = 1, .upgradeLevel = 20});
    // A state without an item name empties the slot, and the mutagen cell that mirrors it becomes
    // empty too.
    window->OnSlotStateMessage({.slotType = SlotType::Inventory, .slotId = 3});
    EXPECT_EQ(Text("UpgradeResult"), "");
    EXPECT_EQ(itemPreview.upgradeLevel, 20);
    EXPECT_EQ(Text("UpgradeChance"), L::T("inventory.upgrade_chance_zero"));
    EXPECT_TRUE(MutagenPreview().isEmpty);

    window->CloseInventory();
    // Closing the window takes the panel with it, though the panel was never closed by itself.
    EXPECT_FALSE(player.Finds("InventoryWindow/UpgradePanel"));
}

TEST_F(Inventory, TheOpenWindowHidesTheHudButtonsItCovers) {
    Fill({}, {Record(5, "Бинт", 5)});
    Object& quickSlot = player.Find("FastSlot1");
    Object& vehicle = player.Find("TransportButton");
    Open();
    RunFrames(2);
    const auto faded = [](const Object& element) { return CanvasGroup::AlphaOf(element) == 0; };
    EXPECT_TRUE(faded(quickSlot));
    // A faded button lets the pointer through as well, so it cannot catch clicks meant for the
    // window above it.
    EXPECT_FALSE(CanvasGroup::AllowHits(quickSlot));
    EXPECT_TRUE(CanvasGroup::AllowInteraction(quickSlot));  // Its key still works.
    EXPECT_TRUE(faded(vehicle));                            // Of the game screen's own buttons too.

    window->CloseInventory();
    RunFrames(2);
    EXPECT_FALSE(faded(quickSlot));
    // The button ends up with no CanvasGroup at all, rather than with one set back to full alpha.
    EXPECT_FALSE(quickSlot.Get<CanvasGroup>());
}

TEST_F(Inventory, AnItemOfAnotherPanelShowsItsCardInTheWindow) {
    Fill({Record(0, "Хлеб", 2)});
    Open();
    player.Click("InventoryWindow/Slot0");
    const ItemAsset bag = TcpGameClient::Instatnce->GetItem("Мешок с добычей");
    window->ShowExternalItemInfo(bag, 0, 500, R"({"owner": "Scout", "items": []})");
    // The bread was selected by the click. It must be let go, or the card and the selection would
    // speak of different items.
    EXPECT_FALSE(window->SelectedSlot());
    EXPECT_EQ(player.Read("InventoryWindow/ItemName"), ItemNaming::GetDisplayName(bag->itemInfo));
    // An empty list of items gives the same text as no list, so the heading for the contents is
    // missing too.
    EXPECT_EQ(player.Read("InventoryWindow/ItemStats"),
              BuildItemStatsText(bag->itemInfo, 0, 500, R"({"owner": "Scout"})"));
    EXPECT_TRUE(player.Read("InventoryWindow/ItemStats").starts_with(L::T("stat.price") + ": 500"));
    // Its rarity, not the bread's, and not the backing's own white.
    EXPECT_EQ(player.Read("InventoryWindow/ItemRarity"), L::T("inventory.rarity.1"));
    EXPECT_EQ(player.Find("InventoryWindow/ItemPictureBacking").Require<Image>().GetColor(),
              InventoryUI::GetRarityColor(ItemRarity::Standard).WithAlpha(0.34f));
    // The card follows the language the player changes to.
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(player.Read("InventoryWindow/ItemName"), ItemNaming::GetDisplayName(bag->itemInfo));
    // The item's own name is the Russian one and serves as the lookup key, so the English display
    // name has to differ from it.
    EXPECT_NE(player.Read("InventoryWindow/ItemName"), bag->itemInfo.itemName);
    const std::string stats = player.Read("InventoryWindow/ItemStats");
    EXPECT_TRUE(stats.starts_with("Price: 500\n") && stats.ends_with("\nOwner: Scout")) << stats;
    LocalizationManager::SetLanguage("ru");
    EXPECT_EQ(player.Read("InventoryWindow/ItemName"), bag->itemInfo.itemName);

    // A null item closes the card instead of showing an empty one.
    window->ShowExternalItemInfo(nullptr, 0, 0, {});
    EXPECT_FALSE(player.Finds("InventoryWindow/ItemCard"));
}

/// In the world with the starting kit: the stand-in decides each upgrade that the panel asks for.
class ServerUpgrade : public Play {
protected:
    void SetUp() override { ASSERT_TRUE(EnterTheWorld()); }

    std::vector<standin::StoredSlot>& Carried() { return standin::BelongingsOf(*server.Client().character).inventory; }
    // The position in the list doubles as the slot id that requests carry. An item that is not
    // carried gives -1, which the test rules out before it uses the result as an index.
    int32_t SlotOf(std::string_view item) {
        const auto found = std::ranges::find(Carried(), item, &standin::StoredSlot::item);
        return found == Carried().end() ? -1 : static_cast<int32_t>(found - Carried().begin());
    }
    /// One try from `level`, as the panel sends it, with mutagens enough; returns the level that the item then has.
    int32_t Try(int32_t item, int32_t mutagen, int32_t level) {
        // Set anew for each try, so a success in the last one does not carry over into this one.
        Carried()[item].level = level;
        // Refilled to 9 so that the stack never runs out, and so that any fall below 9 marks the
        // try as handled.
        Carried()[mutagen].amount = 9;
        InventoryUI::Instance->Send(MessageId::InventoryUpgradeItemRequest,
                                    InventoryUpgradeItemRequest{.slotType = SlotType::Inventory,
                                                                .slotId = item,
                                                                .mutagenSlotType = SlotType::Inventory,
                                                                .mutagenSlotId = mutagen});
        // Waits on the mutagens, not on the level, because a failed try spends them too but leaves
        // the level as it was.
        EXPECT_TRUE(RunUntil([&] { return Carried()[mutagen].amount < 9; }));
        return Carried()[item].level;
    }
};

TEST_F(ServerUpgrade, SucceedsByTheChanceThatThePanelShowsAndForSureOnceThePityIsFull) {
    const int32_t axe = SlotOf("Топор");
    const int32_t mutagen = SlotOf("Модоген");
    ASSERT_GE(axe, 0);
    ASSERT_GE(mutagen, 0);
    ASSERT_EQ(GetUpgradeSuccessChanceClient(0), 1.0f);
    for (int round = 0; round < 20; ++round) ASSERT_EQ(Try(axe, mutagen, 0), 1) << "a sure upgrade failed";

    // At +19 the panel shows 3%; three failures make the next try sure.
    for (int round = 0; round < 5; ++round) {
        // The loop's condition makes the try itself, so the count starts at 1 and grows only after
        // a failure. Three failures and then a success give 4, and the limit of 10 ends the loop
        // if no success ever comes.
        int tries = 1;
        while (Try(axe, mutagen, 19) == 19 && tries < 10) ++tries;
        // Luck may end a round sooner, hence at most 4. At 3% a try, four tries succeed by luck
        // alone in about 11% of cases, so five such rounds in a row would be about 2 in 100,000.
        EXPECT_LE(tries, 4);
    }
    // The last try began with 9 again, so 9 - 4 = 5 are left however many tries came before it.
    EXPECT_EQ(Carried()[mutagen].amount, 5) << "each try from +19 takes 4";
}

}  // namespace
}  // namespace cinder
