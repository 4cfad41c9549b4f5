// The player profile window.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared/protocol/message_codec.h"
#include "shared/protocol/messages/player/owner_state.h"

namespace cinder {

struct PlayerInfoRequest {
    static constexpr auto kId = MessageId::PlayerInfoRequest;

    std::string playerName;

    // One template serves both directions: `self` deduces to a const record when packing and to a
    // mutable one when unpacking. The order of the arguments is the order on the wire, so both
    // ends must change it together.
    static void Layout(auto& wire, auto& self) { wire(self.playerName); }
};

struct PlayerInfoResponse {
    static constexpr auto kId = MessageId::PlayerInfoResponse;

    std::string information;  ///< The profile as JSON.
    bool canInviteToGroup = false;
    bool canKickFromGroup = false;

    // The two flags travel beside the JSON, not in it, so they can be read without parsing
    // `information`.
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

    // Two encodings are stacked: this layout carries the text as one string, and the keys inside
    // it come from `PlayerDataVoiti::Fields`. Renaming a key there changes the document but not
    // this layout.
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
        // Stays last because the text may be absent: with a field after it, a reader could not
        // tell a missing `pins` from the bytes that follow.
        wire.TrailingIfAny(self.pins);
    }
};

/// The player's name and lifetime counters; in the document the counters stand beside the name.
struct PlayerStatistics {
    std::string name;
    OwnerStatisticsState counters;

    static void Fields(auto& field, auto& self) {
        field("name", self.name);
        // Handing on the same visitor without a key is what keeps the counters on the level of
        // "name"; a keyed `field` call would nest them in an object of their own.
        OwnerStatisticsState::Fields(field, self.counters);
    }
};

/// A counter by its key.
struct StatCounterValue {
    std::string k;
    int64_t v = 0;

    static void Fields(auto& field, auto& self) {
        // The keys are single letters in the document too: 12 under the key "kills" becomes
        // {"k":"kills","v":12}.
        field("k", self.k);
        field("v", self.v);
    }
};

/// The statistics document.
struct PlayerDataVoiti {
    // The type is written with `cinder::` because the member has the same name and hides it inside
    // this struct. Being optional, it tells a document without this section from one whose
    // counters are all 0.
    std::optional<cinder::PlayerStatistics> PlayerStatistics;
    std::vector<StatCounterValue> statCounters;

    static void Fields(auto& field, auto& self) {
        field("PlayerStatistics", self.PlayerStatistics);
        field("statCounters", self.statCounters);
    }
};

namespace MessageCodec {

// Each name is a reference to the static `Unpack` of one codec, so calling it calls that function
// directly, with no wrapper between.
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
