#include <optional>

#include <fmt/format.h>

#include "client/modes/dungeons/dungeon_chest.h"
#include "client/modes/dungeons/dungeon_client_registry.h"
#include "client/modes/dungeons/dungeon_room_views.h"
#include "client/modes/dungeons/dungeon_ui.h"
#include "client/player/downed_ui.h"
#include "client/player/player_client_registry.h"
#include "client/shell/localization/l.h"
#include "client/social/groups/group_hud_ui.h"
#include "client/world/depth/decor_transparency_zone.h"
#include "client/world/depth/transparency_manager.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/locations/dungeon_catalog.h"
#include "shared/protocol/messages/modes/dungeon.h"
#include "shared/protocol/messages/player/combat.h"
#include "tests/play/screen.h"
#include "tools/standin/accounts.h"
#include "tools/standin/features/creature.h"
#include "tools/standin/features/dungeons.h"
#include "tools/standin/features/groups.h"
#include "tools/standin/features/health.h"
#include "tools/standin/peer.h"

namespace cinder {
namespace {

constexpr int32_t kDungeonScene = 22;

/// A player walks from the camp into a dungeon's floor, fights its room clear, empties its chest and claims its
/// reward at the exit.
class DungeonJourney : public AreaPlay {
protected:
    static DungeonClientRegistry& Registry() { return *DungeonClientRegistry::Instance; }
    static Vec2 Room(std::string_view id) { return Registry().RoomObject(std::string(id))->Position2D(); }
};

TEST_P(DungeonJourney, HeClearsAFloorAndClaimsItsReward) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    ASSERT_TRUE(RunUntil(Playing, 10s));
    const int32_t camp = Scenes::Active().BuildIndex();
    const int32_t money = server.Client().character->money;
    server.Client().character->State<standin::DungeonRecord>().maxCompletedFloor[1] = 3;

