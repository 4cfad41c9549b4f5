#include "client/modes/dungeons/dungeon_chest.h"
#include "client/modes/dungeons/dungeon_ui.h"
#include "shared/protocol/messages/modes/dungeon.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

TEST_P(Gallery, DungeonsWindow) {
    EnterWorld();
    ASSERT_TRUE(DungeonUI::Instance);
    DungeonUI& window = *DungeonUI::Instance;
    window.ApplyAllProgress({{.dungeonId = 1,
                              .totalFloors = 6,
                              .maxCompletedFloor = 3,
                              .openedKeyChests = {"4_a"},
                              .keyChestCountPerFloor = {{4, 2}},
                              .dailyAttemptsLeft = 2,
                              .dailyAttemptsMax = 3}});
    window.ShowSelectionPanel(1);
    RunFor(0.2s);
    player.Click("Floor4");
    Picture("floors");
    window.ShowError("Нет попыток на сегодня");
    RunFor(0.2s);
    Picture("refused");
    window.ShowExitConfirmPanel();
    RunFor(0.2s);
    Picture("exit");
    window.HideExitConfirmPanel();
    window.Hide();
    server.Client().Send(DungeonEnterResponse{.success = true, .sessionId = 9});
    server.Client().Send(DungeonCompletionRewardMsg{
        .sessionId = 9, .goldRewarded = 1500, .expRewarded = 63, .timeSeconds = 125, .isFirstCompletion = true});
    RunFor(0.2s);
    window.ShowCompletionPanel();
    RunFor(2s);
    Picture("completion");
}

TEST_P(Gallery, DungeonsChest) {
    EnterWorld();
    ASSERT_TRUE(DungeonChestUI::Instance);
    server.Client().Send(DungeonEnterResponse{.success = true, .sessionId = 9});
    server.Client().Send(DungeonChestOpenResponse{
        .success = true,
        .roomId = "chest",
        .items = {{.item = "Мясо", .amount = 3}, {.item = "Шкура", .amount = 2}, {.item = "Клык", .amount = 1}}});
    RunFor(0.5s);
    Picture("chest");
}

}  // namespace
}  // namespace cinder
