#include <gtest/gtest.h>

#include "client/modes/defense/defense_client_controller.h"
#include "client/modes/defense/defense_mode_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/modes/defense_capture.h"
#include "shared/protocol/messages/world/radio_weather.h"
#include "tests/support/play/play.h"
#include "tools/standin/accounts.h"
#include "tools/standin/features/defense.h"
#include "tools/standin/peer.h"

namespace cinder {
namespace {

/// The defense window of a player in the first camp, against the stand-in.
class DefenseWindow : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        // The window and the controller are looked up only once the player is in the world. A
        // fatal failure here keeps the test body from running, so the helpers below may
        // dereference the instances unchecked.
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(DefenseModeUi::Instance);
        ASSERT_TRUE(DefenseClientController::Instance);
        // The defense window's own panels, as a HUD without the mode picker shows them.
        MenuGameOnline::Instance->panelViborRegima = nullptr;
    }
    DefenseModeUi& Window() { return *DefenseModeUi::Instance; }
    PlayerClientRegistry& Registry() { return *PlayerClientRegistry::Instance; }
    template <class Record>
    void Push(const Record& record) {
        server.Client().Send(record);
        RunFrames(2);
    }
    void Open() {
        Service<ModesOutlet>().OpenDefensePanel();
        RunFrames(2);
    }
    void OpenFloors() {
        Open();
        player.Click("DefenseSoloTab");
        RunFrames(2);
    }
    // An address that is not found counts as hidden, and Find is asked only for one that exists.
    bool Shown(std::string_view address) { return player.Finds(address) && player.Find(address).IsActive(); }
    std::string FloorInfo() { return Window().floorInfoText->Text(); }
    bool StartShown() { return Window().floorStartButton->Owner().IsActive(); }
};

TEST_F(DefenseWindow, FloorsShowTheirWavesAndPowerAndTheStartSpendsATicket) {
    server.Client().character->State<standin::DefenseRecord>().unlockedFloor = 11;
    Registry().SetDefenseUnlockedFloor(11);
    OpenFloors();
    EXPECT_EQ(player.Read("DefenseTickets"), L::T("defense.tickets.remaining", 3));
    ASSERT_TRUE(player.Finds("DefenseFloor_17"));
    // The dot marks a floor that is still locked: 11 is the highest open one, so 12 and the
    // endless 17 carry it.
    EXPECT_EQ(player.Read("DefenseFloor_11"), "11");
    EXPECT_EQ(player.Read("DefenseFloor_12"), "12 ·");
    EXPECT_EQ(player.Read("DefenseFloor_17"), "∞ ·");

    player.Click("DefenseFloor_10");
    // Floor 10 lies below the highest open floor: 5 waves and a power of 10 * 25 = 250, with the
    // last three places of the text left empty.
    EXPECT_NE(FloorInfo().find(L::T("defense.floor_info", 10, L::T("defense.floor_available"), "5", 250,
                                    Registry().CalculatePlayerPower(), "", "", "")),
              std::string::npos);
    // The highest open floor has not been cleared yet, so it carries the first-clear note besides
    // its power of 11 * 25 = 275.
    player.Click("DefenseFloor_11");
    EXPECT_NE(FloorInfo().find("275"), std::string::npos);
    EXPECT_NE(FloorInfo().find(L::T("defense.floor_first_clear_note")), std::string::npos);
    ASSERT_TRUE(StartShown());
    player.Click("DefenseFloorStart");
    RunFrames(3);
    const auto starts = server.Received<DefenseStartSoloRequestMsg>();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].floor, 11);
    ASSERT_TRUE(DefenseClientController::IsDefenseActive());
    // One of the three tickets is gone as soon as the match has started, not when it ends.
    EXPECT_EQ(Registry().GetDefenseParticipationTicketsRemaining(), 2);
    EXPECT_FALSE(Shown("DefenseModeSheet"));
    EXPECT_TRUE(Shown("DefenseWaves"));
    // The panel already names wave 1 of floor 11's ten while the wait before it still runs.
    EXPECT_EQ(player.Read("DefenseWaveInfo"), L::T("defense.floor_wave_capped", 11, 1, 10));

    // Before the first wave the button skips the wait; during a wave it forfeits.
    EXPECT_EQ(player.Read("DefenseForfeitOrSkip"), L::T("defense.skip_button_label"));
    player.Click("DefenseForfeitOrSkip");
    RunFrames(3);
    EXPECT_EQ(server.Received(MessageId::DefenseSkipWaitRequest).size(), 1u);
    // The label changes only when the skip is no longer available, so the test waits for that; a
    // click before then would send another skip instead of a forfeit.
    ASSERT_TRUE(RunUntil([&] { return !Window().IsSkipAvailable(); }, 5s));
    EXPECT_EQ(player.Read("DefenseForfeitOrSkip"), L::T("defense.forfeit_button_label"));
    player.Click("DefenseForfeitOrSkip");
    // The match is over for the client a little after the click, hence the wait. A forfeited match
    // shows its result panel too.
    ASSERT_TRUE(RunUntil([] { return !DefenseClientController::IsDefenseActive(); }, 5s));
    EXPECT_EQ(server.Received<DefenseForfeitMsg>().size(), 1u);
    EXPECT_FALSE(Shown("DefenseWaves"));
    EXPECT_TRUE(Shown("DefenseResult"));
}

