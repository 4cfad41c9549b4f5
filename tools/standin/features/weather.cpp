#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "base/random.h"
#include "shared/protocol/messages/world/radio_weather.h"
#include "tools/standin/features/weather_state.h"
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

/// How far the round was moved on from the stand-in's clock, by an administrator.
struct WeatherShift {
    double seconds = 0;
};

double CycleAt(StandIn& server) {
    const double at = std::fmod(server.Now().count() + server.State<WeatherShift>().seconds, kCycleSeconds);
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

void SendAll(StandIn& server, auto record) {
    for (Peer* player : server.Players())
        if (!player->IsBot()) player->Send(record);
}

/// Tells every player what changed.
void Update(StandIn& server) {
    Weather& weather = server.State<Weather>();
    const Weather next = WeatherAt(CycleAt(server));
    if (next.acidRain != weather.acidRain)
        SendAll(server, AcidRainToggleMsg{.active = next.acidRain, .rainOngoing = next.raining});
    if (next.raining != weather.raining) SendAll(server, RainToggleMsg{.active = next.raining});
    if (next.sandstorm != weather.sandstorm)
        SendAll(server, SandstormToggleMsg{.active = next.sandstorm, .speedMultiplier = kSandstormMultiplier});
    weather = next;
}

}  // namespace

void SetWeather(StandIn& server, const Weather& weather) {
    const auto phase = std::ranges::find_if(kPhases, [&](const Phase& phase) {
        return Weather{.raining = phase.raining, .acidRain = phase.acidRain, .sandstorm = phase.sandstorm} == weather;
    });
    if (phase == std::end(kPhases)) return;
    server.State<WeatherShift>().seconds += phase->from - CycleAt(server);
    Update(server);
}

void InstallWeather(StandIn& server) {
    server.State<Weather>() = WeatherAt(CycleAt(server));
    server.Every(kTick, [&server] { Update(server); });
    // Lightning strikes near each player in the rain.
    server.Every(kLightningPeriod, [&server, random = std::make_shared<Random>()] {
        if (!server.State<Weather>().raining) return;
        for (Peer* player : server.Players()) {
            if (player->IsBot() || !player->character) continue;
            const Vec2 at = player->character->position + Vec2(random->Range(-kStrikeSpread, kStrikeSpread),
                                                               random->Range(-kStrikeSpread, kStrikeSpread));
            player->Send(LightningSpawnMsg{.x = at.x, .y = at.y});
        }
    });
    // A player who arrives learns of the storms that are on; the game clock carries the rain.
    server.On(MessageId::OwnerCoreRequest, [&server](Peer& player) {
        const Weather& weather = server.State<Weather>();
        if (weather.acidRain) player.Send(AcidRainToggleMsg{.active = true, .rainOngoing = weather.raining});
        if (weather.sandstorm) player.Send(SandstormToggleMsg{.active = true, .speedMultiplier = kSandstormMultiplier});
    });
}

}  // namespace cinder::standin
