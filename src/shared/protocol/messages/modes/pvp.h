// Ranked arena matches. A team is 1 for side A and 2 for side B.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/protocol/layout.h"
#include "shared/protocol/message_codec.h"

namespace cinder {

/// The size of the sides.
enum class PvpQueueMode : uint8_t { Duel1v1 = 1, Team3v3, GroupVsGroup };

struct PvpFindMatchRequestMsg {
    static constexpr auto kId = MessageId::PvpFindMatchRequest;

    // The modes are numbered 1, 2 and 3, so 0 names none of them.
    PvpQueueMode mode = PvpQueueMode::Duel1v1;

    static void Layout(auto& wire, auto& self) {
        // A request with an empty body means a one-against-one duel. The mode is a byte in memory
        // and an int32_t on the wire.
        wire.TrailingIfAny(SentAs<int32_t>(self.mode), PvpQueueMode::Duel1v1);
    }
};

struct PvpCancelFindMatchRequestMsg {
    static constexpr auto kId = MessageId::PvpCancelFindMatchRequest;
};

struct PvpMatchFoundMsg {
    static constexpr auto kId = MessageId::PvpMatchFound;

    int32_t matchId = 0;
    int32_t opponentConnId = 0;
    PvpQueueMode mode = PvpQueueMode::Duel1v1;
    // Starts as 0, which is neither side; 1 points to teamAIds and 2 to teamBIds.
    uint8_t myTeam = 0;
    uint8_t teamSize = 0;
    int32_t killsToWin = 0;
    int32_t arenaSceneId = 0;
    std::string myName;
    std::string opponentName;
    std::string aName;
    std::string bName;
    std::vector<int32_t> teamAIds;
    std::vector<int32_t> teamBIds;

    static void Layout(auto& wire, auto& self) {
        // Mode, team and team size are widened to int32_t. All fields are required here, unlike
        // the queue and offer messages, where the mode has a fallback.
        wire(self.matchId, self.opponentConnId, SentAs<int32_t>(self.mode), SentAs<int32_t>(self.myTeam),
             SentAs<int32_t>(self.teamSize), self.killsToWin, self.arenaSceneId, self.myName, self.opponentName,
             self.aName, self.bName, self.teamAIds, self.teamBIds);
    }
};

struct PvpScoreDeltaMsg {
    static constexpr auto kId = MessageId::PvpScoreDelta;

    int32_t matchId = 0;
    int32_t aId = 0;
    int32_t aScore = 0;
    int32_t bId = 0;
    int32_t bScore = 0;

    // Carries both scores in full, so a receiver can replace its values and need not add anything
    // up.
    static void Layout(auto& wire, auto& self) { wire(self.matchId, self.aId, self.aScore, self.bId, self.bScore); }
};

struct PvpMatchEndedMsg {
    static constexpr auto kId = MessageId::PvpMatchEnded;

    int32_t matchId = 0;
    int32_t winnerId = 0;
    // Travels beside winnerId, so a result can name both a winning player and a winning side.
    uint8_t winnerTeam = 0;
    uint8_t reason = 0;  ///< 1 when a side surrendered or left; otherwise the score decided.
    int32_t aId = 0;
    int32_t aScore = 0;
    int32_t bId = 0;
    int32_t bScore = 0;

    static void Layout(auto& wire, auto& self) {
        // Both bytes go out as int32_t. The sides follow as id and score pairs, in the same order
        // as in PvpScoreDeltaMsg.
        wire(self.matchId, self.winnerId, SentAs<int32_t>(self.winnerTeam), SentAs<int32_t>(self.reason), self.aId,
             self.aScore, self.bId, self.bScore);
    }
};

struct PvpRespawnMsg {
    static constexpr auto kId = MessageId::PvpRespawn;

    int32_t matchId = 0;
    float x = 0;
    float y = 0;

    static void Layout(auto& wire, auto& self) { wire(self.matchId, self.x, self.y); }
};

struct PvpQueueStatusMsg {
    static constexpr auto kId = MessageId::PvpQueueStatus;

    uint8_t inQueue = 0;  ///< Not 0 while queued.
    uint8_t found = 0;    ///< Players found so far.
    PvpQueueMode mode = PvpQueueMode::Duel1v1;
    uint8_t requiredPlayers = 0;
    uint8_t teamSize = 0;

