#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "client/combat/npcs/npc_view.h"
#include "client/maps/field_atlas.h"
#include "client/modes/dungeons/dungeon_chest.h"
#include "client/modes/dungeons/dungeon_client_registry.h"
#include "client/modes/dungeons/dungeon_floor_photo.h"
#include "client/modes/dungeons/dungeon_room_views.h"
#include "client/modes/dungeons/dungeon_ui.h"
#include "client/modes/dungeons/floor_cache.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/shell/localization/l.h"
#include "client/shell/settings/settings.h"
#include "client/world/grids/client_grid_data.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/core/ui_rect.h"
#include "shared/catalogs/locations/dungeon_catalog.h"
#include "shared/catalogs/locations/location_mobs.h"
#include "shared/protocol/messages/modes/dungeon.h"
#include "tests/support/play/play.h"
#include "tools/standin/accounts.h"
#include "tools/standin/features/barrels.h"
#include "tools/standin/features/creature.h"
#include "tools/standin/features/donations.h"
#include "tools/standin/features/dungeons.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/location_ground.h"

namespace cinder {
namespace {

/// A whole run through the first dungeon's floor, against the stand-in.
class DungeonRun : public Play {
protected:
    DungeonClientRegistry& Registry() { return *DungeonClientRegistry::Instance; }
    template <class T>
    T* Find() {
        return Scenes::FindComponent<T>();
    }
    /// How many sprites under `room` are drawn from sprites whose keys start with `prefix`.
    static size_t SpritesOf(const Object& room, std::string_view prefix, Include include = Include::Inactive) {
        return std::ranges::count_if(room.FindAllInChildren<SpriteRenderer>(include), [&](auto* renderer) {
            return renderer->GetSprite() && renderer->GetSprite()->Key().starts_with(prefix);
        });
    }
    /// The stand-in's scene of the floor that his run is on, which is his run's alone.
    int32_t FloorScene() { return standin::DungeonRunScene(Registry().CurrentSessionId()); }
    /// The creatures of the stand-in's scene `scene`, the floor of his run by default.
    std::vector<standin::creatures::Creature>& Herd(std::optional<int32_t> scene = {}) {
        return server.State<standin::creatures::Herds>().byScene[scene.value_or(FloorScene())];
    }
    /// The creatures that the stand-in has set down on his floor and that are still alive.
    std::vector<standin::creatures::Creature> LivingFighters() {
        std::vector<standin::creatures::Creature> living;
        for (const auto& creature : Herd()) {
            if (creature.state.alive) living.push_back(creature);
        }
        return living;
    }
    /// The first dungeon's floors that his character has cleared, as the stand-in keeps them.
    void HasCleared(int32_t floors) {
        server.Client().character->State<standin::DungeonRecord>().maxCompletedFloor[1] = floors;
    }
    /// Goes through the portal of the first dungeon into its floor `floor`, and waits for its rooms.
    void IntoTheFloor(int32_t floor) {
        DungeonPortalView::OpenRemote(1);
        ASSERT_TRUE(RunUntil([] { return DungeonUI::Instance->IsOpen(); }, 3s));
        player.Click("Floor" + std::to_string(floor)).Click("DungeonPlay");
        ASSERT_TRUE(RunUntil([&] { return Scenes::Active().BuildIndex() == 22 && Registry().RoomsReady(); }, 40s));
    }
    /// Plays up to walking into the fight room of the first dungeon's fourth floor, which shuts its doors.
    void WalkIntoTheFight() {
        ASSERT_TRUE(EnterTheWorld());
        HasCleared(3);
        ASSERT_NO_FATAL_FAILURE(IntoTheFloor(4));
        Object* fight = Registry().RoomObject("fight");
        ASSERT_TRUE(fight);
        StandAt(fight->Position2D());
        ASSERT_TRUE(RunUntil([&] { return Registry().RoomState("fight") == DungeonRoomState::Active; }, 3s));
    }
    void Use(const Object& spot, Vec2 beside = {0, -0.8f}) {
        StandAt(spot.Position2D() + beside);
        player.Press(KeyCode::E);
        RunFrames(3);
    }
};

// A new character has cleared nothing: the first floor pays its first-time bonus, and the second is locked.
TEST_F(DungeonRun, ANewCharacterHasClearedNoFloor) {
    ASSERT_TRUE(EnterTheWorld());
    DungeonPortalView::OpenRemote(1);
    ASSERT_TRUE(RunUntil([] { return DungeonUI::Instance->IsOpen(); }, 3s));
    EXPECT_EQ(player.Read("Floor2"), L::T("dungeon.floor_locked_label", 2));
    player.Click("Floor1");
    EXPECT_TRUE(player.Sees(L::T("dungeon.not_completed_yet")));
    EXPECT_FALSE(player.Sees(L::T("dungeon.already_completed")));
    EXPECT_TRUE(player.Sees(L::T("dungeon.gold_line", 3 * DungeonCatalog::FloorReward(1, 1).gold)));
}

TEST_F(DungeonRun, FromThePortalThroughAFloorAndOut) {
    ASSERT_TRUE(EnterTheWorld());
    HasCleared(3);
    DungeonPortalView* portal = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (portal = Find<DungeonPortalView>()) != nullptr; }, 5s));
    Use(portal->Owner());
    ASSERT_TRUE(RunUntil([] { return DungeonUI::Instance->IsOpen(); }, 3s));
    // With three floors cleared the fourth is open and pays three times the catalog's reward, the fifth is locked.
    EXPECT_EQ(player.Read("Floor4"), L::T("dungeon.floor_label", 4));
    EXPECT_EQ(player.Read("Floor5"), L::T("dungeon.floor_locked_label", 5));
    player.Click("Floor4");
    EXPECT_TRUE(player.Sees(L::T("dungeon.gold_line", 3 * DungeonCatalog::FloorReward(1, 4).gold)));
    player.Click("DungeonPlay");
    ASSERT_EQ(server.Received<DungeonEnterRequest>().size(), 1u);
    EXPECT_EQ(server.Received<DungeonEnterRequest>()[0].dungeonTypeId, 4);

    ASSERT_TRUE(RunUntil([&] { return Scenes::Active().BuildIndex() == 22 && Registry().RoomsReady(); }, 40s));
    EXPECT_FALSE(DungeonUI::Instance->IsOpen());
    EXPECT_EQ(server.Received(MessageId::DungeonLayoutRequest).size(), 1u);
    EXPECT_EQ(server.Received(MessageId::DungeonFloorContentRequest).size(), 1u);
    // The floor's files came once and are kept; its rooms are built from the room file and photographed for the map.
    const std::filesystem::path cached = DungeonRoomData::CacheRoot() / "Gen_dungeon_1_floor1_a";
    for (const char* file : {"rooms.bytes", "grid.bytes", "version.txt"}) {
        EXPECT_TRUE(std::filesystem::exists(cached / file)) << file;
    }
    Object* fight = Registry().RoomObject("fight");
    ASSERT_TRUE(fight);
    EXPECT_EQ(fight->Position2D(), Vec2(-12, 0));
    EXPECT_TRUE(fight->Name().ends_with("(Clone)")) << fight->Name();
    Object* map = Registry().RoomObject(DungeonClientRegistry::kMapKey);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Name(), "Карта");
    EXPECT_TRUE(map->Get<DungeonFloorPhoto>());
    ASSERT_TRUE(FieldAtlas::PhotoMaterial());
    EXPECT_EQ(map->Get<SpriteRenderer>()->GetMaterial(), FieldAtlas::PhotoMaterial())
        << "the photo is drawn unlit with the maps' photo material";
    // A forest floor's chest room is walled like its others, with trees and no laboratory panels.
    Object* chestRoom = Registry().RoomObject("chest");
    ASSERT_TRUE(chestRoom);
    EXPECT_EQ(SpritesOf(*chestRoom, "Dungeons/laboratory_wall_"), 0u);
    EXPECT_GT(SpritesOf(*chestRoom, "Dungeons/Стена подземелья"), 0u);
    EXPECT_GT(SpritesOf(*chestRoom, "World/"), 0u);
    // The map names the dungeon, not the forest he came from, and calls it no safe zone. This departs from leaving the
    // title and the safe-zone line as they were for a scene that the locations' table does not hold.
    player.Press(KeyCode::M);
    EXPECT_EQ(player.Read("MapTitle"), "Локация: Подземелье");
    EXPECT_FALSE(player.Sees("Безопасная зона"));
    player.Press(KeyCode::Escape);

    // Walking into the fight room shuts its doors until it is cleared, which opens the corridor too.
    StandAt(fight->Position2D());
    StandAt(fight->Position2D() + Vec2(0.5f, 0));
    ASSERT_TRUE(RunUntil([&] { return Registry().RoomState("fight") == DungeonRoomState::Active; }, 3s));
    const auto entered = server.Received<DungeonRoomEnteredRequest>();
    EXPECT_EQ(std::ranges::count(entered, "fight", &DungeonRoomEnteredRequest::roomId), 1) << "a room is reported once";
    DungeonDoorBlocker* door = fight->FindInChildren<DungeonDoorBlocker>(Include::Inactive);
    ASSERT_TRUE(door);
    EXPECT_TRUE(door->IsLocked());
    DungeonCorridorBlocker* corridor =
        Registry().RoomObject("corridor")->FindInChildren<DungeonCorridorBlocker>(Include::Inactive);
    ASSERT_TRUE(corridor);
    EXPECT_TRUE(corridor->IsBlocked());
    // The room holds the creatures of the dungeon's forest, three on the fourth floor, a level above the forest's for
    // each floor past the first. They come for him and hold the room until the last of them is dead.
    ASSERT_TRUE(RunUntil([&] { return LivingCreaturesButTheBoss().size() == 3; }, 3s));
    const auto kinds = LocationMobs::For(DungeonCatalog::Get(1)->LocationKey);
    for (const auto& creature : LivingFighters()) {
        EXPECT_EQ(creature.state.level, DungeonCatalog::LocationLevel(1) + 3);
        EXPECT_NE(std::ranges::find(kinds, creature.state.kind, &LocationMobs::Entry::kind), kinds.end());
        EXPECT_LT(Distance(creature.state.pos, fight->Position2D()), 5.0f) << "within the room's walls";
    }
    RunFor(3s);
    EXPECT_EQ(Registry().RoomState("fight"), DungeonRoomState::Active) << "no room clears while its creatures live";
    player.MouseDown(Vec2(900, 330), MouseButton::Right);
    ASSERT_TRUE(RunUntil([&] { return LivingCreaturesButTheBoss().empty() || standin::IsDead(server.Client()); }, 90s));
    player.MouseUp(MouseButton::Right);
    ASSERT_FALSE(standin::IsDead(server.Client()));
    ASSERT_TRUE(RunUntil([&] { return Registry().RoomState("fight") == DungeonRoomState::Cleared; }, 2s));
    EXPECT_FALSE(door->IsLocked());
    EXPECT_FALSE(corridor->IsBlocked());
    EXPECT_TRUE(player.Sees(L::T("dungeon.room_cleared")));

    // The chest gives its three stacks.
    DungeonChestView* chest = Find<DungeonChestView>();
    ASSERT_TRUE(chest);
    Use(chest->Owner());
    ASSERT_TRUE(RunUntil([] { return DungeonChestUI::Instance->IsOpen(); }, 3s));
    EXPECT_EQ(DungeonChestUI::Instance->Items().size(), 3u);
    player.Click("DungeonChestTakeAll");
    EXPECT_EQ(server.Received<DungeonChestTakeRequest>().size(), 3u);
    ASSERT_TRUE(RunUntil([] { return !DungeonChestUI::Instance->IsOpen(); }, 3s));
    EXPECT_TRUE(chest->IsEmpty());

    // The exit room grants the completion; its panel doubles the reward and leads out.
    StandAt(Registry().RoomObject("exit")->Position2D());
    ASSERT_TRUE(RunUntil([&] { return Registry().PendingReward().has_value(); }, 3s));
    DungeonExitRoomView* exit = Find<DungeonExitRoomView>();
    ASSERT_TRUE(exit);
    Use(exit->Owner());
    ASSERT_TRUE(RunUntil([] { return DungeonUI::Instance->completionPanel->IsActiveSelf(); }, 3s));
    RunFor(1.6s);
    player.Click("CompletionDouble");
    ASSERT_TRUE(RunUntil(
        [&] {
            return player.Sees(L::T("dungeon.reward_doubled", Registry().PendingReward()->goldRewarded,
                                    Registry().PendingReward()->expRewarded));
        },
        3s));
    player.Click("CompletionClaim");
    ASSERT_TRUE(RunUntil([&] { return Scenes::Active().BuildIndex() == 3; }, 20s));
    EXPECT_EQ(Registry().CurrentSessionId(), 0);
}

