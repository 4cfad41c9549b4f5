/*
 * Drives the client's weather with packed server messages and checks what a player would see, hear
 * and read. The fixture opens the client root and the online canvas, hangs a main camera under
 * that root and takes the weather controller from it. A test then sends records, changes scenes or
 * lets time pass. Rain and storm pictures are looked up under the camera, while sound and fade
 * values are reached through the controller, so both references must stay current.
 */
#include <utility>

#include <gmock/gmock.h>

#include "client/net/tcp_game_client.h"
#include "client/player/view/camera/main_camera.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/world/weather/acid_rain_client_effect.h"
#include "client/world/weather/sandstorm_client_effect.h"
#include "client/world/weather/weather_client_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/scenes.h"
#include "engine/templates/template.h"
#include "shared/protocol/messages/world/radio_weather.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// A location's camera and interface under the client root, with the weather fed as the server would.
class Weather : public Play {
protected:
    // The client root comes first, because the camera is made as its child and the controller is
    // looked up on it.
    void SetUp() override {
        player.Open(TcpGameClient::kRootTemplate);
        player.Open("CanvasOnline");
        camera = Instantiate(MainCamera::kTemplate, &TcpGameClient::Instatnce->Owner()).Require<MainCamera>();
        RunFrames();
        weather = TcpGameClient::Instatnce->Owner().Require<WeatherClientController>();
    }

    // Hands the packed record to the client's message handler under the record's own id, so a test
    // passes through dispatch as well as the effect. The frames run here spare callers from
    // waiting before their checks.
    template <class Record>
    void Receive(const Record& record) {
        TcpGameClient::Instatnce->HandleMessage(Record::kId, MessageCodec::Pack(record));
        RunFrames();
    }

    // Reads the rain object's own active flag, not the state of its parents.
    bool RainShows() const { return camera->Rain->IsActiveSelf(); }
    // A null source counts as silence.
    bool RainSounds() const { return weather->rainAudioSource && weather->rainAudioSource->IsPlaying(); }

    // Swaps in an empty scene: its build routine returns at once, so the build index is what tells
    // one call from another.
    void EnterScene(int buildIndex) {
        Scenes::Load(SceneDefinition{"Погода", buildIndex, [](Object&, float&) -> Routine { co_return; }},
                     LoadMode::Single);
        RunFrames(2);
    }

    Ref<MainCamera> camera;
    Ref<WeatherClientController> weather;
};

TEST_F(Weather, RainFallsAndSoundsWhereverItIsNotExcluded) {
    Receive(RainToggleMsg{.active = true});
    EXPECT_TRUE(RainShows());
    EXPECT_TRUE(RainSounds());

    // Ordinary rain is excluded at index 14, so sight and sound both stop though no message has
    // turned the rain off.
    EnterScene(14);
    EXPECT_FALSE(RainShows());
    EXPECT_FALSE(RainSounds());
    Receive(TimeOfDaySnapshotMsg{.gameHours = 12, .intensity = 1, .rain = true});
    EXPECT_FALSE(RainShows());
    EXPECT_FALSE(RainSounds());

    // Nothing is sent after this load, so the rain must come back from what the client remembers.
    EnterScene(3);
    EXPECT_TRUE(RainShows());
    Receive(RainToggleMsg{.active = false});
    EXPECT_FALSE(RainShows());
    EXPECT_FALSE(RainSounds());
}

TEST_F(Weather, RainAndAcidRainFillTheViewHoweverFarTheCameraIsZoomedOut) {
    Camera& view = camera->Owner().Require<Camera>();
    // Holds when the particles' world box contains the whole view, from viewport corner (0, 0) to
    // (1, 1); one side falling short is enough to fail.
    const auto covers = [&](const ParticleSystem& drops) {
        const Vec2 corner = view.ViewportToWorld({0, 0});
        const Vec2 opposite = view.ViewportToWorld({1, 1});
        const Bounds streaks = drops.WorldBounds();
        return streaks.min.x <= corner.x && streaks.min.y <= corner.y && streaks.max.x >= opposite.x &&
               streaks.max.y >= opposite.y;
    };
    Receive(RainToggleMsg{.active = true});
    // The rain is already falling when the size grows, so it must follow the zoom. Two seconds
    // give the drops time to fill the new view.
    for (const float size : {6.0f, 15.0f, 20.0f}) {
        view.SetSize(size);
        RunFor(2s);
        EXPECT_TRUE(covers(camera->Rain->Require<ParticleSystem>())) << size;
    }
    Receive(AcidRainToggleMsg{.active = true});
    for (const float size : {6.0f, 20.0f}) {
        view.SetSize(size);
        RunFor(2s);
        EXPECT_TRUE(covers(camera->Owner().Part("КислотныйДождь").Require<ParticleSystem>())) << size;
    }
}

