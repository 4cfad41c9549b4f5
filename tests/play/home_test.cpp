// Home and building, played through the windows: a territory bought in the camp, the way into the shelter, a template
// of fences drawn and saved there and then built from the bag, and the way out again.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "client/building/fences/fence_client_registry.h"
#include "client/building/grid/grid_client.h"
#include "client/building/home/home_location_ui.h"
#include "client/building/home/home_territory_fence.h"
#include "client/building/mode/grid_ui.h"
#include "client/building/panel/build_inventory_panel.h"
#include "client/building/panel/build_item_slot_widget.h"
#include "client/building/stations/bonfire_client_registry.h"
#include "client/building/stations/bonfire_view.h"
#include "client/building/stations/workbench_client_registry.h"
#include "client/combat/allies/ally_npc_client_registry.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/items/containers/recycle_panel_ui.h"
#include "client/items/containers/recycler_client_registry.h"
#include "client/items/containers/storage_client_registry.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/shell/localization/l.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tests/play/camp_play.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/features/weather_state.h"

namespace cinder {
namespace {

constexpr int32_t kCamp = 10;
constexpr int32_t kHome = 23;

class HomeAndBuilding : public CampPlay {
protected:
    /// His own shelter, as the stand-in keeps it apart from everyone else's.
    int32_t OwnShelter() { return standin::ShelterOf(server.Client().character->id); }
    static std::vector<BuildItemSlotWidget*> Tiles() {
        std::vector<BuildItemSlotWidget*> shown;
        for (const auto& tile : GridUi::Instance->buildInventoryPanel->Widgets()) {
            if (tile && tile->Owner().IsActive()) shown.push_back(tile.Get());
        }
        return shown;
    }
    static size_t Fences() { return FenceClientRegistry::Instance ? FenceClientRegistry::Instance->Views().size() : 0; }
    /// In the template being drawn, three fences from the build bag, each a cell further up than the one before.
    void DrawThreeFences() {
        for (const int up : {0, 1, 2}) {
            ASSERT_FALSE(Tiles().empty());
            Press(Tiles()[0]->Owner());
            for (int i = 0; i < up; ++i) Press("MoveUp");
            Press("Confirm");
            // Departs from the draft's confirm, which drops the placement and leaves the panel's tile and heading
            // on the fence, so that a second install did nothing without a word: the panel asks for the next build.
            EXPECT_EQ(player.Read("BuildItemName"), Say("Выберите постройку", "Choose a build")) << up;
            EXPECT_FALSE(Tiles()[0]->selectedOutline->IsActive()) << up;
        }
    }
};

TEST_P(HomeAndBuilding, HeBuysATerritoryEntersTheShelterAndBuildsFencesFromASavedTemplate) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    server.MoveTo(server.Client(), kCamp);
    ASSERT_TRUE(SettleIn(kCamp));
    server.Client().character->money = 2500;

    // The HUD's home button opens the window, which offers the first territory for gold, the price grouped by a space
    // in either language.
    ASSERT_TRUE(player.Finds("HomeButton"));
    Press("HomeButton");
    ASSERT_TRUE(RunUntil([] { return HomeLocationUI::Instance->State().has_value(); }, 5s));
    EXPECT_TRUE(
        player.Sees(Say("Купить территорию 6×6 за 1\u00A0000 золота", "Buy a 6×6 territory for 1\u00A0000 gold")));
    Look("home-window");
    Press("HomeTerritory");
    ASSERT_TRUE(RunUntil([] { return HomeLocationUI::Instance->State()->territoryLevel == 1; }, 5s));
    EXPECT_EQ(server.Client().character->money, 1500);
    Look("territory-bought");

    // In the shelter the territory is fenced about him, and the window knows its levels without being asked.
    log.TakeWarnings();
    Press("HomeEnter");
    ASSERT_TRUE(SettleIn(kHome));
    for (const std::string& warning : log.TakeWarnings())
        EXPECT_EQ(warning.find("[Home]"), std::string::npos) << warning;
    ASSERT_TRUE(RunUntil(
        [] {
            const HomeTerritoryFence* fence = Scenes::FindComponent<HomeTerritoryFence>();
            return fence && fence->SectionCount() > 0;
        },
        5s));
    Look("shelter");

