#include "shared/protocol/messages/items/storage.h"

#include <functional>

#include "client/items/containers/corpse_slot_ui.h"
#include "client/items/containers/recycle_panel_ui.h"
#include "client/items/containers/storage_client_registry.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/containers/storage_view.h"
#include "client/items/corpses/corpse_client_registry.h"
#include "client/items/corpses/loot_panel_ui.h"
#include "client/items/inventory/composition_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/bindings/ui_theme_binding.h"
#include "client/world/overhead_spacing.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "shared/protocol/messages/items/backpack.h"
#include "tests/client/items/containers/camp_test.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/remains.h"

namespace cinder {
namespace {

using Strings = std::vector<std::string>;

/// The shared chest of level 1 that the stand-in keeps in the first scene.
class Storages : public InTheCamp {
protected:
    void SetUp() override {
        InTheCamp::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil([] { return Chest() != nullptr; })) << "the chest was never shown";
        panel = StoragePanelUI::Instance.Get();
        ASSERT_TRUE(panel);
    }

    void ClickChest() { ClickInTheWorld(Chest()->Owner()); }
    /// Opens the loot of a dead wolf at his feet, which the stand-in lays there the first time. The panel of a corpse
    /// that is not about him closes at the next look round for what is within his reach, which a frame that a loaded
    /// machine adds may bring before the panel is looked at.
    void OpenTheLootAtHisFeet() {
        if (corpse < 0) {
            const int32_t scene = server.Client().character->scene;
            standin::LeaveCorpse(server, scene, {.pos = Here() + Vec2(0.4f, 0), .displayName = "Волк", .alive = false});
            corpse = standin::CorpsesIn(server, scene).back().id;
            ASSERT_TRUE(RunUntil([&] { return CorpseClientRegistry::Instance->Find(corpse) != nullptr; }));
        }
        LootPanelUI::Instance->Open(corpse);
    }
    CorpseSlotUI& Cell(int index) { return *panel->Slots().at(index); }
    std::string Address(int index) { return fmt::format("StorageSlots/Slot{}", index); }
    std::string CarriedItem(int id) {
        const SlotCanvas& slot = *InventoryUI::Instance->GetSlotListByType(SlotType::Inventory)->at(id);
        return slot.item() && !slot.isEmpty ? slot.item()->ItemKey() : "";
    }
    /// Takes the chest's backpack into the bag and uses it there, which shows what it holds in the storage panel.
    void OpenTheChestsBackpack() {
        ClickChest();
        player.DoubleClick(Address(0));
        int backpack = -1;
        ASSERT_TRUE(RunUntil([&] {
            for (int id = 0; id < 36 && backpack < 0; ++id) backpack = CarriedItem(id) == "Рюкзак" ? id : -1;
            return backpack >= 0;
        }));
        player.Click(fmt::format("InventoryWindow/Slot{}", backpack)).Click("ItemButtons/Use");
        ASSERT_TRUE(RunUntil([&] { return panel->IsVisible() && panel->Slots().size() > 1; }));
    }
    StoragePanelUI* panel = nullptr;
    int32_t corpse = -1;
};

TEST_F(Storages, ClickingTheChestOpensItBesideTheInventoryWithItsLevelsSlots) {
    ClickChest();
    EXPECT_EQ(server.Received<StorageOpenRequestMsg>().at(0).storageId, 1);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_TRUE(InventoryUI::Instance->IsOpen());
    EXPECT_TRUE(player.Finds("InventoryWindow/Emotes")) << "the game has an emote window for it to open";
    EXPECT_EQ(Cell(0).ItemId(), "Рюкзак");
    EXPECT_FALSE(Cell(7).IsLocked());
    EXPECT_TRUE(Cell(8).IsLocked());
    EXPECT_TRUE(player.Sees("Уровень 1 · ячеек: 8"));
    EXPECT_EQ(player.Read("StorageUpgradeInfo"), "Улучшение: 200\u202F000 золота, +4 ячейки")
        << "gold as in the inventory";

    // A level 2 storage that the server lists with 12 entries: the list decides, the level only names the rest.
    std::vector<StorageSlot> twelve(12);
    twelve[0] = Entry("Бинт", 3);
    Push(StorageContentsMsg{.storageId = 1, .slots = twelve});
    std::vector<int> needed;
    for (int index = 12; index < 24; ++index) {
        EXPECT_TRUE(Cell(index).IsLocked());
        needed.push_back(StoragePanelUI::RequiredLevelForSlot(index));
    }
    EXPECT_EQ(needed, (std::vector<int>{3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5}));
    EXPECT_FALSE(Cell(11).IsLocked());
    player.Click(Address(12));
    EXPECT_TRUE(player.Sees("Ячейка откроется на 3 уровне хранилища"));

    Push(StorageContentsMsg{.storageId = 9, .slots = std::vector<StorageSlot>{}});
    EXPECT_EQ(Cell(0).ItemId(), "Бинт") << "contents of another storage are ignored";
}

// Beside a chest, a backpack, the recycler, the warehouse or a corpse's loot only that panel's own close button shows:
// it, or Escape, closes the panel and leaves the bag open with its close button back. A bag closed with a panel beside
// it opens again with its own close button.
TEST_F(Storages, BesideAPanelOnlyItsOwnCloseButtonShows) {
    const char* const kBagClose = "InventoryWindow/Sheet/Header/Close";
    ASSERT_TRUE(RunUntil([] { return Recycler() != nullptr; })) << "the recycler was never shown";
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<bool()> shown;
        const char* close;
    };
    const Case cases[] = {
        {"chest", [&] { panel->Open(1); }, [&] { return panel->IsVisible(); }, "CloseStorage"},
        {"backpack", [&] { panel->OpenBackpack(SlotType::Inventory, 0, 4); }, [&] { return panel->IsVisible(); },
         "CloseStorage"},
        {"recycler", [] { RecyclePanelUI::Instance->Open(Recycler()->Id); },
         [] { return RecyclePanelUI::Instance->IsVisible(); }, "CloseRecycler"},
        {"warehouse",
         [] {
             InventoryUI::Instance->EnsureInventoryOpen();
             CompositionUI::instance->sclad_en();
         },
         [] { return InventoryUI::Instance->IsSkladOpen(); }, "WarehouseSheet/CloseWarehouse"},
        {"corpse's loot", [&] { OpenTheLootAtHisFeet(); }, [] { return LootPanelUI::Instance->IsVisible(); },
         "CloseLoot"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        for (const bool byEscape : {true, false}) {
            each.open();
            RunFrames(1);
            ASSERT_TRUE(each.shown());
            EXPECT_TRUE(player.Finds(each.close));
            EXPECT_FALSE(player.Finds(kBagClose));
            if (byEscape) {
                player.Press(KeyCode::Escape);
            } else {
                player.Click(each.close);
            }
            EXPECT_FALSE(each.shown()) << (byEscape ? "Escape" : "its close button");
            EXPECT_TRUE(InventoryUI::Instance->IsOpen());
            EXPECT_TRUE(player.Finds(kBagClose));
        }
        player.Click(kBagClose);
        EXPECT_FALSE(InventoryUI::Instance->IsOpen());
    }
    panel->Open(1);
    RunFrames(1);
    player.Press(KeyCode::I);
    ASSERT_FALSE(InventoryUI::Instance->IsOpen());
    player.Press(KeyCode::I);
    EXPECT_TRUE(player.Finds(kBagClose));
}

// The chest, the recycler and a corpse's loot are the location's: when the server sends him elsewhere they close, so
// that nothing is taken from or put into them from afar, while the bag, and a backpack shown beside it, come along.
TEST_F(Storages, TheLocationsContainersCloseWhenHeLeavesItAndTheBagStays) {
    ASSERT_TRUE(RunUntil([] { return Recycler() != nullptr; })) << "the recycler was never shown";
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<bool()> shown;
        bool stays;
    };
    const Case cases[] = {
        {"chest", [&] { panel->Open(1); }, [&] { return panel->IsVisible(); }, false},
        {"recycler", [] { RecyclePanelUI::Instance->Open(Recycler()->Id); },
         [] { return RecyclePanelUI::Instance->IsVisible(); }, false},
        {"corpse's loot", [&] { OpenTheLootAtHisFeet(); }, [] { return LootPanelUI::Instance->IsVisible(); }, false},
        {"backpack", [&] { panel->OpenBackpack(SlotType::Inventory, 0, 4); }, [&] { return panel->IsVisible(); }, true},
    };
    const int32_t camp = server.Client().character->scene;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ASSERT_TRUE(RunUntil([] { return Chest() && Recycler(); }));
        each.open();
        RunFrames(1);
        ASSERT_TRUE(each.shown());
        for (const int32_t scene : {camp + 1, camp}) {
            ASSERT_NO_FATAL_FAILURE(GoTo(scene, 0s));
            RunFrames(2);
            EXPECT_EQ(each.shown(), each.stays) << "in scene " << scene;
            EXPECT_TRUE(InventoryUI::Instance->IsOpen()) << "in scene " << scene;
        }
        if (InventoryUI::Instance->IsOpen()) player.Press(KeyCode::I);
    }
}

