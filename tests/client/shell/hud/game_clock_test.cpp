#include "client/shell/hud/game_clock.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "client/net/tcp_game_client.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/localization_manager.h"
#include "client/startup/loading/scene_loader.h"
#include "engine/assets/resources.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/renderers/light.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/world/radio_weather.h"
#include "tests/support/play/journal_fakes.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

// Dawn runs from 5 to 8 and dusk from 18 to 21, between a night of 0.1 and a day of 1. At 6.5 half
// of dawn is over, which gives 0.1 + 0.9 * 0.5 = 0.55.
TEST(GameClock, TheLightFollowsDawnAndDusk) {
    const GameClock clock;
    const struct {
        float hour;
        float light;
    } cases[] = {{0, 0.1f}, {4.99f, 0.1f}, {5, 0.1f},      {6.5f, 0.55f}, {8, 1},
                 {12, 1},   {18, 1},       {19.5f, 0.55f}, {21, 0.1f},    {23.9f, 0.1f}};
    for (const auto& [hour, light] : cases) EXPECT_NEAR(clock.LightAt(hour), light, 1e-5f) << hour;

    // A dawn of no length has no span to divide by; the light must be full from its very hour.
    GameClock sameBounds;
    sameBounds.dawnEndHour = sameBounds.dawnStartHour;
    EXPECT_FLOAT_EQ(sameBounds.LightAt(5), 1);
}

