// The player's attacks, reloads and revives, and the server's feedback.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared/protocol/message_codec.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

/// What a revive request asks for.
enum class ReviveAction : uint8_t { Start, Cancel, SelfRevive };

struct ReloadWeaponRequestMsg {
    static constexpr auto kId = MessageId::ReloadWeaponRequest;

    std::string ammoName;  ///< The preferred ammunition, if any.

    static void Layout(auto& wire, auto& self) {
        // The name is an optional tail. Writing skips it when it is empty, and reading takes it
        // only if at least one byte is left, so an empty payload gives an empty ammoName instead
        // of a failed read.
        if (wire.HasTail(1, !self.ammoName.empty())) wire(self.ammoName);
    }
};

/// Unloads the weapon in a slot.
struct DischargeItemRequestMsg {
    static constexpr auto kId = MessageId::DischargeItemRequest;

    SlotType slotType = SlotType::Inventory;
    int32_t idSlot = 0;

    // One list serves both directions: wire is the reader or the writer, and self is the message
    // to fill or to send. Values are matched by position alone, so reordering the arguments
    // changes the format for both peers.
    static void Layout(auto& wire, auto& self) { wire(self.slotType, self.idSlot); }
};

struct ApplyDamageToTargetRequestMsg {
    static constexpr auto kId = MessageId::ApplyDamageToTargetRequest;

    // Only the target travels, no amount, so the receiver has to work out the damage itself.
    int32_t targetNpcId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.targetNpcId); }
};

struct ApplyMultiDamageRequestMsg {
    static constexpr auto kId = MessageId::ApplyMultiDamageRequest;

    // The type keeps a missing list apart from an empty one, so test it before dereferencing.
    std::optional<std::vector<int32_t>> targetNpcIds;

    static void Layout(auto& wire, auto& self) { wire(self.targetNpcIds); }
};

struct PlayShootSoundMsg {
    static constexpr auto kId = MessageId::PlayShootSound;

    int32_t conn = 0;  ///< The shooter's connection id.
    std::string nameItem;

    static void Layout(auto& wire, auto& self) { wire(self.conn, self.nameItem); }
};

/// Under `MessageId::StopReloadSound` it stops the sound instead.
struct PlayReloadSoundMsg {
    // Names the starting case only; a sender that wants the sound stopped has to give the other id
    // itself.
    static constexpr auto kId = MessageId::PlayReloadSound;

    int32_t conn = 0;
    std::string nameItem;
    float reloadTime = 0;  ///< Seconds.

    static void Layout(auto& wire, auto& self) { wire(self.conn, self.nameItem, self.reloadTime); }
};

/// The local player was hit.
struct PlayerDamageMsg {
    static constexpr auto kId = MessageId::PlayerDamage;

    int32_t damage = 0;
    std::string nameDamag;    ///< Who or what dealt the damage.
    int32_t tipBoezopas = 0;  ///< The kind of ammunition.
    bool game = false;

    static void Layout(auto& wire, auto& self) { wire(self.damage, self.nameDamag, self.tipBoezopas, self.game); }
};

struct PlayerDeathMsg {
    static constexpr auto kId = MessageId::PlayerDeath;

    std::string nameDeatch;  ///< The killer's name.
    // Missing and empty are different states here too, and savedByItemSaver travels in either
    // case.
    std::optional<std::vector<std::string>> lostItems;
    bool savedByItemSaver = false;

    static void Layout(auto& wire, auto& self) { wire(self.nameDeatch, self.lostItems, self.savedByItemSaver); }
};

struct PlayerFloatTextMsg {
    static constexpr auto kId = MessageId::PlayerFloatTextMsg;

    int32_t targetClientId = 0;
    std::string text;
    // These four bytes start at 0 and are always sent, so a sender that sets only the text sends
    // four zeros.
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    static void Layout(auto& wire, auto& self) { wire(self.targetClientId, self.text, self.r, self.g, self.b, self.a); }
};

// Has the same sequence of field types as PlayerFloatTextMsg, so a payload of one would decode as
// the other without an error; only the message id tells whether the number is a fence or a client.
struct FenceFloatTextMsg {
    static constexpr auto kId = MessageId::FenceFloatTextMsg;

    int32_t fenceId = 0;
    std::string text;
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    static void Layout(auto& wire, auto& self) { wire(self.fenceId, self.text, self.r, self.g, self.b, self.a); }
};

struct DownedStateMsg {
    static constexpr auto kId = MessageId::DownedStateMsg;

    bool downed = false;
    float secondsLeft = 0;
    bool canSelfRevive = false;

    static void Layout(auto& wire, auto& self) { wire(self.downed, self.secondsLeft, self.canSelfRevive); }
};

struct ReviveRequest {
    static constexpr auto kId = MessageId::ReviveRequest;

    // The enumerators number from 0, so Start is 0, Cancel 1 and SelfRevive 2; inserting one in
    // front would give the later ones new numbers on the wire.
    ReviveAction action = ReviveAction::Start;
    int32_t targetId = 0;

    // The target is sent for SelfRevive too, since the layout has no branch on the action.
    static void Layout(auto& wire, auto& self) { wire(self.action, self.targetId); }
};

struct ReviveProgressMsg {
    static constexpr auto kId = MessageId::ReviveProgressMsg;

    bool ok = false;  ///< True starts the progress, false stops it.
    int32_t targetId = 0;
    float duration = 0;

    static void Layout(auto& wire, auto& self) { wire(self.ok, self.targetId, self.duration); }
};

namespace MessageCodec {

// These names are references to the codecs' own static functions, so there is no wrapper to
// maintain. Each needs its codec instantiated in combat.cpp.
inline constexpr auto& UnpackReloadWeaponRequest = Codec<ReloadWeaponRequestMsg>::Unpack;
inline constexpr auto& UnpackDischargeItemRequest = Codec<DischargeItemRequestMsg>::Unpack;
inline constexpr auto& UnpackApplyDamageToTargetRequest = Codec<ApplyDamageToTargetRequestMsg>::Unpack;
inline constexpr auto& UnpackApplyMultiDamageRequest = Codec<ApplyMultiDamageRequestMsg>::Unpack;
inline constexpr auto& UnpackPlayShootSound = Codec<PlayShootSoundMsg>::Unpack;
inline constexpr auto& UnpackPlayReloadSound = Codec<PlayReloadSoundMsg>::Unpack;
inline constexpr auto& UnpackPlayerDamage = Codec<PlayerDamageMsg>::Unpack;
inline constexpr auto& UnpackPlayerDeath = Codec<PlayerDeathMsg>::Unpack;
inline constexpr auto& UnpackPlayerFloatText = Codec<PlayerFloatTextMsg>::Unpack;
inline constexpr auto& UnpackFenceFloatText = Codec<FenceFloatTextMsg>::Unpack;
inline constexpr auto& UnpackDownedStateMsg = Codec<DownedStateMsg>::Unpack;
inline constexpr auto& UnpackReviveRequest = Codec<ReviveRequest>::Unpack;
inline constexpr auto& UnpackReviveProgressMsg = Codec<ReviveProgressMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