// The panel's cells are made the first time it opens; until the contents arrive they show as empty cells, never as
// bare white squares.
TEST_F(Storages, WhileTheContentsAreOnTheirWayTheCellsLookEmpty) {
    server.Replace(MessageId::StorageOpenRequestMsg);
    ClickChest();
    ASSERT_TRUE(panel->IsVisible());
    RunFrames(2);
    for (int index = 0; index < 24; ++index) {
        const Image* icon = Cell(index).Slot()->IconImage();
        ASSERT_TRUE(icon) << index;
        EXPECT_EQ(icon->GetColor().a, 0) << "cell " << index << " shows an icon without a picture";
    }
}

// Take all, put all and upgrade stand in one column, sort and the label beside the first two, with even gaps.
TEST_F(Storages, ItsButtonsStandInTwoEvenColumns) {
    ClickChest();
    const auto area = [&](std::string_view name) {
        return player.Find(fmt::format("StorageSheet/{}", name)).Require<UiRect>().ScreenArea();
    };
    const Rect take = area("TakeAll"), put = area("Положить все"), upgrade = area("UpgradeStorage");
    const Rect sort = area("SortStorage"), label = area("Подписать");
    EXPECT_EQ(put.x, take.x);
    EXPECT_EQ(label.x, sort.x);
    EXPECT_EQ(label.y, put.y) << "the label's button lines up with put all";
    EXPECT_EQ(sort.y, take.y);
    const float gap = std::abs(put.y - take.y) - take.height;
    EXPECT_GE(gap, 4);
    EXPECT_EQ(put.height, take.height);
    EXPECT_EQ(label.height, sort.height);
    EXPECT_FLOAT_EQ(std::abs(upgrade.y - put.y) - put.height, gap);
}

