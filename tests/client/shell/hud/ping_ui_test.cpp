/*
 * Runs a play session with the debug figures switched on and reads the labels back as the player
 * sees them, through PingUI and the on-screen text. The figures are refreshed on a half-second
 * beat, so the tests change some state, let 600 ms pass and then read. Going online takes two
 * steps in order: ConnectToGameServer, then SendPing, whose answer fills the round trip. The last
 * test starts from plain Play and checks layout instead of text.
 */
#include "client/shell/hud/ping_ui.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/rect.h"
#include "base/text.h"
#include "client/combat/effects/effects_timer_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/settings/settings.h"
#include "engine/scene/object.h"
#include "engine/templates/template.h"
#include "engine/ui/core/ui_rect.h"
#include "shared/protocol/message_id.h"
#include "shared/protocol/messages/world/radio_weather.h"
#include "tests/support/play/journal_fakes.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

class NetworkLabels : public Play {
protected:
    void SetUp() override {
        // Stored before the canvas is instantiated, so the labels come up with the setting already
        // on.
        Settings::kShowDebugInfo.Store(true);
        session.Start();
        Instantiate("CanvasOnline");
        RunFrames();
    }

    // As a member it is built before SetUp runs, so the fakes are in place when the session
    // starts.
    JournalFakes fakes;
};

TEST_F(NetworkLabels, TheyShowTheClientAndTheConnection) {
    EXPECT_EQ(player.Read("Статус подклчюения"), "Нет соединения");
    EXPECT_EQ(player.Read("Потери"), "Потери: —");
    EXPECT_EQ(player.Read("Канал"), "Канал: все уровни");
    EXPECT_EQ(player.Read("Версия сервера"), "Vs: 0");
    EXPECT_EQ(player.Read("Разница вермени"), "Разница времени: —");

    ASSERT_TRUE(ConnectToGameServer());
    TcpGameClient::Instatnce->SendPing();
    // Longer than the half-second between readings, so at least one falls after the connection.
    RunFor(600ms);
    EXPECT_EQ(player.Read("Статус подклчюения"), "Подключено");
    EXPECT_EQ(player.Read("Потери"), "Потери: 0%");
    // The round trip reads in the player's language, as the other figures do.
    EXPECT_TRUE(player.Read("Пинг").starts_with("Пинг: "));
    // The number between the prefix and the unit is measured and may vary, so only the two ends
    // are compared.
    EXPECT_TRUE(player.Read("Пинг").ends_with(" мс"));
}

// Written again at once, without waiting for the next reading, and the round trip without waiting for the next pong.
TEST_F(NetworkLabels, TheyFollowTheLanguageAtOnce) {
    ASSERT_TRUE(ConnectToGameServer());
    TcpGameClient::Instatnce->SendPing();
    ASSERT_TRUE(RunUntil([&] { return player.Read("Пинг").starts_with("Пинг: "); }));
    RunFor(600ms);
    // The size is in UTF-8 bytes, as substr counts: four two-byte letters, a colon and a space
    // make 10. What stays is the number with its Russian unit, which is compared again in English
    // below.
    const std::string ms = player.Read("Пинг").substr(std::string_view("Пинг: ").size());
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(player.Read("Статус подклчюения"), "Connected");
    EXPECT_EQ(player.Read("Потери"), "Loss: 0%");
    EXPECT_EQ(player.Read("Канал"), "Channel: all levels");
    EXPECT_EQ(player.Read("Разница вермени"), "Clock difference: —");
    EXPECT_EQ(player.Read("Пинг"), "Ping: " + Replace(ms, "мс", "ms"));
}

TEST_F(NetworkLabels, TheyAreReadTwiceASecond) {
    fakes.character.serverVersion = 57;
    fakes.character.channelRange = "10-20";
    // Still short of the half-second, so the new version is not shown; the next 200 ms bring the
    // total to 600 and cross it.
    RunFor(400ms);
    EXPECT_EQ(player.Read("Версия сервера"), "Vs: 0");
    RunFor(200ms);
    EXPECT_EQ(player.Read("Версия сервера"), "Vs: 57");
    EXPECT_EQ(player.Read("Канал"), "Канал: 10-20");

    // The frames in which the clock stood still for the session log's write are not counted: every rate read is that
    // of the 20 ms frames.
    EXPECT_TRUE(RunUntil([&] { return player.Read("FPS") != "FPS: 0"; }));
    // 1000 ms divided by 20 ms a frame is 50.
    EXPECT_EQ(player.Read("FPS"), "FPS: 50");
    RunFor(1s);
    EXPECT_EQ(player.Read("FPS"), "FPS: 50");
}

TEST_F(NetworkLabels, WithoutAChannelLabelTheBandFollowsTheServerVersion) {
    // Removed before the next reading, which then has to put the channel on the version's line
    // after a bar.
    player.Find("Канал").DestroyNow();
    RunFor(600ms);
    EXPECT_EQ(player.Read("Версия сервера"), "Vs: 0 | Канал: все уровни");
}

TEST_F(NetworkLabels, ASecondSetOfLabelsGivesWay) {
    const Ref<PingUI> first = PingUI::Instance;
    // Searched for within the new canvas, so the first set is not found by mistake. The Ref tests
    // false once its object is destroyed, which is what the last check relies on.
    const Ref<Object> second = Instantiate("CanvasOnline").FindDeep("Информация о клиенте");
    RunFrames();
    EXPECT_EQ(PingUI::Instance, first);
    EXPECT_FALSE(second);
}

TEST_F(NetworkLabels, AWarningShowsUntilItIsClosed) {
    PingUI::Instance->ShowWarning("Слабая связь");
    EXPECT_TRUE(player.Sees("Слабая связь"));
    player.Click("Предупреждение/Close");
    EXPECT_FALSE(player.Sees("Слабая связь"));
}

TEST_F(Play, TheFiguresStandBesideTheEffectsOnThePlayerOnEveryScreen) {
    Settings::kShowDebugInfo.Store(true);
    ASSERT_TRUE(PlayAs());
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(EffectsTimerUI::Instance); }));
    // The stand-in's own list of effects comes with the creatures.
    ASSERT_TRUE(RunUntil([&] { return !server.Received(MessageId::NpcSnapshotRequestMsg).empty(); }));
    RunFrames(3);
    std::vector<ActiveEffectStateMsg> effects;
    for (const char* id : {"Факел", "Горение", "Отравление", "Энергетик", "Свиток опыта", "Метка убийцы"}) {
        // 100 seconds remaining reads as 01:40, the text looked for below.
        effects.push_back({.id = id, .durationSeconds = 120, .remainingSeconds = 100});
    }
    server.Client().Send(ActiveEffectsSnapshotMsg{.items = effects});
    RunFrames(3);
    // Looks the object up and measures it at each call, so the areas are those after the latest
    // resize.
    const auto area = [&](std::string_view path) { return player.Find(path).Require<UiRect>().ScreenArea(); };
    // Shapes of 16:9 at two sizes, then 4:3 and 20:9. The first entry is spelled as a pair to give
    // the braced ones their type.
    for (const auto& [width, height] : {std::pair(1280, 720), {1920, 1080}, {1024, 768}, {2400, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        player.Resize(width, height);
        // Asserted first, since an effect column showing nothing could pass the overlap check
        // without proving anything.
        ASSERT_TRUE(player.Sees("01:40"));
        EXPECT_FALSE(area("Информация о клиенте").Overlaps(area("EffectColumn")));
        EXPECT_TRUE(player.Sees("FPS"));
    }
}

}  // namespace
}  // namespace cinder
