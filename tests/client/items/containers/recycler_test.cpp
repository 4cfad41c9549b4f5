#include "client/items/containers/corpse_slot_ui.h"
#include "client/items/containers/recycle_panel_ui.h"
#include "client/items/containers/recycler_client_registry.h"
#include "client/items/containers/recycler_view.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/player/player_client_registry.h"
#include "client/shell/theme/bindings/ui_theme_binding.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tests/client/items/containers/camp_test.h"

namespace cinder {
namespace {

using Strings = std::vector<std::string>;

/// The recycler that the stand-in shows each player as his own, opened.
class Recyclers : public InTheCamp {
protected:
    void SetUp() override {
        InTheCamp::SetUp();
        // A fatal assertion leaves only the function it stands in, so a failed base set-up has to
        // be noticed here before the scene is used.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil([] { return Recycler() != nullptr; })) << "the recycler was never shown";
        panel = RecyclePanelUI::Instance.Get();
        ASSERT_TRUE(panel);
        ClickInTheWorld(Recycler()->Owner());
        ASSERT_TRUE(panel->IsVisible());
    }

    /// Contents of the open recycler.
    void Contents(int level, std::vector<StorageSlot> inputs = {}, float fuel = 0) {
        // Omitted arguments go out as no inputs and no fuel, so a call that names just the level
        // also empties the sections.
        Push(RecyclerContentsMsg{
            .recyclerId = standin::kCampRecyclerId, .level = level, .inputs = std::move(inputs), .fuel = fuel});
    }
    std::string Read(std::string_view part) { return player.Read(fmt::format("RecyclerSheet/{}", part)); }
    // Returns what has arrived since the test began, not since the last call: a second deposit is
    // found at index 1.
    std::vector<RecyclerDepositRequestMsg> Deposits() {
        RunFrames(3);
        return server.Received<RecyclerDepositRequestMsg>();
    }
    // Handed straight to the inventory window, past the server, so tests that use it check the
    // requests sent and not what becomes of the items.
    void GiveInventory(std::vector<InventorySlotDto> items) {
        InventoryUI::Instance->OnFullStateMessage({.inventory = std::move(items)});
    }

    RecyclePanelUI* panel = nullptr;
};

TEST_F(Recyclers, TheCampsOwnStaysWhereItStandsAndTheReturnButtonSaysWhy) {
    // The stand-in shows it as everyone's own, so its return button shows to a newcomer beside it.
    player.Press(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] { return !panel->IsVisible(); }));
    // Opening the recycler may have opened the bag too, which takes an Escape of its own.
    if (player.Finds("InventoryWindow")) player.Press(KeyCode::Escape);
    StandAt(Recycler()->Owner().Position2D() + Vec2(-0.5f, -1));
    ASSERT_TRUE(RunUntil([&] { return player.Finds("PickUpButton"); }, 3s)) << "no return button at the recycler";
    player.Click("PickUpButton");
    // Waiting for the request first tells a button that sent nothing from a refusal that was not
    // shown.
    ASSERT_TRUE(RunUntil([&] { return !server.Received<BuildPickupRequestMsg>().empty(); }, 5s));
    EXPECT_TRUE(RunUntil([&] { return player.Sees("Это станок лагеря, его не забрать."); }, 3s))
        << "the return failed without a word";
    EXPECT_TRUE(Recycler());
}

TEST_F(Recyclers, TheUpgradeOffersItsCostReturnAndNewSections) {
    EXPECT_EQ(server.Received<RecyclerOpenRequestMsg>().at(0).recyclerId, standin::kCampRecyclerId);
    // A row pairs the present level with what the next one brings: at level 1 the offer names 70%,
    // the return of level 2, and a new section, since the count goes from one to two there.
    const std::vector<std::pair<int, std::string>> offers = {
        {0, "Улучшение: 100\u202F000 золота, возврат 60%"},
        {1, "Улучшение: 200\u202F000 золота, новая секция, возврат 70%"},
        {2, "Улучшение: 300\u202F000 золота, возврат 80%"},
        {3, "Улучшение: 400\u202F000 золота, новая секция, возврат 85%"},
        {4, "Улучшение: 500\u202F000 золота, новая секция, возврат 90%"},
        {5, "Максимальный уровень"}};
    for (const auto& [level, offer] : offers) {
        Contents(level);
        EXPECT_EQ(Read("RecyclerUpgradeInfo"), offer) << level;
    }
    // Still level 5, the last row of the loop.
    EXPECT_EQ(Read("RecyclerLevel"), "Уровень 5 · ячеек выхода: 20 из 20 · возврат 90%");
    EXPECT_FALSE(player.Finds("RecyclerSheet/UpgradeRecycler"));
}

