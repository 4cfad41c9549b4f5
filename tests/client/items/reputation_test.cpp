#include <fmt/format.h>
#include <fmt/ranges.h>

#include "client/items/inventory/composition_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/sklad_pages.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/progression_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/progression/reputation/reputation_client.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/progression/rank_reputation.h"
#include "tests/client/items/inventory_test.h"
#include "tests/client/items/notices.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/belongings.h"

namespace cinder {
namespace {

using Strings = std::vector<std::string>;

// The notices are compared as whole lists, so a notice too many fails as surely as a missing one.
TEST_F(Play, ReputationOpensWarehouseSlotsAndAnnouncesOnlyWhatIsNew) {
    RunFrames();
    auto& notices = ProvideService<NotificationOutlet, Notices>();
    const uint8_t birch = ReputationCatalog::Regions()[0].Id;
    const uint8_t oak = ReputationCatalog::Regions()[1].Id;

    // Before any snapshot every slot is closed, and a rise of tier is not announced, only the gain.
    EXPECT_FALSE(Service<ProgressionOutlet>().IsWarehouseSlotUnlocked(0));
    // The same total of 600 is reached again below for the second region, after the snapshot, and
    // there it does announce a tier.
    ReputationClient::OnUpdate({.regionId = birch, .points = 600, .delta = 600, .reason = 1});
    EXPECT_EQ(notices.shown,
              Strings{L::T("reputation.gain", 600, ReputationClient::RegionName(ReputationCatalog::Get(birch)))});

    // Two regions but a single value: the second has no points of its own and must read as 0. For
    // the first, the 2000 replaces the 600 that the update left.
    ReputationClient::OnSnapshot({.regionIds = {birch, oak}, .points = {2000}});
    EXPECT_TRUE(ReputationClient::HasSnapshot());
    EXPECT_EQ(ReputationClient::Points(oak), 0);
    // 2000 is exactly where a tier begins, so nothing of the way to the next is covered yet.
    // Beyond the last tier the progress stays at 1 and does not grow with the points.
    EXPECT_EQ(ReputationClient::ProgressToNext(2000), 0.0f);
    EXPECT_EQ(ReputationClient::ProgressToNext(1'000'000), 1.0f);
    // The count takes the index of a shelf, the check below it the id of a slot. With 25 open, ids
    // 0 to 24 pass and 25 is the first one closed.
    EXPECT_EQ(ReputationClient::UnlockedWarehouseSlots(0), 25);
    EXPECT_TRUE(ReputationClient::IsWarehouseSlotUnlocked(24));
    EXPECT_FALSE(ReputationClient::IsWarehouseSlotUnlocked(25));
    EXPECT_FALSE(ReputationClient::IsWarehouseSlotUnlocked(50));  // Local slot 0 of the second shelf.
    EXPECT_FALSE(ReputationClient::IsWarehouseSlotUnlocked(-1));
    // An index one past the last region has no shelf and gives 0.
    EXPECT_EQ(ReputationClient::UnlockedWarehouseSlots(std::ssize(ReputationCatalog::Regions())), 0);

    notices.shown.clear();
    // Five updates leave two notices. The 10 points with reason 0 pass in silence, the rise to 600
    // gives the tier line in place of the gain line, and reason 4 is told once although it comes
    // twice. Region 200 gives no notice, yet its points are kept.
    ReputationClient::OnUpdate({.regionId = oak, .points = 10, .delta = 10, .reason = 0});
    ReputationClient::OnUpdate({.regionId = oak, .points = 600, .delta = 590, .reason = 1});
    ReputationClient::OnUpdate({.regionId = birch, .points = 2100, .delta = 0, .reason = 4});
    ReputationClient::OnUpdate({.regionId = birch, .points = 2200, .delta = 0, .reason = 4});
    ReputationClient::OnUpdate({.regionId = 200, .points = 5, .delta = 5, .reason = 1});
    const std::string oakName = ReputationClient::RegionName(ReputationCatalog::Get(oak));
    EXPECT_EQ(notices.shown, (Strings{L::T("reputation.tier_up", oakName, "Знакомый"), L::T("reputation.backfill")}));
    EXPECT_EQ(ReputationClient::Points(200), 5);

    // A reset drops the points along with the snapshot flag: the first region stood at 2200 and
    // reads 0 again.
    ReputationClient::Reset();
    EXPECT_FALSE(ReputationClient::HasSnapshot());
    EXPECT_EQ(ReputationClient::Points(birch), 0);
}

TEST_F(Play, TheWarehouseStaysOpenAfterTheConnectionComesBack) {
    // An administrator has the warehouse beside his bag anywhere.
    ASSERT_TRUE(PlayAs("Смотритель"));
    // Serves the first entry and the return after the break. A connection id above 0 is asked for
    // as well as the player, so the player object alone does not count as being in the world.
    const auto inTheWorld = [] {
        return PlayerInputClient::Instance() && TcpGameClient::Instatnce->CurrentConnectionId() > 0;
    };
    ASSERT_TRUE(RunUntil(inTheWorld, 30s));
    player.Press(KeyCode::I);
    // The count is waited for and then remembered, as the later checks compare with it and not
    // with a fixed number.
    ASSERT_TRUE(RunUntil([] { return ReputationClient::UnlockedWarehouseSlots(0) > 0; }, 3s));
    const int open = ReputationClient::UnlockedWarehouseSlots(0);
    player.Press(KeyCode::Escape);

    // While the server is away the shelves keep what the reputation opened.
    server.MainServer().Stop();
    // The client has to notice the loss first. Without this wait the next check could pass while
    // the connection still looks alive.
    ASSERT_TRUE(RunUntil([] { return !TcpGameClient::Instatnce->IsConnected(); }, 5s));
    EXPECT_EQ(ReputationClient::UnlockedWarehouseSlots(0), open);
    server.MainServer().Resume();
    ASSERT_TRUE(RunUntil(inTheWorld, 60s));
    EXPECT_TRUE(RunUntil([&] { return ReputationClient::UnlockedWarehouseSlots(0) == open; }, 3s));
}

// The shelf's sort puts the finest items first, or the largest stacks, as its choice says.
TEST_F(Play, TheWarehouseSortsByQualityOrByQuantity) {
    ASSERT_TRUE(PlayAs("Смотритель"));
    ASSERT_TRUE(RunUntil([] { return PlayerInputClient::Instance() && InventoryUI::Instance; }, 30s));
    std::vector<standin::StoredSlot>& shelf = standin::BelongingsOf(*server.Client().character).sklad;
    ASSERT_GE(shelf.size(), 50u);
    // Clears the whole first shelf, so that the five items below are all the sort has to order
    // there.
    std::fill_n(shelf.begin(), 50, standin::StoredSlot{});
    shelf[0] = {.item = "Бинт", .amount = 3};
    shelf[1] = {.item = "Топор", .amount = 1};
    shelf[2] = {.item = "Автомат «Ветеран»", .amount = 1};
    shelf[3] = {.item = "Хлеб", .amount = 9};
    shelf[4] = {.item = "Нож", .amount = 1};
    player.Press(KeyCode::I);
    // The items lie in slots 0 to 4, so at least five slots must be open before the shelf is
    // sorted.
    ASSERT_TRUE(RunUntil([] { return ReputationClient::UnlockedWarehouseSlots(0) >= 5; }, 3s));
    // Gives the first five slots as item key and amount, such as "Хлеб 9", and an empty string for
    // an empty slot, so a gap in the sorted shelf shows up as a difference.
    const auto shown = [] {
        Strings items;
        for (int id = 0; id < 5; ++id) {
            const SlotCanvas& slot = *InventoryUI::Instance->GetSlotListByType(SlotType::Sklad)->at(id);
            items.push_back(slot.item() && !slot.isEmpty ? fmt::format("{} {}", slot.item()->ItemKey(), slot.slotAmount)
                                                         : "");
        }
        return items;
    };
    // The sort is a request to the server, so the new order is waited for. Nine loaves end up last
    // here, which shows that the amount does not lead; on failure the order last seen is printed.
    player.Click("SortShelf");
    const Strings byQuality = {"Автомат «Ветеран» 1", "Нож 1", "Бинт 3", "Топор 1", "Хлеб 9"};
    EXPECT_TRUE(RunUntil([&] { return shown() == byQuality; }, 2s)) << fmt::format("{}", fmt::join(shown(), ", "));

    // Now 9 and 3 lead. The three single items tie on amount and stand in the same order among
    // themselves as in the sort by quality.
    player.Click("SortMode").Click(L::T("inventory.compact.quantity")).Click("SortShelf");
    const Strings byQuantity = {"Хлеб 9", "Бинт 3", "Автомат «Ветеран» 1", "Нож 1", "Топор 1"};
    EXPECT_TRUE(RunUntil([&] { return shown() == byQuantity; }, 2s)) << fmt::format("{}", fmt::join(shown(), ", "));
}

TEST_F(Play, TheCampDiscountAppliesOnlyInACampWithPerks) {
    EXPECT_EQ(ReputationClient::BuyTotalHere(10), 10);  // The start menu is no camp.
    EXPECT_EQ(ReputationClient::CampTierIndexHere(), -1);
    // 15 percent off 10 leaves 8.5, and the total comes out as 9: the half is not cut off in the
    // buyer's favour.
    EXPECT_EQ(ReputationCatalog::DiscountedTotal(10, 15), 9);
}

TEST_F(Inventory, TheWarehouseShowsOneShelfWithItsLocksAndSortsOnlyThatShelf) {
    // Only the first region gets points. 2000 of them open 25 slots of its shelf, and the other
    // shelves stay locked.
    ReputationClient::OnSnapshot({.regionIds = {ReputationCatalog::Regions()[0].Id}, .points = {2000}});
    window->Owner().Part("WarehousePanel").SetActive(true);
    Open();
    SkladPages& pages = *SkladPages::Instance;
    EXPECT_EQ(pages.CurrentPage(), 0);
    EXPECT_EQ(player.Read("ShelfHeading"), ReputationClient::RegionName(&ReputationCatalog::Regions()[0]));
    EXPECT_EQ(player.Read("ShelfButtons/Row"), "Берёзы");

    // Gives the text under the lock, or "open" where the overlay is absent or switched off.
    const auto locked = [&](int id) {
        const SlotCanvas& slot = Slot(SlotType::Sklad, id);
        return slot.lockOverlay && slot.lockOverlay->IsActiveSelf() ? slot.lockText->Text() : std::string("open");
    };
    // Slot 24 is the last open one. Slot 30 is locked and names tier 3 as the one it needs.
    EXPECT_EQ(locked(24), "open");
    EXPECT_EQ(locked(30), "3");
    EXPECT_TRUE(Slot(SlotType::Sklad, 0).Owner().IsActive());
    // Ids run on through the shelves, 50 to a shelf, so 57 lies on the second page and is hidden
    // while the first is shown.
    EXPECT_FALSE(Slot(SlotType::Sklad, 57).Owner().IsActive());

    // Page 2 holds ids 100 to 149. Its slot 107 asks for tier 1, as that region has no points.
    pages.ShowPage(2);
    EXPECT_FALSE(Slot(SlotType::Sklad, 0).Owner().IsActive());
    EXPECT_EQ(locked(107), "1");
    player.Click("SortShelf");
    RunFrames(2);
    const auto sorts = server.Received<InventorySortRequest>();
    ASSERT_EQ(sorts.size(), 1u);
    EXPECT_FALSE(sorts[0].isInventory);
    // The range is inclusive at both ends and covers just the shelf on show: 2 * 50 = 100 up to
    // 149.
    EXPECT_EQ(sorts[0].startSlot, 100);
    EXPECT_EQ(sorts[0].endSlot, 149);

    // A page out of range is clamped to the nearest end, not refused.
    pages.ShowPage(99);
    EXPECT_EQ(pages.CurrentPage(), std::ssize(ReputationCatalog::Regions()) - 1);
    pages.ShowPage(-1);
    EXPECT_EQ(pages.CurrentPage(), 0);
}

// A slot that the reputation closed again still shows what it holds: the tier it needs stands under the lock, apart
// from the count.
TEST_F(Inventory, ALockedWarehouseSlotShowsItsTierApartFromTheCountOfWhatItHolds) {
    // Slot 30 lies beyond the 25 that 2000 points open, so it is locked and full at once.
    window->OnFullStateMessage({.sklad = {Record(30, "Древесина", 240)}});
    ReputationClient::OnSnapshot({.regionIds = {ReputationCatalog::Regions()[0].Id}, .points = {2000}});
    window->Owner().Part("WarehousePanel").SetActive(true);
    Open();
    UpdateCanvases();
    const SlotCanvas& slot = Slot(SlotType::Sklad, 30);
    ASSERT_TRUE(slot.lockOverlay && slot.lockOverlay->IsActiveSelf());
    ASSERT_EQ(slot.lockText->Text(), "3");
    ASSERT_EQ(Amount(slot), "240");
    // Not beside the count in its row, where the two read as one number.
    EXPECT_GT(slot.lockText->InkOnScreen().y, slot.itemAmountText->InkOnScreen().Top());
}

TEST_F(Inventory, AShelfNameKeepsSixteenCharactersAndAnEmptyOneBringsBackTheRegion) {
    ReputationClient::OnSnapshot({.regionIds = {ReputationCatalog::Regions()[0].Id}, .points = {2000}});
    window->Owner().Part("WarehousePanel").SetActive(true);
    Open();
    // The name typed has 18 characters and loses its last two. The limit counts characters, not
    // bytes: the 16 that stay take 30 bytes in UTF-8.
    player.Click("RenameShelf").Fill("RenameInput", "Полка для патронов").Click("RenameSave");
    EXPECT_EQ(Service<Preferences>().GetString(SkladPages::NameKey(0)), "Полка для патрон");
    EXPECT_EQ(player.Read("ShelfHeading"), "Полка для патрон");
    EXPECT_EQ(SkladPages::NameKey(0), "sklad_page_name_default_0");

    // Two spaces count as no name. The stored key is removed, not set to an empty text, and the
    // button shows the region's name again.
    player.Click("RenameShelf").Fill("RenameInput", "  ").Press(KeyCode::Return);  // Enter saves as well.
    EXPECT_FALSE(Service<Preferences>().Has(SkladPages::NameKey(0)));
    EXPECT_EQ(player.Read("ShelfButtons/Row"), "Берёзы");
}

TEST_F(Inventory, AShelfIsRenamedOnlyOnceItHasAnOpenSlot) {
    window->Owner().Part("WarehousePanel").SetActive(true);
    Open();
    EXPECT_FALSE(player.Find("RenameShelf").Require<Button>().IsInteractable());
    ReputationClient::OnSnapshot({.regionIds = {ReputationCatalog::Regions()[0].Id}, .points = {2000}});
    // No frame runs after the snapshot, so the button must already be usable when the call
    // returns.
    EXPECT_TRUE(player.Find("RenameShelf").Require<Button>().IsInteractable());
    player.Click("RenameShelf");
    EXPECT_TRUE(player.Find("RenamePanel").IsActive());
}

// The region's name is longer than a shelf name may be: the field offers the shelf's own name whole, and saving it
// unchanged leaves the shelf following the language.
TEST_F(Inventory, RenamingAShelfStartsFromTheWholeNameOnItsButton) {
    ReputationClient::OnSnapshot({.regionIds = {ReputationCatalog::Regions()[0].Id}, .points = {2000}});
    window->Owner().Part("WarehousePanel").SetActive(true);
    Open();
    player.Click("RenameShelf");
    EXPECT_EQ(player.Read("RenameInput"), "Берёзы");
    EXPECT_EQ(player.Find("RenameInput").Require<InputField>().Limit(), SkladPages::MaxPageNameLength);
    player.Click("RenameSave");
    // Had the unchanged name been stored, the button would still read "Берёзы" in English.
    EXPECT_FALSE(Service<Preferences>().Has(SkladPages::NameKey(0)));
    EXPECT_EQ(player.Read("ShelfHeading"), ReputationClient::RegionName(&ReputationCatalog::Regions()[0]));
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(player.Read("ShelfButtons/Row"), "Birches");
    LocalizationManager::SetLanguage("ru");

    // Once the player has given a name, the field starts from that name and no longer from the
    // region's.
    player.Click("RenameShelf").Fill("RenameInput", "Полка для патрон").Click("RenameSave");
    player.Click("RenameShelf");
    EXPECT_EQ(player.Read("RenameInput"), "Полка для патрон");
}

// The shelves' own names, "Заражённый" the longest, keep clear of their buttons' edges at one size of type; a long name
// that the player gave stays inside its button.
TEST_F(Inventory, EveryShelfNameStaysInsideItsButton) {
    ReputationClient::OnSnapshot({.regionIds = {ReputationCatalog::Regions()[0].Id}, .points = {2000}});
    window->Owner().Part("WarehousePanel").SetActive(true);
    Open();
    constexpr float kRoomBeside = 8;
    for (const char* language : {"ru", "en"}) {
        LocalizationManager::SetLanguage(language);
        UpdateCanvases();
        for (const Button* button : player.Find("ShelfButtons").FindAllInChildren<Button>()) {
            const Rect area = button->Owner().Require<UiRect>().ScreenArea();
            const Label& label = button->Owner().Part<Label>("Label");
            const Rect lines = label.LinesOnScreen();
            // The smaller of the two side gaps counts. On a button from 100 to 220 with text from
            // 110 to 213 the gaps are 10 and 7, and the 7 fails.
            EXPECT_GE(std::min(lines.x - area.x, area.Right() - lines.Right()), kRoomBeside) << label.Text();
            // The label may shrink its type to fit; equality with the largest size shows that it
            // did not have to.
            EXPECT_EQ(label.Arranged().FontSize(), label.MaxFontSize()) << label.Text();
        }
    }
    LocalizationManager::SetLanguage("ru");

    player.Click("RenameShelf").Fill("RenameInput", "Полка для патрон").Click("RenameSave");
    RunFrames(2);
    const auto buttons = player.Find("ShelfButtons").FindAllInChildren<Button>();
    // One button for each region. This also keeps the loop below from passing on an empty list.
    ASSERT_EQ(buttons.size(), ReputationCatalog::Regions().size());
    for (const Button* button : buttons) {
        const Rect area = button->Owner().Require<UiRect>().ScreenArea();
        const Label& label = button->Owner().Part<Label>("Label");
        const Rect lines = label.LinesOnScreen();
        // A given name only has to stay inside, in width and in height. Neither the room beside it
        // nor the full type size is asked for here.
        EXPECT_TRUE(lines.x >= area.x && lines.Right() <= area.Right() && lines.y >= area.y &&
                    lines.Top() <= area.Top())
            << label.Text();
    }
}

TEST_F(Inventory, TheWarehouseButtonsPutOneOrAllIntoOpenSlots) {
    ReputationClient::OnSnapshot({.regionIds = {ReputationCatalog::Regions()[0].Id}, .points = {500}});
    Fill({Record(0, "Хлеб", 3), Record(1, "Бинт", 2)});
    Open();
    CompositionUI::instance->sclad_en();
    player.Click("InventoryWindow/Slot0").Click("ItemButtons/Put");
    // The first pair is the place left and the second the place entered: the bread goes from slot
    // 0 of the bag to slot 0 of the warehouse.
    EXPECT_EQ(Moves(), Strings{"0:0 > 1:0"});

    // Moves are read from what the server received, so the bread's move is forgotten before the
    // bandage is put away.
    server.ForgetReceived();
    player.Click("InventoryWindow/Slot1");
    EXPECT_EQ(player.Read("Кнопка положить всё на склад"), "Положить всё");
    player.Click("Кнопка положить всё на склад");
    EXPECT_EQ(Moves(), Strings{"0:1 > 1:1"});
}

TEST_F(Inventory, TheWarehousePutButtonSaysThereIsNoRoomWhereNoSlotIsOpen) {
    auto& notices = ProvideService<NotificationOutlet, Notices>();
    // No reputation yet: every slot of the warehouse is closed.
    Fill({Record(0, "Хлеб", 3)});
    Open();
    CompositionUI::instance->sclad_en();
    player.Click("InventoryWindow/Slot0").Click("ItemButtons/Put");
    // The button can still be pressed, but no request goes out; the player gets the notice
    // instead.
    EXPECT_EQ(Moves(), Strings{});
    EXPECT_EQ(notices.shown, Strings{L::T("inventory.no_space_storage")});
}

TEST_F(Inventory, TheItemCardFollowsTheWarehouseAsItOpensAndCloses) {
    ReputationClient::OnSnapshot({.regionIds = {ReputationCatalog::Regions()[0].Id}, .points = {500}});
    window->OnFullStateMessage({.inventory = {Record(0, "Хлеб", 2)}, .sklad = {Record(0, "Бинт", 5)}});
    Open();
    player.Click("InventoryWindow/Slot0");
    // The bread is selected, but with the warehouse closed there is nowhere to put it. Opening the
    // warehouse must bring the button without a second click on the slot.
    EXPECT_FALSE(player.Finds("ItemButtons/Put"));
    CompositionUI::instance->sclad_en();
    RunFrames();
    EXPECT_TRUE(player.Finds("ItemButtons/Put")) << "the bag's bread cannot be stored";

    player.Click("WarehouseSheet/CloseWarehouse");
    EXPECT_FALSE(player.Finds("ItemButtons/Put")) << "the bread is still offered to a warehouse that is not there";
    EXPECT_EQ(player.Read("ItemName"), "Хлеб");

    CompositionUI::instance->sclad_en();
    RunFrames();
    // The front slot of the warehouse list holds the bandage. Closing the warehouse now drops the
    // selection, while the bread, which lies in the bag, kept its card above.
    player.Click(window->GetSlotListByType(SlotType::Sklad)->front()->Owner());
    EXPECT_EQ(player.Read("ItemName"), "Бинт");
    player.Click("WarehouseSheet/CloseWarehouse");
    EXPECT_NE(player.Read("ItemName"), "Бинт") << "the card holds a stack of a shelf out of sight";
    EXPECT_EQ(window->SelectedSlot(), nullptr);
}

}  // namespace
}  // namespace cinder