    // From inside he raises the shelter's capacity by a level, paying its price, and the window shows the new limit.
    Press("HomeButton");
    ASSERT_TRUE(RunUntil([] { return HomeLocationUI::Instance->State().has_value(); }, 5s));
    EXPECT_TRUE(player.Sees(Say("Поднять вместимость с 10 до 15 за 1\u00A0500 золота",
                                "Raise the capacity from 10 to 15 for 1\u00A0500 gold")));
    Press("HomeSlots");
    ASSERT_TRUE(RunUntil([] { return HomeLocationUI::Instance->State()->slotsLevel == 1; }, 5s));
    EXPECT_EQ(HomeLocationUI::Instance->State()->slotsLimit, 15);
    EXPECT_TRUE(player.Sees(Say("Поднять вместимость с 15 до 20 за 3\u00A0000 золота",
                                "Raise the capacity from 15 to 20 for 3\u00A0000 gold")));
    EXPECT_EQ(server.Client().character->money, 0);
    Look("capacity-raised");
    // The button stays for the server to judge: with no gold left the next level is refused, and he is told why in
    // his own language.
    Press("HomeSlots");
    EXPECT_TRUE(RunUntil([this] { return player.Sees(Say("Не хватает золота.", "Not enough gold.")); }, 5s));
    EXPECT_EQ(HomeLocationUI::Instance->State()->slotsLevel, 1);
    Look("capacity-refused");
    Press("HomeWindow/Close");

    // Fences in the bag: in the build mode he draws a template of three, a row up the territory, and saves it.
    auto& bag = standin::BelongingsOf(*server.Client().character).inventory;
    bag[30] = {.item = "Забор", .amount = 5};
    standin::SendSlotState(server.Client(), SlotType::Inventory, 30);
    ASSERT_TRUE(RunUntil([] { return GridUi::Instance && GridUi::Instance->buildModeButton->IsActive(); }, 5s));
    Press("BuildModeButton");
    Press("TemplatesButton");
    Look("templates");
    Press("TemplateSlot1");
    Press("EditTemplate");
    ASSERT_TRUE(GridUi::Instance->IsEditingTemplate());
    ASSERT_NO_FATAL_FAILURE(DrawThreeFences());
    Look("template-drawn");
    Press("SaveTemplate");
    ASSERT_EQ(GridUi::Instance->TemplateStore().slots[0].entries.size(), 3u);
    EXPECT_EQ(Fences(), 0u) << "drawing a template builds nothing";

    // The saved template is built from the bag, part by part.
    Press("TemplatesButton");
    Press("TemplateSlot1");
    Press("BuildTemplate");
    ASSERT_TRUE(RunUntil([] { return Fences() == 3; }, 15s)) << Fences() << " fences";
    EXPECT_EQ(server.Received<InventoryUseItemRequest>().size(), 3u);
    Look("fences-built");
    if (GridUi::IsBuildPanelOpen()) Press("BuildModeButton");

    // The window takes him back out to the camp.
    Press("HomeButton");
    ASSERT_TRUE(player.Finds("HomeExit"));
    Press("HomeExit");
    ASSERT_TRUE(SettleIn(kCamp));
}

// Each of the shelter's builds that the bag holds stands as a picture under the player when its tile is chosen, and the
// turret, chosen again, is installed and stands; the turret, both chests and the recycler had no picture and could not
// be built at all. Built, the chests and the recycler stand, their items spent, and each opens at a click.
TEST_P(HomeAndBuilding, TheTurretTheChestsAndTheRecyclerAreChosenAndBuiltInTheShelter) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    server.MoveTo(server.Client(), kCamp);
    ASSERT_TRUE(SettleIn(kCamp));
    server.Client().character->money = 1000;
    ASSERT_NO_FATAL_FAILURE(BuyTheTerritoryAndEnter(kHome));