TEST(GameClock, TheClockCarriesOnceAFrameAndGoesRoundAtMidnight) {
    float hours = 10;
    float minutes = 59.9f;
    // One real second is worth 0.2 game minutes, so 59.9 becomes 60.1, which carries one hour and
    // leaves 0.1.
    GameClock::Advance(hours, minutes, 1);
    EXPECT_FLOAT_EQ(hours, 11);
    EXPECT_NEAR(minutes, 0.1f, 1e-4f);

    hours = 23;
    minutes = 59.9f;
    GameClock::Advance(hours, minutes, 1);
    EXPECT_FLOAT_EQ(hours, 0);

    // Hours outside the day wrap both ways: 25:30 is 1.5 and -1 is 23.
    EXPECT_FLOAT_EQ(GameClock::HourOfDay(25, 30), 1.5f);
    EXPECT_FLOAT_EQ(GameClock::HourOfDay(-1, 0), 23);
    EXPECT_FLOAT_EQ(GameClock::Smooth01(-1), 0);
    EXPECT_FLOAT_EQ(GameClock::Smooth01(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(GameClock::Smooth01(3), 1);
}

// Day lasts from 8 up to but not including 21. At 20.5 half an hour is left to dusk's end; at
// exactly 21 the count turns to dawn's end, 3 hours to midnight plus 8.
TEST(GameClock, TheCountdownNamesTheNextEndOfDuskOrDawn) {
    const GameClock clock;
    EXPECT_TRUE(clock.IsDay(20.5f));
    EXPECT_EQ(clock.CountdownValue(20.5f), "00:30");
    EXPECT_FALSE(clock.IsDay(21));
    EXPECT_EQ(clock.CountdownValue(21), "11:00");
    EXPECT_FALSE(clock.IsDay(7.9f));
    // The scene's name matches whatever its case.
    EXPECT_TRUE(clock.IsAlwaysDayScene("online 7"));
    EXPECT_FALSE(clock.IsAlwaysDayScene("Online 5"));
}

class TimeOfDay : public Play {
protected:
    // The canvas must exist before Hud() is used, since that dereferences
    // MenuGameOnline::Instance.
    void SetUp() override {
        session.Start();
        Instantiate("CanvasOnline");
        // The start menu's own light has faded in by then.
        RunFor(1500ms);
    }

    static MenuGameOnline& Hud() { return *MenuGameOnline::Instance; }
    static float Intensity() { return SceneLoader::Instatnce->lightObj->Require<Light>().intensity; }

    JournalFakes fakes;
};

// The authored HUD keeps the clock's own night of 0.1, so half past six is halfway to full day at 0.55.
TEST_F(TimeOfDay, TheFirstSnapshotSetsTheLightAtOnceAndThenItBlends) {
    // The field gameSeconds is read as minutes past the hour: 30 with hour 6 shows 06:30.
    Hud().HandleTimeOfDaySnapshot({.gameSeconds = 30, .gameHours = 6});
    EXPECT_NEAR(Intensity(), 0.55f, 1e-4f);
    EXPECT_EQ(player.Read("Clock"), "06:30");
    EXPECT_EQ(player.Read("DayNight"), "До утра 01:30 ч");

    RunFrames();
    Hud().HandleTimeOfDaySnapshot({.gameSeconds = 0, .gameHours = 12});
    RunFor(1s);
    // A later snapshot moves the light by 0.35 a second. From 0.55 the way to 1 is 0.45, about 1.3
    // seconds, so the first second ends at 0.9 and the next one stops exactly at 1.
    EXPECT_NEAR(Intensity(), 0.55f + 0.35f, 0.02f);
    RunFor(1s);
    EXPECT_FLOAT_EQ(Intensity(), 1);
    EXPECT_FLOAT_EQ(Hud().Intensitu, 1);
    EXPECT_FALSE(Hud().IsNightNow());
}

TEST_F(TimeOfDay, TheClockGainsAMinuteEveryFiveSeconds) {
    Hud().HandleTimeOfDaySnapshot({.gameSeconds = 59, .gameHours = 20});
    EXPECT_EQ(player.Read("Clock"), "20:59");
    // 4.9 seconds add 0.98 minutes, which still reads 59; at 5.1 seconds the sum is 60.02 and the
    // hour carries. That small excess past 21:00 is why the countdown then reads 10:59 and not
    // 11:00.
    RunFor(4900ms);
    EXPECT_EQ(player.Read("Clock"), "20:59");
    RunFor(200ms);
    EXPECT_EQ(player.Read("Clock"), "21:00");
    EXPECT_EQ(player.Read("DayNight"), "До утра 10:59 ч");
    EXPECT_TRUE(Hud().IsNightNow());

    Hud().HandleTimeOfDaySnapshot({.gameSeconds = 0, .gameHours = 21});
    EXPECT_EQ(player.Read("DayNight"), "До утра 11:00 ч");
    LocalizationManager::SetLanguage(LocalizationManager::kEnglish);
    // The countdown's wording is composed afresh here, in the language just set.
    Hud().UpdateTimeText();
    EXPECT_EQ(player.Read("DayNight"), "Day in 11:00 h");
}

TEST_F(TimeOfDay, WithoutACountdownLabelTheClockHoldsBothLinesUnbroken) {
    player.Find("DayNight").Destroy();
    RunFrames();
    Label& clock = player.Find("Clock").Require<Label>();
    // Wrapping is switched on first, so that finding it off below proves the snapshot did it.
    clock.SetWrap(true);
    Hud().HandleTimeOfDaySnapshot({.gameSeconds = 30, .gameHours = 6});
    EXPECT_EQ(clock.Text(), "06:30\nДо утра 01:30 ч");
    EXPECT_FALSE(clock.Wraps());
    EXPECT_EQ(clock.Overflow(), TextOverflow::Visible);
}

TEST_F(TimeOfDay, TheClockShowsTheSunByDayAndTheMoonByNight) {
    const auto shown = [&] { return player.Find("ClockIcon").Require<Image>().GetSprite(); };
    Hud().HandleTimeOfDaySnapshot({.gameSeconds = 0, .gameHours = 12});
    EXPECT_EQ(shown(), Resources::Probe<Sprite>("UI/Icons/Sun"));
    Hud().HandleTimeOfDaySnapshot({.gameSeconds = 0, .gameHours = 23});
    EXPECT_EQ(shown(), Resources::Probe<Sprite>("UI/Icons/Moon"));
}

TEST_F(TimeOfDay, ATimeThatIsNoNumberOrFarBeyondAnyDayReadsAsMidnight) {
    // 2.9e37 is still a finite float, but as minutes it would be 1.74e39, past the float limit of
    // about 3.4e38.
    for (const auto& [hours, minutes] : {std::pair{NAN, 0.0f}, std::pair{2.9e37f, 0.0f}, std::pair{0.0f, -INFINITY}}) {
        // A good time goes in before each bad one, so 00:00 cannot be left over from the previous
        // pass.
        Hud().HandleTimeOfDaySnapshot({.gameSeconds = 30, .gameHours = 6});
        Hud().HandleTimeOfDaySnapshot({.gameSeconds = minutes, .gameHours = hours});
        EXPECT_EQ(player.Read("Clock"), "00:00") << hours << " " << minutes;
        EXPECT_EQ(player.Read("DayNight"), "До утра 08:00 ч") << hours << " " << minutes;
    }
}

TEST_F(TimeOfDay, SomeScenesAndDungeonsAreAlwaysLit) {
    Scenes::SetActive(Scenes::CreateEmpty("ONLINE 7"));
    // Two o'clock would give 0.1 elsewhere. Only the light ignores the hour here; the clock goes
    // on telling it.
    Hud().HandleTimeOfDaySnapshot({.gameSeconds = 0, .gameHours = 2});
    RunFor(1s);
    EXPECT_FLOAT_EQ(Intensity(), 1);
    EXPECT_EQ(player.Read("Clock"), "02:00");
}

// The night is moonlit: the scene's own light colour by day, turned blue as the light comes down, halfway at dusk's
// middle and wholly at night; the scene keeps its colour for the next day. This departs from the clock's rule, which
// sets only the light's intensity: without a colour the night was one uniform dimming.
TEST_F(TimeOfDay, TheNightTurnsTheLightBlue) {
    Light& light = SceneLoader::Instatnce->lightObj->Require<Light>();
    light.color = Color{1, 0.9f, 0.8f, 1};
    const GameClock clock;
    const struct {
        float hours;
        // The part of the way from the scene's own colour to the night's; 19.5 is the middle of
        // dusk. Noon comes again at the end to show that the tint does not stick.
        float share;
    } cases[] = {{12, 0}, {19.5f, 0.5f}, {23, 1}, {12, 0}};
    for (const auto& [hours, share] : cases) {
        // Each case gets a scene of a new name, which makes the light jump. Blending from 1 down
        // to 0.1 would take some 2.6 seconds, far longer than the frames run here.
        Scenes::SetActive(Scenes::CreateEmpty(fmt::format("Online 3 at {}", hours)));
        Hud().HandleTimeOfDaySnapshot({.gameSeconds = 0, .gameHours = hours});
        RunFrames();
        const Color& tint = clock.nightTint;
        // The tint multiplies the scene's colour channel by channel. At a share of 0.5 the green
        // is 0.45 + 0.45 * tint.g.
        const Color expected = Lerp(Color{1, 0.9f, 0.8f, 1}, Color{tint.r, 0.9f * tint.g, 0.8f * tint.b, 1}, share);
        EXPECT_NEAR(light.color.r, expected.r, 0.01f) << hours;
        EXPECT_NEAR(light.color.g, expected.g, 0.01f) << hours;
        EXPECT_NEAR(light.color.b, expected.b, 0.01f) << hours;
        EXPECT_EQ(light.color.a, 1) << hours;
    }
    // A grey tint would pass the loop above; this makes sure that blue outweighs red.
    EXPECT_LT(clock.nightTint.r, clock.nightTint.b);
}

TEST_F(TimeOfDay, ANewSceneMakesTheLightJump) {
    Hud().HandleTimeOfDaySnapshot({.gameSeconds = 0, .gameHours = 12});
    RunFrames();
    Hud().HandleTimeOfDaySnapshot({.gameSeconds = 0, .gameHours = 23});
    // The scene changes after the night's snapshot, while the light is still near full. Without
    // the change it would need over two seconds to come down.
    Scenes::SetActive(Scenes::CreateEmpty("Online 3"));
    RunFrames();
    EXPECT_NEAR(Intensity(), 0.1f, 1e-4f);
}

TEST_F(TimeOfDay, OnlyAModeratorSeesTheOnlineCounterUntilHeHidesIt) {
    EXPECT_FALSE(player.Finds("OnlineCounter"));
    // The HUD picks up the level while frames run. Until a count has been told, dots stand in its
    // place.
    fakes.character.administratorLevel = 1;
    RunFrames();
    EXPECT_EQ(player.Read("OnlineCounter"), "Онлайн: …");
    // A negative count is shown as zero.
    Hud().SetGlobalOnline(-4);
    EXPECT_EQ(player.Read("OnlineCounter"), "Онлайн: 0");
    Hud().SetGlobalOnline(57);
    EXPECT_EQ(player.Read("OnlineCounter"), "Онлайн: 57");

    JournalUI::Instance->ButtonPanelModerator();
    player.Click("ToggleOnlineCounter");
    EXPECT_FALSE(player.Finds("OnlineCounter"));
    EXPECT_EQ(Service<Preferences>().GetInt(MenuGameOnline::ModeratorOnlineHiddenPrefKey), 1);

    // Level 2 is not shown the counter even with the hidden flag cleared: it belongs to level 1
    // alone.
    fakes.character.administratorLevel = 2;
    Hud().SetModeratorOnlineHidden(false);
    EXPECT_FALSE(player.Finds("OnlineCounter"));
}

TEST_F(Play, TheOnlineCounterCountsThoseWhoAreConnectedAndNotTheStandInsOwnPeople) {
    ASSERT_TRUE(PlayAs("Смотритель"));
    ASSERT_TRUE(RunUntil([&] { return player.Finds("OnlineCounter"); }, 30s));
    // The wounded stranger and the passer-by walk the camp by then, and the count has been told again.
    RunFor(16s);
    EXPECT_EQ(player.Read("OnlineCounter"), "Онлайн: 1");
}

TEST_F(TimeOfDay, TheCountersShowFramesAndVersions) {
    // The frames in which the clock stood still for the session log's write are not counted: the first second of
    // 20 ms frames already reads 50, as does the next.
    Label& fps = player.Find("Fps").Require<Label>();
    for (int window = 0; window < 2; ++window) {
        // Emptying the label makes the wait below end on a newly written figure, not on the last
        // window's.
        fps.SetText("");
        ASSERT_TRUE(RunUntil([&] { return !player.Read("Fps").empty(); }));
        EXPECT_EQ(player.Read("Fps"), "FPS: 50") << "window " << window;
    }
    EXPECT_EQ(player.Read("ServerVersion"), "Vs:0");
    fakes.character.serverVersion = 57;
    RunFrames();
    EXPECT_EQ(player.Read("ServerVersion"), "Vs:57");
}

TEST_F(TimeOfDay, TheStandInTellsTheTimeAndTheOnlineCountWhenTheWorldIsUp) {
    EXPECT_EQ(player.Read("Clock"), "--:--");
    fakes.character.administratorLevel = 1;
    ASSERT_TRUE(ConnectToGameServer());
    // No login runs in this test, so the connection is given its character by hand before it asks
    // for the owner's state.
    server.TokenFor("Путник");
    server.Client().character = server.accounts.FindCharacter("Путник");
    TcpGameClient::Instatnce->SendPacket(MessageId::OwnerCoreRequest);
    RunFrames(3);

    EXPECT_EQ(player.Read("Clock"), "17:30");
    EXPECT_EQ(player.Read("Notification"), "Добро пожаловать!");
    EXPECT_EQ(player.Read("ReadNotification"), "Перезапуск сервера — каждый день в 05:00.");
    // The notices queue: the greeting gives way to the next one within a second.
    RunFor(1s);
    EXPECT_EQ(player.Read("Notification"), "Сервер работает в обычном режиме.");
    EXPECT_TRUE(player.Read("OnlineCounter").starts_with("Онлайн: "));

    // The shop asks for the same state with each balance: that greets nobody a second time.
    TcpGameClient::Instatnce->SendPacket(MessageId::OwnerCoreRequest);
    RunFrames(3);
    EXPECT_NE(player.Read("Notification"), "Добро пожаловать!");
}

}  // namespace
}  // namespace cinder