TEST_F(DefenseWindow, LockedFloorsNeedThePreviousOneAndAnAdministratorMayStartAny) {
    // Only the registry is set, as this test starts no match and checks just what the window
    // offers.
    Registry().SetDefenseUnlockedFloor(5);
    OpenFloors();
    // The window opens with the highest unlocked floor selected.
    EXPECT_EQ(Window().SelectedFloor(), 5);
    player.Click("DefenseFloor_06");
    EXPECT_NE(FloorInfo().find(L::T("defense.floor_unavailable")), std::string::npos);
    EXPECT_NE(FloorInfo().find(L::T("defense.floor_need_previous", 5)), std::string::npos);
    EXPECT_FALSE(StartShown());
    player.Click("DefenseFloor_05");
    EXPECT_NE(FloorInfo().find(L::T("defense.floor_first_clear_note")), std::string::npos);
    EXPECT_TRUE(StartShown());
    // Floor 4 lies below the highest open floor, so it counts as cleared and the first-clear note
    // is gone.
    player.Click("DefenseFloor_04");
    EXPECT_EQ(FloorInfo().find(L::T("defense.floor_first_clear_note")), std::string::npos);

    // The rights outweigh the progress: with only floor 3 unlocked the selection still goes to 17,
    // the last floor. Floor 9 keeps its locked mark, yet its text tells of the administrator's
    // access and its start button shows.
    Registry().SetPlayerAdministrator(1);
    Registry().SetDefenseUnlockedFloor(3);
    RunFrames(2);
    EXPECT_EQ(Window().SelectedFloor(), 17);
    EXPECT_EQ(player.Read("DefenseFloor_09"), "9 ·");
    player.Click("DefenseFloor_09");
    EXPECT_NE(FloorInfo().find(L::T("defense.floor_admin_access")), std::string::npos);
    EXPECT_TRUE(StartShown());
    player.Click("DefenseFloor_17");
    EXPECT_NE(FloorInfo().find(L::T("defense.floor_endless_note")), std::string::npos);
}

TEST_F(DefenseWindow, WithoutTicketsNothingStarts) {
    // All three tickets are spent in the registry. The start button can still be clicked, but the
    // window answers with a message and sends no start.
    for (int i = 0; i < 3; ++i) Registry().ConsumeDefenseParticipationTicketLocal();
    OpenFloors();
    EXPECT_EQ(player.Read("DefenseTickets"), L::T("defense.tickets.remaining", 0));
    player.Click("DefenseFloor_01").Click("DefenseFloorStart");
    RunFrames(3);
    EXPECT_TRUE(server.Received<DefenseStartSoloRequestMsg>().empty());
    // The text contains the time left until the reset, which can move on between the frames, so
    // only its first 20 bytes are compared.
    EXPECT_TRUE(player.Sees(L::T("defense.out_of_tickets", DefenseModeUi::FormatTicketsResetLeft()).substr(0, 20)));
}