// The completion panel tells a VIP player that his reward is doubled, and offers him no advert to double it: the
// reward that the stand-in grants him is doubled indeed.
TEST_F(DungeonRun, AVipsCompletionPaysTwiceWhatAnotherPlayersDoes) {
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheFight());
    standin::WalletOf(*server.Client().character).vipEndsAt = server.UnixMilliseconds() + 3'600'000;
    player.MouseDown(Vec2(900, 330), MouseButton::Right);
    ASSERT_TRUE(RunUntil([&] { return LivingCreaturesButTheBoss().empty() || standin::IsDead(server.Client()); }, 90s));
    player.MouseUp(MouseButton::Right);
    ASSERT_FALSE(standin::IsDead(server.Client()));
    ASSERT_TRUE(RunUntil([&] { return Registry().RoomState("fight") == DungeonRoomState::Cleared; }, 2s));
    const int32_t money = server.Client().character->money;
    StandAt(Registry().RoomObject("exit")->Position2D());
    ASSERT_TRUE(RunUntil([&] { return Registry().PendingReward().has_value(); }, 3s));
    const DungeonCatalog::Reward reward = DungeonCatalog::FloorReward(1, 4);
    EXPECT_EQ(Registry().PendingReward()->goldRewarded, 2 * 3 * reward.gold) << "a first clear pays three times";
    EXPECT_EQ(Registry().PendingReward()->expRewarded, 2 * 3 * reward.experience);
    EXPECT_EQ(server.Client().character->money, money + 2 * 3 * reward.gold);
}