    // The camp's portal opens the dungeon's window, where the first floor not yet cleared, after the three that he
    // cleared before, is chosen.
    DungeonPortalView* portal = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (portal = Scenes::FindComponent<DungeonPortalView>()) != nullptr; }, 5s));
    ASSERT_TRUE(WalkTo(portal->Owner().Position2D(), 1.0f)) << "he did not reach the portal";
    // No tree of the verge stands in front of its foot, so it is seen from the road, not only found by its button.
    std::vector<Ref<SpriteRenderer>> hiding;
    DecorTransparencyZone::Query(portal->Owner().Position2D(), TransparencyManager::kDetectionRadius,
                                 portal->Owner().Position().z, hiding);
    for (const Ref<SpriteRenderer>& decor : hiding) ADD_FAILURE() << decor->Owner().Name() << " hides the portal";
    Interact();
    ASSERT_TRUE(RunUntil([] { return DungeonUI::Instance->IsOpen(); }, 3s));
    Look("dungeon-window");
    EXPECT_EQ(player.Read("Floor5"), L::T("dungeon.floor_locked_label", 5));
    Press("Floor4");
    EXPECT_TRUE(player.Sees(L::T("dungeon.gold_line", 3 * DungeonCatalog::FloorReward(1, 4).gold)));
    Look("floor-chosen");
    Press("DungeonPlay");
    ASSERT_TRUE(
        RunUntil([&] { return Scenes::Active().BuildIndex() == kDungeonScene && Registry().RoomsReady(); }, 40s));
    ASSERT_TRUE(RunUntil(Playing, 10s));
    Look("start-room");

    // The fight room shuts behind him until its creatures are dead.
    ASSERT_TRUE(WalkTo(Room("fight"), 1.0f)) << "he did not reach the fight room";
    ASSERT_TRUE(RunUntil([&] { return Registry().RoomState("fight") == DungeonRoomState::Active; }, 3s));
    ASSERT_TRUE(RunUntil([&] { return !LivingCreaturesButTheBoss().empty(); }, 3s));
    Look("fight");
    ASSERT_TRUE(
        FireUntil([&] { return LivingCreaturesButTheBoss().empty() || standin::IsDead(server.Client()); }, 90s));
    ASSERT_FALSE(standin::IsDead(server.Client()));
    ASSERT_TRUE(RunUntil([&] { return Registry().RoomState("fight") == DungeonRoomState::Cleared; }, 2s));
    EXPECT_TRUE(player.Sees(L::T("dungeon.room_cleared")));
    Look("cleared");

    // Through the corridor to the chest, which gives all it holds.
    DungeonChestView* chest = Scenes::FindComponent<DungeonChestView>();
    ASSERT_TRUE(chest);
    ASSERT_TRUE(WalkTo(chest->Owner().Position2D() + Vec2(0, -0.8f), 0.4f)) << "he did not reach the chest";
    Interact();
    ASSERT_TRUE(RunUntil([] { return DungeonChestUI::Instance->IsOpen(); }, 3s));
    Look("chest");
    Press("DungeonChestTakeAll");
    ASSERT_TRUE(RunUntil([] { return !DungeonChestUI::Instance->IsOpen(); }, 3s));
    EXPECT_TRUE(chest->IsEmpty());
    // The bag that opened beside the chest stays open over the world until he closes it.
    Press("InventoryWindow/Close");

    // Behind the tree nearest the chest, the tree turns see-through over him, as a location's trees do.
    SpriteRenderer* tree = nullptr;
    const Vec2 atChest = Here();
    Scenes::Active().VisitObjects(Include::ActiveOnly, [&](Object& object) {
        auto* sprite = object.Get<SpriteRenderer>();
        if (object.Name() == "Дуб" && sprite &&
            (!tree || Distance(object.Position2D(), atChest) < Distance(tree->Owner().Position2D(), atChest)))
            tree = sprite;
        return false;
    });
    ASSERT_TRUE(tree) << "no tree in the rooms";
    StandAt(tree->Owner().Position2D() + Vec2(0, 0.4f));
    RunFor(0.5s);
    EXPECT_LT(tree->GetColor().a, 1.0f) << "the tree hides him whole";
    Look("behind-a-tree");
    StandAt(atChest);

    // The exit room grants the completion, and its panel hands out the reward and leads back to the camp.
    DungeonExitRoomView* exit = Scenes::FindComponent<DungeonExitRoomView>();
    ASSERT_TRUE(exit);
    ASSERT_TRUE(WalkTo(exit->Owner().Position2D() + Vec2(0, -0.8f), 0.4f)) << "he did not reach the exit";
    ASSERT_TRUE(RunUntil([&] { return Registry().PendingReward().has_value(); }, 3s));
    const int32_t gold = Registry().PendingReward()->goldRewarded;
    Interact();
    ASSERT_TRUE(RunUntil([] { return DungeonUI::Instance->completionPanel->IsActiveSelf(); }, 3s));
    RunFor(1.6s);
    Look("completion");
    Press("CompletionClaim");
    ASSERT_TRUE(PlayIn(camp));
    EXPECT_EQ(server.Client().character->money, money + gold);
    EXPECT_EQ(Registry().CurrentSessionId(), 0);
    Look("back-in-the-camp");
}

