/*
 * Drives the HUD's one notification line through the two notices that share it: the countdown of
 * spawn protection and the rescue of a stuck player. The fixture starts a session, builds the
 * online canvas and keeps the line's label. The tests then call the HUD, let time run and read the
 * line back. The rescue also depends on a local player, whose position the tests set through a
 * replaced outlet, and on a game server, whose received messages they count.
 */
#include "client/items/death/death_ui.h"
#include "client/outlets/players_outlet.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/settings/settings.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/templates/template.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/session/scene_change.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

struct WithLocalPlayer final : PlayersOutlet {
    Object* LocalPlayer() const override { return view.Get(); }
    Ref<Object> view;
};

class LineOwners : public Play {
protected:
    void SetUp() override {
        session.Start();
        _line = Instantiate("CanvasOnline").FindDeep("Notification")->Require<Label>();
    }

    static MenuGameOnline& Hud() { return *MenuGameOnline::Instance; }
    // The label may keep its old text while its object is inactive, so a match counts only when
    // the line is visible. Text() treats a hidden line as an empty one for the same reason.
    bool LineShows(std::string_view text) { return _line->Owner().IsActive() && _line->Text() == text; }
    std::string Text() { return _line->Owner().IsActive() ? _line->Text() : ""; }

    void Connect() { ASSERT_TRUE(ConnectToGameServer()); }
    size_t MoveRequests() { return server.Received(MessageId::MapSceneMsg).size(); }

    WithLocalPlayer& players = ProvideService<PlayersOutlet, WithLocalPlayer>();

private:
    Ref<Label> _line;
};

TEST_F(LineOwners, TheCountdownTicksInRealTimeAndEndsVulnerable) {
    // At a quarter of the speed, a count in scaled time would still show 3 after the first second.
    Time::SetScale(0.25f);
    Hud().ShowSpawnProtectionCountdown(3);
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        // Read before running, so the samples fall at 0, 1, 2 and 3 seconds, and the fourth meets
        // the closing notice.
        seen.push_back(Text());
        RunFor(1s);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Защита от урона: 3 с", "Защита от урона: 2 с", "Защита от урона: 1 с",
                                              "Защита снята, вы уязвимы"}));
    RunFor(2900ms);
    EXPECT_EQ(Text(), "");
    // The scale is static, so it is put back for whatever runs next.
    Time::SetScale(1);
}

TEST_F(LineOwners, AZeroCountEndsARunningCountdownAndIsOtherwiseSilent) {
    Hud().ShowSpawnProtectionCountdown(0);
    EXPECT_EQ(Text(), "");
    Hud().ShowSpawnProtectionCountdown(30);
    RunFor(2s);
    Hud().ShowSpawnProtectionCountdown(0);
    EXPECT_TRUE(LineShows("Защита снята, вы уязвимы"));

    Settings::kHideNotifications.Store(true);
    Hud().ShowSpawnProtectionCountdown(30);
    EXPECT_EQ(Text(), "Защита снята, вы уязвимы") << "nothing new starts while notices are hidden";
}

// A player who comes back dead is shown no protection behind the death panel, and one who dies while it counts sees it
// go at once, without being told that he is vulnerable again.
TEST_F(LineOwners, TheDeadAreShownNoCountdown) {
    ASSERT_TRUE(DeathUi::Instance);
    const auto die = [] { DeathUi::Instance->deatch_paneL(0, "Волк", nullptr, {}); };
    for (const bool diesFirst : {true, false}) {
        SCOPED_TRACE(diesFirst ? "dead on arrival" : "dies while protected");
        if (diesFirst) die();
        Hud().ShowSpawnProtectionCountdown(5);
        if (!diesFirst) {
            EXPECT_TRUE(LineShows("Защита от урона: 5 с"));
            RunFor(1500ms);
            die();
        }
        RunFrames(2);
        EXPECT_EQ(Text(), "");
        // Longer than the five seconds of the count, so its end falls within this wait.
        RunFor(6s);
        EXPECT_EQ(Text(), "") << "nor is he told that he is vulnerable";
        DeathUi::Instance->HideDeathPanel();
    }
    Hud().ShowSpawnProtectionCountdown(5);
    EXPECT_TRUE(LineShows("Защита от урона: 5 с")) << "alive again";
}

TEST_F(LineOwners, StandingStillForTwentySecondsAsksToBeMovedToTheRescueScene) {
    Connect();
    players.view = Object::Create("Игрок");
    Hud().StartStuckRescue();
    // The second call must not start a second rescue: one request is expected below.
    Hud().StartStuckRescue();
    EXPECT_TRUE(LineShows("Эвакуация через 20 с, не двигайтесь"));
    // A drift of 0.9 is tolerated, while 1.1 calls the rescue off in the next test.
    players.view->SetPosition(Vec2(0.9f, 0));
    // Half a second is left, and the line rounds it up to 1.
    RunFor(19500ms);
    EXPECT_TRUE(LineShows("Эвакуация через 1 с, не двигайтесь"));
    EXPECT_EQ(MoveRequests(), 0u);
    RunFor(600ms);
    ASSERT_EQ(MoveRequests(), 1u);
    EXPECT_EQ(server.Received<MapSceneMsg>().at(0).idScene, 10);
    EXPECT_TRUE(LineShows("Эвакуация выполнена"));
}

TEST_F(LineOwners, TheRescueIsCalledOffByMovingOrByTheCountdown) {
    players.view = Object::Create("Игрок");
    Hud().StartStuckRescue();
    RunFor(3s);
    players.view->SetPosition(Vec2(1.1f, 0));
    RunFrames(2);
    EXPECT_TRUE(LineShows("Эвакуация отменена: вы сдвинулись с места"));

    Hud().StartStuckRescue();
    RunFor(1s);
    Hud().ShowSpawnProtectionCountdown(2);
    // Outlasts the twenty seconds that the rescue would have needed.
    RunFor(30s);
    EXPECT_FALSE(Hud().stuckRescueCoroutine.IsRunning());
    EXPECT_EQ(MoveRequests(), 0u);
}

TEST_F(LineOwners, WithoutAConnectionTheRescueSaysSoInsteadOfArriving) {
    // Zero still counts as one second: the line shows 1 at 0.9 s, and the attempt ends by 1.1 s.
    Hud().stuckRescueSeconds = 0;
    Hud().StartStuckRescue();
    RunFor(900ms);
    EXPECT_TRUE(LineShows("Эвакуация через 1 с, не двигайтесь"));
    RunFor(200ms);
    EXPECT_TRUE(LineShows("Нет соединения"));
}

}  // namespace
}  // namespace cinder
