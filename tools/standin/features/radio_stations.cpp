// The first camp's radio station, beside its entry. A player who activates it while it is ready starts a defense of
// three waves: each comes 5 s after the one before, and its three enemies fall one every 3 s while each wave costs the
// station 50 of its health. Then it recharges for 30 s, mended, and is ready again; a repair kit mends it sooner.
// Nothing of it outlives a restart.

#include "tools/standin/features/radio_stations.h"

#include <algorithm>
#include <vector>

#include "shared/protocol/messages/world/radio_weather.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/repairs.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// Runs one defense as a small state machine: phase 0 is ready, 1 is under attack and 2 is
// recharging. Activate takes it from 0 to 1, and Step, run once a second, carries it through the
// waves to 2 and back to 0. Both work on the one Station in the server's state, which TheStation
// places on first use, and TellAll sends the result to the first scene.
constexpr int32_t kStationId = 1;
constexpr int32_t kHealth = 1000;
constexpr int32_t kWaveCost = 50;
constexpr uint8_t kWaves = 3;
constexpr int32_t kEnemiesPerWave = 3;
constexpr int32_t kSecondsBetweenWaves = 5;
constexpr int32_t kSecondsPerEnemy = 3;
constexpr int32_t kRechargeSeconds = 30;
constexpr Vec2 kOffsetFromEntry{-4, -4};

struct Station {
    bool placed = false;
    RadioStationState state;
    // Seconds since the defense began; it runs on through the pauses and is not started anew for a
    // wave.
    int32_t tick = 0;
};

Station& TheStation(StandIn& server) {
    Station& station = server.State<Station>();
    if (!station.placed) {
        station.placed = true;
        const Vec2 entry = EntryOf(server, kFirstScene);
        station.state = {.id = kStationId,
                         .pos = RoomNear(server, kFirstScene, entry + kOffsetFromEntry),
                         .health = kHealth,
                         .maxHealth = kHealth,
                         .sceneId = kFirstScene,
                         .maxWaves = kWaves};
    }
    return station;
}

void TellAll(StandIn& server) {
    server.Broadcast(kFirstScene, RadioStationDeltaMsg{.items = std::vector{TheStation(server).state}});
}

void Activate(StandIn& server, Peer& player, const RadioActivateRequestMsg& request) {
    Station& station = TheStation(server);
    RadioStationState& state = station.state;
    // A request for another station, from another scene, or during a defense or recharge is
    // dropped without an answer.
    if (request.stationId != kStationId || player.character->scene != kFirstScene || state.phase != 0) return;
    state.phase = 1;
    state.ownerId = player.Id();
    state.wave = 1;
    // wave and wavesRemaining add up to kWaves throughout a defense: 1 and 2 here, 3 and 0 in the
    // last wave.
    state.wavesRemaining = kWaves - 1;
    state.enemiesAlive = kEnemiesPerWave;
    state.nextWaveSeconds = 0;
    state.health -= kWaveCost;
    station.tick = 0;
    TellAll(server);
}

// The branches exclude one another, so no enemy falls during a pause. After an activation enemies
// fall at ticks 3, 6 and 9; the pause ends at 14 with wave 2, whose first enemy falls at 15. Wave
// 3 comes at 26 and ends at 33, with health at 850 unless mended, and the station is ready at 63.
void Step(StandIn& server) {
    Station& station = TheStation(server);
    RadioStationState& state = station.state;
    if (state.phase == 0) return;
    ++station.tick;
    if (state.phase == 2) {
        // The new value is built before it is assigned, so state.pos is still the old place;
        // fields not listed, phase among them, return to their defaults.
        if (--state.cooldownSeconds <= 0)
            state = {.id = kStationId,
                     .pos = state.pos,
                     .health = kHealth,
                     .maxHealth = kHealth,
                     .sceneId = kFirstScene,
                     .maxWaves = kWaves};
    } else if (state.nextWaveSeconds > 0) {
        if (--state.nextWaveSeconds == 0) {
            ++state.wave;
            --state.wavesRemaining;
            state.enemiesAlive = kEnemiesPerWave;
            state.health -= kWaveCost;
        }
    } else if (station.tick % kSecondsPerEnemy == 0 && --state.enemiesAlive <= 0) {
        state.enemiesAlive = 0;
        if (state.wave >= kWaves) {
            state.phase = 2;
            state.ownerId = 0;
            state.cooldownSeconds = kRechargeSeconds;
        } else {
            state.nextWaveSeconds = kSecondsBetweenWaves;
        }
    }
    // Reached on the step back to phase 0 too, so clients learn that the station is ready.
    TellAll(server);
}

}  // namespace

bool RepairRadioStation(StandIn& server, Peer& player, int32_t id) {
    RadioStationState& state = TheStation(server).state;
    if (id != kStationId || player.character->scene != kFirstScene ||
        MendBeside(player.character->position, state.pos, state.health, state.maxHealth) == 0) {
        return false;
    }
    TellAll(server);
    return true;
}

void InstallRadioStations(StandIn& server) {
    server.On(MessageId::RadioSnapshotRequestMsg, [&server](Peer& player) {
        std::vector<RadioStationState> here;
        if (player.character->scene == kFirstScene) here.push_back(TheStation(server).state);
        player.Send(RadioStationFullSnapshotMsg{.items = here});
    });
    server.On<RadioActivateRequestMsg>(
        [&server](Peer& player, const auto& request) { Activate(server, player, request); });
    server.Every(1s, [&server] { Step(server); });
}

}  // namespace cinder::standin
