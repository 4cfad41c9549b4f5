// Radio stations, weather, the time of day and timed effects on the player.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/math.h"
#include "shared/protocol/message_codec.h"

namespace cinder {

// Has no payload; the answer is a list of stations, not one chosen by id.
struct RadioSnapshotRequestMsg {
    static constexpr auto kId = MessageId::RadioSnapshotRequestMsg;
};

struct RadioDamageRequestMsg {
    static constexpr auto kId = MessageId::RadioDamageRequestMsg;

    int32_t stationId = 0;
    int32_t damage = 0;
    // Travels as text, not as an id, so it is suited to display rather than to looking up a
    // player.
    std::string source;  ///< The attacker's character name.

    static void Layout(auto& wire, auto& self) { wire(self.stationId, self.damage, self.source); }
};

/// One radio station, which calls waves of enemies when activated.
struct RadioStationState {
    int32_t matchId = 0;
    int32_t id = 0;
    Vec2 pos{};
    int32_t health = 0;
    int32_t maxHealth = 0;
    // Check this before offering activation: 0 rules it out whatever the phase is.
    int32_t sceneId = 0;  ///< 0: it cannot be activated.
    int32_t ownerId = 0;
    uint8_t phase = 0;  ///< 0 idle, 1 waves under way, 2 cooling down.
    // The wave counters are single bytes, so none can go beyond 255. Layout sends all three
    // without computing one from another, which leaves their agreement to the sender.
    uint8_t wave = 0;
    uint8_t maxWaves = 0;
    uint8_t wavesRemaining = 0;
    int32_t enemiesAlive = 0;
    // A countdown in whole seconds. Test for below 1 rather than for equality with 0, as a
    // negative value means the same.
    int32_t nextWaveSeconds = 0;  ///< Below 1 while a wave is being fought.
    int32_t cooldownSeconds = 0;
    bool dirty = false;

    // matchId goes first and `id` second, the other way round from BikeState and CompanionState.
    // Both are int32_t, so the compiler would not notice a swap.
    static void Layout(auto& wire, auto& self) {
        wire(self.matchId, self.id, self.pos, self.health, self.maxHealth, self.sceneId, self.ownerId, self.phase,
             self.wave, self.maxWaves, self.wavesRemaining, self.enemiesAlive, self.nextWaveSeconds,
             self.cooldownSeconds, self.dirty);
    }
};

// Unlike the bike and NPC snapshots it has no serverTime, so the countdowns inside its entries can
// be related only to the moment of arrival.
struct RadioStationFullSnapshotMsg {
    static constexpr auto kId = MessageId::RadioStationFullSnapshotMsg;

    std::optional<std::vector<RadioStationState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.items); }
};

// Same layout as the full snapshot, with complete station records as entries; the id marks it as
// an update.
struct RadioStationDeltaMsg {
    static constexpr auto kId = MessageId::RadioStationDeltaMsg;

    std::optional<std::vector<RadioStationState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.items); }
};

// Holds the station alone. Who activates it has to be known from the connection.
struct RadioActivateRequestMsg {
    static constexpr auto kId = MessageId::RadioActivateRequestMsg;

    int32_t stationId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.stationId); }
};

// Rain is also reported by TimeOfDaySnapshotMsg, so a receiver of both has two sources for one
// state. Acid rain is a separate message.
struct RainToggleMsg {
    static constexpr auto kId = MessageId::RainToggleMsg;

    bool active = false;

    static void Layout(auto& wire, auto& self) { wire(self.active); }
};

/// The hour of day is `gameHours + gameSeconds / 60`.
struct TimeOfDaySnapshotMsg {
    static constexpr auto kId = MessageId::TimeOfDaySnapshotMsg;

    // Sixty of these make one game hour. With gameHours 13 and gameSeconds 30 the hour of day is
    // 13 + 30 / 60 = 13.5, half past one.
    float gameSeconds = 0;
    float gameHours = 0;
    float intensity = 0;
    bool rain = false;

    // gameSeconds precedes gameHours on the wire. Both are floats, so reversing them on one peer
    // would give a wrong hour and no error.
    static void Layout(auto& wire, auto& self) { wire(self.gameSeconds, self.gameHours, self.intensity, self.rain); }
};

struct LightningSpawnMsg {
    static constexpr auto kId = MessageId::LightningSpawnMsg;