    const std::vector<std::string> builds{"Турель", "Личный ящик", "Общий ящик", "Переработчик"};
    auto& bag = standin::BelongingsOf(*server.Client().character).inventory;
    for (size_t i = 0; i < builds.size(); ++i) {
        const auto slot = static_cast<int32_t>(30 + i);
        bag[slot] = {.item = builds[i], .amount = 1};
        standin::SendSlotState(server.Client(), SlotType::Inventory, slot);
    }
    ASSERT_TRUE(RunUntil([] { return GridUi::Instance && GridUi::Instance->buildModeButton->IsActive(); }, 5s));
    Press("BuildModeButton");
    ASSERT_EQ(Tiles().size(), builds.size());
    for (BuildItemSlotWidget* tile : Tiles()) {
        const std::string name = tile->nameText->Text();
        Press(tile->Owner());
        EXPECT_TRUE(GridUi::Instance->isPlacing) << name;
        EXPECT_TRUE(GridUi::Instance->previewInstance) << name;
        EXPECT_FALSE(player.Sees(Say("У этого предмета нет вида для постройки", "This item has no look to build with")))
            << name;
    }
    Look("shelter-builds");

    // The turret, chosen again and installed two cells up, stands on his side with its reach, and its item is spent.
    const std::vector<BuildItemSlotWidget*> tiles = Tiles();
    const auto turretTile = std::ranges::find(tiles, Say("Турель", "Turret"), [](const BuildItemSlotWidget* tile) {
        return std::string_view(tile->nameText->Text());
    });
    ASSERT_NE(turretTile, tiles.end());
    Press((*turretTile)->Owner());
    Press("MoveUp");
    Press("MoveUp");
    Press("Confirm");
    RunFor(3.5s);
    EXPECT_EQ(server.Received<InventoryUseItemRequest>().size(), 1u);
    const auto standing = [] {
        if (!AllyNpcClientRegistry::Instance) return false;
        return std::ranges::any_of(AllyNpcClientRegistry::Instance->Views(), [](const auto& entry) {
            const AllyNpcView* view = entry.second.Get();
            return view && view->IsTurret() && view->IsAlive() && view->AttackRange() > 0;
        });
    };
    EXPECT_TRUE(RunUntil(standing, 3s));
    EXPECT_TRUE(bag[30].IsEmpty()) << builds[0];
    Look("turret-built");

    // The chests and the recycler, each two cells away from him to another side: the recycler, whose body takes three
    // cells, to the left, where the small territory leaves it room.
    const auto tileOf = [](std::string_view item) -> BuildItemSlotWidget* {
        for (BuildItemSlotWidget* tile : Tiles()) {
            const SlotCanvas* slot = tile->BoundSlot();
            if (slot && slot->item() && slot->item()->ItemKey() == item) return tile;
        }
        return nullptr;
    };
    const auto slotOf = [](size_t i) { return static_cast<int32_t>(30 + i); };
    const char* sides[] = {"", "MoveDown", "MoveRight", "MoveLeft"};
    for (size_t i = 1; i < builds.size(); ++i) {
        BuildItemSlotWidget* tile = tileOf(builds[i]);
        ASSERT_TRUE(tile) << builds[i];
        Press(tile->Owner());
        Press(sides[i]);
        Press(sides[i]);
        Press("Confirm");
        const bool recycler = builds[i] == "Переработчик";
        EXPECT_TRUE(RunUntil(
            [&] {
                return recycler
                           ? RecyclerClientRegistry::Instance && !RecyclerClientRegistry::Instance->Views().empty()
                           : StorageClientRegistry::Instance && StorageClientRegistry::Instance->Views().size() == i;
            },
            8s))
            << builds[i] << " does not stand";
        EXPECT_TRUE(bag[slotOf(i)].IsEmpty()) << builds[i] << " was not spent";
    }
    EXPECT_EQ(server.Received<InventoryUseItemRequest>().size(), 4u);
    if (GridUi::IsBuildPanelOpen()) Press("BuildModeButton");
    Look("chests-and-recycler-built");

    // A click on each opens it beside the bag.
    const auto click = [this](const Object& object) {
        Press(Camera::Main()->WorldToScreen(object.Position2D() + Vec2(0, 0.3f)));
    };
    const auto closeAll = [this](const char* close) {
        Press(close);
        if (player.Finds("InventoryWindow/Close")) Press("InventoryWindow/Close");
        RunFrames(3);
    };
    for (const auto& [id, view] : StorageClientRegistry::Instance->Views()) {
        click(view->Owner());
        const StoragePanelUI& panel = *StoragePanelUI::Instance;
        EXPECT_TRUE(RunUntil([&] { return panel.IsVisible() && panel.OpenedStorageId() == id; }, 3s)) << view->ItemName;
        Look("chest-open");
        closeAll("CloseStorage");
    }
    for (const auto& [id, view] : RecyclerClientRegistry::Instance->Views()) {
        click(view->Owner());
        const RecyclePanelUI& panel = *RecyclePanelUI::Instance;
        EXPECT_TRUE(RunUntil([&] { return panel.IsVisible() && panel.OpenedRecyclerId() == id; }, 3s));
        Look("recycler-open");
        closeAll("CloseRecycler");
    }
}

