#include <gtest/gtest.h>

#include "client/modes/defense/defense_client_controller.h"
#include "client/modes/defense/defense_mode_ui.h"
#include "client/modes/selection/mode_selection_view.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/l.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/modes/defense_capture.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The HUD's mode picker, against the stand-in.
class ModePicker : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(MenuGameOnline::Instance);
        view = ModeSelectionView::FindIn(*MenuGameOnline::Instance->panelViborRegima);
        ASSERT_TRUE(view);
    }
    bool Open(int32_t mode, int32_t format) {
        const bool opened = ModeSelectionView::TryOpen(MenuGameOnline::Instance.Get(), mode, format);
        RunFrames(2);
        return opened;
    }
    bool Shown(std::string_view address) { return player.Finds(address) && player.Find(address).IsActive(); }
    bool LaunchEnabled() { return view->launchButton->IsInteractable(); }

    ModeSelectionView* view = nullptr;
};

TEST_F(ModePicker, OpeningClampsTheModeAndRemembersEachModesFormat) {
    ASSERT_TRUE(Open(5, 7));
    EXPECT_EQ(view->SelectedMode(), 2);
    EXPECT_EQ(view->SelectedFormat(), 2);
    EXPECT_EQ(view->ActionIndex(), 6) << "capture fires its slot whatever format it remembers";
    EXPECT_FALSE(Shown("ModeFormats"));
    EXPECT_EQ(player.Read("ModeLaunch"), L::T("modes.unified.capture.start"));

    ASSERT_TRUE(Open(-3, -1));
    EXPECT_EQ(view->SelectedMode(), 0);
    EXPECT_EQ(view->SelectedFormat(), 0);
    player.Click("ModeFormat2").Click("ModeDefense").Click("ModePvp");
    EXPECT_EQ(view->SelectedFormat(), 2);
    EXPECT_EQ(view->ActionIndex(), 2);
    EXPECT_EQ(player.Read("ModeLaunch"), L::T("modes.unified.ranked.2.start"));
    EXPECT_EQ(player.Read("ModeFormat2"), L::T("modes.unified.ranked.2"));

    // Rules and rating pages hide the launch; mode 1's are pages 2 and 3.
    player.Click("ModeDefense").Click("ModeRules");
    EXPECT_TRUE(Shown("RulesDefense"));
    EXPECT_FALSE(Shown("ModeLaunch"));
    player.Click("ModeRating");
    EXPECT_TRUE(Shown("RatingDefense"));
    EXPECT_FALSE(Shown("RulesDefense"));
    player.Click("ModeSettings");
    EXPECT_TRUE(Shown("ModeLaunch"));
}

// The PvP rating page asks for the board each time it is shown and lists it, though the journal's rating tab was never
// opened.
TEST_F(ModePicker, ThePvpRatingPageFillsWithoutTheJournalsRatingTab) {
    ASSERT_TRUE(Open(0, 0));
    const size_t asked = server.Received(MessageId::GetLeaderReatingPlayerPvpMsg).size();
    player.Click("ModeRating");
    EXPECT_TRUE(Shown("RatingPvp"));
    ASSERT_EQ(server.Received(MessageId::GetLeaderReatingPlayerPvpMsg).size(), asked + 1);
    ASSERT_TRUE(RunUntil([&] { return player.Find("ModePvpRatingList/Viewport/Content").ChildCount() > 0; }, 5s));
}

TEST_F(ModePicker, SoloDefenseShowsTheFloorsInsteadOfTheTextAndNeedsATicket) {
    ASSERT_TRUE(Open(1, 0));
    EXPECT_TRUE(Shown("DefenseFloorsHost/DefenseFloors"));
    EXPECT_FALSE(Shown("ModeDescription"));
    EXPECT_EQ(player.Read("ModeConditions"), L::T("modes.unified.tickets", 3));
    // The launch follows the floor start: no floor is chosen yet. The list's own start button is not shown beside the
    // launch, not even before a floor is chosen.
    EXPECT_EQ(LaunchEnabled(), DefenseModeUi::Instance->floorStartButton->IsInteractable());
    EXPECT_FALSE(Shown("DefenseFloorsHost/DefenseFloors/DefenseFloorStart"));
    player.Click("DefenseFloor_01");
    RunFor(0.5s);
    EXPECT_TRUE(LaunchEnabled());
    // The launch starts the floor; the list's own start button, which fires the same, is not shown beside it. This
    // departs from the floor rule, under which that button is shown whenever the floor is available.
    EXPECT_FALSE(Shown("DefenseFloorsHost/DefenseFloors/DefenseFloorStart"));

    player.Click("ModeFormat1");
    EXPECT_FALSE(Shown("DefenseFloors"));
    EXPECT_TRUE(Shown("ModeDescription"));

    for (int i = 0; i < 3; ++i) PlayerClientRegistry::Instance->ConsumeDefenseParticipationTicketLocal();
    RunFor(0.5s);
    for (const char* format : {"ModeFormat0", "ModeFormat1", "ModeFormat2"}) {
        player.Click(format);
        EXPECT_FALSE(LaunchEnabled()) << format;
    }
    EXPECT_EQ(player.Read("ModeConditions"), L::T("modes.unified.tickets", 0));
}

TEST_F(ModePicker, ClosingLeavesTheDefenseQueueAndADefenseThatStartsClosesThePicker) {
    ASSERT_TRUE(Open(1, 2));
    player.Click("ModeLaunch");
    RunFrames(3);
    ASSERT_EQ(server.Received(MessageId::DefenseQueueEnterRequest).size(), 1u);
    ASSERT_TRUE(DefenseModeUi::Instance->IsSearching());
    player.Click("ModeSheet/Header/Close");
    RunFrames(3);
    EXPECT_FALSE(Shown("ModePanel"));
    EXPECT_FALSE(DefenseModeUi::Instance->IsSearching());
    EXPECT_EQ(server.Received(MessageId::DefenseQueueCancelRequest).size(), 1u);

    ASSERT_TRUE(Open(1, 1));
    server.Client().Send(DefenseMatchStartedMsg{.matchId = 4, .startCountdownSec = 5, .floor = 1, .maxWaves = 5});
    RunFrames(3);
    EXPECT_FALSE(Shown("ModePanel"));
    // One that was running when the picker opened leaves it open.
    ASSERT_TRUE(Open(1, 1));
    RunFor(1s);
    EXPECT_TRUE(Shown("ModePanel"));
}

}  // namespace
}  // namespace cinder