// A run lasts while its connection does: one who comes back after the game was closed in the dungeon is not left in
// its empty scene, with no rooms and no way out, but taken out to the first location's entry.
TEST_F(DungeonRun, OneWhoComesBackIntoTheDungeonAfterHisRunWentIsTakenOutToTheForest) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(IntoTheFloor(1));

    session.Restart();
    // He passes through the dungeon's scene on his way out, which frames in which no time passes, as a loaded machine
    // runs while the scenes load, may begin and end between two looks of a wait: each frame notes whether he stood
    // there.
    const auto cameIn = std::make_shared<bool>(false);
    session.Client().AddSystem(FramePhase::Events,
                               [cameIn] { *cameIn = *cameIn || Scenes::Active().BuildIndex() == 22; });
    RunFrames(2);
    player.Click("MainMenu/PlayButton").WaitFor("CharacterList", 30s);
    player.Click("Путник").Click("PlayButton");
    ASSERT_TRUE(RunUntil([&] { return *cameIn; }, 30s));
    ASSERT_TRUE(SettleIn(standin::kFirstScene, 40s)) << "he stands in the dungeon's scene with no rooms about him";
    EXPECT_EQ(server.Client().character->scene, standin::kFirstScene);
    EXPECT_EQ(Registry().CurrentSessionId(), 0);
}

