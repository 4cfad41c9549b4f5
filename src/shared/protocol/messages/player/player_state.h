// What every client sees of every player. A snapshot lists all players, a delta only those that changed; entries are
// always whole.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/math.h"
#include "shared/protocol/layout.h"
#include "shared/protocol/message_codec.h"

namespace cinder {

namespace form {
struct PlayerStateList;
struct AppearanceList;
}  // namespace form

struct PlayerSnapshotRequestMsg {
    static constexpr auto kId = MessageId::PlayerSnapshotRequest;
};

struct PlayerInputMsg {
    static constexpr auto kId = MessageId::PlayerInput;

    Vec2 moveDir{};  ///< At most 1 long; (0, 0) is standing still.

    static void Layout(auto& wire, auto& self) { wire(self.moveDir); }
};

/// Where a player is and how it moves.
struct PlayerStateNet {
    int32_t connectionId = 0;
    float x = 0;
    float y = 0;
    float speed = 0;
    bool alive = false;                         ///< False removes the player.
    std::optional<std::string> viewPrefabName;  ///< The character template to show.
    uint8_t legs = 0;                           ///< Animation state of the legs.
    uint8_t body = 0;                           ///< Animation state of the body.
    int8_t facingSign = 0;
    int32_t matchIdPlayer = 0;  ///< The match or instance that the player is in.

    // Never sent:
    std::string displayName;

    static void Layout(auto& wire, auto& self) {
        wire(self.connectionId, self.x, self.y, self.speed, self.alive, self.viewPrefabName, self.legs, self.body,
             self.facingSign, self.matchIdPlayer);
    }
};

/// A missing list changes nothing.
struct PlayerDeltaMsg {
    static constexpr auto kId = MessageId::PlayerDelta;

    std::optional<std::vector<PlayerStateNet>> items;
    double serverTime = 0;  ///< The server's clock, in seconds.

    static void Layout(auto& wire, auto& self) { wire(SentAs<form::PlayerStateList>(self)); }
};

/// A missing list removes every player.
struct PlayerFullSnapshotMsg {
    static constexpr auto kId = MessageId::PlayerFullSnapshot;

    std::optional<std::vector<PlayerStateNet>> items;
    double serverTime = 0;  ///< The server's clock, in seconds.

    static void Layout(auto& wire, auto& self) { wire(SentAs<form::PlayerStateList>(self)); }
};

/// What everybody may know of a player.
struct PlayerPublicInfoState {
    int32_t connectionId = 0;
    int32_t level = 0;
    int32_t groupId = 0;
    bool pvpEnabled = false;
    int32_t isAdmin = 0;  ///< A level, not a flag.
    std::optional<std::string> clan_name;
    int32_t rankId = 0;
    std::optional<std::string> displayName;
    bool killerMark = false;

    static void Layout(auto& wire, auto& self) {
        wire(self.connectionId, self.level, self.groupId, self.pvpEnabled, self.isAdmin, self.clan_name, self.rankId,
             self.displayName, self.killerMark);
    }
};

struct PlayerPublicInfoSnapshotMsg {
    static constexpr auto kId = MessageId::PlayerPublicInfoSnapshot;

    std::optional<std::vector<PlayerPublicInfoState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.items); }
};

/// A player's health ("healch") and armour.
struct PlayerPublicVitalsState {
    int32_t connectionId = 0;
    int32_t healch = 0;
    int32_t maxHealth = 0;
    int32_t armore = 0;

    static void Layout(auto& wire, auto& self) { wire(self.connectionId, self.healch, self.maxHealth, self.armore); }
};

struct PlayerPublicVitalsSnapshotMsg {
    static constexpr auto kId = MessageId::PlayerPublicVitalsSnapshot;

    std::optional<std::vector<PlayerPublicVitalsState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.items); }
};

/// The names of the items that a player wears and holds; a missing or empty name is an empty slot.
struct PlayerPublicAppearanceState {
    int32_t connectionId = 0;
    std::optional<std::string> head;
    std::optional<std::string> body;
    std::optional<std::string> legs;
    std::optional<std::string> boots;
    std::optional<std::string> wepon;
    std::optional<std::string> wepon_2;
    std::optional<std::string> transportSlot;
    std::optional<std::string> companionSlot;
    std::optional<std::string> slot_fast;
    std::optional<std::string> slot_fast_2;
    std::optional<std::string> slot_fast_3;
    std::optional<std::string> slot_fast_4;
    /// Colours by slot, joined by commas. Travels in the list's tail.
    std::optional<std::string> equipmentPaints;
    std::optional<std::string> look;  ///< The character's look as text. Travels in the list's tail.