TEST_F(Recyclers, AStatePushOfLevelZeroKeepsLevelZeroAndItsAffordableUpgrade) {
    Contents(3);
    // Coming down from 3 shows that a zero is taken as a level and not as a value left out.
    Push(RecyclerStateMsg{.id = standin::kCampRecyclerId, .level = 0});
    EXPECT_EQ(panel->Level(), 0);
    EXPECT_EQ(Read("RecyclerUpgradeInfo"), "Улучшение: 100\u202F000 золота, возврат 60%");
    const auto role = [&] {
        return player.Find("RecyclerSheet/UpgradeRecycler").Require<UIThemeBinding>().ColorRole();
    };
    // One short of the 100000 that level 0 asks; the exact sum below is already enough.
    PlayerClientRegistry::Instance->SetMony(99999);
    EXPECT_EQ(role(), UIThemeColor::Button) << "short of gold";
    PlayerClientRegistry::Instance->SetMony(100000);
    EXPECT_EQ(role(), UIThemeColor::Accent);
    player.Click("RecyclerSheet/UpgradeRecycler");
    RunFrames(3);
    EXPECT_EQ(server.Received<RecyclerUpgradeRequestMsg>().size(), 1u);
}

TEST_F(Recyclers, TheFuelGaugeJumpsFirstAndThenMovesTenUnitsASecond) {
    server.Replace(MessageId::RecyclerOpenRequestMsg);
    panel->Open(standin::kCampRecyclerId);
    // 150 is held to the gauge's top of 100, and the -5 further down to its bottom of 0.
    Contents(0, {}, 150);
    EXPECT_EQ(panel->FuelShown(), 100);
    EXPECT_EQ(Read("FuelGauge/Label"), "100 / 100");
    Contents(0, {}, -5);
    RunFor(1s);
    // One second at ten units takes 100 to 90; the tolerance allows for a frame more or less.
    EXPECT_NEAR(panel->FuelShown(), 90, 0.5f);
    // Eleven seconds in all would take off 110, so this also shows that the gauge stops at 0.
    RunFor(10s);
    EXPECT_EQ(panel->FuelShown(), 0);
    EXPECT_EQ(Read("FuelGauge/Label"), "0 / 100");
}

TEST_F(Recyclers, TheBarFillsInFiveSecondsOnlyWithInputAndFuel) {
    Contents(0, {Entry("Переработчик", 1)}, 0);
    RunFor(3s);
    EXPECT_EQ(panel->Progress(), 0);
    Contents(0, {Entry("Переработчик", 1)}, 40);
    // One second more than the bar needs, to see that it neither wraps round nor empties at the
    // end.
    RunFor(6s);
    EXPECT_GE(panel->Progress(), RecyclePanelUI::ProcessSeconds) << "it stays full while the inputs stay";
    // Same item, one more of it: a changed amount alone counts as a change of the inputs.
    Contents(0, {Entry("Переработчик", 2)}, 40);
    EXPECT_LT(panel->Progress(), 1) << "a change of the inputs starts it again";
}

