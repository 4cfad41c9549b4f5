// Player groups and their map pings.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared/protocol/message_codec.h"

namespace cinder {

/// Whether a group shares experience.
enum class GroupExpMode : uint8_t { Equal, Off };

/// Whether a group shares loot.
enum class GroupLootMode : uint8_t { Equal, Off };

/// Asks for the group's state.
struct GroupToggleRequest {
    // The id is the whole request: there are no fields, so no Layout is declared. A field added
    // later needs a Layout that names it, as in the messages below.
    static constexpr auto kId = MessageId::GroupToggleRequest;
};

/// A group member and what it wears.
struct PlayerEquipmentData {
    std::string playerName;
    std::string head;
    std::string body;
    std::string legs;
    std::string boots;
    std::string weapon;
    bool isLeader = false;
    int32_t connectionId = 0;

    // Taking self as auto& lets one body accept both a const object and a mutable one. The struct
    // has no kId because it is not a message of its own; it travels as an element of
    // GroupToggleResponse::equipmentList. Six neighbouring arguments are plain strings, so
    // swapping two still compiles, and a peer that keeps the old order would take boots for legs.
    static void Layout(auto& wire, auto& self) {
        wire(self.playerName, self.head, self.body, self.legs, self.boots, self.weapon, self.isLeader,
             self.connectionId);
    }
};

/// The group's state.
struct GroupToggleResponse {
    static constexpr auto kId = MessageId::GroupToggleResponse;

    std::string info;
    // An element may be empty, so test each one before reading its fields. The size of the vector
    // therefore counts slots, not necessarily members: three elements with one empty describe two
    // players.
    std::vector<std::optional<PlayerEquipmentData>> equipmentList;
    int32_t groupId = 0;
    GroupExpMode expMode = GroupExpMode::Equal;
    GroupLootMode lootMode = GroupLootMode::Equal;

    static void Layout(auto& wire, auto& self) {
        wire(self.info, self.equipmentList, self.groupId);
        // The two modes come after the ordinary fields and go through Trailing together with the
        // value Equal, which is also their member initialiser. Change the two places together, and
        // keep these calls last and in this order, with expMode ahead of lootMode. A new ordinary
        // field belongs in the wire call above.
        wire.Trailing(self.expMode, GroupExpMode::Equal);
        wire.Trailing(self.lootMode, GroupLootMode::Equal);
    }
};

struct InviteToGroupRequest {
    static constexpr auto kId = MessageId::InviteToGroupRequest;

    std::string inviteeName;

    static void Layout(auto& wire, auto& self) { wire(self.inviteeName); }
};

struct InviteToGroupResponse {
    static constexpr auto kId = MessageId::InviteToGroupResponse;

    std::string info;

    static void Layout(auto& wire, auto& self) { wire(self.info); }
};

// Carries the group id beside the inviter's name because the answer needs it: JoinGroupRequest is
// filled from an id and has no place for a name.
struct GroupInviteNotification {
    static constexpr auto kId = MessageId::GroupInviteNotification;

    std::string inviterName;
    int32_t groupId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.inviterName, self.groupId); }
};

struct JoinGroupRequest {
    static constexpr auto kId = MessageId::JoinGroupRequest;

    int32_t newGroupId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.newGroupId); }
};

struct JoinGroupResponse {
    static constexpr auto kId = MessageId::JoinGroupResponse;

    int32_t groupId = 0;
    std::string info;

    // The id goes first and the text second, the reverse of GroupToggleResponse, where info leads.
    // The types differ, so a mix-up changes how the bytes are split and not just which field they
    // land in.
    static void Layout(auto& wire, auto& self) { wire(self.groupId, self.info); }
};

struct KickGroupPlayerRequest {
    static constexpr auto kId = MessageId::KickGroupPlayerRequest;

    std::string name;

    static void Layout(auto& wire, auto& self) { wire(self.name); }
};

struct KickGroupPlayerResponse {
    static constexpr auto kId = MessageId::KickGroupPlayerResponse;

    std::string info;

    static void Layout(auto& wire, auto& self) { wire(self.info); }
};

// Has the same single string as KickGroupPlayerResponse. Nothing in the payload separates the two,
// so the receiver has to go by kId to know whether it holds the reply to a kick or the broadcast
// about one.
struct KickGroupBroadcast {
    static constexpr auto kId = MessageId::KickGroupBroadcast;

    std::string info;

    static void Layout(auto& wire, auto& self) { wire(self.info); }
};

struct LeaveGroupRequest {
    static constexpr auto kId = MessageId::LeaveGroupRequest;

    std::string name;

    static void Layout(auto& wire, auto& self) { wire(self.name); }
};

struct LeaveSelfResponse {
    static constexpr auto kId = MessageId::LeaveSelfResponse;

    std::string info;

    static void Layout(auto& wire, auto& self) { wire(self.info); }
};

// Kept apart from LeaveSelfResponse by its id alone, since both hold one text. Merging the two
// types would take away the receiver's means of telling its own departure from another member's.
struct LeaveOthersNotification {
    static constexpr auto kId = MessageId::LeaveOthersNotification;

    std::string info;

    static void Layout(auto& wire, auto& self) { wire(self.info); }
};

struct ChangeLeaderRequest {
    static constexpr auto kId = MessageId::ChangeLeaderRequest;

    std::string name;

    static void Layout(auto& wire, auto& self) { wire(self.name); }
};

struct ChangeLeaderResponse {
    static constexpr auto kId = MessageId::ChangeLeaderResponse;

    std::string info;

    static void Layout(auto& wire, auto& self) { wire(self.info); }
};