TEST_P(HomeAndBuilding, ANewcomerPaysForTheFirstTerritoryWithTheFirstDaysReward) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    server.MoveTo(server.Client(), kCamp);
    ASSERT_TRUE(SettleIn(kCamp));
    ASSERT_EQ(server.Client().character->money, 0);

    Press("JournalButton");
    Press("JournalTabs/Rewards");
    Press("DailyRewardClaim");
    ASSERT_TRUE(RunUntil([&] { return server.Client().character->money == 1000; }, 3s));
    Press("JournalPanel/Sheet/Close");

    Press("HomeButton");
    ASSERT_TRUE(RunUntil([] { return HomeLocationUI::Instance->State().has_value(); }, 5s));
    Press("HomeTerritory");
    ASSERT_TRUE(RunUntil([] { return HomeLocationUI::Instance->State()->territoryLevel == 1; }, 5s));
    EXPECT_EQ(server.Client().character->money, 0);
    ASSERT_TRUE(player.Finds("HomeEnter"));
}

TEST_P(HomeAndBuilding, BesideTheTraderWithFencesInTheBagTheTalkAndBuildButtonsStandApart) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    server.MoveTo(server.Client(), kCamp);
    ASSERT_TRUE(SettleIn(kCamp));
    auto& bag = standin::BelongingsOf(*server.Client().character).inventory;
    bag[30] = {.item = "Забор", .amount = 2};
    standin::SendSlotState(server.Client(), SlotType::Inventory, 30);
    ASSERT_TRUE(RunUntil([] { return GridUi::Instance && GridUi::Instance->buildModeButton->IsActive(); }, 5s));

    ASSERT_NO_FATAL_FAILURE(WalkUpTo(CharacterID::Trader));
    EXPECT_TRUE(player.Finds("BuildModeButton"));
    Look("talk-and-build");
}

/// The stand-in's administrator takes what a newcomer lacks for the shelter and the clan from his own panels: gold and
/// levels from the administrator panel, fences from the summary's item catalogue.
class AdministratorsHome : public HomeAndBuilding {
protected:
    int32_t FencesInTheBag() {
        int32_t count = 0;
        for (const auto& stack : standin::BelongingsOf(*server.Client().character).inventory) {
            if (stack.item == "Забор") count += stack.amount;
        }
        return count;
    }
};

TEST_P(HomeAndBuilding, TheNewYearTreeIsChosenBuiltAndStandsInTheShelter) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    server.MoveTo(server.Client(), kCamp);
    ASSERT_TRUE(SettleIn(kCamp));
    server.Client().character->money = 1000;
    ASSERT_NO_FATAL_FAILURE(BuyTheTerritoryAndEnter(kHome));

    // The battle pass's last reward is decor for the shelter.
    auto& bag = standin::BelongingsOf(*server.Client().character).inventory;
    bag[30] = {.item = "Новогодняя ёлка", .amount = 1};
    standin::SendSlotState(server.Client(), SlotType::Inventory, 30);
    ASSERT_TRUE(RunUntil([] { return GridUi::Instance && GridUi::Instance->buildModeButton->IsActive(); }, 5s));
    Press("BuildModeButton");
    ASSERT_EQ(Tiles().size(), 1u);
    Press(Tiles()[0]->Owner());
    EXPECT_TRUE(GridUi::Instance->isPlacing);
    EXPECT_TRUE(GridUi::Instance->previewInstance);
    EXPECT_FALSE(player.Sees(Say("У этого предмета нет вида для постройки", "This item has no look to build with")));
    Look("new-year-tree");
    Press("MoveUp");
    Press("MoveUp");
    Press("Confirm");
    const auto standing = [] {
        for (const auto& [id, view] : WorkbenchClientRegistry::Instance->Views()) {
            const Object* sprite = view ? view->Owner().FindDeep("Sprite") : nullptr;
            const SpriteRenderer* renderer = sprite ? sprite->Get<SpriteRenderer>() : nullptr;
            if (renderer && renderer->GetSprite() && renderer->GetSprite()->Name() == "Новогодняя ёлка") return true;
        }
        return false;
    };
    EXPECT_TRUE(RunUntil(standing, 5s));
    EXPECT_EQ(bag[30].amount, 0) << "the tree is spent";
    Look("new-year-tree-built");
}

