// Duels between two players.

#pragma once

#include <cstdint>
#include <string>

#include "shared/protocol/message_codec.h"

namespace cinder {

struct DuelInviteRequest {
    static constexpr auto kId = MessageId::DuelInviteRequest;

    std::string targetName;
    // Sent by the challenger's side and present again in DuelInviteNotify, where the name is the
    // challenger's instead of the target's.
    int32_t challengerPower = 0;

    static void Layout(auto& wire, auto& self) { wire(self.targetName, self.challengerPower); }
};

struct DuelInviteNotify {
    static constexpr auto kId = MessageId::DuelInviteNotify;

    std::string challengerName;
    int32_t challengerPower = 0;

    // The same types in the same order as DuelInviteRequest, so the bytes cannot tell the two
    // apart; only the id does.
    static void Layout(auto& wire, auto& self) { wire(self.challengerName, self.challengerPower); }
};

struct DuelInviteResponse {
    static constexpr auto kId = MessageId::DuelInviteResponse;

    // The answer names no challenger. Whoever receives it must remember which invite is pending
    // for the sender.
    bool accepted = false;

    static void Layout(auto& wire, auto& self) { wire(self.accepted); }
};

struct DuelCountdownMsg {
    static constexpr auto kId = MessageId::DuelCountdownMsg;

    // Test for a number before counting down: "3" is a number of seconds, while any other wording
    // is shown unchanged.
    std::string text;            ///< A whole number of seconds, or a text to show as it is.
    int32_t opponentConnId = 0;  ///< 0 when not named.

    static void Layout(auto& wire, auto& self) { wire(self.text, self.opponentConnId); }
};

struct DuelEndedMsg {
    static constexpr auto kId = MessageId::DuelEndedMsg;

    std::string winnerName;
    std::string loserName;

    static void Layout(auto& wire, auto& self) { wire(self.winnerName, self.loserName); }
};

namespace MessageCodec {

inline constexpr auto& UnpackDuelInviteRequest = Codec<DuelInviteRequest>::Unpack;
inline constexpr auto& UnpackDuelInviteNotify = Codec<DuelInviteNotify>::Unpack;
inline constexpr auto& UnpackDuelInviteResponse = Codec<DuelInviteResponse>::Unpack;
// This alias and the next drop the Msg ending of their types, so a search for the full type name
// with Unpack in front finds nothing.
inline constexpr auto& UnpackDuelCountdown = Codec<DuelCountdownMsg>::Unpack;
inline constexpr auto& UnpackDuelEnded = Codec<DuelEndedMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