TEST_F(Weather, AcidRainReplacesTheRainAndFadesInOnce) {
    Receive(RainToggleMsg{.active = true});
    Receive(AcidRainToggleMsg{.active = true});
    EXPECT_FALSE(RainShows());
    // The ordinary drops are hidden, but the rain's audio source keeps playing for the acid rain.
    EXPECT_TRUE(RainSounds());
    EXPECT_THAT(player.Read("Notification"), testing::HasSubstr("кислотный дождь"));
    auto& acid = weather->Owner().Require<AcidRainClientEffect>();
    // About half the alpha after 0.6 s means a fade of roughly 1.2 s; the tolerance absorbs the
    // frame steps.
    RunFor(0.6s);
    EXPECT_NEAR(acid.Alpha(), 0.5f, 0.05f);
    // 0.6 + 0.7 = 1.3 s is past the end of the fade, so the alpha must have stopped at exactly 1.
    RunFor(0.7s);
    EXPECT_EQ(acid.Alpha(), 1);

    // It turns into ordinary rain, without a word.
    Receive(AcidRainToggleMsg{.active = false, .rainOngoing = true});
    EXPECT_TRUE(RainShows());
    RunFor(1.3s);
    EXPECT_EQ(acid.Alpha(), 0);
}

// The game clock's snapshots come all along, and say whether it rains; acid rain keeps the ordinary rain off and
// sounds wherever it falls, a scene without rain too.
TEST_F(Weather, TheClockLeavesAcidRainAsItIs) {
    Receive(RainToggleMsg{.active = true});
    Receive(AcidRainToggleMsg{.active = true, .rainOngoing = true});
    Receive(TimeOfDaySnapshotMsg{.gameHours = 12, .intensity = 1, .rain = true});
    EXPECT_FALSE(RainShows());
    EXPECT_TRUE(RainSounds());

    EnterScene(14);
    Receive(TimeOfDaySnapshotMsg{.gameHours = 12, .intensity = 1, .rain = true});
    EXPECT_FALSE(RainShows());
    EXPECT_TRUE(RainSounds());
    // The message hands over to ordinary rain, which this scene excludes, so neither drops nor
    // sound remain.
    Receive(AcidRainToggleMsg{.active = false, .rainOngoing = true});
    EXPECT_FALSE(RainShows());
    EXPECT_FALSE(RainSounds());
}

TEST_F(Weather, ASandstormNamesHowMuchSlowerThePlayerWalks) {
    struct Case {
        float multiplier;
        const char* factor;
    };
    // The notice gives the inverse of the multiplier: 1 / 0.4 = 2.5 and 1 / 0.5 = 2, written
    // without a trailing ".0". Zero has no inverse and reads as 2.
    for (const Case test : {Case{0.4f, "2.5"}, Case{0.5f, "2"}, Case{0, "2"}}) {
        Receive(SandstormToggleMsg{.active = true, .speedMultiplier = test.multiplier});
        EXPECT_THAT(player.Read("Notification"), testing::HasSubstr(std::string("в ") + test.factor + " раза"));
        Receive(SandstormToggleMsg{.active = false});
    }
    RunFor(2s);
    EXPECT_EQ(weather->Owner().Require<SandstormClientEffect>().Alpha(), 0);
}

// A scene change brings a new camera, and the storm is made again under it from the pictures it had.
TEST_F(Weather, AStormUnderANewCameraKeepsItsPictures) {
    Receive(SandstormToggleMsg{.active = true, .speedMultiplier = 0.5f});
    // Compares sprites by address, so an equal but newly made picture would not pass. It reads the
    // camera member at each call, and so looks under whichever camera is current.
    const auto pictures = [this] {
        const Object& storm = camera->Owner().Part("ПесчанаяБуря");
        return std::pair(storm.Part("Дымка").Require<SpriteRenderer>().GetSprite().get(),
                         storm.Part("Виньетка").Require<SpriteRenderer>().GetSprite().get());
    };
    const auto first = pictures();
    // The storm's objects hang under this camera and go with it. No second toggle is sent: the
    // effect has to notice the new camera by itself.
    camera->Owner().Destroy();
    camera = Instantiate(MainCamera::kTemplate, &TcpGameClient::Instatnce->Owner()).Require<MainCamera>();
    RunFrames(2);
    EXPECT_EQ(pictures(), first);
}

TEST_F(Weather, LightningStandsUprightWhereItStrikesForAMoment) {
    Receive(LightningSpawnMsg{.x = 3, .y = 4});
    Object* strike = Scenes::FindObject("Молния");
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->Position(), Vec3(3, 4, 0));
    EXPECT_EQ(Scenes::FindObject("МолнияRuntime"), nullptr);
    // The strike comes turned; its bolt is turned back, so that its pixels stand upright on the screen's grid.
    const Object& bolt = strike->Part("Разряд");
    // The bolt's own up axis in the world; it comes out as (0, 1) when the bolt's turn cancels the
    // strike's.
    const Vec3 up = bolt.Rotation() * Vec3(0, 1, 0);
    EXPECT_NEAR(up.x, 0, 1e-5);
    EXPECT_NEAR(up.y, 1, 1e-5);
    EXPECT_TRUE(bolt.Require<SpriteRenderer>().GetSprite());
    // The strike is gone after this, so neither it nor its bolt may be touched any more.
    RunFor(0.35s);
    EXPECT_EQ(Scenes::FindObject("Молния"), nullptr);
}

TEST(SandstormDensity, StaysWithinItsBounds) {
    // Takes 811 samples over five minutes; the uneven step keeps them from falling on whole
    // seconds each time.
    for (double time = 0; time < 300; time += 0.37) {
        const float density = SandstormClientEffect::DensityAt(time);
        EXPECT_GE(density, 0);
        EXPECT_LE(density, 1);
    }
}

}  // namespace
}  // namespace cinder