/// He and his group mate go into a floor together; the mate falls there and comes back in the camp.
class DungeonWithAMate : public DungeonJourney {
protected:
    /// The row of the HUD's group panel that shows `name`: his health, then where he is.
    static std::pair<std::string, std::string> MateRow(std::string_view name) {
        for (const auto& entry : GroupHudUI::Instance->Entries())
            if (entry && entry->nameText->Text() == name)
                return {entry->healthText->Text(), entry->locationText->Text()};
        return {};
    }
    /// Enters the world in the camp, in one group with his mate "Лис", who stands `aside` from the dungeon's portal.
    void InTheCampWithHisMate(Vec2 aside = {}) {
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
        ASSERT_TRUE(RunUntil(Playing, 10s));
        camp = Scenes::Active().BuildIndex();
        ASSERT_TRUE(RunUntil([&] { return (portal = Scenes::FindComponent<DungeonPortalView>()) != nullptr; }, 5s));
        mate = &server.AddBot("Лис", camp, portal->Owner().Position2D() + aside);
        standin::GroupWith(server, server.Client(), "Лис");
        ASSERT_TRUE(RunUntil([] { return GroupHudUI::Instance && GroupHudUI::Instance->Entries().size() == 2; }, 5s));
        RunFor(1s);
        player.Press(KeyCode::Escape);  // the group's page, which the joining opens
    }
    /// Goes through the camp's portal into the first floor, and his mate with him when `together`.
    void IntoTheFirstFloor(bool together) {
        ASSERT_TRUE(WalkTo(portal->Owner().Position2D(), 1.0f)) << "he did not reach the portal";
        Interact();
        ASSERT_TRUE(RunUntil([] { return DungeonUI::Instance->IsOpen(); }, 3s));
        Press("Floor1");
        Press("DungeonPlay");
        if (together) server.Deliver(*mate, DungeonEnterRequest{.dungeonId = 1, .dungeonTypeId = 1});
        ASSERT_TRUE(
            RunUntil([&] { return Scenes::Active().BuildIndex() == kDungeonScene && Registry().RoomsReady(); }, 40s));
        ASSERT_TRUE(RunUntil(Playing, 10s));
    }

    int32_t camp = 0;
    DungeonPortalView* portal = nullptr;
    standin::Peer* mate = nullptr;
};

TEST_P(DungeonWithAMate, HisMateFallsInTheFloorAndTheirPanelShowsHimWholeInTheCampWhileHeClearsIt) {
    ASSERT_NO_FATAL_FAILURE(InTheCampWithHisMate());
    standin::Peer& fox = *mate;
    ASSERT_NO_FATAL_FAILURE(IntoTheFirstFloor(true));
    ASSERT_TRUE(RunUntil([&] { return PlayerClientRegistry::Instance->GetPlayerView(fox.Id()) != nullptr; }, 5s));
    ASSERT_TRUE(RunUntil([&] { return MateRow("Лис").second == MateRow("Путник").second; }, 3s))
        << "his mate is not beside him";
    Look("with-his-mate");

    // The mate falls to a bite, dies and stands whole in the camp again; his row says so, not the nothing that it
    // showed as he lay there.
    standin::Bite(server, fox, "Волк", 1000);
    ASSERT_TRUE(RunUntil([&] { return MateRow("Лис").first.starts_with("0/"); }, 3s)) << MateRow("Лис").first;
    // Dead, he is no longer seen standing where he fell, at no health, as he was until he respawned.
    standin::Kill(server, fox, "Волк");
    EXPECT_TRUE(RunUntil([&] { return PlayerClientRegistry::Instance->GetPlayerView(fox.Id()) == nullptr; }, 3s))
        << "his dead mate still stands in the floor";
    RunFor(1s);
    EXPECT_EQ(PlayerClientRegistry::Instance->GetPlayerView(fox.Id()), nullptr) << "his dead mate stood up again";
    Look("his-mate-died");
    standin::Respawn(server, fox);
    const standin::PlayerVitals whole = standin::VitalsOf(server, fox);
    const std::string told = std::to_string(whole.hp) + "/" + std::to_string(whole.maxHp);
    EXPECT_TRUE(RunUntil([&] { return MateRow("Лис") == std::pair(told, L::T("group.other_location")); }, 5s))
        << MateRow("Лис").first << " " << MateRow("Лис").second;
    Look("his-mate-is-back-in-the-camp");

    // He clears the floor alone, takes what the chest holds and claims the reward at the exit.
    ASSERT_TRUE(WalkTo(Room("fight"), 1.0f)) << "he did not reach the fight room";
    ASSERT_TRUE(RunUntil([&] { return !LivingCreaturesButTheBoss().empty(); }, 3s));
    ASSERT_TRUE(
        FireUntil([&] { return LivingCreaturesButTheBoss().empty() || standin::IsDead(server.Client()); }, 90s));
    ASSERT_FALSE(standin::IsDead(server.Client()));
    ASSERT_TRUE(RunUntil([&] { return Registry().RoomState("fight") == DungeonRoomState::Cleared; }, 2s));
    DungeonChestView* chest = Scenes::FindComponent<DungeonChestView>();
    ASSERT_TRUE(chest);
    ASSERT_TRUE(WalkTo(chest->Owner().Position2D() + Vec2(0, -0.8f), 0.4f)) << "he did not reach the chest";
    Interact();
    ASSERT_TRUE(RunUntil([] { return DungeonChestUI::Instance->IsOpen(); }, 3s));
    Press("DungeonChestTakeAll");
    ASSERT_TRUE(RunUntil([] { return !DungeonChestUI::Instance->IsOpen(); }, 3s));
    Press("InventoryWindow/Close");
    DungeonExitRoomView* exit = Scenes::FindComponent<DungeonExitRoomView>();
    ASSERT_TRUE(exit);
    ASSERT_TRUE(WalkTo(exit->Owner().Position2D() + Vec2(0, -0.8f), 0.4f)) << "he did not reach the exit";
    ASSERT_TRUE(RunUntil([&] { return Registry().PendingReward().has_value(); }, 3s));
    Interact();
    ASSERT_TRUE(RunUntil([] { return DungeonUI::Instance->completionPanel->IsActiveSelf(); }, 3s));
    RunFor(1.6s);
    Look("completion");
    Press("CompletionClaim");
    ASSERT_TRUE(PlayIn(camp));
    Look("back-in-the-camp");
}

