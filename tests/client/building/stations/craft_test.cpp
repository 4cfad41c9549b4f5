#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "client/building/stations/craft_slot_builder.h"
#include "client/building/stations/craft_ui.h"
#include "client/building/stations/workbench_client_registry.h"
#include "client/economy/barter/barter_slot.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/platform/platform.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "shared/protocol/messages/economy/barter_trader.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/builds.h"

namespace cinder {
namespace {

using testing::ElementsAre;

constexpr int32_t kFirstAid = 64;   // Needs 3 bandages and 1 spirit, at a workbench of level 2.
constexpr int32_t kGrenade = 3023;  // Level 3.

/// The crafting window at a workbench of the player's own, against the stand-in.
class Crafting : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(RunUntil([] { return CraftUI::Instance && WorkbenchClientRegistry::Instance; }, 5s));
        RunFor(0.5s);
    }
    CraftUI& Window() { return *CraftUI::Instance; }
    void Carry(int32_t slot, std::string item, int32_t amount) {
        auto& bag = standin::BelongingsOf(*server.Client().character).inventory;
        bag[slot] = {.item = std::move(item), .amount = amount};
        standin::SendSlotState(server.Client(), SlotType::Inventory, slot);
    }
    /// Only this stack of the item, whatever the starting kit held.
    void CarryOnly(int32_t slot, const std::string& item, int32_t amount) {
        auto& belongings = standin::BelongingsOf(*server.Client().character);
        for (const SlotType type : {SlotType::Inventory, SlotType::Sklad, SlotType::Equipment}) {
            auto& list = *belongings.List(type);
            for (int32_t id = 0; id < std::ssize(list); ++id) {
                if (list[id].item != item) continue;
                list[id] = {};
                standin::SendSlotState(server.Client(), type, id);
            }
        }
        Carry(slot, item, amount);
    }
    void GiveGold(int32_t gold) {
        server.Client().character->money = gold;
        server.Client().Send(OwnerMoneyDeltaMsg{.money = gold});
    }
    /// A workbench of the player's own beside him, raised to `level`.
    WorkbenchView& OwnBench(int32_t level) {
        GiveGold(10'000'000);
        EXPECT_TRUE(standin::PlaceWorkbench(server, server.Client(), "", Here() + Vec2(1, 0), false));
        EXPECT_TRUE(RunUntil([] { return WorkbenchClientRegistry::Instance->Views().size() == 1; }, 2s));
        WorkbenchView& bench = *WorkbenchClientRegistry::Instance->Views().begin()->second;
        for (int32_t at = 1; at < level; ++at) server.Deliver(server.Client(), WorkbenchUpgradeRequestMsg{bench.Id});
        EXPECT_TRUE(RunUntil([&] { return bench.Level == level; }, 2s));
        return bench;
    }
    Barter_slot& Recipe(int32_t id) {
        return Window().panel_craft->Part<Barter_slot>("CraftAll/Viewport/Content/CraftSlot_" + std::to_string(id));
    }
    bool IsLocked(int32_t id) { return Recipe(id).lockOverlay->IsActive(); }
};

// Until a recipe is chosen its place asks for one, where the window's right third stood empty; a recipe chosen takes
// its place, and the window opened again asks again.
TEST_F(Crafting, TheRecipesPlaceAsksForOneUntilOneIsChosen) {
    for (int opening = 0; opening < 2; ++opening) {
        Window().Open();
        RunFrames(2);
        ASSERT_TRUE(Window().IsPanelActive());
        EXPECT_TRUE(player.Sees("Выберите рецепт, чтобы увидеть, что для него нужно.")) << opening;
        EXPECT_FALSE(player.Finds("CraftRecipe")) << opening;
        Barter_slot* open = nullptr;
        for (Barter_slot* slot : player.Find("CraftAll/Viewport/Content").FindAllInChildren<Barter_slot>()) {
            if (!slot->lockOverlay->IsActive()) open = slot;
        }
        ASSERT_TRUE(open) << "the bag crafts nothing";
        player.Click(open->Owner());
        EXPECT_TRUE(player.Finds("CraftRecipe")) << opening;
        EXPECT_FALSE(player.Finds("CraftNoRecipe")) << opening;
        Window().Close();
        RunFrames(2);
    }
}