// One who goes from his floor otherwise than by its exit, dead in its start room and back in the camp, is out of the
// run, and his client hears so, so that what waits for the end of a fight, as the day's events do, waits no longer.
TEST_F(DungeonRun, OneWhoDiesOnHisFloorOutsideTheFightIsInNoDungeonBackInTheCamp) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(IntoTheFloor(1));
    ASSERT_TRUE(Service<ModesOutlet>().IsInDungeon());
    standin::Bite(server, server.Client(), "Волк", 1'000'000);
    standin::Kill(server, server.Client(), "Волк");
    RunFor(0.5s);
    EXPECT_TRUE(Service<ModesOutlet>().IsInDungeon()) << "his run ended before he left the floor";
    standin::Respawn(server, server.Client());
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().BuildIndex() != 22 && HasLocalPlayer(); }, 40s));
    EXPECT_TRUE(RunUntil([&] { return Registry().CurrentSessionId() == 0; }, 5s)) << "he is still in the run";
    EXPECT_FALSE(Service<ModesOutlet>().IsInDungeon());
}

// One whose connection is cut on his floor comes back without the run, which went with it, to the floor that his client
// kept: its exit takes him out to the first location's entry, where it did nothing, leaving him there for good.
TEST_F(DungeonRun, OneWhoIsCutOffOnHisFloorGoesOutByItsExit) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(IntoTheFloor(1));
    ASSERT_TRUE(CutAndReconnect());
    ASSERT_EQ(Scenes::Active().BuildIndex(), 22);
    // What the start room's question does when he answers yes.
    Registry().RequestExit();
    ASSERT_TRUE(SettleIn(standin::kFirstScene, 40s)) << "the exit left him on the floor";
    EXPECT_EQ(Registry().CurrentSessionId(), 0);
    EXPECT_FALSE(Service<ModesOutlet>().IsInDungeon());
}