TEST_F(DefenseWindow, TheStartsAreAskedFirstAndARefusalOfTheTicketsStandsOverTheQuestion) {
    Open();
    player.Click("DefenseTeamTab").Click("DefenseSearchFormat");
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), L::T("defense.search_prompt"));
    player.Click("ConfirmationBox/Cancel");
    // Each of the two formats asks its own question, and the same box serves both, so the first
    // must be cancelled before the second is opened.
    player.Click("DefenseSoloFormat").Click("ConfirmationBox/Cancel");
    RunFrames(3);
    EXPECT_FALSE(player.Finds("ConfirmationBox"));
    EXPECT_TRUE(server.Received(MessageId::DefenseQueueEnterRequest).empty()) << "a no starts nothing";
    EXPECT_TRUE(server.Received<DefenseStartSoloRequestMsg>().empty());

    // The tickets go only now, after both refusals. The question is asked even without tickets;
    // the refusal comes after the yes, in an information panel above the box.
    for (int i = 0; i < 3; ++i) Registry().ConsumeDefenseParticipationTicketLocal();
    player.Click("DefenseSoloFormat");
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), L::T("defense.solo_prompt"));
    player.Click("ConfirmationBox/Confirm");
    ASSERT_TRUE(RunUntil([&] { return Shown("InformationPanel/Ok"); }));
    player.Click("InformationPanel/Ok");
    EXPECT_TRUE(player.Finds("ConfirmationBox")) << "the question waits for another answer";
    Window().PanelOboronaPravilaEn();
    RunFrames(2);
    EXPECT_FALSE(player.Finds("ConfirmationBox")) << "the window put its questions away with its panels";
    EXPECT_TRUE(server.Received<DefenseStartSoloRequestMsg>().empty());
}

// An end is empty when it brings no reward and no damage. Whether it is shown depends on what came
// before: the first end here carries 120 and 300 and is shown, the empty one for the same match is
// dropped.
TEST_F(DefenseWindow, AnEmptyEndAfterARealOneShowsNoSecondResult) {
    Push(DefenseMatchStartedMsg{.matchId = 7, .startCountdownSec = 5, .floor = 2, .maxWaves = 5});
    ASSERT_TRUE(DefenseClientController::IsDefenseActive());
    Push(DefenseMatchEndedMsg{.matchId = 7, .reward = 120, .damageDealt = 300, .currentWave = 3, .floor = 2});
    EXPECT_FALSE(DefenseClientController::IsDefenseActive());
    ASSERT_TRUE(Shown("DefenseResult"));
    // The result must be closed first, or the next check would see the old panel and not whether a
    // new one opened.
    player.Click("DefenseClose");
    RunFrames(2);
    Push(DefenseMatchEndedMsg{.matchId = 7, .reason = 2, .currentWave = 3, .floor = 2});
    EXPECT_FALSE(Shown("DefenseResult"));
    // An empty end of wave 0 is shown even so, and after a new start the empty end is the match's own.
    Push(DefenseMatchEndedMsg{.matchId = 7, .reason = 2, .currentWave = 0, .floor = 2});
    EXPECT_TRUE(Shown("DefenseResult"));
    player.Click("DefenseClose");
    // The new start clears the memory of the shown result: the same kind of empty end in wave 3
    // that was dropped for match 7 is shown for match 8.
    Push(DefenseMatchStartedMsg{.matchId = 8, .floor = 2, .maxWaves = 5});
    Push(DefenseMatchEndedMsg{.matchId = 8, .reason = 2, .currentWave = 3, .floor = 2});
    EXPECT_TRUE(Shown("DefenseResult"));
}

TEST_F(DefenseWindow, WaveStatesLabelTheButtonAndSpectatingHidesTheSticks) {
    Push(DefenseMatchStartedMsg{.matchId = 3, .startCountdownSec = 0, .floor = 17});
    // A skip needs a cleared wave as well as a wait: with 2 enemies alive the countdown of 8 s is
    // shown, but the button does not skip. With none alive and 7.2 s left it does.
    Push(DefenseWaveStateMsg{.matchId = 3, .currentWave = 4, .aliveEnemies = 2, .timeToNextWave = 8, .floor = 17});
    EXPECT_FALSE(Window().IsSkipAvailable());
    EXPECT_EQ(player.Read("DefenseWaveInfo"), L::T("defense.floor_wave_endless", 17, 4));
    EXPECT_EQ(player.Read("DefenseWaveTime"), L::T("defense.until_next_wave", 8));
    Push(DefenseWaveStateMsg{.matchId = 3, .currentWave = 4, .aliveEnemies = 0, .timeToNextWave = 7.2f, .floor = 17});
    EXPECT_TRUE(Window().IsSkipAvailable());
    // Without a time to the next wave the line turns from the countdown to the call to repel the
    // current one.
    Push(DefenseWaveStateMsg{.matchId = 3, .currentWave = 5, .aliveEnemies = 3, .floor = 17});
    EXPECT_EQ(player.Read("DefenseWaveTime"), L::T("defense.repel_current_wave"));

    // The stick's state is kept, so that the end of spectating is held to what was there before
    // and not to a fixed value.
    const bool stickShown = Shown("MovementStick");
    // The player follows his own id here, the one player who is certain to be in the world.
    Push(DefenseSpectatorStartedMsg{.matchId = 3, .followPlayerId = server.Client().Id(), .secondsLeft = 6});
    EXPECT_TRUE(Registry().IsDefenseSpectating());
    EXPECT_TRUE(Shown("DefenseSpectator"));
    EXPECT_FALSE(Shown("MovementStick"));
    EXPECT_TRUE(player.Sees(L::T("defense.out_of_battle_wait", 6)));
    Push(DefenseSpectatorEndedMsg{.matchId = 3});
    EXPECT_FALSE(Registry().IsDefenseSpectating());
    EXPECT_FALSE(Shown("DefenseSpectator"));
    EXPECT_EQ(Shown("MovementStick"), stickShown);

    // A radio station's defense leaves the match's wave panel alone.
    Service<ModesOutlet>().HideRadioDefense();
    RunFrames(1);
    EXPECT_TRUE(Shown("DefenseWaves"));
}