/// He goes into a floor, and his mate after him: from the moment that his mate stands beside him, their panel says that
/// he is here, not elsewhere, but for the panel's own refresh.
TEST_P(DungeonWithAMate, AMateWhoArrivesOnHisFloorIsShownHereAsSoonAsHeIsSeen) {
    ASSERT_NO_FATAL_FAILURE(InTheCampWithHisMate(Vec2(4, 0)));
    standin::Peer& fox = *mate;
    ASSERT_NO_FATAL_FAILURE(IntoTheFirstFloor(false));
    ASSERT_TRUE(RunUntil([&] { return MateRow("Лис").second == L::T("group.other_location"); }, 3s))
        << MateRow("Лис").second;

    server.Deliver(fox, DungeonEnterRequest{.dungeonId = 1, .dungeonTypeId = 1});
    ASSERT_EQ(fox.character->scene, server.Client().character->scene);
    ASSERT_TRUE(RunUntil([&] { return PlayerClientRegistry::Instance->GetPlayerView(fox.Id()) != nullptr; }, 5s));
    // The panel looks again every 0.15 s.
    const double seen = Time::UnscaledNow();
    std::optional<double> here;
    double elsewhereFor = 0;
    static_cast<void>(RunUntil(
        [&] {
            if (MateRow("Лис").second == MateRow("Путник").second) {
                if (!here) here = Time::UnscaledNow();
            } else if (here) {
                elsewhereFor += Time::UnscaledDelta();
            }
            return Time::UnscaledNow() - seen > 4;
        },
        8s));
    ASSERT_TRUE(here) << "his mate beside him is never shown here";
    RecordProperty("hereAfterSeconds", fmt::format("{:.2f}", *here - seen));
    EXPECT_LT(*here - seen, 0.5) << "his mate beside him is shown elsewhere";
    EXPECT_EQ(elsewhereFor, 0) << "his mate beside him is shown elsewhere again";
    Look("his-mate-arrived");
}