TEST_P(AdministratorsHome, HisPanelsGiveHimTheGoldLevelsAndFencesForTheShelterTheTemplateAndAClan) {
    ASSERT_TRUE(EnterTheWorld("Смотритель"));
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    server.MoveTo(server.Client(), kCamp);
    ASSERT_TRUE(SettleIn(kCamp));
    const standin::Character& self = *server.Client().character;

    // A million and nine levels from the administrator panel, which the journal's moderator tab opens.
    Press("JournalButton");
    player.ScrollTo("JournalTabs/Moderator");
    Press("JournalTabs/Moderator");
    Press("OpenAdminPanel");
    Press(L::T("admin.give_million"));
    ASSERT_TRUE(RunUntil([&] { return self.money == 1'000'000; }));
    for (int32_t level = 2; level <= 10; ++level) {
        Press(L::T("admin.experience_plus"));
        ASSERT_TRUE(RunUntil([&] { return self.level == level; })) << level;
    }
    Look("administrator-panel");
    Press("AdminWindow/Close");

    // Three fences from the item catalogue, one a press.
    player.ScrollTo("JournalTabs/Svodca");
    Press("JournalTabs/Svodca");
    Press("SummaryItemsTab");
    player.WaitFor("ItemCardTemplate");
    Enter("ItemsSearch", Say("Забор", "Fence"));
    RunFrames(2);
    for (int32_t fences = 1; fences <= 3; ++fences) {
        Press("Action");
        ASSERT_TRUE(RunUntil([&] { return FencesInTheBag() == fences; })) << fences;
        RunFor(0.6s);
    }
    Look("fences-received");
    Press("JournalPanel/Sheet/Close");

    // The shelter's territory, bought in the camp (the stand-in asks no gold of its administrator for it).
    ASSERT_NO_FATAL_FAILURE(BuyTheTerritoryAndEnter(kHome));

    // A template of the three, saved and then built.
    ASSERT_TRUE(RunUntil([] { return GridUi::Instance && GridUi::Instance->buildModeButton->IsActive(); }, 5s));
    Press("BuildModeButton");
    Press("TemplatesButton");
    Press("TemplateSlot1");
    Press("EditTemplate");
    ASSERT_NO_FATAL_FAILURE(DrawThreeFences());
    Press("SaveTemplate");
    ASSERT_EQ(GridUi::Instance->TemplateStore().slots[0].entries.size(), 3u);
    Press("BuildTemplate");
    ASSERT_TRUE(RunUntil([] { return Fences() == 3; }, 15s)) << Fences() << " fences";
    EXPECT_EQ(FencesInTheBag(), 0);
    Look("fences-built");
    if (player.Finds("CloseTemplates")) Press("CloseTemplates");

    // And at level 10, with the gold left, a clan.
    Press("JournalButton");
    player.ScrollTo("JournalTabs/Clans");
    Press("JournalTabs/Clans");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("ClanCreateButton"); }));
    Press("ClanCreateButton");
    Enter("ClanCreate/Name", "Угольки");
    Press("ClanCreate/Found");
    ASSERT_TRUE(RunUntil([&] { return player.Read("ClanName") == "Угольки"; }));
    EXPECT_EQ(self.money, 995'000);
    Look("clan-founded");
}

