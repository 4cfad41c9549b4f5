#include <gtest/gtest.h>

#include "client/modes/dungeons/dungeon_chest.h"
#include "client/modes/dungeons/dungeon_client_registry.h"
#include "client/modes/dungeons/dungeon_ui.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/locations/dungeon_catalog.h"
#include "shared/protocol/messages/modes/dungeon.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The dungeon window of a player in the camp, against the stand-in.
class DungeonWindow : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(DungeonUI::Instance);
    }
    DungeonUI& Window() { return *DungeonUI::Instance; }
    template <class Record>
    void Push(const Record& record) {
        server.Client().Send(record);
        RunFrames(2);
    }
    // The entry has to be for dungeon 1, the one whose panel is shown. Progress goes in first, so
    // that the panel opens with its floors and locks already known.
    void Open(DungeonProgressEntry entry) {
        Window().ApplyAllProgress({std::move(entry)});
        Window().ShowSelectionPanel(1);
        RunFrames(2);
    }
    bool PlayEnabled() { return Window().playButton->IsInteractable(); }
    std::string Info() { return Window().infoDescription->Text(); }
};

TEST_F(DungeonWindow, FloorsShowTheirLocksAndRewardsAndPlayAsksToEnter) {
    // With 3 of 5 floors completed, floors 1 to 3 can be repeated, floor 4 is next and floor 5 is
    // locked.
    Open({.dungeonId = 1, .totalFloors = 5, .maxCompletedFloor = 3});
    // The window opens with no floor chosen, and says where to choose one in the place of the floor's reward.
    EXPECT_TRUE(player.Sees(L::T("dungeon.choose_floor")));
    EXPECT_FALSE(PlayEnabled());
    ASSERT_EQ(Window().FloorButtons().size(), 5u);
    EXPECT_EQ(player.Read("Floor4"), L::T("dungeon.floor_label", 4));
    EXPECT_EQ(player.Read("Floor5"), L::T("dungeon.floor_locked_label", 5));

    const DungeonCatalog::Reward reward = DungeonCatalog::FloorReward(1, 4);
    player.Click("Floor4");
    EXPECT_TRUE(PlayEnabled());
    EXPECT_FALSE(player.Sees(L::T("dungeon.choose_floor")));
    EXPECT_NE(Info().find(L::T("dungeon.first_time_bonus")), std::string::npos);
    // A first completion pays three times the catalogue's reward, so the line for floor 4 shows
    // the tripled amounts, while floor 2, already done, shows the plain one.
    EXPECT_NE(Info().find(L::T("dungeon.gold_line", 3 * reward.gold)), std::string::npos);
    EXPECT_NE(Info().find(L::T("dungeon.exp_line", 3 * reward.experience)), std::string::npos);
    player.Click("Floor2");
    EXPECT_NE(Info().find(L::T("dungeon.already_completed")), std::string::npos);
    EXPECT_NE(Info().find(L::T("dungeon.gold_line", DungeonCatalog::FloorReward(1, 2).gold)), std::string::npos);
    // A locked floor may be looked at, not entered.
    player.Click("Floor5");
    EXPECT_FALSE(PlayEnabled());
    EXPECT_NE(Info().find(L::T("dungeon.pass_previous_floor", 4)), std::string::npos);

    server.Replace(MessageId::DungeonEnterRequest);
    // Floor 4 has to be chosen again, because the locked floor 5 was the last one clicked.
    player.Click("Floor4").Click("DungeonPlay");
    const auto requests = server.Received<DungeonEnterRequest>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].dungeonId, 1);
    // The chosen floor travels in dungeonTypeId.
    EXPECT_EQ(requests[0].dungeonTypeId, 4);
    // Play stays off while the request is unanswered, which prevents a second entry; the refusal
    // turns it on again.
    EXPECT_FALSE(PlayEnabled());
    Push(DungeonEnterResponse{.success = false, .error = "Нет попыток на сегодня"});
    EXPECT_TRUE(player.Sees("Нет попыток на сегодня"));
    EXPECT_TRUE(PlayEnabled());
}