// Take all looks alike in a chest, a backpack and a corpse's loot: the same size in the same place at the sheet's foot,
// in the accent with its caption's colour, the one button of the sheet that has it.
TEST_F(Storages, TakeAllLooksAlikeInEveryPanelAndAloneCarriesTheAccent) {
    struct Look {
        Rect area;
        UIThemeColor role;
        Color caption;
        bool operator==(const Look&) const = default;
    };
    const auto look = [&](std::string_view sheet, std::string_view name) {
        Object& button = player.Find(fmt::format("{}/{}", sheet, name));
        const Rect area = button.Require<UiRect>().ScreenArea();
        const Rect page = player.Find(fmt::format("{}/Page", sheet)).Require<UiRect>().ScreenArea();
        size_t accents = 0;
        player.Find(sheet).VisitTree(Include::ActiveOnly, [&](const Object& object) {
            const auto* binding = object.Get<UIThemeBinding>();
            accents += object.Get<Button>() && binding && binding->ColorRole() == UIThemeColor::Accent;
            return false;
        });
        EXPECT_EQ(accents, 1u) << sheet;
        return Look{{area.x - page.x, page.y - area.y, area.width, area.height},
                    button.Require<UIThemeBinding>().ColorRole(),
                    button.Find("Label")->Require<Label>().GetColor()};
    };
    // Rich enough for the chest's upgrade, which stays a plain button all the same.
    PlayerClientRegistry::Instance->SetMony(10'000'000);
    panel->Open(1);
    RunFrames(1);
    ASSERT_TRUE(player.Finds("StorageSheet/UpgradeStorage"));
    const Look chest = look("StorageSheet", "TakeAll");
    EXPECT_EQ(chest.role, UIThemeColor::Accent);
    panel->Close();
    panel->OpenBackpack(SlotType::Inventory, 0, 4);
    RunFrames(1);
    const Look backpack = look("StorageSheet", "TakeAll");
    EXPECT_EQ(backpack.role, chest.role);
    EXPECT_EQ(backpack.caption, chest.caption);
    EXPECT_EQ(backpack.area.width, chest.area.width);
    EXPECT_EQ(backpack.area.height, chest.area.height);
    EXPECT_EQ(backpack.area.x, chest.area.x);
    panel->Close();
    OpenTheLootAtHisFeet();
    RunFrames(1);
    const Look loot = look("LootSheet", "LootTakeAll");
    EXPECT_EQ(loot, backpack) << "a corpse's loot, whose Take all stands where the backpack's does";
}

// Take all is greyed out in a chest, a backpack and a corpse's loot alike while none of their cells holds a stack.
TEST_F(Storages, TakeAllIsLiveOnlyWhileACellHoldsAStack) {
    const auto live = [&](std::string_view address) { return player.Find(address).Require<Button>().IsInteractable(); };
    ClickChest();
    ASSERT_TRUE(RunUntil([&] { return Cell(0).HasItem(); }));
    EXPECT_TRUE(live("StorageSheet/TakeAll"));
    Push(StorageContentsMsg{.storageId = 1, .slots = std::vector<StorageSlot>(8)});
    EXPECT_FALSE(live("StorageSheet/TakeAll")) << "an emptied chest";
    std::vector<StorageSlot> one(8);
    one[5] = Entry("Бинт", 1);
    Push(StorageContentsMsg{.storageId = 1, .slots = one});
    EXPECT_TRUE(live("StorageSheet/TakeAll")) << "a chest with one stack in a later cell";

    panel->Close();
    panel->OpenBackpack(SlotType::Inventory, 0, 4);
    RunFrames(1);
    EXPECT_FALSE(live("StorageSheet/TakeAll")) << "a backpack whose contents are on their way";
    Push(BackpackContentsMsg{
        .slotType = SlotType::Inventory, .slotId = 0, .slotCount = 4, .slots = std::vector<StorageSlot>(4)});
    EXPECT_FALSE(live("StorageSheet/TakeAll")) << "an empty backpack";
    Push(BackpackContentsMsg{.slotType = SlotType::Inventory,
                             .slotId = 0,
                             .slotCount = 4,
                             .slots = std::vector<StorageSlot>{Entry("Бинт", 2)}});
    EXPECT_TRUE(live("StorageSheet/TakeAll"));

    panel->Close();
    LootPanelUI::Instance->Open(999);
    EXPECT_FALSE(live("LootSheet/LootTakeAll")) << "a corpse with nothing to take, until the panel closes itself";
}

// The first press of a double click or tap opens the chest; the second reaches neither the chest again nor the window
// that now lies under the pointer.
TEST_F(Storages, ADoubleClickOrTapOnTheChestOpensItOnceAndSelectsNothing) {
    const Vec2 chest = Camera::Main()->WorldToScreen(Chest()->Owner().Position2D() + Vec2(0, 0.3f));
    size_t opened = 0;
    for (const bool finger : {false, true}) {
        SCOPED_TRACE(finger ? "double tap" : "double click");
        finger ? player.DoubleTap(chest) : player.DoubleClick(chest);
        RunFrames(3);
        ASSERT_TRUE(panel->IsVisible());
        ASSERT_TRUE(Pointers::ElementAt(chest)) << "the second press must have a window to land on";
        EXPECT_EQ(server.Received<StorageOpenRequestMsg>().size(), ++opened);
        EXPECT_FALSE(InventoryUI::Instance->SelectedSlot()) << Pointers::ElementAt(chest)->Name();
        panel->Close();
        InventoryUI::Instance->CloseInventory();
        player.Wait(1s);
    }
}