    float x = 0;
    float y = 0;

    static void Layout(auto& wire, auto& self) { wire(self.x, self.y); }
};

/// One timed effect.
struct ActiveEffectStateMsg {
    std::string id;
    float durationSeconds = 0;
    // A span, not an end time, so the receiver has to count it down from arrival. Against
    // durationSeconds it gives the share left: 15 of 60 is a quarter.
    float remainingSeconds = 0;

    static void Layout(auto& wire, auto& self) { wire(self.id, self.durationSeconds, self.remainingSeconds); }
};

// Holds the effects as one list, where the upsert and remove messages deal with one effect at a
// time.
struct ActiveEffectsSnapshotMsg {
    static constexpr auto kId = MessageId::ActiveEffectsSnapshotMsg;

    std::optional<std::vector<ActiveEffectStateMsg>> items;

    static void Layout(auto& wire, auto& self) { wire(self.items); }
};

struct ActiveEffectUpsertMsg {
    static constexpr auto kId = MessageId::ActiveEffectUpsertMsg;

    // Held directly and not as an optional, so an upsert always has exactly one effect, a complete
    // state with both spans.
    ActiveEffectStateMsg item;

    static void Layout(auto& wire, auto& self) { wire(self.item); }
};

struct ActiveEffectRemoveMsg {
    static constexpr auto kId = MessageId::ActiveEffectRemoveMsg;

    // The same text key as ActiveEffectStateMsg::id; the two have to match exactly for the effect
    // to be found.
    std::string id;

    static void Layout(auto& wire, auto& self) { wire(self.id); }
};

struct SandstormToggleMsg {
    static constexpr auto kId = MessageId::SandstormToggleMsg;

    bool active = false;  ///< The storm reaches this player.
    // Starts at 0, not at the neutral 1 of a multiplier, so a sender has to set it.
    float speedMultiplier = 0;
    // False `active` with this true means a storm that is elsewhere, so the end of the first does
    // not imply the end of the storm.
    bool stormOngoing = false;  ///< It goes on, here or elsewhere.

    static void Layout(auto& wire, auto& self) { wire(self.active, self.speedMultiplier, self.stormOngoing); }
};

// Follows SandstormToggleMsg but without a multiplier, so its payload is just two flags.
struct AcidRainToggleMsg {
    static constexpr auto kId = MessageId::AcidRainToggleMsg;

    bool active = false;       ///< The rain reaches this player.
    bool rainOngoing = false;  ///< It goes on, here or elsewhere.

    static void Layout(auto& wire, auto& self) { wire(self.active, self.rainOngoing); }
};

namespace MessageCodec {

// References to the codec functions instantiated in radio_weather.cpp; a message added to this
// header needs a line in both places.
inline constexpr auto& UnpackRadioSnapshotRequest = Codec<RadioSnapshotRequestMsg>::Unpack;
inline constexpr auto& UnpackRadioDamageRequest = Codec<RadioDamageRequestMsg>::Unpack;
inline constexpr auto& UnpackRadioStationFullSnapshot = Codec<RadioStationFullSnapshotMsg>::Unpack;
inline constexpr auto& UnpackRadioStationDelta = Codec<RadioStationDeltaMsg>::Unpack;
inline constexpr auto& UnpackRadioActivateRequest = Codec<RadioActivateRequestMsg>::Unpack;
inline constexpr auto& UnpackRainToggle = Codec<RainToggleMsg>::Unpack;
inline constexpr auto& UnpackTimeOfDaySnapshot = Codec<TimeOfDaySnapshotMsg>::Unpack;
inline constexpr auto& UnpackLightningSpawn = Codec<LightningSpawnMsg>::Unpack;
inline constexpr auto& UnpackActiveEffectsSnapshot = Codec<ActiveEffectsSnapshotMsg>::Unpack;
inline constexpr auto& UnpackActiveEffectUpsert = Codec<ActiveEffectUpsertMsg>::Unpack;
inline constexpr auto& UnpackActiveEffectRemove = Codec<ActiveEffectRemoveMsg>::Unpack;
inline constexpr auto& UnpackSandstormToggle = Codec<SandstormToggleMsg>::Unpack;
inline constexpr auto& UnpackAcidRainToggle = Codec<AcidRainToggleMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
