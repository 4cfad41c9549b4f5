#include <string>

#include "client/modes/dungeons/dungeon_chest.h"
#include "client/modes/dungeons/dungeon_client_registry.h"
#include "client/modes/dungeons/dungeon_room_views.h"
#include "client/modes/dungeons/dungeon_ui.h"
#include "engine/input/key_code.h"
#include "engine/scene/scenes.h"
#include "shared/protocol/messages/modes/dungeon.h"
#include "tests/gallery/gallery.h"
#include "tools/standin/features/dungeons.h"
#include "tools/standin/features/location_ground.h"

namespace cinder {
namespace {

TEST_P(Gallery, DungeonsWindow) {
    EnterWorld();
    ASSERT_TRUE(DungeonUI::Instance);
    DungeonUI& window = *DungeonUI::Instance;
    // Progress goes straight into the window, past the server. With 3 of 6 floors completed, floor
    // 4 is the next to play, and of its two key chests one, "4_a", is already opened.
    window.ApplyAllProgress({{.dungeonId = 1,
                              .totalFloors = 6,
                              .maxCompletedFloor = 3,
                              .openedKeyChests = {"4_a"},
                              .keyChestCountPerFloor = {{4, 2}},
                              .dailyAttemptsLeft = 2,
                              .dailyAttemptsMax = 3}});
    window.ShowSelectionPanel(1);
    RunFor(0.2s);
    Picture("unchosen");  // Where a floor's reward stands, the hint to choose one.
    player.Click("Floor4");
    Picture("floors");
    window.ShowError("На сегодня попыток больше нет");  // as the server refuses the floor
    RunFor(0.2s);
    Picture("refused");
    window.ShowExitConfirmPanel();
    RunFor(0.2s);
    Picture("exit");
    window.HideExitConfirmPanel();
    window.Hide();
    // The entry comes before the reward and both carry session 9, so the reward belongs to a run
    // the client has been told of. No floor is loaded for it.
    server.Client().Send(DungeonEnterResponse{.success = true, .sessionId = 9});
    server.Client().Send(DungeonCompletionRewardMsg{
        .sessionId = 9, .goldRewarded = 1500, .expRewarded = 63, .timeSeconds = 125, .isFirstCompletion = true});
    RunFor(0.2s);
    // Asked for after the messages have had 0.2 seconds to arrive, so the panel has the reward to
    // show.
    window.ShowCompletionPanel();
    RunFor(2s);
    Picture("completion");
}

TEST_P(Gallery, DungeonsChest) {
    EnterWorld();
    ASSERT_TRUE(DungeonChestUI::Instance);
    // As in the window's case, a session is announced without a floor, and the opened chest's
    // three items follow from the server with nobody having walked to a chest.
    server.Client().Send(DungeonEnterResponse{.success = true, .sessionId = 9});
    server.Client().Send(DungeonChestOpenResponse{
        .success = true,
        .roomId = "chest",
        .items = {{.item = "Мясо", .amount = 3}, {.item = "Шкура", .amount = 2}, {.item = "Клык", .amount = 1}}});
    RunFor(0.5s);
    Picture("chest");
}

TEST_P(Gallery, DungeonsFloor) {
    EnterWorld();
    DungeonPortalView* portal = Scenes::FindComponent<DungeonPortalView>();
    ASSERT_TRUE(portal);
    Picture("portal");
    // Three completed floors in dungeon 1 make floor 4 the next one. This has to be in the record
    // before OpenRemote, whose window offers the floors.
    server.Client().character->State<standin::DungeonRecord>().maxCompletedFloor[1] = 3;
    DungeonPortalView::OpenRemote(1);
    ASSERT_TRUE(RunUntil([] { return DungeonUI::Instance->IsOpen(); }, 5s));
    player.Click("Floor4").Click("DungeonPlay");
    // The scene may be active before its registry exists, and the registry before its rooms do.
    // The order of the checks keeps a null registry from being read.
    const auto ready = [] {
        const DungeonClientRegistry* registry = DungeonClientRegistry::Instance.Get();
        return Scenes::Active().BuildIndex() == 22 && registry && registry->RoomsReady();
    };
    ASSERT_TRUE(RunUntil(ready, 40s));
    RunFor(3s);
    Picture("floor");
    player.Press(KeyCode::M);
    RunFor(0.5s);
    Picture("map");
    // The second press puts the map away again before the chest is pictured.
    player.Press(KeyCode::M);
    StandAt(DungeonClientRegistry::Instance->RoomObject("chest")->Position2D() + Vec2(2, -1.5f));
    RunFor(4.5s);
    Picture("chest");
}

// The laboratory's portal stands in the underground laboratory's central hall, a few steps from where players come in.
TEST_P(Gallery, DungeonsLaboratoryPortal) {
    constexpr int32_t kLaboratory = 8;
    constexpr int32_t kLaboratoryDungeon = 20;
    EnterWorld();
    // The server moves the player here itself, so no travel through the client's own windows is
    // needed.
    server.MoveTo(server.Client(), kLaboratory, standin::EntryOf(server, kLaboratory));
    Vec2 portal{0};
    // Waits and searches at once: when the scene is the laboratory and holds a portal to dungeon
    // 20, its position is left in portal. Inactive objects are looked at too, and portals to other
    // dungeons are passed over.
    const auto arrived = [&] {
        return Scenes::Active().BuildIndex() == kLaboratory &&
               Scenes::Active().VisitObjects(Include::Inactive, [&](const Object& object) {
                   const auto* view = object.Get<DungeonPortalView>();
                   if (!view || view->dungeonId != kLaboratoryDungeon) return false;
                   portal = object.Position2D();
                   return true;
               });
    };
    ASSERT_TRUE(RunUntil(arrived, 40s));
    StandAt(portal + Vec2(2, -1.5f));
    RunFor(3s);
    Picture("laboratory-portal");
}

TEST_P(Gallery, DungeonsLaboratoryFloor) {
    EnterWorld();
    DungeonPortalView::OpenRemote(20);
    ASSERT_TRUE(RunUntil([] { return DungeonUI::Instance->IsOpen(); }, 5s));
    player.Click("Floor1").Click("DungeonPlay");
    const auto ready = [] {
        const DungeonClientRegistry* registry = DungeonClientRegistry::Instance.Get();
        return Scenes::Active().BuildIndex() == 22 && registry && registry->RoomsReady();
    };
    ASSERT_TRUE(RunUntil(ready, 40s));
    RunFor(3s);
    Picture("start");
    // Bound after ready has held, since until then Instance may be null.
    const DungeonClientRegistry& registry = *DungeonClientRegistry::Instance;
    // The fight room while it is fought, and the chest room once the notice of its clearing has gone.
    StandAt(registry.RoomObject("fight")->Position2D() + Vec2(2, -1.5f));
    RunFor(1s);
    Picture("fight");
    StandAt(registry.RoomObject("chest")->Position2D() + Vec2(2, -1.5f));
    RunFor(4.5s);
    Picture("chest");
}

// The layouts past each dungeon's first, as the stand-in chooses them by floor: the whole floor on its map, and its
// fight room.
TEST_P(Gallery, DungeonsLayouts) {
    struct Layout {
        int32_t dungeon;
        int32_t floor;
        const char* name;
    };
    constexpr Layout kLayouts[] = {
        {1, 2, "forest-2"}, {1, 3, "forest-3"}, {20, 2, "laboratory-2"}, {20, 3, "laboratory-3"}};
    EnterWorld();
    const auto ready = [] {
        const DungeonClientRegistry* registry = DungeonClientRegistry::Instance.Get();
        return Scenes::Active().BuildIndex() == 22 && registry && registry->RoomsReady();
    };
    for (const Layout& layout : kLayouts) {
        auto& record = server.Client().character->State<standin::DungeonRecord>();
        // Floors up to the one before count as completed: for floor 3 the record says 2. The
        // attempts are set back on each pass, because one character makes all four entries.
        record.maxCompletedFloor[layout.dungeon] = layout.floor - 1;
        record.attemptsUsed = 0;
        DungeonPortalView::OpenRemote(layout.dungeon);
        ASSERT_TRUE(RunUntil([] { return DungeonUI::Instance->IsOpen(); }, 5s));
        player.Click("Floor" + std::to_string(layout.floor)).Click("DungeonPlay");
        ASSERT_TRUE(RunUntil(ready, 40s));
        RunFor(3s);
        player.Press(KeyCode::M);
        RunFor(0.5s);
        Picture(layout.name + std::string("-map"));
        player.Press(KeyCode::M);
        StandAt(DungeonClientRegistry::Instance->RoomObject("fight")->Position2D() + Vec2(2, -1.5f));
        RunFor(1s);
        Picture(layout.name + std::string("-fight"));
        // Handled by the server as though the client had asked to leave. Waiting for scene 3
        // matters to the next pass: while scene 22 stays active, ready could take the old floor
        // for the new one.
        server.Deliver(server.Client(), MessageId::DungeonExitRequest);
        ASSERT_TRUE(RunUntil([] { return Scenes::Active().BuildIndex() == 3; }, 20s));
        RunFor(1s);
    }
}

}  // namespace
}  // namespace cinder