// Only the chosen floor wears the theme's selected colour; a locked one keeps its own.
TEST_F(DungeonWindow, TheChosenFloorIsMarkedInTheList) {
    Open({.dungeonId = 1, .totalFloors = 4, .maxCompletedFloor = 2});
    // Floors count from 1 and the button list from 0, so floor 4 is at index 3.
    const auto colour = [this](int floor) { return Window().FloorButtons()[floor - 1]->TargetGraphic()->GetColor(); };
    // Taken before any click, to compare with once the locked floor has been chosen.
    const Color locked = colour(4);
    // Collects every floor in the selected colour, so a mark left behind on an earlier choice
    // shows up as a second number.
    const auto marked = [&] {
        std::vector<int> floors;
        for (int floor = 1; floor <= 4; ++floor) {
            if (colour(floor) == JournalPalette::Selected()) floors.push_back(floor);
        }
        return floors;
    };
    EXPECT_EQ(marked(), std::vector<int>{});
    player.Click("Floor2");
    EXPECT_EQ(marked(), std::vector<int>{2});
    player.Click("Floor3");
    EXPECT_EQ(marked(), std::vector<int>{3});
    // The floor chosen before goes back to the ordinary button colour.
    EXPECT_EQ(colour(2), JournalPalette::Button());
    player.Click("Floor4");
    EXPECT_EQ(colour(4), locked);
}

// Floor 3 has two opened chests, 3_a and 3_c. The key 13_b also contains "3_", so the floor has to
// be compared as a whole number and not searched for in the text.
TEST_F(DungeonWindow, NoAttemptsLeftCountsDownAndRefillsAndKeyChestsCountByFloor) {
    Open({.dungeonId = 1,
          .totalFloors = 13,
          .maxCompletedFloor = 13,
          .openedKeyChests = {"3_a", "13_b", "3_c"},
          .keyChestCountPerFloor = {{3, 2}},
          .dailyAttemptsLeft = 0,
          .dailyAttemptsMax = 3,
          .attemptsResetSeconds = 3725});
    player.Click("Floor3");
    // All floors are completed and none is locked, so the lack of attempts alone keeps Play off.
    EXPECT_FALSE(PlayEnabled());
    const std::string title = Window().infoTitle->Text();
    // 3725 s is 1 hour, 2 minutes and 5 seconds, shown as 1:02:05. Only the end of the title is
    // compared, as other text stands before the separator.
    EXPECT_TRUE(title.ends_with("  \u00b7  " + L::T("dungeon.attempts_reset", 3, "1:02:05"))) << title;
    EXPECT_NE(Info().find(L::T("dungeon.chests_line", 2, 2)), std::string::npos);
    // Nearer the refill, the window fills the count itself when the countdown ends.
    Window().ApplyAllProgress({{.dungeonId = 1,
                                .totalFloors = 13,
                                .maxCompletedFloor = 13,
                                .dailyAttemptsLeft = 0,
                                .dailyAttemptsMax = 3,
                                .attemptsResetSeconds = 2}});
    player.Click("Floor3");
    EXPECT_FALSE(PlayEnabled());
    // One second past the 2 s countdown; no message is pushed meanwhile, so the refill comes from
    // the window's own clock.
    RunFor(3s);
    EXPECT_TRUE(PlayEnabled());
    EXPECT_TRUE(Window().infoTitle->Text().ends_with(L::T("dungeon.attempts_left", 3, 3)));
}

TEST_F(DungeonWindow, TheCompletionPanelOffersTheDoubleAfterItsAdvertAndClaimsOnce) {
    Push(DungeonEnterResponse{.success = true, .sessionId = 5});
    // No reward has arrived yet, so the call leaves a warning that names PendingReward.
    Window().ShowCompletionPanel();
    EXPECT_TRUE(log.TakeWarnings().back().find("PendingReward") != std::string::npos);
    Push(DungeonCompletionRewardMsg{
        .sessionId = 5, .goldRewarded = 500, .expRewarded = 21, .timeSeconds = 125, .isFirstCompletion = true});
    Window().ShowCompletionPanel();
    RunFrames(2);
    // 125 s is 2 minutes and 5 seconds, padded to 02:05.
    EXPECT_EQ(Window().completionTimeText->Text(), L::T("dungeon.completion_time", "02:05"));
    EXPECT_EQ(Window().completionFirstTimeText->Text(), L::T("dungeon.first_completion_banner"));
    // Minutes do not roll over into hours: 6000 s is 100 minutes.
    EXPECT_EQ(DungeonUI::FormatRunTime(6000), "100:00");
    Button& doubleIt = *Window().completionAdButton;
    EXPECT_FALSE(doubleIt.IsInteractable());
    server.Replace(MessageId::DungeonAdDoubleRewardRequest);
    // Calls the handler directly, past the disabled button, so the handler's own check is what
    // holds the claim back.
    Window().OnAdButtonClicked();
    RunFrames(2);
    EXPECT_TRUE(server.Received<DungeonAdDoubleRewardRequest>().empty()) << "not before the advert loaded";
    RunFor(1.6s);
    EXPECT_TRUE(doubleIt.IsInteractable());
    player.Click("CompletionDouble");
    // A second press before the answer must not send another claim.
    Window().OnAdButtonClicked();
    RunFrames(2);
    EXPECT_EQ(server.Received<DungeonAdDoubleRewardRequest>().size(), 1u);
    Push(DungeonAdDoubleRewardResponse{.success = true, .goldBonus = 500, .expBonus = 21});
    EXPECT_TRUE(player.Sees(L::T("dungeon.reward_doubled", 500, 21)));
    // Once the double is granted, the whole button is hidden, not merely disabled.
    EXPECT_FALSE(doubleIt.Owner().IsActiveSelf());

    server.Replace(MessageId::DungeonExitRequest);
    player.Click("CompletionClaim");
    EXPECT_EQ(server.Received(MessageId::DungeonExitRequest).size(), 1u);
    // The panel closes on the click itself; the exit request has had no answer.
    EXPECT_FALSE(Window().completionPanel->IsActiveSelf());
}