/// They go into a floor together; he goes down in its fight, and his mate strikes its creatures dead and helps him up,
/// before he empties the chest and takes the reward, doubled, back to the camp.
TEST_P(DungeonWithAMate, HeGoesDownInTheFightAndHisMateClearsItAndHelpsHimUp) {
    ASSERT_NO_FATAL_FAILURE(InTheCampWithHisMate());
    standin::Peer& fox = *mate;
    const int32_t money = server.Client().character->money;
    // Both go into the first floor.
    ASSERT_NO_FATAL_FAILURE(IntoTheFirstFloor(true));
    ASSERT_TRUE(RunUntil([&] { return PlayerClientRegistry::Instance->GetPlayerView(fox.Id()) != nullptr; }, 5s));
    EXPECT_EQ(fox.character->scene, server.Client().character->scene) << "his mate is on a floor of his own";

    // The fight room's creatures bring him down as he walks in.
    ASSERT_TRUE(WalkTo(Room("fight"), 1.0f)) << "he did not reach the fight room";
    ASSERT_TRUE(RunUntil([&] { return !LivingCreaturesButTheBoss().empty(); }, 3s));
    standin::Bite(server, server.Client(), "Волк", 1000);
    ASSERT_TRUE(RunUntil([] { return DownedUI::IsLocalPlayerDowned(); }, 3s));
    ASSERT_TRUE(RunUntil([&] { return MateRow("Путник").first.starts_with("0/"); }, 3s)) << MateRow("Путник").first;
    Look("he-is-down");

    // His mate strikes them dead beside him, which clears his room, and holds him up.
    fox.character->position = server.Client().character->position;
    auto& herds = server.State<standin::creatures::Herds>();
    const auto alive = [&] {
        std::vector<int32_t> ids;
        for (const auto& creature : herds.byScene[fox.character->scene]) {
            if (creature.state.alive) ids.push_back(creature.state.id);
        }
        return ids;
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const int32_t id : alive()) standin::creatures::StrikeAt(server, herds, fox, id);
            return alive().empty();
        },
        20s));
    ASSERT_TRUE(RunUntil([&] { return Registry().RoomState("fight") == DungeonRoomState::Cleared; }, 2s));
    ASSERT_FALSE(standin::IsDead(server.Client()));
    server.Deliver(fox, ReviveRequest{.action = ReviveAction::Start, .targetId = server.Client().Id()});
    ASSERT_TRUE(RunUntil([] { return !DownedUI::IsLocalPlayerDowned(); }, 5s)) << "his mate did not get him up";
    EXPECT_TRUE(RunUntil([&] { return !MateRow("Путник").first.starts_with("0/"); }, 3s)) << MateRow("Путник").first;
    Look("helped-up");

    // He empties the chest and claims the reward, doubled, at the exit.
    DungeonChestView* chest = Scenes::FindComponent<DungeonChestView>();
    ASSERT_TRUE(chest);
    ASSERT_TRUE(WalkTo(chest->Owner().Position2D() + Vec2(0, -0.8f), 0.4f)) << "he did not reach the chest";
    Interact();
    ASSERT_TRUE(RunUntil([] { return DungeonChestUI::Instance->IsOpen(); }, 3s));
    Press("DungeonChestTakeAll");
    ASSERT_TRUE(RunUntil([] { return !DungeonChestUI::Instance->IsOpen(); }, 3s));
    Press("InventoryWindow/Close");
    DungeonExitRoomView* exit = Scenes::FindComponent<DungeonExitRoomView>();
    ASSERT_TRUE(exit);
    ASSERT_TRUE(WalkTo(exit->Owner().Position2D() + Vec2(0, -0.8f), 0.4f)) << "he did not reach the exit";
    ASSERT_TRUE(RunUntil([&] { return Registry().PendingReward().has_value(); }, 3s));
    const int32_t gold = Registry().PendingReward()->goldRewarded;
    Interact();
    ASSERT_TRUE(RunUntil([] { return DungeonUI::Instance->completionPanel->IsActiveSelf(); }, 3s));
    RunFor(1.6s);
    Press("CompletionDouble");
    ASSERT_TRUE(RunUntil([&] { return server.Client().character->money == money + 2 * gold; }, 5s));
    EXPECT_TRUE(player.Sees(L::T("dungeon.reward_doubled", gold, Registry().PendingReward()->expRewarded)));
    Look("doubled");
    Press("CompletionClaim");
    ASSERT_TRUE(PlayIn(camp));
    // His mate is still in the floor.
    EXPECT_TRUE(RunUntil([&] { return MateRow("Лис").second == L::T("group.other_location"); }, 5s))
        << MateRow("Лис").second;
}