// Packs a list into one string, so the receiver splits twice: first at the bar into entries, then
// at the colons into three parts. "A:50:100|B:0:80" gives two entries, the first with health 50 of
// 100 and the second with 0 of 80.
struct GroupMemberVitalsNotification {
    static constexpr auto kId = MessageId::GroupMemberVitalsNotification;

    std::string vitalsText;  ///< "name:health:maximum" entries joined by "|".

    static void Layout(auto& wire, auto& self) { wire(self.vitalsText); }
};

struct SetGroupExpModeRequest {
    static constexpr auto kId = MessageId::SetGroupExpModeRequest;

    // The enum rests on uint8_t and its values follow declaration order, so Equal is 0 and Off is
    // 1. Reordering the enumerators or putting a new one in front would change the meaning of the
    // numbers.
    GroupExpMode mode = GroupExpMode::Equal;

    static void Layout(auto& wire, auto& self) { wire(self.mode); }
};

// Reports the outcome and a mode together. As ok starts out false, a reply that was never filled
// in reads as a refusal, although its mode still says Equal; check ok before drawing conclusions
// from mode.
struct SetGroupExpModeResponse {
    static constexpr auto kId = MessageId::SetGroupExpModeResponse;

    bool ok = false;
    std::string info;
    GroupExpMode mode = GroupExpMode::Equal;

    static void Layout(auto& wire, auto& self) { wire(self.ok, self.info, self.mode); }
};

struct SetGroupLootModeRequest {
    static constexpr auto kId = MessageId::SetGroupLootModeRequest;

    // A separate enum type from GroupExpMode, although both have the same names and values. The
    // compiler thus rejects an experience mode assigned here by mistake.
    GroupLootMode mode = GroupLootMode::Equal;

    static void Layout(auto& wire, auto& self) { wire(self.mode); }
};

struct SetGroupLootModeResponse {
    static constexpr auto kId = MessageId::SetGroupLootModeResponse;

    bool ok = false;
    std::string info;
    GroupLootMode mode = GroupLootMode::Equal;

    static void Layout(auto& wire, auto& self) { wire(self.ok, self.info, self.mode); }
};

struct MapPingRequest {
    static constexpr auto kId = MessageId::MapPingRequest;

    float x = 0;
    float y = 0;

    static void Layout(auto& wire, auto& self) { wire(self.x, self.y); }
};

// Adds the sender's name and the scene id to the two coordinates. MapPingRequest has neither, so
// they cannot be copied from the request and must be supplied by whoever builds the notification.
// The scene matters to the receiver because x and y say nothing about which scene they belong to.
struct MapPingNotification {
    static constexpr auto kId = MessageId::MapPingNotification;

    std::string senderName;
    int32_t sceneId = 0;
    float x = 0;
    float y = 0;

    static void Layout(auto& wire, auto& self) { wire(self.senderName, self.sceneId, self.x, self.y); }
};

namespace MessageCodec {

// Each alias is a reference bound to the codec's own Unpack, so using it adds no wrapper and no
// copy. Being inline, it is one entity across the translation units that include this header. The
// aliases stand below the structs because the message types must be declared before Codec can name
// them.
inline constexpr auto& UnpackGroupToggleRequest = Codec<GroupToggleRequest>::Unpack;
inline constexpr auto& UnpackGroupToggleResponse = Codec<GroupToggleResponse>::Unpack;
inline constexpr auto& UnpackInviteToGroupRequest = Codec<InviteToGroupRequest>::Unpack;
inline constexpr auto& UnpackInviteToGroupResponse = Codec<InviteToGroupResponse>::Unpack;
inline constexpr auto& UnpackGroupInviteNotification = Codec<GroupInviteNotification>::Unpack;
inline constexpr auto& UnpackJoinGroupRequest = Codec<JoinGroupRequest>::Unpack;
inline constexpr auto& UnpackJoinGroupResponse = Codec<JoinGroupResponse>::Unpack;
inline constexpr auto& UnpackKickGroupPlayerRequest = Codec<KickGroupPlayerRequest>::Unpack;
inline constexpr auto& UnpackKickGroupPlayerResponse = Codec<KickGroupPlayerResponse>::Unpack;
inline constexpr auto& UnpackKickGroupBroadcast = Codec<KickGroupBroadcast>::Unpack;
inline constexpr auto& UnpackLeaveGroupRequest = Codec<LeaveGroupRequest>::Unpack;
inline constexpr auto& UnpackLeaveSelfResponse = Codec<LeaveSelfResponse>::Unpack;
inline constexpr auto& UnpackLeaveOthersNotification = Codec<LeaveOthersNotification>::Unpack;
inline constexpr auto& UnpackChangeLeaderRequest = Codec<ChangeLeaderRequest>::Unpack;
inline constexpr auto& UnpackChangeLeaderResponse = Codec<ChangeLeaderResponse>::Unpack;
inline constexpr auto& UnpackGroupMemberVitalsNotification = Codec<GroupMemberVitalsNotification>::Unpack;
inline constexpr auto& UnpackSetGroupExpModeRequest = Codec<SetGroupExpModeRequest>::Unpack;
inline constexpr auto& UnpackSetGroupExpModeResponse = Codec<SetGroupExpModeResponse>::Unpack;
inline constexpr auto& UnpackSetGroupLootModeRequest = Codec<SetGroupLootModeRequest>::Unpack;
inline constexpr auto& UnpackSetGroupLootModeResponse = Codec<SetGroupLootModeResponse>::Unpack;
inline constexpr auto& UnpackMapPingRequest = Codec<MapPingRequest>::Unpack;
inline constexpr auto& UnpackMapPingNotification = Codec<MapPingNotification>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
