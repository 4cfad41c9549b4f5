#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

#include "base/random.h"
#include "shared/catalogs/locations/location_scenes.h"
#include "shared/catalogs/locations/weather_locations.h"
#include "shared/protocol/messages/world/radio_weather.h"
#include "tools/standin/features/weather_state.h"
#include "tools/standin/features/world_time.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

/// The world's weather repeats every eight minutes, so that a person sees all of it in one visit.
constexpr double kCycleSeconds = 480;
constexpr Seconds kTick = 1s;
constexpr Seconds kLightningPeriod = 9s;
constexpr float kSandstormMultiplier = 0.5f;
constexpr float kStrikeSpread = 7;

struct Phase {
    double from;
    bool raining = false;
    bool acidRain = false;
    bool sandstorm = false;
};

// Clear, rain, acid rain that turns back into rain, clear, a sandstorm, clear.
constexpr Phase kPhases[] = {
    {.from = 0},
    {.from = 90, .raining = true},
    {.from = 180, .raining = true, .acidRain = true},
    {.from = 240, .raining = true},
    {.from = 300},
    {.from = 330, .sandstorm = true},
    {.from = 420},
};

/// The world's round of weather, which goes on while the stand-in is down, as the game's day does; its shift is in
/// seconds.
struct WeatherRound : WorldTime {
    static constexpr std::string_view kSavedAs = "weather";
    static constexpr std::string_view kShiftSavedAs = "shiftSeconds";
};

double CycleAt(StandIn& server) {
    const WeatherRound& round = server.State<WeatherRound>();
    const double at = std::fmod(round.SecondsSinceStart(server) + round.shift, kCycleSeconds);
    return at < 0 ? at + kCycleSeconds : at;
}

Weather WeatherAt(double at) {
    Weather weather;
    for (const Phase& phase : kPhases) {
        if (phase.from > at) break;
        weather = {.raining = phase.raining, .acidRain = phase.acidRain, .sandstorm = phase.sandstorm};
    }
    return weather;
}

/// What a player was last told of the weather where he is.
struct ToldWeather {
    Weather weather;
};

/// Tells a player what changed of the weather where he is now.
void Tell(StandIn& server, Peer& player) {
    if (player.IsBot() || !player.character) return;
    Weather& told = player.State<ToldWeather>().weather;
    const Weather next = WeatherIn(server.State<Weather>(), player.character->scene);
    if (next.acidRain != told.acidRain)
        player.Send(AcidRainToggleMsg{.active = next.acidRain, .rainOngoing = next.raining});
    if (next.raining != told.raining) player.Send(RainToggleMsg{.active = next.raining});
    if (next.sandstorm != told.sandstorm)
        player.Send(SandstormToggleMsg{.active = next.sandstorm, .speedMultiplier = kSandstormMultiplier});
    told = next;
}

/// Tells every player what changed where he is.
void Update(StandIn& server) {
    server.State<Weather>() = WeatherAt(CycleAt(server));
    for (Peer* player : server.Players()) Tell(server, *player);
}

std::string_view KeyOf(int32_t scene) {
    return LocationScenes::NameOf(SceneSeen(scene)).value_or(std::string_view());
}

}  // namespace

Weather WeatherIn(const Weather& world, int32_t scene) {
    const std::string_view key = KeyOf(scene);
    return {.raining = world.raining && WeatherLocations::IsRainAllowed(key),
            .acidRain = world.acidRain && WeatherLocations::IsAcidRain(key),
            .sandstorm = world.sandstorm && WeatherLocations::IsSandstorm(key)};
}

void SetWeather(StandIn& server, const Weather& weather) {
    const auto phase = std::ranges::find_if(kPhases, [&](const Phase& phase) {
        return Weather{.raining = phase.raining, .acidRain = phase.acidRain, .sandstorm = phase.sandstorm} == weather;
    });
    if (phase == std::end(kPhases)) return;
    server.State<WeatherRound>().shift += phase->from - CycleAt(server);
    server.SaveSoon();
    Update(server);
}

void InstallWeather(StandIn& server) {
    // The first start of a world begins its round clear; a later one finds it where it has got to meanwhile.
    if (server.State<WeatherRound>().Begin(server)) server.SaveSoon();
    server.State<Weather>() = WeatherAt(CycleAt(server));
    server.Every(kTick, [&server] { Update(server); });
    // Lightning strikes near each player in the rain, where a storm can come.
    server.Every(kLightningPeriod, [&server, random = std::make_shared<Random>()] {
        for (Peer* player : server.Players()) {
            if (player->IsBot() || !player->character) continue;
            const int32_t scene = player->character->scene;
            if (!WeatherIn(server.State<Weather>(), scene).raining ||
                !WeatherLocations::IsLightningAllowed(KeyOf(scene)))
                continue;
            const Vec2 at = player->character->position + Vec2(random->Range(-kStrikeSpread, kStrikeSpread),
                                                               random->Range(-kStrikeSpread, kStrikeSpread));
            player->Send(LightningSpawnMsg{.x = at.x, .y = at.y});
        }
    });
    // A player who arrives learns of the storms that are on there; the game clock carries the rain. One who changes
    // scenes hears first what ends and what begins.
    server.On(MessageId::OwnerCoreRequest, [&server](Peer& player) {
        const Weather here = WeatherIn(server.State<Weather>(), player.character->scene);
        player.State<ToldWeather>().weather = {.raining = here.raining};
        Tell(server, player);
    });
    server.OnSceneEntered.Subscribe([&server](const Ref<Peer>& player) {
        if (player) Tell(server, *player);
    });
}

}  // namespace cinder::standin