    static void Layout(auto& wire, auto& self) {
        wire(self.connectionId, self.head, self.body, self.legs, self.boots, self.wepon, self.wepon_2,
             self.transportSlot, self.companionSlot, self.slot_fast, self.slot_fast_2, self.slot_fast_3,
             self.slot_fast_4);
    }
};

struct PlayerPublicAppearanceSnapshotMsg {
    static constexpr auto kId = MessageId::PlayerPublicAppearanceSnapshot;

    std::optional<std::vector<PlayerPublicAppearanceState>> items;

    static void Layout(auto& wire, auto& self) { wire(SentAs<form::AppearanceList>(self.items)); }
};

struct PlayerPublicInfoDeltaMsg {
    static constexpr auto kId = MessageId::PlayerPublicInfoDelta;

    std::optional<std::vector<PlayerPublicInfoState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.items); }
};

struct PlayerPublicVitalsDeltaMsg {
    static constexpr auto kId = MessageId::PlayerPublicVitalsDelta;

    std::optional<std::vector<PlayerPublicVitalsState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.items); }
};

struct PlayerPublicAppearanceDeltaMsg {
    static constexpr auto kId = MessageId::PlayerPublicAppearanceDelta;

    std::optional<std::vector<PlayerPublicAppearanceState>> items;

    static void Layout(auto& wire, auto& self) { wire(SentAs<form::AppearanceList>(self.items)); }
};

struct PlayerLightDeltaMsg {
    static constexpr auto kId = MessageId::PlayerLightDelta;

    int32_t connectionId = 0;
    uint8_t mode = 0;  ///< 1 a torch, 2 the second kind of light, anything else none.

    static void Layout(auto& wire, auto& self) { wire(self.connectionId, self.mode); }
};

/// A chat bubble over a player's head.
struct HeadMessageMsg {
    static constexpr auto kId = MessageId::HeadMessage;

    int32_t targetConnectionId = 0;
    std::optional<std::string> message;

    static void Layout(auto& wire, auto& self) { wire(self.targetConnectionId, self.message); }
};

namespace MessageCodec {

inline constexpr auto& UnpackPlayerSnapshotRequest = Codec<PlayerSnapshotRequestMsg>::Unpack;
inline constexpr auto& UnpackPlayerDelta = Codec<PlayerDeltaMsg>::Unpack;
inline constexpr auto& UnpackPlayerFullSnapshot = Codec<PlayerFullSnapshotMsg>::Unpack;
inline constexpr auto& UnpackPlayerPublicInfoSnapshot = Codec<PlayerPublicInfoSnapshotMsg>::Unpack;
inline constexpr auto& UnpackPlayerPublicVitalsSnapshot = Codec<PlayerPublicVitalsSnapshotMsg>::Unpack;
inline constexpr auto& UnpackPlayerPublicAppearanceSnapshot = Codec<PlayerPublicAppearanceSnapshotMsg>::Unpack;
inline constexpr auto& UnpackPlayerPublicInfoDelta = Codec<PlayerPublicInfoDeltaMsg>::Unpack;
inline constexpr auto& UnpackPlayerPublicVitalsDelta = Codec<PlayerPublicVitalsDeltaMsg>::Unpack;
inline constexpr auto& UnpackPlayerPublicAppearanceDelta = Codec<PlayerPublicAppearanceDeltaMsg>::Unpack;
inline constexpr auto& UnpackPlayerLightDelta = Codec<PlayerLightDeltaMsg>::Unpack;
inline constexpr auto& UnpackHeadMessage = Codec<HeadMessageMsg>::Unpack;

inline PlayerInputMsg UnpackPlayerInput(const Payload& payload) {
    return Unpack<PlayerInputMsg>(payload);
}
/// For datagrams: never fails, and takes a short payload as standing still.
PlayerInputMsg UnpackPlayerInput(PayloadView payload);

}  // namespace MessageCodec
}  // namespace cinder