TEST_F(DefenseWindow, TheWaveAndSpectatorPanelsLieUnderEveryWindow) {
    Push(DefenseMatchStartedMsg{.matchId = 4, .startCountdownSec = 5, .floor = 1, .maxWaves = 5});
    ASSERT_TRUE(Shown("DefenseWaves"));
    ASSERT_TRUE(Window().IsSkipAvailable());
    player.Click("DefenseForfeitOrSkip");
    RunFrames(3);
    EXPECT_EQ(server.Received(MessageId::DefenseSkipWaitRequest).size(), 1u);

    Push(DefenseSpectatorStartedMsg{.matchId = 4, .followPlayerId = server.Client().Id(), .secondsLeft = 6});
    ASSERT_TRUE(Shown("DefenseSpectator"));
    // A panel is drawn in the order of the nearest canvas above it. Inactive ones are included,
    // because the windows compared below need not be open.
    const auto layer = [&](std::string_view address) {
        return player.Find(address).FindInParents<Canvas>(Include::Inactive)->SortingOrder();
    };
    // The HUD's layers lie below 100, where the windows begin.
    for (const std::string_view panel : {"DefenseWaves", "DefenseSpectator"}) {
        EXPECT_LT(layer(panel), 100) << panel;
        EXPECT_LT(layer(panel), layer("RecyclerPanel")) << panel;
        EXPECT_LT(layer(panel), layer("PlayerContextMenu")) << panel;
        EXPECT_LT(layer(panel), layer("DefenseWindow")) << panel;
    }
}

// Departs from the radio station's lines as fixed Russian: they were shown in Russian in the English game too, and
// now come from the texts, the Russian unchanged, and follow a change of language while they are shown.
TEST_F(DefenseWindow, ARadioStationsDefenseSpeaksThePlayersLanguage) {
    RadioStationState station{.phase = 1, .wave = 2, .maxWaves = 5, .wavesRemaining = 3, .enemiesAlive = 4};
    Service<ModesOutlet>().ShowRadioDefense(station);
    RunFrames(1);
    EXPECT_TRUE(Shown("DefenseWaves"));
    EXPECT_EQ(player.Read("DefenseWaveInfo"), "Радиостанция · Волна 2/5");
    EXPECT_EQ(player.Read("DefenseWaveTime"), "Отбейте текущую волну · врагов осталось: 4");

    // No new state is sent after the switch: the panel writes its lines again from the last one
    // that it was given.
    LocalizationManager::SetLanguage("en");
    RunFrames(1);
    EXPECT_EQ(player.Read("DefenseWaveInfo"), "Radio station · Wave 2/5");
    EXPECT_EQ(player.Read("DefenseWaveTime"), "Beat back the current wave · enemies left: 4");
    // A countdown goes before the enemies: the state still holds 4 of them alive, but with 9
    // seconds set the line tells the next wave and the 3 waves left.
    station.nextWaveSeconds = 9;
    Service<ModesOutlet>().ShowRadioDefense(station);
    RunFrames(1);
    EXPECT_EQ(player.Read("DefenseWaveTime"), "Next wave in 9 s · waves left: 3");

    LocalizationManager::SetLanguage("ru");
    RunFrames(1);
    EXPECT_EQ(player.Read("DefenseWaveTime"), "Следующая волна через 9 сек. · осталось волн: 3");
}