TEST_F(DungeonRun, APlayerWhoDiesInTheFightLosesTheRunAndItsCreaturesGoWithIt) {
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheFight());
    ASSERT_TRUE(RunUntil([&] { return LivingCreaturesButTheBoss().size() == 3; }, 3s));
    const int32_t session = Registry().CurrentSessionId();
    const int32_t floor = FloorScene();
    // Bitten down, and nobody helps him up.
    standin::Bite(server, server.Client(), "Волк", 1'000'000);
    standin::Kill(server, server.Client(), "Волк");
    ASSERT_TRUE(RunUntil([&] { return Registry().CurrentSessionId() == 0; }, 3s));
    EXPECT_TRUE(Herd(floor).empty());
    ASSERT_TRUE(RunUntil([&] { return LivingCreaturesButTheBoss().empty(); }, 3s));
    // The lost run grants nothing, whatever the client still says of it.
    server.Deliver(server.Client(), DungeonRoomEnteredRequest{.sessionId = session, .roomId = "exit"});
    RunFrames(3);
    EXPECT_TRUE(server.Received<DungeonCompletionRewardMsg>().empty());
    // The floor's ground stays while he lies on it, and goes once he has respawned.
    RunFor(2s);
    EXPECT_TRUE(standin::KeepsGround(server, floor));
    standin::Respawn(server, server.Client());
    EXPECT_TRUE(RunUntil([&] { return !standin::KeepsGround(server, floor); }, 10s)) << "the floor's ground is kept";
}

// The stand-in lets go of a floor's walk grid and barrels once its run is over and nobody stands there, so that what it
// keeps, and what its state file holds, does not grow with every run.
TEST_F(DungeonRun, AFloorsGroundAndBarrelsGoWithItsRunOutByTheExit) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(IntoTheFloor(1));
    const int32_t floor = FloorScene();
    EXPECT_TRUE(standin::KeepsGround(server, floor));
    EXPECT_TRUE(RunUntil([&] { return standin::KeepsBarrels(server, floor); }, 10s)) << "the floor has no barrels";
    Registry().RequestExit();
    ASSERT_TRUE(SettleIn(standin::kFirstScene, 40s));
    EXPECT_TRUE(RunUntil([&] { return !standin::KeepsGround(server, floor); }, 10s)) << "the floor's ground is kept";
    EXPECT_FALSE(standin::KeepsBarrels(server, floor)) << "the floor's barrels are kept";
    // Nothing that goes on in the world afterwards, the barrels' check each second among it, lays them again.
    RunFor(5s);
    EXPECT_FALSE(standin::KeepsGround(server, floor));
    EXPECT_FALSE(standin::KeepsBarrels(server, floor));
}

TEST_F(DungeonRun, CreaturesLeaveWithAPlayerWhoLeavesTheFight) {
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheFight());
    ASSERT_TRUE(RunUntil([&] { return LivingCreaturesButTheBoss().size() == 3; }, 3s));
    const int32_t floor = FloorScene();
    server.Client().Close();
    ASSERT_TRUE(RunUntil([&] { return Herd(floor).empty(); }, 3s));
}

// The fight room's doors, shut while it is fought, hold him inside whichever way he walks, however long he pushes
// against them, and let him through once it is cleared.
TEST_F(DungeonRun, TheShutDoorsOfTheFightHoldHimInUntilItIsCleared) {
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheFight());
    // Its doors stand in its west and east walls, 10 apart, on either side of a line clear of its props.
    const Vec2 middle = Registry().RoomObject("fight")->Position2D() + Vec2(0, 0.5f);
    StandAt(middle);
    constexpr float kToTheDoors = 5;
    const auto walk = [&](KeyCode key, Seconds span) {
        player.Hold(key, span);
        RunFor(0.5s);
        return Here().x - middle.x;
    };
    float stood = walk(KeyCode::D, 3s);
    EXPECT_LT(stood, kToTheDoors) << "he walked out through the door to the corridor";
    EXPECT_GT(stood, kToTheDoors - 1) << "he did not come up to the door";
    stood = walk(KeyCode::A, 4s);
    EXPECT_GT(stood, -kToTheDoors) << "he walked back out through the door he came in by";
    EXPECT_LT(stood, 1 - kToTheDoors) << "he did not come up to the door";
    ASSERT_FALSE(standin::IsDead(server.Client()));

    for (auto& creature : Herd()) creature.state.alive = false;
    ASSERT_TRUE(RunUntil([&] { return Registry().RoomState("fight") == DungeonRoomState::Cleared; }, 2s));
    EXPECT_LT(walk(KeyCode::A, 1s), -kToTheDoors - 0.5f) << "the open door still held him";
    StandAt(middle);
    EXPECT_GT(walk(KeyCode::D, 2s), kToTheDoors + 0.5f) << "the open door still held him";
}

