#include "client/net/tcp_game_client.h"
#include "client/player/view/camera/main_camera.h"
#include "client/world/culling/spatial_hashing_manager_2d.h"
#include "client/world/light/dynamic_world_shadows.h"
#include "client/world/light/night_lamp_controller.h"
#include "client/world/light/night_light_level.h"
#include "client/world/light/seasonal_atmosphere_lights.h"
#include "client/world/weather/weather_client_controller.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/light.h"
#include "engine/scene/scenes.h"
#include "engine/templates/template.h"
#include "shared/protocol/messages/world/radio_weather.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

/// The camp by day under each kind of weather, as the follow camera shows it.
class WeatherGallery : public Gallery {
protected:
    void SetUp() override {
        // A player reaches the camp from the menus, whose light has long faded in by then; had it not, that fade
        // would go on over the game clock's light.
        RunFor(kMenuLightFade);
        player.Open(TcpGameClient::kRootTemplate);
        auto loading = Scenes::Load(kCamp, LoadMode::Single);
        ASSERT_TRUE(RunUntil([&] { return Scenes::Find(kCamp) && Scenes::Find(kCamp)->IsLoaded(); }));
        Object& eye = Instantiate(MainCamera::kTemplate, &TcpGameClient::Instatnce->Owner());
        Object* entry = Scenes::FindObject("Вход");
        ASSERT_NE(entry, nullptr);
        eye.SetPosition(Vec3(Vec2(entry->Position()), -10));
        eye.Require<Camera>().SetSize(7.5f);
        if (auto* culler = SpatialHashingManager2D::FindForScene(*Scenes::Find(kCamp))) culler->BindPlayer(&eye);
        RunFrames(2);
    }

    template <class Record>
    void Receive(const Record& record) {
        TcpGameClient::Instatnce->HandleMessage(Record::kId, MessageCodec::Pack(record));
    }

    static constexpr int32_t kCamp = 10;
    static constexpr Seconds kMenuLightFade = 1.5s;
};

TEST_P(WeatherGallery, WeatherOverTheCamp) {
    Receive(RainToggleMsg{.active = true});
    RunFor(2s);
    Picture("rain");
    // A strike lives for less than the half second that a picture waits.
    TcpGameClient::Instatnce->Owner().Require<WeatherClientController>().lightningLifetime = 1;
    const Vec3 entry = Scenes::FindObject("Вход")->Position();
    Receive(LightningSpawnMsg{.x = entry.x + 2, .y = entry.y - 1});
    Picture("lightning");
    Receive(AcidRainToggleMsg{.active = true, .rainOngoing = true});
    RunFor(2s);
    Picture("acid");
    Receive(AcidRainToggleMsg{.active = false});
    Receive(RainToggleMsg{.active = false});
    Receive(SandstormToggleMsg{.active = true, .speedMultiplier = 0.5f});
    RunFor(3s);
    Picture("sandstorm");
}

TEST_P(WeatherGallery, WeatherLampsAtNight) {
    player.Open("CanvasOnline");
    Receive(TimeOfDaySnapshotMsg{.gameSeconds = 30, .gameHours = 23, .intensity = 1});
    // Until the daylight has come down to the game's night, which the lamps count as all but full night.
    ASSERT_TRUE(RunUntil(
        [] { return NightLightLevel::NightFactor(NightLightLevel::Ambient(NightLightLevel::FindDaylight())) > 0.9f; },
        30s));
    ASSERT_TRUE(RunUntil([] {
        auto* lamps = NightLampController::Install(*Scenes::Find(kCamp));
        return lamps && lamps->ActiveLights() > 0;
    }));
    // The camp's fires are lit with the lamps.
    ASSERT_TRUE(RunUntil([] {
        auto* fires = Scenes::FindComponent<SeasonalPropLights>();
        return fires && fires->ActiveLights() > 0;
    }));
    Picture();
}

TEST_P(WeatherGallery, WeatherShadowsInTheMorning) {
    DynamicWorldShadows::SetEnabled(true);
    player.Open("CanvasOnline");
    Receive(TimeOfDaySnapshotMsg{.gameSeconds = 0, .gameHours = 9, .intensity = 1});
    ASSERT_TRUE(RunUntil([] {
        auto* shadows = DynamicWorldShadows::Install(*Scenes::Find(kCamp));
        return shadows && shadows->VisibleSpriteCount() > 0;
    }));
    RunFor(1s);
    Picture("on");
    DynamicWorldShadows::SetEnabled(false);
    RunFrames(2);
    Picture("off");
}

// The pictures hold no text.
INSTANTIATE_TEST_SUITE_P(, WeatherGallery, testing::Values(std::string_view("ru")),
                         [](const auto& language) { return std::string(language.param); });

}  // namespace
}  // namespace cinder
