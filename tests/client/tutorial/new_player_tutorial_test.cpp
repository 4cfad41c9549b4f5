#include "client/missions/tutorial/new_player_tutorial.h"

#include <string>

#include <gtest/gtest.h>

#include "client/player/player_client_registry.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/missions.h"
#include "tools/standin/web_server.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kEducationEnd = "obtaining_information/EducationEnd.php";

Preferences& Store() {
    return Service<Preferences>();
}

/// A character who has never been asked about the tutorial.
class NewPlayer : public Play {
protected:
    NewPlayer() { answeredTheTutorial = false; }

    /// Signs in at `level` and has the server list the story's first mission as open.
    void EnterAtTheFirstMission(int32_t level = 1, const std::string& character = "Путник") {
        server.TokenFor(character);
        server.accounts.FindCharacter(character)->level = level;
        ASSERT_TRUE(EnterTheWorld(character));
        standin::SetMissionStates(server.Client(), {{.missionId = 1}}, 1);
    }

    bool Asked() { return player.Finds("NewPlayerTutorial/AskWindow"); }
    size_t Reports() { return server.web.Received(std::string(kEducationEnd)).size(); }
    static NewPlayerTutorial* Tutorial() { return NewPlayerTutorial::Active(); }
};

TEST_F(NewPlayer, DecliningEndsTheTutorialForGoodEvenWhenTheServerFailsToHearIt) {
    ASSERT_NO_FATAL_FAILURE(EnterAtTheFirstMission());
    ASSERT_TRUE(RunUntil([&] { return Asked(); }, 5s));
    EXPECT_TRUE(player.Sees("Обучение"));
    ASSERT_TRUE(Tutorial());
    EXPECT_EQ(Tutorial()->CurrentPhase(), NewPlayerTutorial::Phase::Asking);

    server.web.ReplyNext(std::string(kEducationEnd), standin::WebReply::Of(Json().Set("success", false)));
    player.Click("Нет, спасибо");
    RunFor(1s);
    EXPECT_FALSE(Asked());
    EXPECT_FALSE(Tutorial());
    EXPECT_EQ(Store().GetInt("tutorial_done_Путник"), 1);
    EXPECT_EQ(Reports(), 1u);
    EXPECT_EQ(PlayerClientRegistry::Instance->Education1, 0) << "the server answered with an error";

    ASSERT_TRUE(CutAndReconnect());
    standin::SetMissionStates(server.Client(), {{.missionId = 1}}, 1);
    RunFor(2s);
    EXPECT_FALSE(Asked()) << "the local mark keeps it away";
    EXPECT_FALSE(Tutorial());
    EXPECT_EQ(Reports(), 1u) << "reported once";
}

TEST_F(NewPlayer, ACharacterAboveTheSecondLevelIsNeverAsked) {
    ASSERT_NO_FATAL_FAILURE(EnterAtTheFirstMission(3));
    RunFor(2s);
    EXPECT_FALSE(Asked());
    EXPECT_FALSE(Tutorial());
    EXPECT_EQ(Store().GetInt("tutorial_done_Путник"), 1);
    EXPECT_EQ(Reports(), 0u) << "only an answer or the end reports";
}

TEST_F(NewPlayer, ACharacterInsideTheChainResumesWithoutAQuestion) {
    ASSERT_TRUE(EnterTheWorld());
    standin::SetMissionStates(
        server.Client(), {{.missionId = 1, .mission_end = 1}, {.missionId = 2, .mission_end = 1}, {.missionId = 3}}, 3);
    ASSERT_TRUE(
        RunUntil([] { return Tutorial() && Tutorial()->CurrentPhase() == NewPlayerTutorial::Phase::Running; }, 5s));
    RunFor(0.5s);
    EXPECT_FALSE(Asked());
    EXPECT_EQ(Store().GetInt("tutorial_accepted_Путник"), 1);
    EXPECT_TRUE(player.Finds("NewPlayerTutorial/Skips/SkipAll"));
    EXPECT_FALSE(Tutorial()->PlateText().empty()) << "a hint for the third mission";
}

TEST_F(NewPlayer, AServerThatNeverListsAStoryMissionIsWaitedForAMinuteWithoutAMark) {
    ASSERT_TRUE(EnterTheWorld());
    standin::SetMissionStates(server.Client(), {}, 0);
    RunFor(5s);
    ASSERT_TRUE(Tutorial());
    EXPECT_EQ(Tutorial()->CurrentPhase(), NewPlayerTutorial::Phase::Deciding);
    EXPECT_TRUE(Tutorial()->PlateText().empty()) << "nothing shows";
    RunFor(60s);
    EXPECT_FALSE(Tutorial());
    EXPECT_FALSE(Store().Has("tutorial_done_Путник"));

    // The next completed load tries again.
    ASSERT_TRUE(CutAndReconnect());
    standin::SetMissionStates(server.Client(), {{.missionId = 1}}, 1);
    ASSERT_TRUE(RunUntil([&] { return Asked(); }, 5s));
}

TEST_F(NewPlayer, TheQuestionComesBackAfterAMomentWithoutThePlayer) {
    ASSERT_NO_FATAL_FAILURE(EnterAtTheFirstMission());
    ASSERT_TRUE(RunUntil([&] { return Asked(); }, 5s));
    // Departs from the written rule, under which the question stayed switched off after the reconnect.
    ASSERT_TRUE(CutAndReconnect());
    ASSERT_TRUE(RunUntil([&] { return Asked(); }, 5s)) << "the canvas is switched on again while asking";
    player.Click("Да, пройти");
    EXPECT_EQ(Store().GetInt("tutorial_accepted_Путник"), 1);
    EXPECT_EQ(Tutorial()->CurrentPhase(), NewPlayerTutorial::Phase::Running);
    EXPECT_TRUE(player.Finds("NewPlayerTutorial/Skips/SkipAll"));

    player.Click("Пропустить обучение");
    EXPECT_EQ(Store().GetInt("tutorial_done_Путник"), 1);
    EXPECT_TRUE(player.Sees("Обучение пройдено. Удачи!"));
    RunFor(5.5s);
    EXPECT_FALSE(Tutorial()) << "the closing message stays 5 s";
    EXPECT_EQ(Reports(), 1u);
}

}  // namespace
}  // namespace cinder
