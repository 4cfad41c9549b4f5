#include "client/startup/anti_bot_check_panel.h"
#include "engine/scene/time.h"
#include "shared/protocol/messages/session/administration.h"
#include "tests/support/startup/sign_in_test.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

class AntiBot : public SignInTest {
protected:
    // The account and its character must exist before the sign-in, and the wait for the character
    // list makes sure the session is ready for a challenge.
    void SetUp() override {
        SignInTest::SetUp();
        server.accounts.AddCharacter(server.accounts.AddAccount("Путник", "secret"), "Волк");
        OpenSignIn();
        SignIn("Путник", "secret");
        player.WaitFor("CharacterList", 30s);
    }

    // The sum is fixed at 7 + 5, so 12 is the right option wherever a test puts it.
    void Challenge(std::vector<int32_t> options, int32_t timeoutSeconds) {
        server.Client().Send(AntiBotChallengeMsg{.challengeId = 41,
                                                 .a = 7,
                                                 .b = 5,
                                                 .options = std::move(options),
                                                 .timeoutSeconds = timeoutSeconds,
                                                 .attemptsLeft = 2});
        RunFrames(2);
    }

    void Result(AntiBotResult result, int32_t blockSeconds = 0) {
        server.Client().Send(AntiBotResultMsg{result, blockSeconds});
        RunFrames(2);
    }
};

TEST_F(AntiBot, OnlyTheShownAnswersCountAndOnlyTheFirstIsSent) {
    Challenge({10, 12, 13, 14}, 75);
    EXPECT_EQ(player.Read("Question"), "Сколько будет 7 + 5?");
    EXPECT_EQ(player.Read("Timer"), "Осталось: 1:15");
    EXPECT_TRUE(player.Finds("Option3"));
    EXPECT_FALSE(player.Finds("Option4"));
    // Four options have the indexes 0 to 3, so index 4 names none and must send nothing.
    AntiBotCheckPanel::Ensure()->OnOptionClicked(4);
    RunFrames(2);
    EXPECT_TRUE(server.Received<AntiBotAnswerRequest>().empty());

    player.Click("Option1");
    // Option1 holds 12 and has just been sent; this second choice, 13, must not follow it.
    AntiBotCheckPanel::Ensure()->OnOptionClicked(2);
    RunFrames(2);
    const auto answers = server.Received<AntiBotAnswerRequest>();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].challengeId, 41);
    EXPECT_EQ(answers[0].answer, 12);

    Result(AntiBotResult::WrongTryAgain);
    EXPECT_EQ(player.Read("Status"), "Неверно. Попробуйте ещё раз.");
    // A new challenge restarts the timer but leaves the remark about the wrong answer standing.
    Challenge({12, 9}, 9);
    EXPECT_EQ(player.Read("Timer"), "Осталось: 0:09");
    EXPECT_EQ(player.Read("Status"), "Неверно. Попробуйте ещё раз.");
}

TEST_F(AntiBot, APassClosesByItselfEvenWhileTheGameIsPaused) {
    // A time limit of zero is shown as one second.
    Challenge({12}, 0);
    EXPECT_EQ(player.Read("Timer"), "Осталось: 0:01");
    Result(AntiBotResult::Passed);
    EXPECT_EQ(player.Read("Status"), "Проверка пройдена. Спасибо!");
    EXPECT_FALSE(player.Finds("Options"));
    // With game time stopped, the panel can only close if it counts its delay in unscaled time.
    Time::SetScale(0);
    RunFor(2s);
    EXPECT_TRUE(player.Finds("AntiBotCheck/Window"));
    RunFor(1s);
    EXPECT_FALSE(player.Finds("AntiBotCheck/Window"));
    Time::SetScale(1);
}

TEST_F(AntiBot, ABlockSaysForHowManyMinutes) {
    struct Case {
        AntiBotResult result;
        int32_t seconds;
        std::string shown;
    };
    for (const auto& [result, seconds, shown] : {
             // Minutes are rounded down but never below one: 150 s gives 2, and 59 s gives 1
             // instead of 0.
             Case{AntiBotResult::FailedBlocked, 150, "Проверка не пройдена. Доступ закрыт на 2 мин."},
             {AntiBotResult::TimeoutBlocked, 59, "Время вышло. Доступ закрыт на 1 мин."},
         }) {
        Challenge({12}, 30);
        Result(result, seconds);
        EXPECT_EQ(player.Read("Status"), shown);
        player.Click("AntiBotCheck/OK");
        EXPECT_FALSE(player.Finds("AntiBotCheck/Window"));
    }
}

}  // namespace
}  // namespace cinder