TEST_F(Recyclers, FuelGoesToTheFuelSlotAndOtherItemsToAnOpenSection) {
    GiveInventory({{.slotId = 0, .itemName = "Канистра бензина", .amount = 2},
                   {.slotId = 1, .itemName = "Шестерёнки", .amount = 3}});
    Contents(2, {Entry("", 0), Entry("Шестерёнки", 5)}, 0);

    // Dropped on an input cell on purpose: the kind of item decides that it goes to the fuel, and
    // the section is then sent as -1.
    player.Drag("InventoryWindow/Slot0", "RecyclerInputs/Input0");
    auto deposits = Deposits();
    ASSERT_EQ(deposits.size(), 1u);
    EXPECT_TRUE(deposits[0].toFuel);
    EXPECT_EQ(deposits[0].sectionIndex, -1);

    // Section 3 is closed at level 2, and the stack in section 1 has room, which beats the empty section 0.
    panel->OnDropFromInventory(InventoryUI::Instance->GetSlotListByType(SlotType::Inventory)->at(1), 3);
    deposits = Deposits();
    ASSERT_EQ(deposits.size(), 2u);
    EXPECT_FALSE(deposits[1].toFuel);
    EXPECT_EQ(deposits[1].sectionIndex, 1);
}

TEST_F(Recyclers, MovesStayWithinTheirAreaAndTheFuelSlotNeverMoves) {
    Contents(0, {Entry("Переработчик", 1)}, 0);
    player.Drag("RecyclerInputs/Input0", "RecyclerOutputs/Output1");
    EXPECT_TRUE(player.Sees("Предметы не переходят между сырьём и выходом"));
    // Calls the panel's handler directly with the fuel slot as the target; the empty list below
    // covers this move and the refused drag above.
    panel->HandleSlotMovedWithin(*panel->Inputs()[0], *panel->FuelSlotUi());
    RunFrames(3);
    EXPECT_TRUE(server.Received<RecyclerMoveRequestMsg>().empty());

    player.DoubleClick("RecyclerInputs/Input0");
    RunFrames(3);
    const auto withdrawn = server.Received<RecyclerWithdrawRequestMsg>();
    ASSERT_EQ(withdrawn.size(), 1u);
    EXPECT_EQ(withdrawn[0].area, 0);
    EXPECT_EQ(withdrawn[0].item, "Переработчик");
    EXPECT_TRUE(panel->Inputs()[1]->IsLocked()) << "section 1 opens at level 2";
}

TEST_F(Recyclers, AStrangersRecyclerDoesNotOpen) {
    // Closed first, so that the panel being hidden at the end shows that the stranger's recycler
    // did not open it.
    panel->Close();
    Push(RecyclerSpawnMsg{
        .state = {.id = 20, .pos = Recycler()->Owner().Position2D() + Vec2(0, -3), .ownerName = "Чужой"}});
    RecyclerView* stranger = nullptr;
    ASSERT_TRUE(RecyclerClientRegistry::Instance->TryGet(20, stranger));
    stranger->OnInteractButton();
    EXPECT_TRUE(player.Sees("Это не ваш станок переработки"));
    RunFrames(3);
    EXPECT_EQ(server.Received<RecyclerOpenRequestMsg>().size(), 1u) << "only the own one was opened";
    EXPECT_FALSE(panel->IsVisible());

    Push(RecyclerDespawnMsg{.id = 20});
    EXPECT_FALSE(RecyclerClientRegistry::Instance->TryGet(20, stranger));
}

TEST(RecyclerRules, SectionsOpenAtTheirLevels) {
    // Level, open sections, percent returned.
    const std::vector<std::tuple<int, int, int>> byLevel = {{0, 1, 50}, {1, 1, 60}, {2, 2, 70},
                                                            {3, 2, 80}, {4, 3, 85}, {5, 4, 90}};
    for (const auto& [level, sections, percent] : byLevel) {
        EXPECT_EQ(RecyclePanelUI::UnlockedSectionCount(level), sections) << level;
        EXPECT_EQ(RecyclePanelUI::ReturnPercent(level), percent) << level;
    }
    // Sections are numbered 0 to 3, so 4 stays shut even at a level beyond the highest.
    EXPECT_FALSE(RecyclePanelUI::IsSectionUnlocked(9, 4));
    // An index below the range asks for the top level, while section 2, the third, opens at level
    // 4, as in the table above.
    EXPECT_EQ(RecyclePanelUI::RequiredLevelForSection(-1), 5);
    EXPECT_EQ(RecyclePanelUI::RequiredLevelForSection(2), 4);
    // -1 stands for no further upgrade, not for a price.
    EXPECT_EQ(RecyclePanelUI::GetUpgradeCost(5), -1);
}

}  // namespace
}  // namespace cinder