TEST_F(Crafting, AnOwnWorkbenchLocksHigherRecipesCraftsWhatTheBagAllowsAndUpgradesForGold) {
    CarryOnly(30, "Бинт", 7);
    CarryOnly(31, "Спирт", 5);
    WorkbenchView& bench = OwnBench(2);
    bench.OnInteractButton();
    RunFrames(2);
    ASSERT_TRUE(Window().IsPanelActive());
    EXPECT_EQ(player.Read("CraftStationLevel"), "Верстак: уровень 2");
    EXPECT_EQ(player.Read("CraftUpgradeInfo"), "Следующий уровень: 300\u202F000 золота");

    // A recipe of level 3 is locked, and its lock says why.
    ASSERT_TRUE(IsLocked(kGrenade));
    EXPECT_EQ(Recipe(kGrenade).lockLevelText->Text(), "Ур. 3");
    Window().vibor_item(Recipe(kGrenade));
    EXPECT_FALSE(Window().SelectedItem());

    // Seven bandages of three a craft make two.
    ASSERT_FALSE(IsLocked(kFirstAid));
    player.Click("CraftAll/CraftSlot_64");
    ASSERT_TRUE(Window().SelectedItem());
    // Departs from the recipe panel's gold line, given the gold and a cost of 0: it names the purse alone, as a craft
    // is paid in what it needs and "cost: 0" beside every recipe misled. It says whose gold it is, as "Gold: 1,200"
    // under the recipe's name read as its price.
    EXPECT_EQ(player.Read("CraftGold"), "Ваше золото: 9\u202F800\u202F000");
    EXPECT_EQ(player.Read("CraftRequirements/CraftRequirement/Quantity"), "7/3");
    // A count that the bag meets keeps the row's colour; one short of what is needed reads apart.
    const Color missing = UIThemeCatalog::ColorFor(UIThemeColor::DangerText);
    const auto colourOf = [this] {
        return player.Find("CraftRequirements/CraftRequirement/Quantity").Require<Label>().GetColor();
    };
    EXPECT_NE(colourOf(), missing);
    player.Click("Кнопка максимум");
    EXPECT_EQ(player.Read("CraftAmountValue"), "2");
    EXPECT_EQ(player.Read("CraftRequirements/CraftRequirement/Quantity"), "7/6");
    player.Click("CraftMake");
    ASSERT_TRUE(RunUntil([this] { return !server.Received<BarterRequest>().empty(); }, 2s));
    const BarterRequest sent = server.Received<BarterRequest>().back();
    EXPECT_EQ(sent.itemName, "Аптечка");
    EXPECT_EQ(sent.amount, 2);
    EXPECT_EQ(sent.workbenchId, bench.Id);
    ASSERT_TRUE(RunUntil([this] { return player.Read("CraftRequirements/CraftRequirement/Quantity") == "1/6"; }, 2s));
    EXPECT_EQ(colourOf(), missing);

    // Raised to level 3, the grenade opens.
    player.Click("CraftUpgrade");
    ASSERT_TRUE(RunUntil([] { return !CraftUI::Instance || CraftUI::Instance->WorkbenchLevel() == 3; }, 2s));
    EXPECT_EQ(server.Received<WorkbenchUpgradeRequestMsg>().back().workbenchId, bench.Id);
    EXPECT_FALSE(IsLocked(kGrenade));

    // The station goes, and the window with it.
    server.Client().Send(WorkbenchDespawnMsg{.id = bench.Id});
    RunFrames(2);
    EXPECT_FALSE(Window().IsPanelActive());
}

TEST_F(Crafting, SomeoneElsesStationIsNotUpgradedAndTheDecorMachineShowsOnlyDecor) {
    server.Client().Send(WorkbenchSpawnMsg{
        .state = {
            .id = 40, .pos = Here() + Vec2(1, 0), .ownerName = "Кто-то", .itemName = "Станок декора", .level = 2}});
    ASSERT_TRUE(RunUntil([] { return WorkbenchClientRegistry::Instance->Find(40); }, 2s));
    WorkbenchClientRegistry::Instance->Find(40)->OnInteractButton();
    RunFrames(2);
    EXPECT_EQ(Window().StationName(), "Станок декора");
    EXPECT_EQ(player.Read("CraftStationLevel"), "Станок декора: уровень 2");
    // The upgrade is offered to anyone, and answered by the rule.
    player.Click("CraftUpgrade");
    EXPECT_THAT(player.Read("Notices/Notification"), testing::HasSubstr("Улучшить может только владелец верстака"));
    // Decor is listed, a workbench's recipe is not.
    EXPECT_TRUE(Recipe(7302).Owner().IsActive());
    EXPECT_FALSE(Recipe(kFirstAid).Owner().IsActive());

    // Without a station only recipes of level 0 are open, and nothing is offered to raise.
    Window().Open();
    RunFrames(1);
    EXPECT_FALSE(IsLocked(1));
    EXPECT_TRUE(IsLocked(kFirstAid));
    EXPECT_FALSE(Window().button_upgrade->IsActive());
    EXPECT_FALSE(player.Finds("CraftStation")) << "an empty station panel stands below the recipe";
    // A bandage craft yields two, and the name says how many the amount makes.
    player.Click("CraftAll/CraftSlot_1");
    EXPECT_EQ(player.Read("CraftRecipeName"), "Бинт ×2");
    player.Click("CraftPlus");
    EXPECT_EQ(player.Read("CraftRecipeName"), "Бинт ×4");

    // A campfire made so is crafted, not bartered, though the barter window asks without a station too.
    CarryOnly(30, "Древесина", 10);
    player.Click("CraftAll/CraftSlot_3014");
    player.Click("CraftMake");
    ASSERT_TRUE(RunUntil([this] { return player.Read("CraftRequirements/CraftRequirement/Quantity") == "0/10"; }, 2s));
    EXPECT_THAT(player.Read("Notices/Notification"), testing::HasSubstr("Предмет создан."));
}

