#include <algorithm>
#include <cmath>

#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/session/handshake.h"
#include "shared/protocol/messages/world/radio_weather.h"
#include "tools/standin/features/weather_state.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// The game's day runs 0.2 game minutes to a second, and starts late in the afternoon.
constexpr double kMinutesPerSecond = 0.2;
constexpr double kStartHour = 17.5;
constexpr Seconds kClockPeriod = 60s;
constexpr Seconds kOnlinePeriod = 15s;
// Once the greeting has faded, the player is told how long he is safe from harm.
constexpr Seconds kSpawnProtectionAfter = 4s;
constexpr std::string_view kSpawnProtection = "__SPAWN_PROTECTION__:5";

/// How far the clock was set on from the day's own course, by an administrator.
struct ClockShift {
    double minutes = 0;
};

double MinutesOfDay(StandIn& server) {
    const double minutes =
        kStartHour * 60 + server.Now().count() * kMinutesPerSecond + server.State<ClockShift>().minutes;
    const double day = std::fmod(minutes, 24 * 60);
    return day < 0 ? day + 24 * 60 : day;
}

TimeOfDaySnapshotMsg TimeOfDayAt(StandIn& server, const Peer& player) {
    const double minutes = MinutesOfDay(server);
    const double hour = std::fmod(minutes / 60, 24);
    return {.gameSeconds = static_cast<float>((hour - std::floor(hour)) * 60),
            .gameHours = static_cast<float>(std::floor(hour)),
            .intensity = 1,
            .rain = WeatherIn(server.State<Weather>(), player.character->scene).raining};
}

void TellTheTime(StandIn& server) {
    for (Peer* player : server.Players()) {
        if (!player->IsBot()) player->Send(TimeOfDayAt(server, *player));
    }
}

}  // namespace

void SetGameHour(StandIn& server, double hour) {
    server.State<ClockShift>().minutes += hour * 60 - MinutesOfDay(server);
    TellTheTime(server);
}

/// The game clock, the count of players online and the notices that the HUD shows.
void InstallHud(StandIn& server) {
    // Only those who are connected: the stand-in's own people, such as the wounded stranger, are no one online.
    const auto online = [&server] {
        return ModeratorOnlineMsg{.count = static_cast<int32_t>(std::ranges::count_if(
                                      server.Players(), [](const Peer* player) { return !player->IsBot(); }))};
    };

    // The client asks for its state once the location and its HUD are up.
    server.On(MessageId::OwnerCoreRequest, [&server, online](Peer& player) {
        player.Send(TimeOfDayAt(server, player));
        player.Send(online());
        // Two notices a second apart, the second replacing the first, and one on the longer line.
        player.Tell("Добро пожаловать!");
        server.After(1s, [peer = Ref<Peer>(player)] {
            if (peer) peer->Tell("Сервер работает в обычном режиме.");
        });
        player.Send(NotificationMsg{.text = "Перезапуск сервера — каждый день в 05:00."}, MessageId::NotificationRead);
        server.After(kSpawnProtectionAfter, [peer = Ref<Peer>(player)] {
            if (peer) peer->Send(NotificationMsg{.text = std::string(kSpawnProtection)});
        });
    });
    server.Every(kClockPeriod, [&server] { TellTheTime(server); });
    server.Every(kOnlinePeriod, [&server, online] {
        for (Peer* player : server.Players()) {
            if (!player->IsBot()) player->Send(online());
        }
    });
}

}  // namespace cinder::standin
