// The seasonal battle pass. Its levels and rewards never travel.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/protocol/message_codec.h"

namespace cinder {

/// The client sends this id with an empty payload.
struct BattlePassSnapshotRequestMessage {
    static constexpr auto kId = MessageId::BattlePassSnapshotRequest;
    static constexpr auto kDialect = Dialect::Stream;

    int32_t reserved = 0;

    // As a tail the number may be missing, which is what lets the empty payload unpack; `reserved`
    // is then 0.
    static void Layout(auto& wire, auto& self) { wire.Trailing(self.reserved); }
};

struct BattlePassSnapshotMessage {
    static constexpr auto kId = MessageId::BattlePassSnapshot;
    static constexpr auto kDialect = Dialect::Stream;

    int32_t seasonId = 0;
    int32_t xp = 0;
    int32_t level = 0;
    bool hasPremium = false;
    std::vector<int32_t> claimedFreeLevels;
    std::vector<int32_t> claimedPremiumLevels;
    int32_t secondsRemaining = 0;
    int32_t seasonMonth = 0;
    int32_t nextGiftLevel = 0;
    bool christmasEventActive = false;
    int32_t christmasOfferSeasonId = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.seasonId, self.xp, self.level, self.hasPremium);
        // The free and premium lists are capped separately and have their own error texts, so a
        // failure shows which count was bad. A free count of 5'000, for example, is refused before
        // the premium list is reached.
        wire.CappedList(self.claimedFreeLevels, 1'000, "Bad battlepass claimed count: {}");
        wire.CappedList(self.claimedPremiumLevels, 1'000, "Bad battlepass premium claimed count: {}");
        // From here on the payload may end after any field. One that stops after `seasonMonth`
        // leaves `nextGiftLevel` at 0, `christmasEventActive` false and `christmasOfferSeasonId`
        // at 0. The fields are told apart by position alone, so a new one belongs at the end; put
        // between two others, it would shift the meaning of all that follow.
        wire.Trailing(self.secondsRemaining);
        wire.Trailing(self.seasonMonth);
        wire.Trailing(self.nextGiftLevel);
        wire.Trailing(self.christmasEventActive);
        wire.Trailing(self.christmasOfferSeasonId);
    }
};

struct BattlePassClaimRequestMessage {
    static constexpr auto kId = MessageId::BattlePassClaimRequest;
    static constexpr auto kDialect = Dialect::Stream;

    int32_t level = 0;
    bool premium = false;
    int32_t expectedSeasonId = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.level, self.premium);
        // A request that ends after `premium` is still accepted and leaves 0 here, so 0 has to be
        // read as "no season stated" and not as a season.
        wire.Trailing(self.expectedSeasonId);
    }
};

struct BattlePassClaimResultMessage {
    static constexpr auto kId = MessageId::BattlePassClaimResult;
    static constexpr auto kDialect = Dialect::Stream;

    int32_t level = 0;
    bool premium = false;
    bool success = false;
    int32_t gold = 0;
    std::string itemName;
    int32_t itemAmount = 0;
    std::string message;

    static void Layout(auto& wire, auto& self) {
        // Level and track are repeated from the request, since a level can be claimed once on
        // each: level 5 free and level 5 premium are different claims. The item fields are sent
        // even when there is no item, because the layout has no conditions.
        wire(self.level, self.premium, self.success, self.gold, self.itemName, self.itemAmount, self.message);
    }
};

struct BattlePassXpUpdateMessage {
    static constexpr auto kId = MessageId::BattlePassXpUpdate;
    static constexpr auto kDialect = Dialect::Stream;

    int32_t xp = 0;
    int32_t level = 0;

    // Carries the same two values as the start of the snapshot, without the season id, so the
    // receiver has to apply them to the season it already knows.
    static void Layout(auto& wire, auto& self) { wire(self.xp, self.level); }
};

struct BattlePassPurchaseRequestMessage {
    static constexpr auto kId = MessageId::BattlePassPurchaseRequest;
    static constexpr auto kDialect = Dialect::Stream;

    int32_t reserved = 0;  ///< The season id: negated for the battle pass, as it is for the December pass.

    // The sign tells the two products apart: for season 12, -12 asks for the battle pass and 12
    // for the December pass. An empty payload gives 0, which names neither.
    static void Layout(auto& wire, auto& self) { wire.Trailing(self.reserved); }
};

struct BattlePassPurchaseResultMessage {
    static constexpr auto kId = MessageId::BattlePassPurchaseResult;
    static constexpr auto kDialect = Dialect::Stream;

    bool success = false;
    int32_t donationsBalance = 0;
    std::string message;
    int32_t purchasedSeasonId = 0;  ///< 0 when not stated.

    static void Layout(auto& wire, auto& self) {
        wire(self.success, self.donationsBalance, self.message);
        // `HasTail` gets the size a reader needs and the condition on which a writer adds the
        // field. With the id 0 the payload ends after `message`; with the id 7 another four bytes
        // follow. A reader thus sees 0 both ways, never a 0 that was sent on purpose.
        if (wire.HasTail(sizeof(int32_t), self.purchasedSeasonId != 0)) wire(self.purchasedSeasonId);
    }
};

namespace MessageCodec {

// References to the static functions of each codec, one set for packing and one for unpacking; a
// new message needs a name in both.
inline constexpr auto& PackBattlePassSnapshotRequest = Codec<BattlePassSnapshotRequestMessage>::Pack;
inline constexpr auto& PackBattlePassSnapshot = Codec<BattlePassSnapshotMessage>::Pack;
inline constexpr auto& PackBattlePassClaimRequest = Codec<BattlePassClaimRequestMessage>::Pack;
inline constexpr auto& PackBattlePassClaimResult = Codec<BattlePassClaimResultMessage>::Pack;
inline constexpr auto& PackBattlePassXpUpdate = Codec<BattlePassXpUpdateMessage>::Pack;
inline constexpr auto& PackBattlePassPurchaseRequest = Codec<BattlePassPurchaseRequestMessage>::Pack;
inline constexpr auto& PackBattlePassPurchaseResult = Codec<BattlePassPurchaseResultMessage>::Pack;

inline constexpr auto& UnpackBattlePassSnapshotRequest = Codec<BattlePassSnapshotRequestMessage>::Unpack;
inline constexpr auto& UnpackBattlePassSnapshot = Codec<BattlePassSnapshotMessage>::Unpack;
inline constexpr auto& UnpackBattlePassClaimRequest = Codec<BattlePassClaimRequestMessage>::Unpack;
inline constexpr auto& UnpackBattlePassClaimResult = Codec<BattlePassClaimResultMessage>::Unpack;
inline constexpr auto& UnpackBattlePassXpUpdate = Codec<BattlePassXpUpdateMessage>::Unpack;
inline constexpr auto& UnpackBattlePassPurchaseRequest = Codec<BattlePassPurchaseRequestMessage>::Unpack;
inline constexpr auto& UnpackBattlePassPurchaseResult = Codec<BattlePassPurchaseResultMessage>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