    static void Layout(auto& wire, auto& self) {
        // Only these two are required. Although inQueue acts as a flag, it is sent as a number and
        // not as a bool.
        wire(SentAs<int32_t>(self.inQueue), SentAs<int32_t>(self.found));
        wire.TrailingIfAny(SentAs<int32_t>(self.mode), PvpQueueMode::Duel1v1);
        // The fallbacks describe a duel: 2 players in total, 1 on each side. They do not follow
        // the mode, so a message that ends after Team3v3 still gives 2 and 1.
        wire.TrailingIfAny(SentAs<int32_t>(self.requiredPlayers), 2);
        wire.TrailingIfAny(SentAs<int32_t>(self.teamSize), 1);
    }
};

struct PvpMatchOfferMsg {
    static constexpr auto kId = MessageId::PvpMatchOffer;

    int32_t offerId = 0;
    int32_t opponentConnId = 0;
    PvpQueueMode mode = PvpQueueMode::Duel1v1;
    uint8_t teamSize = 0;
    int32_t acceptTimeoutSec = 0;
    int32_t killsToWin = 0;
    int32_t arenaSceneId = 0;
    std::string opponentName;
    std::string myTeamName;
    std::string enemyTeamName;

    static void Layout(auto& wire, auto& self) {
        wire(self.offerId, self.opponentConnId);
        // Mode and team size sit between required fields, not at the end. Their place in the
        // sequence is fixed: moving them behind opponentName would make a reader take
        // acceptTimeoutSec for the mode.
        wire.TrailingIfAny(SentAs<int32_t>(self.mode), PvpQueueMode::Duel1v1);
        wire.TrailingIfAny(SentAs<int32_t>(self.teamSize), 1);
        wire(self.acceptTimeoutSec, self.killsToWin, self.arenaSceneId, self.opponentName);
        // The team names come last and have no explicit fallback, so a message may end at
        // opponentName. The player's own team is read before the enemy's.
        wire.TrailingIfAny(self.myTeamName);
        wire.TrailingIfAny(self.enemyTeamName);
    }
};

struct PvpMatchAcceptMsg {
    static constexpr auto kId = MessageId::PvpMatchAccept;

    // Must repeat the offerId of the PvpMatchOfferMsg being answered; nothing else in the answer
    // identifies it.
    int32_t offerId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.offerId); }
};

// Differs from PvpMatchAcceptMsg by id only.
struct PvpMatchDeclineMsg {
    static constexpr auto kId = MessageId::PvpMatchDecline;

    int32_t offerId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.offerId); }
};

struct PvpForfeitMsg {
    static constexpr auto kId = MessageId::PvpForfeit;
    // The only message in these headers that picks a dialect. DefenseForfeitMsg has the same
    // one-byte body without this line, so the two should not be assumed to share an encoding.
    static constexpr auto kDialect = Dialect::Stream;

    uint8_t value = 0;  ///< The client sends 1.

    static void Layout(auto& wire, auto& self) { wire(self.value); }
};

namespace MessageCodec {

// References to the codec functions themselves, so they have the exact signature of Unpack and add
// no call in between.
inline constexpr auto& UnpackPvpFindMatchRequestMsg = Codec<PvpFindMatchRequestMsg>::Unpack;
inline constexpr auto& UnpackPvpCancelFindMatchRequestMsg = Codec<PvpCancelFindMatchRequestMsg>::Unpack;
inline constexpr auto& UnpackPvpMatchFoundMsg = Codec<PvpMatchFoundMsg>::Unpack;
inline constexpr auto& UnpackPvpScoreDeltaMsg = Codec<PvpScoreDeltaMsg>::Unpack;
inline constexpr auto& UnpackPvpMatchEndedMsg = Codec<PvpMatchEndedMsg>::Unpack;
inline constexpr auto& UnpackPvpRespawnMsg = Codec<PvpRespawnMsg>::Unpack;
inline constexpr auto& UnpackPvpQueueStatusMsg = Codec<PvpQueueStatusMsg>::Unpack;
inline constexpr auto& UnpackPvpMatchOfferMsg = Codec<PvpMatchOfferMsg>::Unpack;
inline constexpr auto& UnpackPvpMatchAcceptMsg = Codec<PvpMatchAcceptMsg>::Unpack;
inline constexpr auto& UnpackPvpMatchDeclineMsg = Codec<PvpMatchDeclineMsg>::Unpack;
inline constexpr auto& UnpackPvpForfeitMsg = Codec<PvpForfeitMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