// A refusal and a notice stand clear of the floors' window, its buttons and the quick slots below, on the smallest
// screen and on a wide one.
TEST_F(DungeonWindow, ItsMessageLineCoversNeitherTheFloorsNorTheQuickSlots) {
    const auto area = [](const Object& object) { return object.Require<UiRect>().ScreenArea(); };
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1920, 1080), std::pair(2400, 1080)}) {
        // The size is set before the window opens, so the areas compared below belong to this
        // screen.
        player.Resize(width, height);
        Open({.dungeonId = 1, .totalFloors = 5, .maxCompletedFloor = 0, .dailyAttemptsMax = 3});
        player.Click("Floor1");
        Push(DungeonEnterResponse{.success = false, .error = "На сегодня попыток больше нет"});
        // The message has to be on screen first, or the overlap checks would prove nothing.
        ASSERT_TRUE(player.Sees(L::Srv("На сегодня попыток больше нет")));
        const Rect message = area(Window().errorText->Owner());
        EXPECT_FALSE(message.Overlaps(area(*Window().panel))) << width << "x" << height;
        EXPECT_FALSE(message.Overlaps(area(player.Find("QuickSlots")))) << width << "x" << height;
        // Closes the window so that the next size starts from a fresh opening.
        Window().Hide();
    }
}

// Departs from the window's Hide, which hides the floors and their info and leaves the message line as it is: a
// refusal would then stay over the world after its window was closed, with no window left to give it a meaning.
TEST_F(DungeonWindow, ARefusalGoesWithTheWindowThatItAnswered) {
    Open({.dungeonId = 1, .totalFloors = 5, .maxCompletedFloor = 0});
    server.Replace(MessageId::DungeonEnterRequest);
    player.Click("Floor1").Click("DungeonPlay");
    Push(DungeonEnterResponse{.success = false, .error = "На сегодня попыток больше нет"});
    ASSERT_TRUE(player.Sees(L::Srv("На сегодня попыток больше нет")));
    // Closes by the button a player would use, rather than by calling Hide.
    player.Click("DungeonSheet/Close");
    RunFrames(2);
    EXPECT_FALSE(Window().IsOpen());
    EXPECT_FALSE(player.Sees(L::Srv("На сегодня попыток больше нет")));
    // Opened again, it starts without it, as before.
    Window().ShowSelectionPanel(1);
    RunFrames(2);
    EXPECT_FALSE(player.Sees(L::Srv("На сегодня попыток больше нет")));
}

TEST_F(DungeonWindow, ARoomClearedNoticeGivesWayToANewerMessage) {
    Window().ShowRoomCleared("fight");
    RunFrames(2);
    EXPECT_TRUE(player.Sees(L::T("dungeon.room_cleared")));
    RunFor(1s);
    Window().ShowError("Сундук заперт");
    // The check comes about 2.5 s after the notice appeared, by which time its own clearing is
    // due. That clearing must not take the newer error with it.
    RunFor(1.5s);
    EXPECT_TRUE(player.Sees("Сундук заперт"));
}

TEST_F(DungeonWindow, TheRoomClearedNoticeFollowsALanguageChangeAndStillGoesInTime) {
    Window().ShowRoomCleared("fight");
    RunFrames(2);
    // The texts are written out here because L::T follows the current language and could not show
    // that the label changed.
    ASSERT_TRUE(player.Sees("Комната зачищена — двери открыты!"));
    LocalizationManager::SetLanguage("en");
    RunFrames(2);
    EXPECT_TRUE(player.Sees("Room cleared: the doors are open!"));
    EXPECT_FALSE(player.Sees("Комната зачищена — двери открыты!"));
    // A clearing that looked for the text first shown would miss the translated one and leave it
    // on screen.
    RunFor(2.5s);
    EXPECT_FALSE(player.Sees("Room cleared: the doors are open!")) << "the notice in its new language still goes";
    // The language is static state, so it is put back for the tests that run after this one.
    LocalizationManager::SetLanguage("ru");
}

}  // namespace
}  // namespace cinder
