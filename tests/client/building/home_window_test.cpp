#include <vector>

#include <gmock/gmock.h>

#include "client/building/fences/fence_client_registry.h"
#include "client/building/home/base_terrain_client.h"
#include "client/building/home/go_to_location_ui.h"
#include "client/building/home/home_location_ui.h"
#include "client/building/home/home_territory_border_sprites.h"
#include "client/building/home/home_territory_fence.h"
#include "client/building/home/territory_corners.h"
#include "client/combat/allies/ally_npc_client_registry.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/items/containers/storage_client_registry.h"
#include "client/items/containers/storage_view.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/view/player_view.h"
#include "client/shell/localization/localization_manager.h"
#include "client/world/grids/client_grid_data.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/modes/defense_capture.h"
#include "shared/protocol/messages/session/administration.h"
#include "shared/protocol/messages/session/scene_change.h"
#include "tests/support/play/play.h"
#include "tools/standin/accounts.h"
#include "tools/standin/features/barrels.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/features/groups.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/placed_containers.h"

namespace cinder {
namespace {

constexpr int32_t kCamp = 10;
constexpr int32_t kHome = 23;

/// The home window against the stand-in, from a safe camp.
class HomeWindow : public Play {
protected:
    /// His own shelter, as the stand-in keeps it apart from everyone else's.
    int32_t OwnShelter() { return standin::ShelterOf(server.Client().character->id); }
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        GoTo(kCamp);
    }
    void GoTo(int32_t scene) {
        if (Scenes::Active().BuildIndex() != scene) server.MoveTo(server.Client(), scene);
        ASSERT_TRUE(SettleIn(scene));
    }
    HomeLocationUI& Window() { return *HomeLocationUI::Instance; }
    template <class T>
    static T* InScene(int32_t scene) {
        Scene* found = Scenes::Find(scene);
        if (!found) return nullptr;
        for (Object& top : found->Roots()) {
            if (T* each = top.FindInChildren<T>(Include::Inactive)) return each;
        }
        return nullptr;
    }
    static HomeTerritoryFence* Fence() { return InScene<HomeTerritoryFence>(kHome); }
    static HomeTerritoryBorderSprites* Border() { return InScene<HomeTerritoryBorderSprites>(kHome); }
    int Sent(MessageId id) { return static_cast<int>(server.Received(id).size()); }
};

TEST_F(HomeWindow, ATerritoryBoughtInTheCampLetsThePlayerInAndOutOfTheShelter) {
    server.Client().character->money = 2500;
    ASSERT_TRUE(player.Finds("HomeButton"));
    player.Click("HomeButton");
    ASSERT_TRUE(RunUntil([this] { return Window().State().has_value(); }, 5s));
    EXPECT_EQ(server.Received<HomeUpgradeRequestMsg>().back().kind, HomeUpgradeKind::None);
    EXPECT_TRUE(player.Sees("Купить территорию 6×6 за 1\u00A0000 золота"));
    EXPECT_EQ(player.Read("HomeTerritory"), "Купить");
    EXPECT_TRUE(Window().territoryButton->IsInteractable());
    EXPECT_FALSE(Window().slotsButton->IsInteractable());
    EXPECT_FALSE(player.Finds("HomeEnter"));

    player.Click("HomeTerritory");
    ASSERT_TRUE(RunUntil([this] { return Window().State()->territoryLevel == 1; }, 5s));
    EXPECT_EQ(server.Client().character->money, 1500);
    // Enlarged only from inside the shelter, as the window says.
    EXPECT_FALSE(Window().territoryButton->IsInteractable());
    EXPECT_EQ(player.Read("HomeUpgradeHint"), "Территорию и вместимость улучшают изнутри убежища.");
    EXPECT_EQ(player.Read("HomeUsage"), "Территория 6×6 клеток, построек: 0 из 10");

    player.Click("HomeEnter");
    EXPECT_EQ(Sent(MessageId::HomeEnterRequest), 1);
    ASSERT_TRUE(SettleIn(kHome));
    // The bought territory, 6 by 6, is lit and fenced about the entry.
    ASSERT_TRUE(RunUntil([] { return Fence() && Fence()->SectionCount() > 0; }, 5s));
    EXPECT_EQ(Border()->BuiltSide(), 6);
    player.Click("HomeButton");
    ASSERT_TRUE(player.Finds("HomeExit"));
    EXPECT_TRUE(player.Finds("HomeDefense"));
    EXPECT_FALSE(player.Finds("HomeEnter"));
    EXPECT_TRUE(Window().territoryButton->IsInteractable());
    EXPECT_TRUE(Window().slotsButton->IsInteractable());
    EXPECT_FALSE(player.Finds("HomeUpgradeHint"));
    EXPECT_EQ(player.Read("HomeDefenseTickets"), "Билетов обороны на сегодня: 3");

    player.Click("HomeSlots");
    ASSERT_TRUE(RunUntil([this] { return Window().State()->slotsLevel == 1; }, 5s));
    EXPECT_EQ(player.Read("HomeSlotsText"), "Поднять вместимость с 15 до 20 за 3\u00A0000 золота");
    EXPECT_EQ(server.Client().character->money, 0);

    // The defense at home starts in the shelter, and the window hides its button while the defense runs.
    player.Click("HomeDefense");
    ASSERT_TRUE(RunUntil([] { return Service<ModesOutlet>().IsDefenseActive(); }, 5s));
    EXPECT_EQ(Sent(MessageId::DefenseStartHomeRequest), 1);
    player.Click("HomeButton");
    EXPECT_FALSE(Window().defenseButton->IsActiveSelf());
    server.Deliver(server.Client(), DefenseForfeitMsg{.value = 1});
    ASSERT_TRUE(RunUntil([] { return !Service<ModesOutlet>().IsDefenseActive(); }, 5s));
    EXPECT_TRUE(Window().defenseButton->IsActiveSelf());
    player.Click("DefenseClose");

    player.Click("HomeExit");
    ASSERT_TRUE(SettleIn(kCamp));

    // What was bought stays with the character over a restart of the stand-in.
    server.Client().character->money = 0;
    ASSERT_TRUE(CutAndReconnect());
    player.Click("HomeButton");
    ASSERT_TRUE(RunUntil([this] { return Window().State() && Window().State()->slotsLevel == 1; }, 5s));
    EXPECT_TRUE(player.Finds("HomeEnter"));
}

// One who comes into the shelter before he has ever opened its window, as by logging in there, is told its levels as
// he arrives, and the window does not warn that they never came.
TEST_F(HomeWindow, ThePlayerArrivingInTheShelterIsToldItsLevelsUnasked) {
    log.TakeWarnings();
    server.ForgetReceived();
    server.MoveTo(server.Client(), kHome);
    ASSERT_TRUE(RunUntil([] { return TcpGameClient::Instatnce->LastHomeUpgradeState().has_value(); }, 5s));
    EXPECT_TRUE(server.Received<HomeUpgradeRequestMsg>().empty()) << "the state came only once asked for";
    ASSERT_TRUE(SettleIn(kHome));
    ASSERT_TRUE(Window().State().has_value());
    EXPECT_EQ(Window().State()->slotsLimit, 10);
    for (const std::string& warning : log.TakeWarnings())
        EXPECT_EQ(warning.find("[Home]"), std::string::npos) << warning;
}

/// A player who logs in where he stood, in his shelter.
class HomeLogin : public Play {};

// Departs from the home window's rule that, inside the shelter with no state yet, it warns that the state never came:
// at a login there the window refreshed before the server could answer, and so warned twice at every login, though
// the state came a moment later. It warns only when the state it asked for has not come within a few seconds.
TEST_F(HomeLogin, HeLogsInThereWithoutAWarningThatItsLevelsNeverCame) {
    ASSERT_TRUE(ReachCharacterMenu());
    server.accounts.FindCharacter("Путник")->scene = kHome;
    log.TakeWarnings();
    player.WaitFor("Путник", 30s).Click("Путник").Click("PlayButton");
    ASSERT_TRUE(SettleIn(kHome));
    HomeLocationUI& window = *HomeLocationUI::Instance;
    ASSERT_TRUE(RunUntil([&window] { return window.State().has_value(); }, 5s));
    RunFor(6s);
    for (const std::string& warning : log.TakeWarnings())
        EXPECT_EQ(warning.find("[Home]"), std::string::npos) << warning;
}

TEST_F(HomeWindow, ButtonsAndTextsFollowTheStateAndWhereThePlayerIs) {
    HomeLocationUI& window = Window();
    window.OpenPanel();
    // Before any state the texts wait for it.
    EXPECT_EQ(window.usageText->Text(), "Загрузка…");
    EXPECT_EQ(window.territoryText->Text(), "Территория: Загрузка…");
    EXPECT_FALSE(window.territoryButton->IsInteractable());

    const struct {
        HomeUpgradeStateMsg state;
        bool enterShown;
        bool territoryOn;
        bool hintShown;
        std::string territoryLabel;
        std::string territoryButton;
        std::string slotsLabel;
        std::string slotsButton;
    } cases[] = {
        // Outside the shelter, in a safe camp, with a territory: in, but nothing to buy from here.
        {{.territoryLevel = 2,
          .territorySide = 8,
          .territoryNextSide = 10,
          .slotsLimit = 10,
          .slotsNextLimit = 15,
          .territoryPrice = 2000,
          .slotsPrice = 1500},
         true,
         false,
         true,
         "Расширить территорию с 8×8 до 10×10 за 2\u00A0000 золота",
         "Улучшить",
         "Поднять вместимость с 10 до 15 за 1\u00A0500 золота",
         "Улучшить"},
        {{.territoryLevel = 5, .territorySide = 14, .slotsLimit = 35, .territoryPrice = 0, .slotsPrice = 0},
         true,
         false,
         false,
         "Территория 14×14: максимальный размер",
         "Максимум",
         "Вместимость 35: максимум",
         "Максимум"},
        {{.territoryLevel = 0, .territoryNextSide = 6, .territoryPrice = 999},
         false,
         true,
         false,
         "Купить территорию 6×6 за 999 золота",
         "Купить",
         "Вместимость 0: максимум",
         "Максимум"},
        {{.territoryLevel = 0, .territoryPrice = 0},
         false,
         false,
         false,
         "Территория сейчас недоступна",
         "Купить",
         "Вместимость 0: максимум",
         "Максимум"},
    };
    for (const auto& each : cases) {
        window.OnHomeUpgradeState(each.state);
        EXPECT_EQ(window.enterHomeButton->IsActiveSelf(), each.enterShown) << each.territoryLabel;
        EXPECT_FALSE(window.exitHomeButton->IsActiveSelf());
        // With neither the way in nor the way out, their row leaves no empty band under the usage line.
        EXPECT_EQ(window.enterHomeButton->Parent()->IsActiveSelf(), each.enterShown) << each.territoryLabel;
        EXPECT_FALSE(window.defenseButton->IsActiveSelf());
        EXPECT_EQ(window.territoryButton->IsInteractable(), each.territoryOn) << each.territoryLabel;
        EXPECT_FALSE(window.slotsButton->IsInteractable());
        EXPECT_EQ(window.upgradeHintText->Owner().IsActiveSelf(), each.hintShown) << each.territoryLabel;
        EXPECT_EQ(window.territoryText->Text(), each.territoryLabel);
        EXPECT_EQ(player.Read("HomeTerritory"), each.territoryButton);
        EXPECT_EQ(window.slotsText->Text(), each.slotsLabel);
        EXPECT_EQ(player.Read("HomeSlots"), each.slotsButton);
    }

    // Not in a safe camp, the way in is hidden even with a territory.
    window.OnHomeUpgradeState({.territoryLevel = 1, .territorySide = 6, .territoryPrice = 2000});
    GoTo(3);
    window.RefreshButtons();
    EXPECT_FALSE(window.enterHomeButton->IsActiveSelf());
    EXPECT_FALSE(window.hudButton->IsActiveSelf());
}

TEST_F(HomeWindow, TheTerritoryIsFencedAlongItsFourSidesAndRebuiltOnlyWhenItChanges) {
    GoTo(kHome);
    HomeTerritoryFence& fence = *Fence();
    HomeTerritoryBorderSprites& border = *Border();
    // Nothing bought: no darkening and no fence.
    ASSERT_TRUE(RunUntil([&] { return border.BuiltSide() == 0; }, 5s));
    EXPECT_EQ(fence.SectionCount(), 0);
    EXPECT_THAT(log.Everything(), testing::HasSubstr("[HomeFence] Территория не куплена — забор не строим."));

    // Side 6 around cell (0, 0): corners at the middles of cells (-3, -3), (3, -3), (3, 3) and (-3, 3).
    const auto& building = Service<BuildingOutlet>();
    const Vec2 origin = *building.BuildGridCellCentre({0, 0});
    const TerritoryCorners corners = *TerritoryCorners::Of(6, origin);
    EXPECT_EQ(corners.bottom, *building.BuildGridCellCentre({-3, -3}));
    EXPECT_EQ(corners.right, *building.BuildGridCellCentre({3, -3}));
    EXPECT_EQ(corners.top, *building.BuildGridCellCentre({3, 3}));
    EXPECT_EQ(corners.left, *building.BuildGridCellCentre({-3, 3}));

    fence.OnHomeUpgradeState(
        {.territoryLevel = 1, .territorySide = 6, .territoryCenterX = origin.x, .territoryCenterY = origin.y});
    border.OnHomeUpgradeState(
        {.territoryLevel = 1, .territorySide = 6, .territoryCenterX = origin.x, .territoryCenterY = origin.y});
    const int sections = fence.SectionCount();
    EXPECT_GT(sections, 4);
    EXPECT_EQ(sections % 4, 0) << "four edges of one length";
    EXPECT_EQ(border.BuiltSide(), 6);
    // The same state again changes nothing; a new centre builds anew.
    const Ref<Object> first = *fence.Owner().Children().begin();
    fence.Rebuild(6, origin);
    RunFrames();
    EXPECT_TRUE(first);
    fence.Rebuild(6, origin + Vec2(2, 0));
    RunFrames();
    EXPECT_FALSE(first);
    EXPECT_EQ(fence.SectionCount(), sections);
    fence.Rebuild(0, origin);
    border.Rebuild(0, origin);
    EXPECT_EQ(fence.SectionCount(), 0);
    EXPECT_EQ(border.BuiltSide(), 0);
}

// Each player's shelter is his own. One whose group mate stands in his shelter goes in to him, beside him: he sees the
// mate and his builds, and the mate's territory lit and fenced, not his own smaller one across the mate's yard; he
// upgrades nothing of it, and back in the camp his window has his own levels again. A stranger in a shelter of his
// own is not there, nor is what he built.
TEST_F(HomeWindow, AGroupMateIsTheOwnersGuestInHisShelterAndAStrangersStaysApart) {
    standin::Peer& owner = server.AddBot("Лесник", kCamp);
    owner.character->money = 10000;
    server.Deliver(owner, HomeUpgradeRequestMsg{.kind = HomeUpgradeKind::Territory});
    server.MoveTo(owner, kHome, standin::EntryOf(server, kHome));
    server.Deliver(owner, HomeUpgradeRequestMsg{.kind = HomeUpgradeKind::Territory});
    const Vec2 entry = standin::EntryOf(server, kHome);
    ASSERT_TRUE(standin::PlaceBuild(server, owner, {.pos = entry + Vec2(-2, 0), .isBuild = true}, "Общий ящик"));
    standin::Peer& stranger = server.AddBot("Ворон", kCamp);
    stranger.character->money = 1000;
    server.Deliver(stranger, HomeUpgradeRequestMsg{.kind = HomeUpgradeKind::Territory});
    server.Deliver(stranger, MessageId::HomeEnterRequest);
    ASSERT_TRUE(standin::PlaceBuild(server, stranger, {.pos = entry + Vec2(2, 0), .isBuild = true}, "Забор"));
    standin::GroupWith(server, server.Client(), "Лесник");

    server.Client().character->money = 1000;
    player.Click("HomeButton");
    player.Click("HomeTerritory");
    ASSERT_TRUE(RunUntil([this] { return Window().State() && Window().State()->territoryLevel == 1; }, 5s));
    player.Click("HomeEnter");
    ASSERT_TRUE(SettleIn(kHome));
    EXPECT_EQ(server.Client().character->scene, standin::ShelterOf(owner.character->id));
    EXPECT_GE(glm::distance(server.Client().character->position, owner.character->position), 1)
        << "the guest came in where the owner stands";
    ASSERT_TRUE(RunUntil([] { return Fence() && Fence()->SectionCount() > 0; }, 5s));
    EXPECT_EQ(Border()->BuiltSide(), 8) << "his own territory, 6 by 6, cut the owner's yard";
    ASSERT_TRUE(RunUntil([&] { return PlayerView::ById().contains(owner.Id()); }, 5s));
    const auto stored = [](int32_t id) {
        StorageView* view = nullptr;
        return StorageClientRegistry::Instance && StorageClientRegistry::Instance->TryGet(id, view);
    };
    const int32_t chest = standin::PlacedStoragesIn(server, standin::ShelterOf(owner.character->id)).at(0).id;
    ASSERT_TRUE(RunUntil([&] { return stored(chest); }, 5s)) << "the owner's chest is not there";
    RunFor(1s);
    EXPECT_FALSE(PlayerView::ById().contains(stranger.Id())) << "the stranger stands in the owner's shelter";
    EXPECT_EQ(FenceClientRegistry::Instance->FindAround(entry + Vec2(2, 0), 0.5f), nullptr)
        << "the stranger's fence stands in the owner's shelter";

    player.Click("HomeButton");
    EXPECT_EQ(player.Read("HomeUsage"), "Территория 8×8 клеток, построек: 1 из 10");
    player.Click("HomeTerritory");
    EXPECT_TRUE(RunUntil([this] { return player.Sees("Улучшать убежище может только его хозяин."); }, 3s));
    EXPECT_EQ(owner.character->money, 7000);
    EXPECT_EQ(server.Client().character->money, 0);

    player.Click("HomeExit");
    ASSERT_TRUE(SettleIn(kCamp));
    ASSERT_TRUE(RunUntil([this] { return Window().State() && Window().State()->territorySide == 6; }, 5s))
        << "the camp's window still has the owner's levels";
    player.Click("HomeButton");
    EXPECT_TRUE(player.Finds("HomeEnter"));
}

TEST_F(HomeWindow, TheUsageCountsTheBuildsOfEveryKindInsideTheShelterAndTheGroundHasNoBarrels) {
    server.Client().character->money = 1000;
    player.Click("HomeButton");
    player.Click("HomeTerritory");
    ASSERT_TRUE(RunUntil([this] { return Window().State() && Window().State()->territoryLevel == 1; }, 5s));
    player.Click("HomeEnter");
    ASSERT_TRUE(SettleIn(kHome));
    const Vec2 entry = standin::EntryOf(server, OwnShelter());
    for (const auto& [item, offset] :
         {std::pair{"Забор", Vec2(2, 0)}, {"Костёр", Vec2(-2, 0)}, {"Верстак", Vec2(0, 1)}})
        ASSERT_TRUE(standin::PlaceBuild(server, server.Client(), {.pos = entry + offset, .isBuild = true}, item))
            << item;
    player.Click("HomeButton");
    ASSERT_TRUE(RunUntil([this] { return Window().State() && Window().State()->usedObjects == 3; }, 5s))
        << "the builds inside the shelter were not counted";
    EXPECT_EQ(player.Read("HomeUsage"), "Территория 6×6 клеток, построек: 3 из 10");
    EXPECT_TRUE(standin::BarrelsIn(server, OwnShelter()).empty())
        << "barrels of the wilds stand on the ground he builds on";
    EXPECT_TRUE(standin::BarrelsIn(server, standin::kClanTerritoryScene).empty());
}

// A shelter takes no more builds than its capacity; the one beyond it is refused, and its item stays in the bag.
TEST_F(HomeWindow, TheShelterRefusesABuildBeyondItsCapacity) {
    server.Client().character->money = 1000;
    player.Click("HomeButton");
    player.Click("HomeTerritory");
    ASSERT_TRUE(RunUntil([this] { return Window().State() && Window().State()->territoryLevel == 1; }, 5s));
    const int32_t limit = Window().State()->slotsLimit;
    player.Click("HomeEnter");
    ASSERT_TRUE(SettleIn(kHome));
    const Vec2 entry = standin::EntryOf(server, OwnShelter());
    const auto build = [&](int32_t k, const char* item) {
        const Vec2 at = entry + Vec2(static_cast<float>(k % 5 - 2) * 1.5f, static_cast<float>(k / 5 - 2) * 1.5f);
        return standin::PlaceBuild(server, server.Client(), {.pos = at, .isBuild = true}, item);
    };
    // Fences and bonfires by turns, so that neither kind reaches its own limit of eight.
    for (int32_t k = 0; k < limit - 1; ++k) ASSERT_TRUE(build(k, k % 2 == 0 ? "Забор" : "Костёр")) << k;
    ASSERT_TRUE(build(limit - 1, "Костёр")) << "the last one that the capacity takes";
    EXPECT_EQ(standin::BuildsOwnedIn(server, OwnShelter(), server.Client().character->id), limit);
    for (const char* item : {"Забор", "Верстак"}) EXPECT_FALSE(build(limit, item)) << item;
    EXPECT_EQ(standin::BuildsOwnedIn(server, OwnShelter(), server.Client().character->id), limit);
    EXPECT_TRUE(RunUntil([this] { return player.Sees("В убежище больше нет места для построек."); }, 3s));
    // Elsewhere the shelter's capacity counts for nothing.
    GoTo(kCamp);
    EXPECT_TRUE(build(0, "Забор"));
}

// A build the stand-in cannot lay is refused aloud, in the player's language, so the install does not end in nothing.
TEST_F(HomeWindow, ABuildThatCannotBeLaidIsRefusedWithAWord) {
    LocalizationManager::SetLanguage("en");
    GoTo(kCamp);
    const Vec2 at = standin::EntryOf(server, kCamp) + Vec2(2, 0);
    ASSERT_EQ(standin::ItemNamed(server, "Бинт")->itemType, ItemTypeOnline::Medicine);
    EXPECT_FALSE(standin::PlaceBuild(server, server.Client(), {.pos = at, .isBuild = true}, "Бинт"));
    EXPECT_EQ(standin::BuildsOwnedIn(server, kCamp, server.Client().character->id), 0);
    EXPECT_TRUE(RunUntil([this] { return player.Sees("This build cannot be placed here yet."); }, 3s));
}

// A turret placed in the shelter stands at once on its owner's side, with its item's reach, counts among his builds
// there, and stands again when he comes back, as the client asks for the allies when a location loads.
TEST_F(HomeWindow, APlacedTurretStandsAtOnceAndAgainWhenHeComesBack) {
    GoTo(kHome);
    const auto turrets = [] {
        std::vector<const AllyNpcView*> found;
        if (!AllyNpcClientRegistry::Instance) return found;
        for (const auto& [id, view] : AllyNpcClientRegistry::Instance->Views()) {
            if (view && view->IsTurret()) found.push_back(view.Get());
        }
        return found;
    };
    const Vec2 at = standin::EntryOf(server, OwnShelter()) + Vec2(2, 0);
    ASSERT_TRUE(standin::PlaceBuild(server, server.Client(), {.pos = at, .isBuild = true}, "Турель"));
    ASSERT_TRUE(RunUntil([&] { return turrets().size() == 1; }, 3s));
    const AllyNpcView& placed = *turrets().front();
    EXPECT_TRUE(placed.IsAlive());
    EXPECT_EQ(placed.OwnerConnId, server.Client().Id());
    EXPECT_FLOAT_EQ(placed.AttackRange(), static_cast<float>(standin::ItemNamed(server, "Турель")->radius_damag));
    EXPECT_NEAR(placed.Owner().Position2D().x, at.x, 0.01);
    EXPECT_EQ(standin::BuildsOwnedIn(server, OwnShelter(), server.Client().character->id), 1);
    // A second one on the same cell is refused.
    EXPECT_FALSE(standin::PlaceBuild(server, server.Client(), {.pos = at, .isBuild = true}, "Турель"));

    GoTo(kCamp);
    EXPECT_TRUE(turrets().empty());
    GoTo(kHome);
    EXPECT_TRUE(RunUntil([&] { return turrets().size() == 1; }, 5s));
}

TEST_F(HomeWindow, TheClanBaseBorderIsMadeForItsSceneAndHearsNoHomeState) {
    GoTo(kHome);
    // The clan window draws in its own scene; here the home scene stands in for it.
    const Vec2 origin = *Service<BuildingOutlet>().BuildGridCellCentre({0, 0});
    Scene& scene = *Scenes::Find(kHome);
    HomeTerritoryBorderSprites& border =
        HomeTerritoryBorderSprites::ForExternalState(scene, kHome, Color{1, 1, 1, 0.35f});
    EXPECT_TRUE(border.externalState);
    BuildingOutlet& building = Service<BuildingOutlet>();
    Component* zone = building.TerritoryBorder(kHome, {1, 1, 1, 0.35f});
    ASSERT_EQ(zone, &border) << "the scene's own border is the one found";
    building.RebuildTerritoryBorder(*zone, 10, origin);
    EXPECT_EQ(building.TerritoryBorderSide(*zone), 10);
    border.OnHomeUpgradeState({.territoryLevel = 1, .territorySide = 4});
    EXPECT_EQ(border.BuiltSide(), 10);
    EXPECT_EQ(building.TerritoryBorder(99, {}), nullptr) << "no such scene";
}

// The ground cover that the map editor's copy of the shelter sends lies in the build grid's cells, which begin at the
// world's corner: the copy's middle is the build grid's corner at the shelter's entry, in its middle.
TEST_F(HomeWindow, TheMapEditorsCopyOfTheShelterHasItsMiddleAtTheShelters) {
    GoTo(kHome);
    ExpectTheEditorsMiddleAtTheEntry("Редактор карт/Локации/Home");
}

TEST(HomeFence, SectionsStandInTheMiddlesOfEqualPiecesOfEachEdge) {
    // 5.2 / 0.95 = 5.47: five pieces.
    const std::vector<Vec2> points = HomeTerritoryFence::SectionPoints({0, 0}, {5.2f, 0}, 0.95f);
    ASSERT_EQ(points.size(), 5u);
    for (size_t i = 0; i < points.size(); ++i) EXPECT_FLOAT_EQ(points[i].x, 0.52f + 1.04f * static_cast<float>(i));
    EXPECT_EQ(HomeTerritoryFence::SectionPoints({0, 0}, {0.2f, 0}, 0.95f).size(), 1u);
    EXPECT_TRUE(HomeTerritoryFence::SectionPoints({1, 1}, {1, 1}, 0.95f).empty());
    for (const auto& [side, half] : {std::pair{1.0f, 1}, {2.0f, 1}, {3.0f, 2}, {6.0f, 3}}) {
        EXPECT_EQ(TerritoryCorners::HalfOf(side), half) << side;
    }
}

TEST(BaseTerrainChunks, CellsFallIntoChunksOf32RoundedDown) {
    const struct {
        Vec2i cell;
        Vec2i chunk;
    } cases[] = {{{31, 0}, {0, 0}}, {{32, 0}, {1, 0}}, {{-1, -1}, {-1, -1}}, {{-32, 64}, {-1, 2}}, {{-33, 0}, {-2, 0}}};
    for (const auto& [cell, chunk] : cases)
        EXPECT_EQ(BaseTerrainClient::ChunkOf(cell), chunk) << cell.x << "," << cell.y;
    EXPECT_TRUE(BaseTerrainClient::IsBaseScene("Home"));
    EXPECT_TRUE(BaseTerrainClient::IsBaseScene("Home_2"));
    EXPECT_TRUE(BaseTerrainClient::IsBaseScene("ClanBase"));
    EXPECT_FALSE(BaseTerrainClient::IsBaseScene("ClanBase 2"));
    EXPECT_FALSE(BaseTerrainClient::IsBaseScene(""));
}

TEST_F(HomeWindow, TheShelterAsksForItsCoverAndDrawsGroundWaterAndShore) {
    server.ForgetReceived();
    GoTo(kHome);
    // Asked once, half a second after the shelter became the active scene; the stand-in's own cover answers.
    ASSERT_TRUE(RunUntil([] { return BaseTerrainClient::_instance->Root() != nullptr; }, 5s));
    EXPECT_EQ(server.Received(MessageId::BaseTerrainRequest).size(), 1u);
    BaseTerrainClient& cover = *BaseTerrainClient::_instance;
    EXPECT_FALSE(cover.WaterCells().empty());
    const auto parts = [&cover](std::string_view prefix) {
        int count = 0;
        for (const Object& part : cover.Root()->Children()) count += part.Name().starts_with(prefix) ? 1 : 0;
        return count;
    };
    EXPECT_GE(parts("Покрытие "), 1);
    EXPECT_GE(parts("Берег "), 1);
    const Vec2 pond = *Service<BuildingOutlet>().BuildGridCellCentre(cover.WaterCells().front());
    EXPECT_TRUE(ClientGridData::IsWaterCell(ClientGridData::CellOf(pond)));
    RunFor(2s);
    EXPECT_EQ(server.Received(MessageId::BaseTerrainRequest).size(), 1u) << "never asked again";

    // Leaving the shelter takes the cover and its water away at once.
    GoTo(kCamp);
    EXPECT_EQ(cover.Root(), nullptr);
    EXPECT_TRUE(cover.Cells().empty());
}

TEST_F(HomeWindow, ACoverStateIsDrawnByItsRulesAndTheSameOneTwiceChangesNothing) {
    GoTo(kHome);
    ASSERT_TRUE(RunUntil([] { return BaseTerrainClient::_instance->Root() != nullptr; }, 5s));
    BaseTerrainClient& cover = *BaseTerrainClient::_instance;
    // A row of cells beside the player, within the walk grid of the shelter.
    const Vec2i m = *Service<BuildingOutlet>().BuildGridCellOf(Here());
    const auto at = [m](int dx) { return Vec2i{m.x + dx, m.y}; };
    const auto walkCell = [](Vec2i cell) {
        return ClientGridData::CellOf(*Service<BuildingOutlet>().BuildGridCellCentre(cell));
    };
    BaseTerrainStateMsg state{.locationKey = "Home",
                              .version = 5,
                              .terrains = {"Вода", "Трава 2", "Вода", "Нет такой"},
                              .terrainWater = {1, 0, 0, 0}};
    const struct {
        int dx;
        uint8_t terrain;
    } cells[] = {{0, 0},
                 {1, 1},
                 {2, 2},
                 {3, 3},
                 {4, 9},
                 // Departs from the cover's rule, which lists a cell as water when any of its entries is water: the
                 // water list comes from the final cells, so a cell listed as water and then as land is land to the
                 // walk grid too.
                 {5, 0},
                 {5, 1}};
    for (const auto& [dx, terrain] : cells) {
        state.cellX.push_back(at(dx).x);
        state.cellY.push_back(m.y);
        state.cellTerrain.push_back(terrain);
    }
    BaseTerrainClient::OnState(state);
    // "Трава 2" is drawn as "Песок пустыни"; a name without art and an index out of range are left out.
    EXPECT_EQ(cover.Cells().size(), 4u);
    EXPECT_EQ(cover.Cells().at({at(1).x, m.y}), 1);
    EXPECT_EQ(cover.Cells().at({at(5).x, m.y}), 1);
    EXPECT_FALSE(cover.Cells().contains({at(3).x, m.y}));
    EXPECT_FALSE(cover.Cells().contains({at(4).x, m.y}));
    // "Вода" without the flag looks like water but is walkable.
    EXPECT_THAT(cover.WaterCells(), testing::ElementsAre(at(0)));
    EXPECT_TRUE(ClientGridData::IsWaterCell(walkCell(at(0))));
    EXPECT_FALSE(ClientGridData::IsWaterCell(walkCell(at(2))));
    EXPECT_FALSE(ClientGridData::IsWaterCell(walkCell(at(5))));

    const Ref<Object> root = *cover.Root();
    BaseTerrainClient::OnState(state);
    RunFrames();
    EXPECT_TRUE(root) << "the same version and location change nothing";

    // Cells but no terrains: no cover, no base water.
    BaseTerrainClient::OnState(
        {.locationKey = "Home", .version = 6, .cellX = {at(0).x}, .cellY = {m.y}, .cellTerrain = {0}});
    EXPECT_EQ(cover.Root(), nullptr);
    EXPECT_FALSE(ClientGridData::IsWaterCell(walkCell(at(0))));
}

// Departs from the rule of a plain space between the groups: a no-break one keeps a wrapped price whole on a phone.
TEST(HomeFormats, PricesGroupThousandsAndTheTicketResetShowsTwoDigitFields) {
    EXPECT_EQ(HomeLocationUI::FormatPrice(999), "999");
    EXPECT_EQ(HomeLocationUI::FormatPrice(1000), "1\u00A0000");
    EXPECT_EQ(HomeLocationUI::FormatPrice(1234567), "1\u00A0234\u00A0567");
    EXPECT_EQ(HomeLocationUI::FormatPrice(0), "0");
    EXPECT_EQ(HomeLocationUI::FormatTicketsResetLeft(5 * 3600 + 7 * 60 + 9), "05:07:09");
    EXPECT_EQ(HomeLocationUI::FormatTicketsResetLeft(-3), "00:00:00");
    EXPECT_EQ(HomeLocationUI::FormatTicketsResetLeft(23 * 3600 + 59 * 60 + 59.9), "23:59:59");
}

/// The confirmation of a move through a transition zone.
class TravelConfirmation : public Play {};

TEST_F(TravelConfirmation, OutsideEveryZoneItStaysShutAndAConfirmLeftOpenGoesNowhere) {
    ASSERT_TRUE(EnterTheWorld());
    GoToLocationUI& travel = *GoToLocationUI::Instance;
    travel.PanelPerehodEn();
    EXPECT_FALSE(travel.IsConfirmationOpen());
    EXPECT_THAT(log.Everything(), testing::HasSubstr("Некуда перемещаться"));

    // Departs from the travel window's rule, which asks for scene 0, the start menu, once the player has left the
    // zone: a confirmation left open then only closes.
    travel.SetTarget(5, {1, 2});
    travel.panel_perehod->SetActive(true);
    travel.SetTarget(0, {});
    const int before = static_cast<int>(server.Received(MessageId::ChangeSceneMsg).size());
    travel.PerehodScens();
    RunFrames(3);
    EXPECT_FALSE(travel.IsConfirmationOpen());
    EXPECT_EQ(static_cast<int>(server.Received(MessageId::ChangeSceneMsg).size()), before);
    EXPECT_EQ(Scenes::Active().BuildIndex(), 3);
}

}  // namespace
}  // namespace cinder