/// Another player goes alone into the next floor while he is on the first: each run has a floor of its own, which the
/// other neither sees nor walks on, so that his floor's rooms, walls, fight and reward stay his own.
TEST_P(DungeonWithAMate, AnotherWhoGoesAloneIntoTheNextFloorLeavesHisFloorAsItWas) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    ASSERT_TRUE(RunUntil(Playing, 10s));
    const int32_t camp = Scenes::Active().BuildIndex();
    DungeonPortalView* portal = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (portal = Scenes::FindComponent<DungeonPortalView>()) != nullptr; }, 5s));
    const Vec2 atPortal = portal->Owner().Position2D();
    ASSERT_TRUE(WalkTo(atPortal, 1.0f)) << "he did not reach the portal";
    Interact();
    ASSERT_TRUE(RunUntil([] { return DungeonUI::Instance->IsOpen(); }, 3s));
    Press("Floor1");
    Press("DungeonPlay");
    ASSERT_TRUE(
        RunUntil([&] { return Scenes::Active().BuildIndex() == kDungeonScene && Registry().RoomsReady(); }, 40s));
    ASSERT_TRUE(RunUntil(Playing, 10s));

    standin::Peer& heron = server.AddBot("Цапля", camp, atPortal);
    heron.character->State<standin::DungeonRecord>().maxCompletedFloor[1] = 1;
    server.Deliver(heron, DungeonEnterRequest{.dungeonId = 1, .dungeonTypeId = 2});
    ASSERT_EQ(standin::SceneSeen(heron.character->scene), kDungeonScene);
    ASSERT_NE(heron.character->scene, server.Client().character->scene);
    // The other walks into his own fight room, whose creatures are set down on his floor alone.
    server.Deliver(heron, DungeonRoomEnteredRequest{.sessionId = heron.character->scene - standin::kFirstDungeonRun,
                                                    .roomId = "fight"});
    ASSERT_FALSE(server.State<standin::creatures::Herds>().byScene[heron.character->scene].empty());
    RunFor(1s);
    EXPECT_EQ(PlayerClientRegistry::Instance->GetPlayerView(heron.Id()), nullptr) << "he sees the other's run";
    EXPECT_TRUE(LivingCreaturesButTheBoss().empty()) << "he sees the other's fight";
    EXPECT_NE(Registry().RoomState("fight"), DungeonRoomState::Active) << "the other's fight shut his room";

    ASSERT_TRUE(WalkTo(Room("fight"), 1.0f)) << "he did not reach the fight room through his own floor";
    ASSERT_TRUE(RunUntil([&] { return Registry().RoomState("fight") == DungeonRoomState::Active; }, 3s));
    ASSERT_TRUE(
        FireUntil([&] { return LivingCreaturesButTheBoss().empty() || standin::IsDead(server.Client()); }, 90s));
    ASSERT_FALSE(standin::IsDead(server.Client()));
    ASSERT_TRUE(RunUntil([&] { return Registry().RoomState("fight") == DungeonRoomState::Cleared; }, 2s));
    ASSERT_TRUE(WalkTo(Room("exit"), 1.0f)) << "he did not reach the exit room";
    ASSERT_TRUE(RunUntil([&] { return Registry().PendingReward().has_value(); }, 3s));
    EXPECT_EQ(PlayerClientRegistry::Instance->GetPlayerView(heron.Id()), nullptr) << "he sees the other's run";
    Look("his-floor-beside-another");
}

INSTANTIATE_TEST_SUITE_P(, DungeonWithAMate, testing::Values(Screen{"ru", 1280, 720}), ScreenName);

INSTANTIATE_TEST_SUITE_P(, DungeonJourney,
                         testing::Values(Screen{"ru", 1280, 720}, Screen{"en", 1920, 1080},
                                         Screen{"en", 2400, 1080, true}, Screen{"en", 1920, 1080, true},
                                         Screen{"ru", 2400, 1080, true}, Screen{"ru", 1280, 720, true},
                                         Screen{"ru", 1920, 1080, true}, Screen{"en", 1280, 720, true},
                                         Screen{"ru", 1920, 1080}),
                         ScreenName);

}  // namespace
}  // namespace cinder
