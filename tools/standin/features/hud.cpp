#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/session/handshake.h"
#include "shared/protocol/messages/world/radio_weather.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/spawn_protection.h"
#include "tools/standin/features/weather_state.h"
#include "tools/standin/features/world_time.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// The game's day runs 0.2 game minutes to a second, and starts late in the afternoon.
constexpr double kMinutesPerSecond = 0.2;
constexpr double kStartHour = 17.5;
constexpr Seconds kClockPeriod = 60s;
constexpr Seconds kOnlinePeriod = 15s;
constexpr std::string_view kSpawnProtectionPrefix = "__SPAWN_PROTECTION__:";

/// The world's game clock, which runs on while the stand-in is down, as a server's world does: its day began at the
/// start hour, and its shift is in game minutes.
struct GameClock : WorldTime {
    static constexpr std::string_view kSavedAs = "clock";
    static constexpr std::string_view kShiftSavedAs = "shiftMinutes";
};

double MinutesOfDay(StandIn& server) {
    const GameClock& clock = server.State<GameClock>();
    const double minutes = kStartHour * 60 + clock.SecondsSinceStart(server) * kMinutesPerSecond + clock.shift;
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

/// Once the greeting has faded, the player is told how long he is safe from harm, once for each arrival, and is safe
/// that long. One who arrives dead has nothing to be safe for: his respawn is the arrival that counts.
void AnnounceSpawnProtection(StandIn& server, Peer& player) {
    SpawnProtection& protection = player.State<SpawnProtection>();
    protection.loaded = true;
    if (IsDead(player) || std::exchange(protection.announced, true)) return;
    protection.until = server.Now() + kSpawnProtectionAfter + kSpawnProtection;
    server.After(kSpawnProtectionAfter, [peer = Ref<Peer>(player)] {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(kSpawnProtection).count();
        if (peer && !IsDead(*peer))
            peer->Send(NotificationMsg{.text = fmt::format("{}{}", kSpawnProtectionPrefix, seconds)});
    });
}

void TellTheTime(StandIn& server) {
    for (Peer* player : server.Players()) {
        if (!player->IsBot()) player->Send(TimeOfDayAt(server, *player));
    }
}

/// Whether a player has had the notices that greet his arrival in his location.
struct Greeted {
    bool told = false;
};

}  // namespace

void SetGameHour(StandIn& server, double hour) {
    server.State<GameClock>().shift += hour * 60 - MinutesOfDay(server);
    server.SaveSoon();
    TellTheTime(server);
}

/// The game clock, the count of players online and the notices that the HUD shows.
void InstallHud(StandIn& server) {
    // The first start of a world begins its day; a later one finds it where it has got to meanwhile.
    server.State<GameClock>().Begin(server);
    // Only those who are connected: the stand-in's own people, such as the wounded stranger, are no one online.
    const auto online = [&server] {
        return ModeratorOnlineMsg{.count = static_cast<int32_t>(std::ranges::count_if(
                                      server.Players(), [](const Peer* player) { return !player->IsBot(); }))};
    };

    // The client asks for its state once the location and its HUD are up, and again whenever its shop asks for the
    // balance: the notices greet an arrival only.
    server.On(MessageId::OwnerCoreRequest, [&server, online](Peer& player) {
        player.Send(TimeOfDayAt(server, player));
        player.Send(online());
        if (!std::exchange(player.State<Greeted>().told, true)) {
            // Two notices a second apart, the second replacing the first, and one on the longer line.
            player.Tell("Добро пожаловать!");
            server.After(1s, [peer = Ref<Peer>(player)] {
                if (peer) peer->Tell("Сервер работает в обычном режиме.");
            });
            player.Send(NotificationMsg{.text = "Перезапуск сервера — каждый день в 05:00."},
                        MessageId::NotificationRead);
        }
        AnnounceSpawnProtection(server, player);
    });
    // Each arrival, a respawn among them, makes the player safe until his location has loaded and the countdown that he
    // is told of then has run out. A client that asks for the creatures about him before its own state, as no game
    // client does, has loaded what they can harm him in, and was told of no countdown.
    server.OnSceneEntered.Subscribe([](const Ref<Peer>& player) {
        player->State<SpawnProtection>() = {};
        player->State<Greeted>() = {};
    });
    server.On(MessageId::NpcSnapshotRequestMsg, [](Peer& player) { player.State<SpawnProtection>().loaded = true; });
    server.Every(kClockPeriod, [&server] { TellTheTime(server); });
    server.Every(kOnlinePeriod, [&server, online] {
        for (Peer* player : server.Players()) {
            if (!player->IsBot()) player->Send(online());
        }
    });
}

}  // namespace cinder::standin