TEST_F(DungeonRun, TheLaboratoryIsLaidOutOfItsOwnFloorWithItsLook) {
    ASSERT_TRUE(EnterTheWorld());
    DungeonPortalView::OpenRemote(20);
    ASSERT_TRUE(RunUntil([] { return DungeonUI::Instance->IsOpen(); }, 3s));
    player.Click("Floor1").Click("DungeonPlay");
    ASSERT_TRUE(RunUntil([&] { return Scenes::Active().BuildIndex() == 22 && Registry().RoomsReady(); }, 40s));
    const auto asked = server.Received<DungeonFloorContentRequest>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].contentKey, "Gen_dungeon_20_floor1_a");
    EXPECT_TRUE(std::filesystem::exists(DungeonRoomData::CacheRoot() / "Gen_dungeon_20_floor1_a" / "rooms.bytes"));
    // Every room is built from the room file, walled with the laboratory's panels and none of the forest's stone.
    for (const char* id : {"start", "fight", "corridor", "chest", "exit"}) {
        Object* room = Registry().RoomObject(id);
        ASSERT_TRUE(room) << id;
        EXPECT_TRUE(room->Name().ends_with("(Clone)")) << id;
        EXPECT_GT(SpritesOf(*room, "Dungeons/laboratory_wall_"), 20u) << id;
        EXPECT_EQ(SpritesOf(*room, "Dungeons/Стена подземелья"), 0u) << id;
        EXPECT_EQ(SpritesOf(*room, "World/"), 0u) << id;
    }
    EXPECT_TRUE(Registry().RoomObject("fight")->FindInChildren<DungeonDoorBlocker>(Include::Inactive));
    EXPECT_TRUE(Registry().RoomObject("corridor")->FindInChildren<DungeonCorridorBlocker>(Include::Inactive));
    EXPECT_TRUE(Find<DungeonChestView>());
    EXPECT_TRUE(Find<DungeonExitRoomView>());
    // Its look dims the panels and stands the laboratory's pipes over the rooms.
    const auto panels = Registry().RoomObject("start")->FindAllInChildren<SpriteRenderer>(Include::Inactive);
    const auto panel = std::ranges::find_if(panels, [](auto* renderer) {
        return renderer->GetSprite() && renderer->GetSprite()->Key() == "Dungeons/laboratory_wall_a";
    });
    ASSERT_NE(panel, panels.end());
    EXPECT_NEAR((*panel)->GetColor().r, 215 / 255.0f, 0.01f);
    size_t pipes = 0;
    Scenes::VisitObjects(Include::Inactive, [&](Object& object) {
        const auto* renderer = object.Get<SpriteRenderer>();
        pipes += renderer && renderer->GetSprite() && renderer->GetSprite()->Key() == "Dungeons/Трубы лаборатории";
        return false;
    });
    EXPECT_EQ(pipes, 5u);
}

/// A floor's layout, as the stand-in chooses it by floor: where its fight and chest rooms stand.
struct Layout {
    int32_t dungeon;
    int32_t floor;
    const char* key;
    Vec2 fight;
    Vec2 chest;
    /// The kind that its fight room sets down first: each floor takes its own share of the location's creatures.
    int32_t firstKind;
};

class DungeonLayouts : public DungeonRun, public testing::WithParamInterface<Layout> {};