// Departs from the rule as written, by which each closing of the connection took the flag of a match lost anew: a
// reconnect that fails once more would forget the match.
TEST_F(DefenseWindow, ADroppedConnectionEndsTheMatchUntilTheNextWaveState) {
    Push(DefenseMatchStartedMsg{.matchId = 5, .startCountdownSec = 5, .floor = 1, .maxWaves = 5});
    ASSERT_TRUE(CutAndReconnect());
    EXPECT_FALSE(DefenseClientController::IsDefenseActive());
    EXPECT_FALSE(Shown("DefenseWaves"));
    // A wave state alone brings the match back, without a new start message. It carries the floor
    // and both wave numbers, so the panel can be filled from it.
    Push(DefenseWaveStateMsg{.matchId = 5, .currentWave = 2, .aliveEnemies = 1, .floor = 1, .maxWaves = 5});
    EXPECT_TRUE(DefenseClientController::IsDefenseActive());
    EXPECT_TRUE(Shown("DefenseWaves"));
}

TEST_F(DefenseWindow, TheQueueFindsATeamAndTheConfirmationRunsItsOwnClock) {
    Open();
    player.Click("DefenseTeamTab").Click("DefenseSearchFormat").Click("ConfirmationBox/Confirm");
    RunFrames(2);
    EXPECT_EQ(server.Received(MessageId::DefenseQueueEnterRequest).size(), 1u);
    EXPECT_TRUE(Window().IsSearching());
    ASSERT_TRUE(RunUntil([&] { return Shown("DefenseConfirm"); }, 10s));
    EXPECT_EQ(player.Read("DefenseConfirmed"), L::T("defense.players_confirmed", 0, 3));
    // The offer is for three players, so the slots beyond the third stay hidden.
    EXPECT_TRUE(Shown("DefenseSlots/Slot3"));
    EXPECT_FALSE(Shown("DefenseSlots/Slot4"));
    // Accepting twice accepts twice; the server counts the player once.
    player.Click("DefenseAccept").Click("DefenseAccept");
    RunFrames(2);
    EXPECT_EQ(server.Received<DefenseMatchAcceptMsg>().size(), 2u);
    ASSERT_TRUE(RunUntil([] { return DefenseClientController::IsDefenseActive(); }, 5s));
    EXPECT_FALSE(Shown("DefenseConfirm"));
    EXPECT_FALSE(Shown("DefenseSearch"));
}

TEST_F(DefenseWindow, AnUnansweredConfirmationClosesWithoutDeclining) {
    // The offer names 5 seconds, but the window keeps its own longer clock: it still shows at
    // least 19 s just after opening, and has closed once 21 s are over.
    Push(DefenseMatchOfferMsg{.offerId = 4, .acceptTimeoutSec = 5, .foundPlayers = 2, .needPlayers = 2});
    ASSERT_TRUE(Shown("DefenseConfirm"));
    RunFor(21s);
    EXPECT_FALSE(Shown("DefenseConfirm"));
    EXPECT_TRUE(server.Received<DefenseMatchDeclineMsg>().empty());
    // Since running out of time sent no decline, a later status of the same offer opens the
    // confirmation again, with a fresh clock.
    Push(DefenseMatchConfirmStatusMsg{.offerId = 4, .confirmedPlayers = 1, .needPlayers = 2});
    EXPECT_TRUE(Shown("DefenseConfirm"));
    EXPECT_TRUE(Window().IsConfirming());
    // Both texts have the fixed form of minutes and seconds, so comparing them as strings orders
    // them by time.
    EXPECT_GE(player.Read("DefenseConfirmClock"), "00:19");
}

TEST_F(DefenseWindow, ASearchWithoutAConnectionShowsNoRunningSearch) {
    // Departs from the rule as written, which showed the search and ran its clock though nothing was sent.
    Open();
    server.MainServer().Stop();
    // The client must have noticed the loss before the search is tried, or it would still take
    // itself for connected.
    ASSERT_TRUE(RunUntil([] { return !TcpGameClient::Connected(); }, 5s));
    Window().PlayPoisk();
    RunFrames(2);
    EXPECT_FALSE(Window().IsSearching());
    EXPECT_FALSE(Shown("DefenseSearch"));
    server.MainServer().Resume();
}

}  // namespace
}  // namespace cinder
