#include <gmock/gmock.h>

#include "client/building/stations/radio_station_client_registry.h"
#include "client/building/stations/radio_station_view.h"
#include "client/outlets/building_outlet.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/world/radio_weather.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The camp's radio station against the stand-in.
class RadioStations : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(RunUntil(
            [] { return RadioStationClientRegistry::Instance && RadioStationClientRegistry::Instance->Find(1); }, 10s));
    }
    RadioStationView& Station() { return *RadioStationClientRegistry::Instance->Find(1); }
    std::string WaveLine() {
        const Label* line = Station().waveText.Get();
        return line && line->Owner().IsActive() ? line->Text() : "";
    }
};

TEST_F(RadioStations, AReadyStationIsActivatedAndShowsItsWavesItsLossesAndItsRecharge) {
    const Vec2 at = Station().Owner().Position2D();
    EXPECT_EQ(Station().hpText->Text(), "1000/1000");
    EXPECT_EQ(WaveLine(), "");
    // Offered within 2.5 units, the edge included.
    EXPECT_EQ(Service<BuildingOutlet>().FindActivatableRadioAroundPlayer(at + Vec2(2.5f, 0), 2.5f), &Station().Owner());
    EXPECT_EQ(Service<BuildingOutlet>().FindActivatableRadioAroundPlayer(at + Vec2(2.6f, 0), 2.5f), nullptr);

    Station().OnInteractButton();
    ASSERT_TRUE(RunUntil([this] { return Station().phase == 1; }, 2s));
    EXPECT_EQ(server.Received<RadioActivateRequestMsg>().back().stationId, 1);
    EXPECT_EQ(Station().hpText->Text(), "950/1000");
    EXPECT_TRUE(player.Sees("-50"));
    EXPECT_EQ(WaveLine(), "Волна 1/3 · врагов: 3\nОсталось волн: 2");
    EXPECT_FALSE(Station().CanActivate());

    RadioStationState recharging{.id = 1,
                                 .pos = at,
                                 .health = 1000,
                                 .maxHealth = 1000,
                                 .sceneId = 3,
                                 .phase = 2,
                                 .maxWaves = 3,
                                 .cooldownSeconds = 17};
    server.Client().Send(RadioStationDeltaMsg{.items = std::vector{recharging}});
    RunFrames(2);
    EXPECT_EQ(WaveLine(), "Перезарядка: 17с");
    recharging.phase = 1;
    recharging.nextWaveSeconds = 12;
    recharging.wavesRemaining = 1;
    server.Client().Send(RadioStationDeltaMsg{.items = std::vector{recharging}});
    RunFrames(2);
    EXPECT_EQ(WaveLine(), "Следующая волна через 12с\nОсталось волн: 1");

    // A snapshot that omits it takes it away. The stand-in's own waves still go on and bring a new view back with
    // their next change, which can come in the same frame, so it is the view that was shown that must go.
    const Ref<Object> shown(Station().Owner());
    server.Client().Send(RadioStationFullSnapshotMsg{.items = std::vector<RadioStationState>{}});
    EXPECT_TRUE(RunUntil([&shown] { return !shown; }, 1s));
}

// Departs from the station's line as fixed Russian, which the English game showed over it in Russian: it comes from
// the texts, the Russian unchanged, and follows a change of language while it is shown.
TEST_F(RadioStations, ItsLineSpeaksThePlayersLanguage) {
    RadioStationState fighting{.id = 1,
                               .pos = Station().Owner().Position2D(),
                               .health = 900,
                               .maxHealth = 1000,
                               .sceneId = 3,
                               .phase = 1,
                               .wave = 2,
                               .maxWaves = 3,
                               .wavesRemaining = 1,
                               .enemiesAlive = 4};
    server.Client().Send(RadioStationDeltaMsg{.items = std::vector{fighting}});
    RunFrames(2);
    EXPECT_EQ(WaveLine(), "Волна 2/3 · врагов: 4\nОсталось волн: 1");

    LocalizationManager::SetLanguage("en");
    RunFrames(1);
    EXPECT_EQ(WaveLine(), "Wave 2/3 · enemies: 4\nWaves left: 1");
    fighting.phase = 2;
    fighting.cooldownSeconds = 30;
    server.Client().Send(RadioStationDeltaMsg{.items = std::vector{fighting}});
    RunFrames(2);
    EXPECT_EQ(WaveLine(), "Recharging: 30 s");
    LocalizationManager::SetLanguage("ru");
    RunFrames(1);
    EXPECT_EQ(WaveLine(), "Перезарядка: 30с");
}

}  // namespace
}  // namespace cinder
