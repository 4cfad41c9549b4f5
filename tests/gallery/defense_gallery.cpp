/*
 * Takes gallery pictures of the defense mode, first its window before a match and then the panels
 * of a running one. The window test clicks through the tabs and floors and calls the controller
 * for the confirmation, while the match test sends the messages of a match in the order start,
 * wave, spectator, end. Both enter the world first, and both check that the mode's UI exists
 * before they go on.
 */
#include "client/modes/defense/defense_mode_ui.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/economy/trade.h"
#include "shared/protocol/messages/modes/defense_capture.h"
#include "shared/protocol/messages/modes/duel.h"
#include "shared/protocol/messages/social/group.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

TEST_P(Gallery, DefenseWindow) {
    EnterWorld();
    ASSERT_TRUE(DefenseModeUi::Instance);
    DefenseModeUi& window = *DefenseModeUi::Instance;
    // Makes floor 11 the highest unlocked one, so the clicks below meet both cases: 11 is open and
    // 14 is locked.
    PlayerClientRegistry::Instance->SetDefenseUnlockedFloor(11);
    // The window's own panels, as a HUD without the mode picker shows them.
    MenuGameOnline::Instance->panelViborRegima = nullptr;
    Service<ModesOutlet>().OpenDefensePanel();
    RunFor(0.2s);
    Picture("rules");
    player.Click("DefenseSoloTab");
    RunFor(0.2s);
    player.Click("DefenseFloor_11");
    RunFor(0.2s);
    Picture("floors");
    player.Click("DefenseFloor_14");
    RunFor(0.2s);
    Picture("locked");
    player.Click("DefenseTeamTab");
    RunFor(0.2s);
    Picture("team");
    player.Click("DefenseSearchFormat");
    RunFor(0.2s);
    Picture("search_prompt");
    // The confirmation is reached by direct calls, with no match search behind it.
    window.PodtvergdenieGamePoiskEx();
    window.PanelOboronaEx();
    window.InformationConfirmMatch(1, 3);
    RunFor(0.2s);
    Picture("confirm");
}

TEST_P(Gallery, DefenseMatch) {
    EnterWorld();
    ASSERT_TRUE(DefenseModeUi::Instance);
    server.Client().Send(DefenseMatchStartedMsg{.matchId = 1, .startCountdownSec = 9.5f, .floor = 11, .maxWaves = 10});
    RunFor(0.3s);
    Picture("countdown");
    // Carries the id, floor and wave limit of the start message, so it continues the same match at
    // wave 3 of 10.
    server.Client().Send(
        DefenseWaveStateMsg{.matchId = 1, .currentWave = 3, .aliveEnemies = 4, .floor = 11, .maxWaves = 10});
    // Strangers' invitations in the middle of the wave stand below its panel, clear of the button that forfeits, and
    // the last of them beside the button that revives the downed ally.
    server.Replace(MessageId::TradeInviteResponse);
    // Three different kinds of invitation are sent together, so that one picture shows how they
    // share the space.
    server.Client().Send(GroupInviteNotification{.inviterName = "Кочевник", .groupId = 7});
    server.Client().Send(DuelInviteNotify{.challengerName = "Кочевник", .challengerPower = 120});
    server.Client().Send(TradeInviteNotify{.proposerName = "Лис"});
    RunFor(0.3s);
    Picture("invitations");
    // All three are turned down before the spectator message, so that they do not stand in the
    // later pictures.
    player.Click("TradeInviteNo").Click("DuelDecline").Click("ClanInviteStack/GroupInvite_Кочевник/Reject");
    server.Client().Send(DefenseSpectatorStartedMsg{.matchId = 1, .followPlayerId = 1, .secondsLeft = 8});
    RunFor(0.3s);
    Picture("spectator");
    server.Client().Send(DefenseSpectatorEndedMsg{.matchId = 1});
    // The result repeats match 1 and floor 11, and its wave 10 equals the limit announced at the
    // start.
    server.Client().Send(DefenseMatchEndedMsg{
        .matchId = 1, .reward = 330, .damageDealt = 910, .damageReceived = 260, .currentWave = 10, .floor = 11});
    RunFor(2s);
    Picture("result");
}

}  // namespace
}  // namespace cinder