/// A player who carries one build of every kind and lays them out over a wide shelter by the build panel's arrows.
class EveryBuild : public HomeAndBuilding {
protected:
    /// Chooses the item's tile, scrolled into view when the strip holds it below, shifts the preview with the arrows,
    /// the diagonal ones first, to the cell (x, y) from the territory's centre, and installs it; when the server is to
    /// refuse it, until he is told so.
    void BuildAt(std::string_view item, int32_t x, int32_t y, std::string_view refusal = {}) {
        player.ScrollTo(fmt::format("BuildItemTiles/{}", item));
        const auto tiles = Tiles();
        const auto tile = std::ranges::find(
            tiles, item, [](const BuildItemSlotWidget* each) { return std::string_view(each->nameText->Text()); });
        ASSERT_NE(tile, tiles.end()) << item;
        Press((*tile)->Owner());
        ASSERT_TRUE(GridUi::Instance->currentItem) << item;
        EXPECT_EQ(player.Read("BuildItemName"), item);
        const GridCell to = TerritoryCentre() + GridCell(x, y) - GridUi::Instance->baseGridPos;
        int32_t dx = to.x;
        int32_t dy = to.y;
        while (dx != 0 || dy != 0) {
            const int32_t stepX = dx > 0 ? 1 : dx < 0 ? -1 : 0;
            const int32_t stepY = dy > 0 ? 1 : dy < 0 ? -1 : 0;
            static constexpr const char* kArrows[3][3] = {{"MoveDownLeft", "MoveLeft", "MoveUpLeft"},
                                                          {"MoveDown", "", "MoveUp"},
                                                          {"MoveDownRight", "MoveRight", "MoveUpRight"}};
            Press(kArrows[stepX + 1][stepY + 1]);
            dx -= stepX;
            dy -= stepY;
        }
        Press("Confirm");
        if (refusal.empty()) return RunFor(3.5s);
        EXPECT_TRUE(RunUntil([&] { return player.Sees(refusal); }, 5s)) << item;
    }
    int32_t InTheBag(std::string_view item) {
        int32_t count = 0;
        for (const auto& stack : standin::BelongingsOf(*server.Client().character).inventory)
            count += stack.item == item ? stack.amount : 0;
        return count;
    }
    static GridCell TerritoryCentre() {
        const HomeUpgradeStateMsg& home = *HomeLocationUI::Instance->State();
        return GridClient::Instance->WorldToGrid({home.territoryCenterX, home.territoryCenterY});
    }
};