// Each dungeon has three layouts, one floor after another and then again from the first; each room is built from the
// layout's own room file, where the layout puts it, walled and furnished as its dungeon is.
TEST_P(DungeonLayouts, EachFloorIsBuiltFromItsLayoutsRoomFile) {
    const Layout& layout = GetParam();
    ASSERT_TRUE(EnterTheWorld());
    server.Client().character->State<standin::DungeonRecord>().maxCompletedFloor[layout.dungeon] = layout.floor - 1;
    DungeonPortalView::OpenRemote(layout.dungeon);
    ASSERT_TRUE(RunUntil([] { return DungeonUI::Instance->IsOpen(); }, 3s));
    player.Click("Floor" + std::to_string(layout.floor)).Click("DungeonPlay");
    ASSERT_TRUE(RunUntil([&] { return Scenes::Active().BuildIndex() == 22 && Registry().RoomsReady(); }, 40s));
    const auto asked = server.Received<DungeonFloorContentRequest>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].contentKey, layout.key);
    EXPECT_TRUE(std::filesystem::exists(DungeonRoomData::CacheRoot() / layout.key / "rooms.bytes"));
    const bool laboratory = layout.dungeon == 20;
    for (const char* id : {"start", "fight", "corridor", "chest", "exit"}) {
        Object* room = Registry().RoomObject(id);
        ASSERT_TRUE(room) << id;
        EXPECT_TRUE(room->Name().ends_with("(Clone)")) << id;
        EXPECT_EQ(SpritesOf(*room, "Dungeons/laboratory_wall_") > 10, laboratory) << id;
        EXPECT_EQ(SpritesOf(*room, "Dungeons/Стена подземелья") > 10, !laboratory) << id;
        if (laboratory) EXPECT_EQ(SpritesOf(*room, "World/"), 0u) << id;
    }
    if (!laboratory) {
        // Trees stand in the walls, where none of them is put away for standing in the way.
        for (const char* id : {"fight", "chest"}) {
            const Object& room = *Registry().RoomObject(id);
            EXPECT_GE(SpritesOf(room, "World/", Include::ActiveOnly), SpritesOf(room, "World/") - 1) << id;
            EXPECT_GT(SpritesOf(room, "World/", Include::ActiveOnly), 1u) << id;
        }
    }
    EXPECT_EQ(Registry().RoomObject("fight")->Position2D(), layout.fight);
    EXPECT_EQ(Registry().RoomObject("chest")->Position2D(), layout.chest);
    EXPECT_LT(Distance(server.Client().character->position, Registry().RoomObject("start")->Position2D()), 1.0f)
        << "he comes in at the start";
    EXPECT_TRUE(Registry().RoomObject("fight")->FindInChildren<DungeonDoorBlocker>(Include::Inactive));
    EXPECT_TRUE(Registry().RoomObject("corridor")->FindInChildren<DungeonCorridorBlocker>(Include::Inactive));
    EXPECT_TRUE(Find<DungeonChestView>());
    EXPECT_TRUE(Find<DungeonExitRoomView>());
    // The stand-in walks him and the creatures on this floor's own grid, the one that the client walks on: over every
    // room, a place is open to the one exactly where it is open to the other.
    for (const char* id : {"start", "fight", "corridor", "chest", "exit"}) {
        const Vec2 middle = Registry().RoomObject(id)->Position2D();
        for (float x = -5; x <= 5; x += 0.5f) {
            for (float y = -3; y <= 3; y += 0.5f) {
                const Vec2 at = middle + Vec2(x, y);
                EXPECT_EQ(standin::IsStandable(server, FloorScene(), at),
                          !ClientGridData::IsWall(ClientGridData::CellOf(at)))
                    << id << " " << at.x << "," << at.y;
            }
        }
    }

    // The fight is fought in that layout's fight room, and its clearing opens that layout's corridor.
    StandAt(layout.fight);
    ASSERT_TRUE(RunUntil([&] { return Registry().RoomState("fight") == DungeonRoomState::Active; }, 3s));
    ASSERT_TRUE(RunUntil([&] { return LivingFighters().size() == 2 + static_cast<size_t>(layout.floor) / 3; }, 3s));
    EXPECT_EQ(LivingFighters().front().state.kind, layout.firstKind);
    for (const auto& creature : LivingFighters()) {
        EXPECT_LT(Distance(creature.state.pos, layout.fight), 4.0f);
        EXPECT_TRUE(standin::IsStandable(server, FloorScene(), creature.state.pos))
            << "none is set down in the furniture";
    }
    // They die at once here; the fight itself is played above.
    for (auto& creature : Herd()) creature.state.alive = false;
    ASSERT_TRUE(RunUntil([&] { return Registry().RoomState("fight") == DungeonRoomState::Cleared; }, 3s));
    EXPECT_FALSE(
        Registry().RoomObject("corridor")->FindInChildren<DungeonCorridorBlocker>(Include::Inactive)->IsBlocked());
}

INSTANTIATE_TEST_SUITE_P(, DungeonLayouts,
                         // The forest has only wolves; the laboratory's hall holds infected soldiers, heavyfruits,
                         // scientist zombies and more, one floor after another.
                         testing::Values(Layout{1, 1, "Gen_dungeon_1_floor1_a", {-12, 0}, {12, 0}, 1},
                                         Layout{1, 2, "Gen_dungeon_1_floor2_a", {-16, 8}, {-3, -1}, 1},
                                         Layout{1, 3, "Gen_dungeon_1_floor3_a", {-22, -6}, {2, 4}, 1},
                                         Layout{1, 4, "Gen_dungeon_1_floor1_a", {-12, 0}, {12, 0}, 1},
                                         Layout{20, 2, "Gen_dungeon_20_floor2_a", {22, -6}, {-2, 4}, 10},
                                         Layout{20, 3, "Gen_dungeon_20_floor3_a", {16, 8}, {3, -1}, 11}),
                         [](const testing::TestParamInfo<Layout>& info) {
                             return "Dungeon" + std::to_string(info.param.dungeon) + "Floor" +
                                    std::to_string(info.param.floor);
                         });