// A chest or recycler closed by a key opens again at the next click, however soon that follows the click that opened
// it: only while the panel still shows it is a second press of a double click taken for nothing.
TEST_F(Storages, AChestOrRecyclerClosedByAKeyOpensAgainAtTheNextClick) {
    ASSERT_TRUE(RunUntil([] { return Recycler() != nullptr; })) << "the recycler was never shown";
    struct Case {
        const char* name;
        std::function<const Object*()> object;
        std::function<bool()> shown;
        std::function<size_t()> requests;
        std::vector<KeyCode> close;
    };
    const Case cases[] = {
        {"chest",
         [] { return Chest() ? &Chest()->Owner() : nullptr; },
         [&] { return panel->IsVisible(); },
         [&] { return server.Received<StorageOpenRequestMsg>().size(); },
         {KeyCode::I}},
        {"recycler",
         [] { return Recycler() ? &Recycler()->Owner() : nullptr; },
         [] { return RecyclePanelUI::Instance->IsVisible(); },
         [&] { return server.Received<RecyclerOpenRequestMsg>().size(); },
         {KeyCode::Escape, KeyCode::Escape}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The object is looked up again before each click, since the client may have made its view afresh meanwhile.
        const auto point = [&] {
            const Object* object = each.object();
            EXPECT_TRUE(object) << "it is no longer shown";
            return object ? Camera::Main()->WorldToScreen(object->Position2D() + Vec2(0, 0.3f)) : Vec2();
        };
        player.Hover(point());
        // Both clicks bear one moment, as if the player were quicker than a double click.
        const double moment = Time::RealNow();
        const auto click = [&] {
            Input::Post(input_event::MouseMove{point()}, moment);
            Input::Post(input_event::Key{KeyCode::Mouse0}, moment);
            Input::Post(input_event::Key{KeyCode::Mouse0, false}, moment);
            while (Input::HasQueuedEvents()) RunFrames(1);
            RunFrames(3);
        };
        const size_t before = each.requests();
        click();
        ASSERT_TRUE(each.shown());
        for (const KeyCode key : each.close) player.Press(key);
        ASSERT_FALSE(each.shown());
        ASSERT_FALSE(InventoryUI::Instance->IsOpen());
        click();
        EXPECT_TRUE(each.shown()) << "the click after the close opened nothing";
        EXPECT_EQ(each.requests(), before + 2);
        if (InventoryUI::Instance->IsOpen()) player.Press(KeyCode::I);
        player.Wait(1s);
    }
}

TEST_F(Storages, OnlyTheLeftButtonOpensTheChestSinceTheRightOneAttacks) {
    const Vec2 chest = Camera::Main()->WorldToScreen(Chest()->Owner().Position2D() + Vec2(0, 0.3f));
    player.MouseDown(chest, MouseButton::Right);
    RunFrames(3);
    player.MouseUp(MouseButton::Right);
    RunFrames(3);
    EXPECT_TRUE(server.Received<StorageOpenRequestMsg>().empty());
    EXPECT_FALSE(panel->IsVisible());
}

TEST_F(Storages, ADoubleClickTakesTheStackAtFourFramesASecond) {
    ClickChest();
    session.SetFrameLength(0.25s);  // Each change of the button waits for a frame of its own.
    player.DoubleClick(Address(0));
    RunFrames(3);
    const auto withdrawn = server.Received<StorageWithdrawRequestMsg>();
    ASSERT_EQ(withdrawn.size(), 1u);
    EXPECT_EQ(withdrawn[0].item, "Рюкзак");
}

TEST_F(Storages, TheCardSplitsAStackOfTheChestAndThrowsSomeOfAnotherAway) {
    ClickChest();
    ASSERT_EQ(std::tuple(Cell(2).ItemId(), Cell(2).Amount()), std::tuple("Древесина", 40));
    player.Click(Address(2)).Click("ItemButtons/Split");
    for (int i = 0; i < 9; ++i) player.Click("SplitMore");
    player.Click("SplitConfirm");
    EXPECT_TRUE(RunUntil([&] { return Cell(2).Amount() == 30; }, 2s));
    EXPECT_EQ(std::tuple(Cell(5).ItemId(), Cell(5).Amount()), std::tuple("Древесина", 10)) << "the first free cell";

    ASSERT_EQ(std::tuple(Cell(4).ItemId(), Cell(4).Amount()), std::tuple("Шестерёнки", 6));
    player.Click(Address(4)).Click("ItemButtons/Delete").Click("DeleteMore").Click("DeleteConfirm");
    EXPECT_TRUE(RunUntil([&] { return Cell(4).Amount() == 4; }, 2s));
}

TEST_F(Storages, TheCardSplitsAndThrowsAwayWhatABackpackHolds) {
    ASSERT_NO_FATAL_FAILURE(OpenTheChestsBackpack());
    ASSERT_EQ(CarriedItem(7), "Бинт");
    player.Drag("InventoryWindow/Slot7", Address(0));
    ASSERT_TRUE(RunUntil([&] { return Cell(0).Amount() == 8; }, 2s));

    player.Click(Address(0)).Click("ItemButtons/Split");
    for (int i = 0; i < 2; ++i) player.Click("SplitMore");
    player.Click("SplitConfirm");
    EXPECT_TRUE(RunUntil([&] { return Cell(0).Amount() == 5 && Cell(1).Amount() == 3; }, 2s));
    player.Click(Address(1)).Click("ItemButtons/Delete").Click("DeleteConfirm");
    EXPECT_TRUE(RunUntil([&] { return Cell(1).Amount() == 2; }, 2s));
}

TEST_F(Storages, TakeAllEmptiesABackpackIntoTheBag) {
    ASSERT_NO_FATAL_FAILURE(OpenTheChestsBackpack());
    Strings put;
    for (int id = 6; id < 12; ++id) {
        put.push_back(CarriedItem(id));
        player.Drag(fmt::format("InventoryWindow/Slot{}", id), Address(id - 6));
        ASSERT_TRUE(RunUntil([&] { return Cell(id - 6).HasItem(); }, 2s)) << put.back();
    }
    player.Click("StorageSheet/TakeAll");
    EXPECT_TRUE(RunUntil(
        [&] {
            for (int index = 0; index < 6; ++index)
                if (Cell(index).HasItem()) return false;
            return true;
        },
        2s));
    for (int index = 0; index < 6; ++index) EXPECT_FALSE(Cell(index).HasItem()) << index << " " << Cell(index).ItemId();
    Strings back;
    for (int id = 6; id < 12; ++id) back.push_back(CarriedItem(id));
    EXPECT_EQ(back, put);
}

TEST_F(Storages, DoubleClickTakesTheStackAndDraggingInDepositsIntoTheCell) {
    ClickChest();
    player.DoubleClick(Address(0));
    RunFrames(3);
    const auto withdrawn = server.Received<StorageWithdrawRequestMsg>();
    ASSERT_EQ(withdrawn.size(), 1u);
    EXPECT_EQ(withdrawn[0].storageSlotIndex, 0);
    EXPECT_EQ(withdrawn[0].item, "Рюкзак");
    EXPECT_EQ(withdrawn[0].amount, 1);
    EXPECT_FALSE(Cell(0).HasItem()) << "the server's next contents redraw the panel";

    player.Drag("InventoryWindow/Slot1", Address(6));
    RunFrames(3);
    const auto deposited = server.Received<StorageDepositRequestMsg>();
    ASSERT_EQ(deposited.size(), 1u);
    EXPECT_EQ(deposited[0].fromSlotId, 1);
    EXPECT_EQ(deposited[0].toSlotIndex, 6);
    EXPECT_EQ(Cell(6).ItemId(), "Топор");

    player.Drag(Address(6), Address(7));
    RunFrames(3);
    EXPECT_EQ(server.Received<StorageMoveRequestMsg>().at(0).toIndex, 7);
    EXPECT_EQ(Cell(7).ItemId(), "Топор");
}

// What a shop offers is not the player's: dragged over the open chest it goes into no cell.
TEST_F(Storages, AShopsSlotDraggedOntoTheChestDepositsNothing) {
    ClickChest();
    SlotCanvas& offered = *InventoryUI::Instance->GetSlotListByType(SlotType::Inventory)->at(1);
    ASSERT_EQ(CarriedItem(1), "Топор");
    offered.SlotShop = true;
    player.Drag("InventoryWindow/Slot1", Address(6));
    RunFrames(3);
    EXPECT_TRUE(server.Received<StorageDepositRequestMsg>().empty());
    EXPECT_FALSE(Cell(6).HasItem());
}

// A double click on a stack of the bag puts it into the open chest, in whatever time the frames take, and into a chest
// with no free cell it puts nothing and says so.
TEST_F(Storages, ADoubleClickInTheBagPutsTheStackIntoTheChestOrSaysThereIsNoRoom) {
    ClickChest();
    ASSERT_EQ(CarriedItem(1), "Топор");
    session.SetFrameLength(0.25s);
    player.DoubleClick("InventoryWindow/Slot1");
    ASSERT_TRUE(RunUntil([&] { return Cell(5).ItemId() == "Топор"; }, 2s)) << "the first free cell";
    EXPECT_EQ(server.Received<StorageDepositRequestMsg>().at(0).toSlotIndex, -1);
    EXPECT_EQ(CarriedItem(1), "");
    session.SetFrameLength(20ms);

    for (int id = 2; Cell(7).ItemId().empty(); ++id) {
        if (CarriedItem(id).empty()) continue;
        player.Drag(fmt::format("InventoryWindow/Slot{}", id), Address(Cell(6).ItemId().empty() ? 6 : 7));
        ASSERT_TRUE(RunUntil([&] { return CarriedItem(id).empty(); }, 2s));
    }
    int kept = 12;
    while (CarriedItem(kept).empty()) ++kept;
    const std::string item = CarriedItem(kept);
    player.DoubleClick(fmt::format("InventoryWindow/Slot{}", kept));
    EXPECT_NO_THROW(player.WaitFor("В хранилище нет места."));
    EXPECT_EQ(CarriedItem(kept), item);
}

TEST_F(Storages, TakeAllAndPutAllSendTheirMarkersAndKeepPinnedInventorySlots) {
    ClickChest();
    player.Click("StorageSheet/TakeAll");
    RunFrames(3);
    const auto taken = server.Received<StorageWithdrawRequestMsg>().at(0);
    EXPECT_EQ(taken.storageSlotIndex, -1);
    EXPECT_EQ(taken.item, "");
    EXPECT_EQ(taken.amount, 0);

    player.Click("InventoryWindow/Slot0").Click("InventoryWindow/Pin");
    ASSERT_TRUE(player.Finds("StorageSheet/Положить все"));
    player.Click("StorageSheet/Положить все");
    RunFrames(3);
    const auto all = server.Received<StorageDepositRequestMsg>().at(0);
    EXPECT_EQ(all.fromSlotId, -1);
    EXPECT_EQ(all.toSlotIndex, -1);
    EXPECT_EQ(all.excludeSlots, std::vector<int32_t>{0});
    EXPECT_EQ(CarriedItem(0), "Автомат «Ветеран»");
    EXPECT_EQ(CarriedItem(1), "");
}

// The stacks join those in the bag, and what needs a slot of its own stays, which the player is told in his language.
TEST_F(Storages, TakeAllWithAFullBagTakesWhatFitsAndSaysWhatStays) {
    // An axe takes a slot of its own, until none is left.
    while (standin::GiveItems(server, server.Client(), "Топор", 1)) {
    }
    ClickChest();
    LocalizationManager::SetLanguage("en");
    player.Click("StorageSheet/TakeAll");
    EXPECT_TRUE(RunUntil([&] { return player.Sees("There is no room in the backpack."); }, 2s));
    EXPECT_EQ(Cell(0).ItemId(), "Рюкзак");
    EXPECT_EQ(Cell(3).ItemId(), "Переработчик");
    EXPECT_FALSE(Cell(1).HasItem());
    EXPECT_EQ(InventoryUI::Instance->GetItemCountInventory(SlotType::Inventory, "Древесина"), 64);
    LocalizationManager::SetLanguage("ru");
}

TEST_F(Storages, AnUpgradeNeedsTheGoldExceptForAnAdministrator) {
    ClickChest();
    PlayerClientRegistry::Instance->mony = 199999;
    player.Click("StorageSheet/UpgradeStorage");
    EXPECT_TRUE(player.Sees("Не хватает золота на улучшение"));
    EXPECT_TRUE(server.Received<StorageUpgradeRequestMsg>().empty());

    PlayerClientRegistry::Instance->playerAdministrator = 1;
    player.Click("StorageSheet/UpgradeStorage");
    RunFrames(3);
    EXPECT_EQ(server.Received<StorageUpgradeRequestMsg>().size(), 1u);

    Push(StorageUpgradeResponseMsg{.ok = true, .storageId = 1, .newLevel = 5});
    EXPECT_FALSE(player.Finds("StorageSheet/UpgradeStorage")) << "nothing more to buy";
    EXPECT_TRUE(player.Sees("Максимальный уровень"));
    panel->UpgradeStorage();
    EXPECT_TRUE(player.Sees("Хранилище уже максимального уровня"));

    Push(StorageUpgradeResponseMsg{.ok = false, .message = "Чужое хранилище", .storageId = 7});
    EXPECT_TRUE(player.Sees("Чужое хранилище")) << "a message for another storage is still shown";
}

TEST_F(Storages, ALabelIsSentCutAndShownAboveTheChestOnlyOnceTheServerAnnouncesIt) {
    ClickChest();
    ASSERT_TRUE(player.Finds("StorageSheet/Подписать"));
    EXPECT_EQ(player.Read("StorageSheet/Подписать"), "Подписать");
    server.Replace(MessageId::StorageRenameRequestMsg);
    player.Click("StorageSheet/Подписать");
    EXPECT_EQ(player.Read("StorageRename/Input/Placeholder"), "Не длиннее 24 знаков");
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(player.Read("StorageRename/Input/Placeholder"), "Up to 24 characters");
    LocalizationManager::SetLanguage("ru");
    // Emoji are two units each: 24 of them leave room for nine.
    player.Fill("StorageRename/Input", "Общак 😀😀😀😀😀😀😀😀😀😀😀");
    player.Click("StorageRename/Save");
    RunFrames(3);
    const auto renamed = server.Received<StorageRenameRequestMsg>().at(0);
    EXPECT_EQ(renamed.label, "Общак 😀😀😀😀😀😀😀😀😀");
    EXPECT_EQ(Chest()->Label(), "");

    Push(StorageLabelsMsg{.ids = {1}, .labels = {"  <b>Общак</b>  "}});
    EXPECT_EQ(Chest()->Label(), "<b>Общак</b>");
    EXPECT_EQ(StorageClientRegistry::Instance->GetLabel(1), "  <b>Общак</b>  ");
    EXPECT_EQ(player.Read("StorageSheet/Подписать"), "Переименовать");
    const auto& plate = Chest()->Owner().FindInChildren<Label>()->Text();
    EXPECT_EQ(plate, "<b>Общак</b>") << "drawn literally";

    Push(StorageLabelsMsg{.ids = {1}, .labels = {"   "}});
    EXPECT_EQ(StorageClientRegistry::Instance->GetLabel(1), "");
    EXPECT_EQ(Chest()->Owner().FindInChildren<Label>(), nullptr) << "the label is hidden";
}

TEST_F(Storages, AChestsLabelMakesRoomForTheNameOfThePlayerBesideIt) {
    Push(StorageLabelsMsg{.ids = {1}, .labels = {"Патроны"}});
    // Away from the entry, where the wounded stranger and the passer-by hang names of their own over the player's.
    StandAt(Here() + Vec2(14, 0));
    const Canvas& label = *Chest()->Owner().FindInChildren<Label>()->Owner().FindInParents<Canvas>();
    const Canvas& name = *LocalPlayer().uiCanvas;
    const auto labelArea = OverheadSpacing::AreaOf(label);
    const auto nameArea = OverheadSpacing::AreaOf(name);
    ASSERT_TRUE(labelArea && nameArea);

    // The chest is put where its label would run through the player's name.
    Object& chest = Chest()->Owner();
    chest.SetPosition(chest.Position() + Vec3(nameArea->Center() - labelArea->Center(), 0));
    RunFrames(2);
    ASSERT_TRUE(OverheadSpacing::AreaOf(label)) << "the label made no room and is hidden";
    EXPECT_FALSE(OverheadSpacing::AreaOf(label)->Overlaps(*OverheadSpacing::AreaOf(name)));
    EXPECT_GT(OverheadSpacing::LiftOf(label), 0) << "the player's own name stays where it hangs";
}

TEST_F(Storages, APinIsAnnouncedOnlyWhenItsRequestLeaves) {
    ClickChest();
    player.Click(Address(0)).Click("InventoryWindow/Pin");
    RunFrames(3);
    EXPECT_TRUE(server.Received<StoragePinSlotRequestMsg>().at(0).pinned);
    EXPECT_TRUE(player.Sees("Ячейка закреплена"));
    EXPECT_TRUE(player.Finds(Address(0) + "/SlotSortLock")) << "the server's contents show the pin";

    struct Notices final : NotificationOutlet {
        void ShowNotification(const NoticeText& text) override { shown.push_back(text.Make()); }
        Strings shown;
    };
    auto& notices = ProvideService<NotificationOutlet, Notices>();
    player.Click(Address(1));
    server.MainServer().Stop();
    ASSERT_TRUE(RunUntil([] { return !TcpGameClient::Instatnce->IsConnected(); }));
    notices.shown.clear();
    ASSERT_TRUE(panel->TryToggleSelectedPin());
    EXPECT_EQ(notices.shown, Strings{}) << "nothing was sent, so nothing is announced";
}

TEST_F(Storages, ThePinButtonSaysWhatItWillDoToTheChestsCell) {
    ClickChest();
    player.Click(Address(0));
    EXPECT_EQ(player.Read("InventoryWindow/Pin"), "Закрепить");
    player.Click("InventoryWindow/Pin");
    RunFrames(3);
    ASSERT_TRUE(player.Finds(Address(0) + "/SlotSortLock"));
    EXPECT_EQ(player.Read("InventoryWindow/Pin"), "Открепить") << "the pinned cell stays selected";
    player.Click(Address(1)).Click(Address(0));
    EXPECT_EQ(player.Read("InventoryWindow/Pin"), "Открепить");
    // Contents that come of themselves select nothing, and the button no longer speaks of that cell.
    Push(StorageContentsMsg{.storageId = 1, .slots = std::vector{Entry("Бинт", 4)}, .pinnedSlots = std::vector{0}});
    EXPECT_EQ(player.Read("InventoryWindow/Pin"), "Закрепить");
    player.Click(Address(0));
    EXPECT_EQ(player.Read("InventoryWindow/Pin"), "Открепить");
    player.Click("InventoryWindow/Pin");
    RunFrames(3);
    EXPECT_FALSE(player.Finds(Address(0) + "/SlotSortLock"));
    EXPECT_EQ(player.Read("InventoryWindow/Pin"), "Закрепить");
}

TEST_F(Storages, ADespawnOfTheShownStorageClosesThePanelAndOfAnotherDoesNot) {
    ClickChest();
    Push(StorageDespawnMsg{.id = 5});
    EXPECT_TRUE(panel->IsVisible());
    Push(StorageDespawnMsg{.id = 1});
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_FALSE(Chest());
}

TEST_F(Storages, TheRegistryMirrorsSnapshotsAndKeepsThePanelOpenWhenItClears) {
    StorageState stash{.id = 4, .pos = {2, 3}, .ownerName = "путник", .flipX = true, .level = -3};
    Push(StorageSpawnMsg{.state = stash});
    StorageView* view = nullptr;
    ASSERT_TRUE(StorageClientRegistry::Instance->TryGet(4, view));
    EXPECT_EQ(view->Level, 0);
    EXPECT_TRUE(view->IsOwner()) << "owners compare without case";
    EXPECT_EQ(view->Owner().Name(), "Тайник");
    EXPECT_LT(view->Owner().Part("Image").LocalScale().x, 0);
    stash.flipX = false;
    stash.accessPublic = true;
    Push(StorageSpawnMsg{.state = stash});
    EXPECT_GT(view->Owner().Part("Image").LocalScale().x, 0);
    EXPECT_EQ(view->Owner().Name(), "Тайник") << "the template is chosen only once";
    EXPECT_EQ(StorageClientRegistry::Instance->FindStorageAroundPlayer({2, 3}, 0), nullptr);
    EXPECT_EQ(StorageClientRegistry::Instance->FindStorageAroundPlayer({2, 3.5f}, 1), view);

    ClickChest();
    Push(StorageLabelsMsg{.ids = {4}, .labels = {"Моё"}});
    Push(StorageFullSnapshotMsg{.items = std::vector<StorageState>{}});
    EXPECT_FALSE(Chest());
    EXPECT_EQ(StorageClientRegistry::Instance->GetLabel(4), "");
    EXPECT_TRUE(panel->IsVisible()) << "clearing the registry leaves the panel";
}

TEST_F(Storages, ABackpackOpensInThePanelAndEquipsOnlyOntoItsKindOfSlot) {
    ClickChest();
    player.DoubleClick(Address(0));
    RunFrames(3);
    int held = 0;
    while (held < 36 && CarriedItem(held) != "Рюкзак") ++held;
    ASSERT_LT(held, 36);
    panel->OpenBackpack(SlotType::Inventory, held, 8);
    RunFrames(3);
    EXPECT_EQ(server.Received<BackpackOpenRequestMsg>().at(0).slotId, held);
    EXPECT_FALSE(player.Finds("StorageSheet/Положить все"));
    EXPECT_FALSE(player.Finds("StorageSheet/SortStorage"));
    EXPECT_FALSE(Cell(8).Owner().IsActive());

    Push(BackpackContentsMsg{.slotType = SlotType::Inventory,
                             .slotId = held,
                             .slotCount = 8,
                             .slots = std::vector{Entry("Ушанка", 1), Entry("Бинт", 4)}});
    const auto worn = [](int id) { return InventoryUI::Instance->GetSlotListByType(SlotType::Equipment)->at(id); };
    panel->HandleSlotDroppedToInventory(Cell(0), worn(1));
    RunFrames(3);
    EXPECT_TRUE(server.Received<BackpackEquipRequestMsg>().empty()) << "a hat is no jacket";
    panel->HandleSlotDroppedToInventory(Cell(0), worn(0));
    RunFrames(3);
    EXPECT_EQ(server.Received<BackpackEquipRequestMsg>().at(0).equipSlotId, 0);

    Push(BackpackContentsMsg{.slotType = SlotType::Inventory,
                             .slotId = held,
                             .slotCount = 8,
                             .slots = std::vector{Entry("Ушанка", 1), Entry("Бинт", 4)}});
    Push(BackpackActionResponseMsg{.ok = false, .error = "Нельзя", .slotType = SlotType::Inventory, .slotId = held});
    EXPECT_TRUE(player.Sees("Нельзя"));
    EXPECT_EQ(Cell(1).ItemId(), "Бинт");

    panel->OpenBackpack(SlotType::Inventory, held, 0);
    EXPECT_TRUE(Cell(0).Owner().IsActive());
    EXPECT_FALSE(Cell(1).Owner().IsActive());
    panel->OpenBackpack(SlotType::Inventory, held, 40);
    EXPECT_TRUE(Cell(23).Owner().IsActive());
}

class StoragesOnAPhone : public Storages {
protected:
    StoragesOnAPhone() { Service<Platform>().isMobile = true; }

    /// How far the chest's last row reaches below the bottom of the list that shows it, in pixels; 0 once it is in
    /// view.
    float LastRowHidden() {
        const ScrollView* list = Cell(0).Owner().FindInParents<ScrollView>();
        const Rect shown = list->GetRect().ScreenArea();
        const Rect last = Cell(23).Owner().Require<UiRect>().ScreenArea();
        return std::max(0.0f, shown.y - last.y);
    }
    /// A finger that goes down on the cell and slides `by`.
    void Swipe(int index, Vec2 by) {
        const Vec2 from = Cell(index).Owner().Require<UiRect>().ScreenArea().Center();
        player.Touch(0, from).Touch(0, from + by * 0.25f).Touch(0, from + by).Lift(0);
        RunFrames(5);
    }
};

// On a phone, whose buttons are taller, the chest's last row lies below the edge of its list, and a finger has no
// wheel: dragging the list up, from a locked cell or from a stack, brings that row into view, and a stack carried
// sideways into the bag is still taken out.
TEST_F(StoragesOnAPhone, AFingerScrollsTheChestsLastRowIntoViewAndCarriesAStackSideways) {
    ClickChest();
    ASSERT_GT(LastRowHidden(), 10) << "the whole chest shows, and there is nothing to scroll";
    Swipe(12, {0, 150});
    EXPECT_EQ(LastRowHidden(), 0) << "a drag from a locked cell did not scroll the list";

    Swipe(12, {0, -150});
    ASSERT_GT(LastRowHidden(), 10) << "a drag down did not scroll the list back";
    Swipe(1, {0, 150});
    EXPECT_EQ(LastRowHidden(), 0) << "an upright drag from a stack did not scroll the list";
    EXPECT_TRUE(server.Received<StorageWithdrawRequestMsg>().empty()) << "the drag took the stack too";

    const Vec2 from = Cell(1).Owner().Require<UiRect>().ScreenArea().Center();
    player.Touch(0, from).Touch(0, from + Vec2(60, 0)).Touch(0, "InventoryWindow/Slot33").Lift(0);
    RunFrames(3);
    ASSERT_EQ(server.Received<StorageWithdrawRequestMsg>().size(), 1u) << "a stack carried sideways stayed put";
    EXPECT_EQ(server.Received<StorageWithdrawRequestMsg>()[0].storageSlotIndex, 1);
}

TEST(StorageRules, LevelsOpenFourSlotsEachAndCostMoreEachTime) {
    const std::vector<std::tuple<int, int, int>> byLevel = {{-1, 4, -1},     {0, 4, 100000},  {1, 8, 200000},
                                                            {2, 12, 300000}, {3, 16, 400000}, {4, 20, 500000},
                                                            {5, 24, -1},     {9, 24, -1}};
    for (const auto& [level, slots, cost] : byLevel) {
        EXPECT_EQ(StoragePanelUI::SlotCountForLevel(level), slots) << level;
        EXPECT_EQ(StoragePanelUI::GetUpgradeCost(level), cost) << level;
    }
    for (const auto& [slot, level] :
         std::vector<std::pair<int, int>>{{0, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2}, {23, 5}}) {
        EXPECT_EQ(StoragePanelUI::RequiredLevelForSlot(slot), level) << slot;
    }
}
}  // namespace

}  // namespace cinder