TEST(CraftSlotBuilderRules, ItemTypesFallIntoTheirCategories) {
    struct Case {
        ItemTypeOnline type;
        CraftCategory category;
    };
    for (const auto& [type, category] : {
             Case{ItemTypeOnline::Food, CraftCategory::Food},
             Case{ItemTypeOnline::Resources, CraftCategory::Materials},
             Case{ItemTypeOnline::Boezopas, CraftCategory::Ammo},
             Case{ItemTypeOnline::Mine, CraftCategory::Ammo},
             Case{ItemTypeOnline::MedicalСenter, CraftCategory::Medicine},
             Case{ItemTypeOnline::RepairKit, CraftCategory::Medicine},
             Case{ItemTypeOnline::Decor, CraftCategory::Building},
             Case{ItemTypeOnline::SkillReset, CraftCategory::Other},
             Case{ItemTypeOnline::Ammunition, CraftCategory::All},
             Case{ItemTypeOnline::Wepon, CraftCategory::All},
             Case{ItemTypeOnline::EmoteToken, CraftCategory::All},
         }) {
        EXPECT_EQ(CraftSlotBuilder::CategoryOf(type), category) << static_cast<int>(type);
    }
    EXPECT_TRUE(CraftSlotBuilder::IsBarterItem(ItemTypeOnline::Ammunition));
    EXPECT_FALSE(CraftSlotBuilder::IsBarterItem(ItemTypeOnline::Boezopas));
}

// An answer that comes while the window is open goes into its free room, inside one of its panels or beside them,
// never across their edges, where the server's word on how it runs lay over the recipe grid's edge and the recipe's.
TEST_F(Crafting, ANoticeInTheWindowLiesInsideItsPanelsOrBesideThem) {
    CarryOnly(30, "Бинт", 7);
    CarryOnly(31, "Спирт", 5);
    OwnBench(2).OnInteractButton();
    RunFrames(2);
    player.Click("CraftAll/Viewport/Content/CraftSlot_64").Click("CraftPlus");
    MenuGameOnline::Instance->ShowNotification("Сервер работает в обычном режиме.");
    RunFrames(3);
    UpdateCanvases();
    const Label& line = player.Find("Notification").Require<Label>();
    ASSERT_TRUE(MenuGameOnline::Instance->AnswersThePlayer(line));
    ASSERT_GT(CanvasGroup::AlphaOf(line.Owner()), 0) << "the answer is not seen";
    const UiRect& rect = line.Owner().Require<UiRect>();
    const Rect area = rect.ScreenArea();
    const float width = line.PreferredWidth() * area.width / rect.Width();
    const Rect shown{area.Center().x - width / 2, area.y, width, area.height};
    for (const char* name : {"CraftPages", "CraftRecipe", "CraftStation"}) {
        const Rect panel = player.Find(name).Require<UiRect>().ScreenArea();
        const bool inside =
            shown.x >= panel.x && shown.Right() <= panel.Right() && shown.y >= panel.y && shown.Top() <= panel.Top();
        EXPECT_TRUE(inside || !shown.Overlaps(panel)) << "the notice lies across the edge of " << name;
    }
}

// On a phone, a recipe chosen leaves the recipes where the finger found them. The amount's row beside them, whose
// buttons a phone makes as wide as a finger, was wider than the recipe's place, which took the width from the
// recipes: at 2400x1080 the last of six in a row went down to the next, and the one under the finger moved away.
TEST_F(Crafting, OnAPhoneARecipeChosenLeavesTheRecipesWhereTheyStood) {
    Service<Platform>().isMobile = true;
    player.Resize(2400, 1080);
    Window().Open();
    RunFrames(3);
    const auto places = [&] {
        std::vector<std::pair<float, float>> corners;
        for (Barter_slot* slot : player.Find("CraftAll/Viewport/Content").FindAllInChildren<Barter_slot>()) {
            const Rect area = slot->Owner().Require<UiRect>().ScreenArea();
            corners.emplace_back(area.x, area.y);
        }
        return corners;
    };
    const auto before = places();
    ASSERT_GT(before.size(), 6u);
    ASSERT_EQ(before[5].second, before[0].second) << "six recipes in a row";
    Barter_slot* open = nullptr;
    for (Barter_slot* slot : player.Find("CraftAll/Viewport/Content").FindAllInChildren<Barter_slot>()) {
        if (!slot->lockOverlay->IsActive()) open = slot;
    }
    ASSERT_TRUE(open) << "the bag crafts nothing";
    player.Click(open->Owner());
    RunFrames(3);
    ASSERT_TRUE(player.Finds("CraftAmount"));
    EXPECT_EQ(places(), before);
}

}  // namespace
}  // namespace cinder
