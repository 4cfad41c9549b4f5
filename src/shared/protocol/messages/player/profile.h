// The player profile window.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared/protocol/message_codec.h"

namespace cinder {

struct PlayerInfoRequest {
    static constexpr auto kId = MessageId::PlayerInfoRequest;

    std::string playerName;

    static void Layout(auto& wire, auto& self) { wire(self.playerName); }
};

struct PlayerInfoResponse {
    static constexpr auto kId = MessageId::PlayerInfoResponse;

    std::string information;  ///< The profile as JSON.
    bool canInviteToGroup = false;
    bool canKickFromGroup = false;

    static void Layout(auto& wire, auto& self) { wire(self.information, self.canInviteToGroup, self.canKickFromGroup); }
};

struct PlayerStatsRequest {
    static constexpr auto kId = MessageId::PlayerStatsRequest;

    std::string playerName;

    static void Layout(auto& wire, auto& self) { wire(self.playerName); }
};

struct PlayerStatsResponse {
    static constexpr auto kId = MessageId::PlayerStatsResponse;

    std::string information;  ///< `PlayerDataVoiti` as JSON.

    static void Layout(auto& wire, auto& self) { wire(self.information); }
};

struct PlayerDescriptionUpdate {
    static constexpr auto kId = MessageId::PlayerDescriptionUpdate;

    std::string description;

    static void Layout(auto& wire, auto& self) { wire(self.description); }
};

struct PlayerDescriptionResponse {
    static constexpr auto kId = MessageId::PlayerDescriptionResponse;

    std::string info;

    static void Layout(auto& wire, auto& self) { wire(self.info); }
};

struct PlayerNotification {
    static constexpr auto kId = MessageId::PlayerNotification;

    std::string info;

    static void Layout(auto& wire, auto& self) { wire(self.info); }
};

/// Pins a counter to the profile, or unpins it.
struct ProfilePinUpdate {
    static constexpr auto kId = MessageId::ProfilePinUpdate;

    std::string pin;

    static void Layout(auto& wire, auto& self) { wire(self.pin); }
};

struct ProfilePinResponse {
    static constexpr auto kId = MessageId::ProfilePinResponse;

    bool success = false;
    std::string pin;
    int64_t value = 0;
    std::string code;  ///< The reason of a refusal, such as "not_earned".
    std::string pins;  ///< The pins now shown, joined by commas.

    static void Layout(auto& wire, auto& self) {
        wire(self.success, self.pin, self.value, self.code);
        wire.TrailingIfAny(self.pins);
    }
};

/// A player's lifetime counters, starting with the kills of each kind of creature.
struct PlayerStatistics {
    std::string name;
    int32_t wolf = 0;
    int32_t bear = 0;
    int32_t topot = 0;
    int32_t ychoni = 0;
    int32_t sirena = 0;
    int32_t infected_wolf = 0;
    int32_t infected_bear = 0;
    int32_t zombie = 0;
    int32_t tureater = 0;
    int32_t hand_crank = 0;
    int32_t heavy_raft = 0;
    int32_t infectedSoldier = 0;
    int32_t patient = 0;
    int32_t rotcolossus = 0;
    int32_t necrossenta = 0;
    int32_t theRipper = 0;
    int32_t players_killed = 0;
    int32_t damage_received = 0;
    int32_t damage_done_player = 0;
    int32_t damage_done_nps = 0;
    int32_t Deatch = 0;  ///< Deaths.
    int32_t medications_used = 0;
    int32_t food_used = 0;
    int32_t used_consumables = 0;
    int32_t fires_used = 0;
    int32_t earned_from_sales = 0;
    int32_t currency_spent = 0;
    int32_t tasks_completed = 0;
    int32_t maxDamagOborona = 0;  ///< The most damage dealt in one defense match.
    int32_t vip_bonus_exp = 0;
    int32_t vip_bonus_money = 0;
    int32_t vip_bonus_items = 0;

    static void Fields(auto& field, auto& self) {
        field("name", self.name);
        field("wolf", self.wolf);
        field("bear", self.bear);
        field("topot", self.topot);
        field("ychoni", self.ychoni);
        field("sirena", self.sirena);
        field("infected_wolf", self.infected_wolf);
        field("infected_bear", self.infected_bear);
        field("zombie", self.zombie);
        field("tureater", self.tureater);
        field("hand_crank", self.hand_crank);
        field("heavy_raft", self.heavy_raft);
        field("infectedSoldier", self.infectedSoldier);
        field("patient", self.patient);
        field("rotcolossus", self.rotcolossus);
        field("necrossenta", self.necrossenta);
        field("theRipper", self.theRipper);
        field("players_killed", self.players_killed);
        field("damage_received", self.damage_received);
        field("damage_done_player", self.damage_done_player);
        field("damage_done_nps", self.damage_done_nps);
        field("Deatch", self.Deatch);
        field("medications_used", self.medications_used);
        field("food_used", self.food_used);
        field("used_consumables", self.used_consumables);
        field("fires_used", self.fires_used);
        field("earned_from_sales", self.earned_from_sales);
        field("currency_spent", self.currency_spent);
        field("tasks_completed", self.tasks_completed);
        field("maxDamagOborona", self.maxDamagOborona);
        field("vip_bonus_exp", self.vip_bonus_exp);
        field("vip_bonus_money", self.vip_bonus_money);
        field("vip_bonus_items", self.vip_bonus_items);
    }
};

/// A counter by its key.
struct StatCounterValue {
    std::string k;
    int64_t v = 0;

    static void Fields(auto& field, auto& self) {
        field("k", self.k);
        field("v", self.v);
    }
};

/// The statistics document.
struct PlayerDataVoiti {
    std::optional<cinder::PlayerStatistics> PlayerStatistics;
    std::vector<StatCounterValue> statCounters;

    static void Fields(auto& field, auto& self) {
        field("PlayerStatistics", self.PlayerStatistics);
        field("statCounters", self.statCounters);
    }
};

namespace MessageCodec {

inline constexpr auto& UnpackPlayerInfoRequest = Codec<PlayerInfoRequest>::Unpack;
inline constexpr auto& UnpackPlayerInfoResponse = Codec<PlayerInfoResponse>::Unpack;
inline constexpr auto& UnpackPlayerStatsRequest = Codec<PlayerStatsRequest>::Unpack;
inline constexpr auto& UnpackPlayerStatsResponse = Codec<PlayerStatsResponse>::Unpack;
inline constexpr auto& UnpackPlayerDescriptionUpdate = Codec<PlayerDescriptionUpdate>::Unpack;
inline constexpr auto& UnpackPlayerDescriptionResponse = Codec<PlayerDescriptionResponse>::Unpack;
inline constexpr auto& UnpackPlayerNotification = Codec<PlayerNotification>::Unpack;
inline constexpr auto& UnpackProfilePinUpdate = Codec<ProfilePinUpdate>::Unpack;
inline constexpr auto& UnpackProfilePinResponse = Codec<ProfilePinResponse>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