TEST_F(DungeonRun, WithheldContentLeavesThePackedRoomsAfterTwentySeconds) {
    ASSERT_TRUE(EnterTheWorld());
    server.Replace(MessageId::DungeonFloorContentRequest);
    DungeonPortalView::OpenRemote(1);
    ASSERT_TRUE(RunUntil([] { return DungeonUI::Instance->IsOpen(); }, 3s));
    player.Click("Floor1").Click("DungeonPlay");
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().BuildIndex() == 22; }, 20s));
    const double arrived = Time::UnscaledNow();
    ASSERT_TRUE(RunUntil([&] { return Registry().RoomsReady(); }, 30s));
    EXPECT_GE(Time::UnscaledNow() - arrived, 19.0);
    // The packed room file serves in place of the one that never came.
    ASSERT_TRUE(Registry().RoomObject("fight"));
    EXPECT_EQ(server.Received(MessageId::DungeonFloorContentRequest).size(), 1u);
    log.TakeWarnings();
}

/// On a phone, with the movement stick.
class DungeonWalkByTouch : public DungeonRun {
protected:
    DungeonWalkByTouch() { Service<Platform>().isMobile = true; }
};

// Departs from the local input's direction, which is sent as the stick gives it: pushed nearly square into a long wall,
// whose cells run across the walk grid in notches, the push is sent as its share along the wall, so that the figure
// slides along it, as a walk by the keys does, where it stood caught in the first notch.
TEST_F(DungeonWalkByTouch, TheStickSlidesAlongAWallThatItPushesInto) {
    ASSERT_TRUE(EnterTheWorld());
    DungeonPortalView::OpenRemote(1);
    ASSERT_TRUE(RunUntil([] { return DungeonUI::Instance->IsOpen(); }, 3s));
    player.Tap("Floor1").Tap("DungeonPlay");
    ASSERT_TRUE(RunUntil([&] { return Scenes::Active().BuildIndex() == 22 && Registry().RoomsReady(); }, 40s));
    const Vec2 middle = Registry().RoomObject("chest")->Position2D();
    for (const Vec2& push : {Vec2(0.26f, 0.97f), Vec2(-0.26f, 0.97f), Vec2(0.26f, -0.97f), Vec2(-0.26f, -0.97f)}) {
        StandAt(middle);
        RunFor(0.3s);
        const Vec2 way = Camera::Main()->WorldToScreen(middle + push) - Camera::Main()->WorldToScreen(middle);
        const Vec2 stick = Scenes::FindObject("MovementStick")->Require<UiRect>().ScreenArea().Center();
        player.Touch(0, stick).Touch(0, stick + Normalized(way) * 70.f);
        RunFor(4s);
        player.Lift(0);
        const Vec2 went = Here() - middle;
        EXPECT_GT(went.x * std::copysign(1.0f, push.x), 1.2f)
            << "pushed " << push.x << "," << push.y << ", he went " << went.x << "," << went.y;
        EXPECT_GT(went.y * std::copysign(1.0f, push.y), 2) << "he did not reach the wall";
    }
}

// Departs from the tap's walk, which aims at the mark itself once the path has ended: a mark on a wall, out of reach,
// ends the walk where its path does, beside the wall, where he went on pushing against it until he counted as stuck.
TEST_F(DungeonWalkByTouch, ATapOnAWallWalksUpToItAndStops) {
    Settings::kTapToMove.Store(true);
    ASSERT_TRUE(EnterTheWorld());
    DungeonPortalView::OpenRemote(1);
    ASSERT_TRUE(RunUntil([] { return DungeonUI::Instance->IsOpen(); }, 3s));
    player.Tap("Floor1").Tap("DungeonPlay");
    ASSERT_TRUE(RunUntil([&] { return Scenes::Active().BuildIndex() == 22 && Registry().RoomsReady(); }, 40s));
    const Vec2 middle = Registry().RoomObject("chest")->Position2D();
    StandAt(middle);
    RunFor(0.5s);
    const Vec2 onTheWall = middle + Vec2(1.2f, 3.1f);
    ASSERT_FALSE(standin::IsStandable(server, FloorScene(), onTheWall));
    player.Tap(Camera::Main()->WorldToScreen(onTheWall));
    ASSERT_TRUE(PlayerInputClient::Instance()->HasTapTarget());
    EXPECT_TRUE(RunUntil([] { return !PlayerInputClient::Instance()->HasTapTarget(); }, 1.8s));
    const Vec2 stood = Here();
    RunFor(1s);
    EXPECT_LT(Distance(Here(), stood), 0.3f) << "he went on along the wall after the walk ended";
    EXPECT_LT(Distance(Here(), onTheWall), 1.2f) << "he stopped short of the wall";
}

}  // namespace
}  // namespace cinder