// With one of every kind in the bag the panel's tiles scroll, and its arrows and Install stay on the screen, where they
// fell below its bottom. Each kind is built by day and at night; a second recycler and a second workbench are refused
// aloud, their items kept.
TEST_P(EveryBuild, EveryKindIsBuiltInTheShelterByDayAndAtNightUpToItsLimit) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    server.MoveTo(server.Client(), kCamp);
    ASSERT_TRUE(SettleIn(kCamp));
    server.Client().character->money = 100'000;
    ASSERT_NO_FATAL_FAILURE(BuyTheTerritoryAndEnter(kHome));
    // Inside, a wider territory and room for more builds.
    Press("HomeButton");
    ASSERT_TRUE(RunUntil([] { return HomeLocationUI::Instance->State().has_value(); }, 5s));
    for (const int32_t level : {2, 3}) {
        Press("HomeTerritory");
        ASSERT_TRUE(RunUntil([&] { return HomeLocationUI::Instance->State()->territoryLevel == level; }, 5s));
    }
    Press("HomeSlots");
    ASSERT_TRUE(RunUntil([] { return HomeLocationUI::Instance->State()->slotsLevel == 1; }, 5s));
    Press("HomeWindow/Close");

    const std::vector<std::pair<std::string, int32_t>> carried{
        {"Костёр", 2},         {"Медпункт", 1},     {"Общий ящик", 1}, {"Личный ящик", 1},   {"Верстак", 1},
        {"Забор", 1},          {"Переработчик", 2}, {"Турель", 1},     {"Станок декора", 1}, {"Садовая скамейка", 1},
        {"Новогодняя ёлка", 1}};
    auto& bag = standin::BelongingsOf(*server.Client().character).inventory;
    for (size_t i = 0; i < carried.size(); ++i) {
        const auto slot = static_cast<int32_t>(24 + i);
        bag[slot] = {.item = carried[i].first, .amount = carried[i].second};
        standin::SendSlotState(server.Client(), SlotType::Inventory, slot);
    }
    ASSERT_TRUE(RunUntil([] { return GridUi::Instance && GridUi::Instance->buildModeButton->IsActive(); }, 5s));
    Press("BuildModeButton");
    ASSERT_EQ(Tiles().size(), carried.size());
    Look("every-build-in-the-panel");

    // By day, in rows above and below him and a cell apart, each reached by a way that no earlier one stands on.
    const auto item = [this](std::string_view russian, std::string_view english) { return Say(russian, english); };
    const int32_t character = server.Client().character->id;
    int32_t standing = 0;
    const auto build = [&](std::string_view name, int32_t dx, int32_t dy) {
        ASSERT_NO_FATAL_FAILURE(BuildAt(name, dx, dy));
        EXPECT_TRUE(
            RunUntil([&] { return standin::BuildsOwnedIn(server, OwnShelter(), character) == standing + 1; }, 3s))
            << name << " does not stand";
        standing = standin::BuildsOwnedIn(server, OwnShelter(), character);
    };
    build(item("Костёр", "Campfire"), -3, -3);
    build(item("Медпункт", "First aid post"), -1, -3);
    build(item("Личный ящик", "Private chest"), 1, -3);
    build(item("Общий ящик", "Shared chest"), 3, -2);
    build(item("Верстак", "Workbench"), -3, 3);
    build(item("Забор", "Fence"), -1, 3);
    build(item("Турель", "Turret"), 1, 3);
    build(item("Переработчик", "Recycler"), 3, 2);
    build(item("Садовая скамейка", "Garden bench"), -4, 0);
    Look("every-build-by-day");

    // One recycler and one workbench at most.
    ASSERT_NO_FATAL_FAILURE(
        BuildAt(item("Переработчик", "Recycler"), 0, 0,
                Say("Достигнут предел: переработчики, не больше 1", "Limit reached: recyclers, no more than 1")));
    ASSERT_NO_FATAL_FAILURE(
        BuildAt(item("Станок декора", "Decor machine"), 0, 0,
                Say("Достигнут предел: верстаки, не больше 1", "Limit reached: workbenches, no more than 1")));
    EXPECT_EQ(InTheBag("Переработчик"), 1);
    EXPECT_EQ(InTheBag("Станок декора"), 1);

    // At night: the tree, and a bonfire where he stands, which he lights.
    standin::SetGameHour(server, 23);
    EXPECT_TRUE(RunUntil([&] { return player.Read("Clock") == "23:00"; }, 2s));
    build(item("Новогодняя ёлка", "New Year tree"), -1, 0);
    const GridCell here = GridClient::Instance->WorldToGrid(Here()) - TerritoryCentre();
    build(item("Костёр", "Campfire"), here.x, here.y);
    EXPECT_EQ(standing, 11);
    for (const auto& [name, count] : carried) {
        const bool refused = name == "Переработчик" || name == "Станок декора";
        EXPECT_EQ(InTheBag(name), refused ? 1 : 0) << name;
    }
    Press("Cancel");
    const auto lit = [] {
        return std::ranges::count_if(BonfireClientRegistry::Instance->Views(),
                                     [](const auto& entry) { return entry.second && entry.second->IsActive(); });
    };
    ASSERT_EQ(lit(), 0);
    Press("InteractButton");
    EXPECT_TRUE(RunUntil([&] { return lit() == 1; }, 5s)) << "the bonfire beside him is not lit";
    Look("every-build-at-night");
}

INSTANTIATE_TEST_SUITE_P(, EveryBuild, testing::Values(Screen{"ru", 1920, 1080}, Screen{"en", 1280, 720}), ScreenName);

INSTANTIATE_TEST_SUITE_P(, AdministratorsHome, testing::Values(Screen{"en", 1280, 720, true}, Screen{"ru", 1920, 1080}),
                         ScreenName);

INSTANTIATE_TEST_SUITE_P(, HomeAndBuilding,
                         testing::Values(Screen{"ru", 1280, 720}, Screen{"en", 1920, 1080},
                                         Screen{"en", 1280, 720, true}, Screen{"ru", 2400, 1080, true},
                                         Screen{"en", 1920, 1080, true}, Screen{"ru", 1280, 720, true},
                                         Screen{"ru", 1920, 1080}, Screen{"ru", 1920, 1080, true}),
                         ScreenName);

}  // namespace
}  // namespace cinder
