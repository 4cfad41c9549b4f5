/*
 * Checks the tutorial tips that are offered from the dialogue window: the question that turns them
 * on or off, the tip's close button with its countdown, and the report to the web server. The
 * fixture walks to the trader and opens a conversation, since the tips button appears there. An
 * answer is stored in the preferences and reported; after a yes, tips show through Education,
 * either directly or by way of DialogueManager.
 */
#include "client/missions/tutorial/education.h"

#include <string>

#include <gtest/gtest.h>

#include "client/missions/dialogue/dialogue_manager.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kEducationEnd = "obtaining_information/EducationEnd.php";

/// The tips of the game's canvas, with the dialogue window opened from a talk.
class TutorialTips : public Play {
protected:
    void SetUp() override {
        // An ASSERT inside a helper returns from that helper alone, so the void steps are wrapped
        // to stop the setup as well. The last check guards Tips(), which dereferences the instance
        // unchecked.
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_NO_FATAL_FAILURE(GoTo(kCamp));
        ASSERT_NO_FATAL_FAILURE(WalkUpTo(CharacterID::Trader));
        player.Click("TalkButton");
        ASSERT_TRUE(RunUntil([&] { return player.Finds("DialogueTips"); }));
        ASSERT_TRUE(Education::Instatnce);
    }
    static constexpr int32_t kCamp = 10;
    static Education& Tips() { return *Education::Instatnce; }
    static std::string CloseCaption() { return Tips().tipCloseButtonText->Text(); }
    static bool CloseUsable() { return Tips().tipCloseButton->IsInteractable(); }
    // Counts the requests received so far in the test, so a value that stays at 1 means that
    // nothing was reported twice.
    size_t Reports() { return server.web.Received(std::string(kEducationEnd)).size(); }
};

TEST_F(TutorialTips, AcceptingAsksTheQuestionOnceReportsTheEndAndShowsTheFirstTipWithACountdown) {
    EXPECT_FALSE(Tips().TutorialEnabled());
    Tips().ShowTip("Без ответа");
    RunFrames();
    EXPECT_FALSE(player.Finds("EducationTip/EducationTipWindow")) << "tips are off until the player asks for them";

    player.Click("DialogueTips");
    EXPECT_TRUE(player.Sees("Показывать подсказки"));
    player.Click("EducationYes");
    EXPECT_FALSE(player.Finds("EducationQuestionWindow"));
    // Two marks are kept: one switch for the tips without a character's name in its key, and one
    // per character that says the question was answered.
    EXPECT_EQ(Service<Preferences>().GetInt("TutorialEnabled"), 1);
    EXPECT_EQ(Service<Preferences>().GetInt("EducationAnswered_Путник"), 1);
    EXPECT_TRUE(Education::HasAnswered("Путник"));
    ASSERT_TRUE(RunUntil([&] { return Reports() == 1; }));

    // The first tip, whose close button counts 5, 4, 3, 2, 1, a second each, before it can be pressed.
    player.WaitFor("EducationTip/EducationTipWindow");
    EXPECT_TRUE(player.Sees("Выбирайте ответ"));
    EXPECT_EQ(CloseCaption(), "5");
    EXPECT_FALSE(CloseUsable());
    for (const char* expected : {"4", "3", "2", "1"}) {
        RunFor(1s);
        EXPECT_EQ(CloseCaption(), expected);
    }
    // A little over a second, to land past the end of the countdown: four steps of 1 s and this
    // one make 5.1 s.
    RunFor(1.1s);
    EXPECT_EQ(CloseCaption(), "Закрыть");
    EXPECT_TRUE(CloseUsable());
    player.Click("EducationTipClose");
    EXPECT_FALSE(player.Finds("EducationTip/EducationTipWindow"));
    EXPECT_EQ(Reports(), 1u);
}

TEST_F(TutorialTips, ASecondTipRestartsTheCountdownAndHidingLeavesTheButtonUsable) {
    player.Click("DialogueTips").Click("EducationYes");
    player.WaitFor("EducationTip/EducationTipWindow");
    RunFor(3s);
    EXPECT_EQ(CloseCaption(), "2");
    // Showing a tip again starts over at 5 instead of going on from 2.
    DialogueManager::Instatnce->ShowTutorialTip(0);
    RunFrames();
    EXPECT_EQ(CloseCaption(), "5");

    RunFor(1s);
    // Hidden about a second into the new countdown, while the button is still locked: hiding must
    // stop the count and restore both caption and button.
    DialogueManager::Instatnce->HideTutorialTip();
    EXPECT_FALSE(player.Finds("EducationTip/EducationTipWindow"));
    EXPECT_FALSE(Tips().IsCountingDown());
    EXPECT_TRUE(CloseUsable());
    EXPECT_EQ(CloseCaption(), "Закрыть");
}

TEST_F(TutorialTips, DecliningTurnsTipsOffAndStillEndsTheTutorial) {
    player.Click("DialogueTips").Click("EducationNo");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Service<Preferences>().GetInt("TutorialEnabled", -1), 0);
    EXPECT_EQ(Service<Preferences>().GetInt("EducationAnswered_Путник"), 1);
    ASSERT_TRUE(RunUntil([&] { return Reports() == 1; }));
    DialogueManager::Instatnce->ShowTutorialTip(0);
    RunFrames();
    EXPECT_FALSE(player.Finds("EducationTip/EducationTipWindow"));

    // Without its panel a tip is only a warning.
    player.Click("DialogueTips").Click("EducationYes");
    // The tip brought up by the yes is hidden while its panel is still set; only then is the panel
    // taken away, with the tips left on for ShowTip.
    DialogueManager::Instatnce->HideTutorialTip();
    Tips().tipPanel = nullptr;
    Tips().ShowTip("Куда?");
    EXPECT_NE(log.Everything().find("[Education] tipPanel не назначен в инспекторе."), std::string::npos);
}

}  // namespace
}  // namespace cinder
