// Achievement counters and claims. Their definitions never travel.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/protocol/layout.h"
#include "shared/protocol/message_codec.h"

namespace cinder {

struct AchievementSnapshotRequestMessage {
    static constexpr auto kId = MessageId::AchievementSnapshotRequest;
    // Each message in this header picks the Stream dialect, while the records in profile.h set
    // none, so a record copied from there needs this line to match its neighbours.
    static constexpr auto kDialect = Dialect::Stream;

    int32_t reserved = 0;
    std::string playerName;  ///< Empty for the player's own.

    static void Layout(auto& wire, auto& self) {
        // Both fields are tails, so the payload may end before either. Their order still matters:
        // a name has `reserved` in front of it, and a name sent alone would be read as that
        // number.
        wire.Trailing(self.reserved);
        wire.TrailingIfAny(SentAs<form::SevenBitText>(self.playerName));
    }
};

/// The value of one counter.
struct AchievementKillCount {
    int32_t counterId = 0;
    int32_t value = 0;

    // With a layout but no id this is not a message of its own; the snapshot's counter list
    // applies the layout to each element.
    static void Layout(auto& wire, auto& self) { wire(self.counterId, self.value); }
};

struct AchievementSnapshotMessage {
    static constexpr auto kId = MessageId::AchievementSnapshot;
    static constexpr auto kDialect = Dialect::Stream;

    std::vector<AchievementKillCount> counters;
    std::vector<int32_t> claimedIds;
    std::string playerName;  ///< Empty for the player's own.

    static void Layout(auto& wire, auto& self) {
        // The cap bounds a count that comes from the other end. A count of 200'000 is refused, and
        // the number takes the place of {} in the error text.
        wire.CappedList(self.counters, 100'000, "Bad achievement counters count: {}");
        wire.CappedList(self.claimedIds, 100'000, "Bad achievement claimed count: {}");
        // Comes after both lists, so the name can be left out without moving anything before it.
        wire.TrailingIfAny(SentAs<form::SevenBitText>(self.playerName));
    }
};

struct AchievementClaimRequestMessage {
    static constexpr auto kId = MessageId::AchievementClaimRequest;
    static constexpr auto kDialect = Dialect::Stream;

    int32_t achievementId = 0;

    // Just the id is sent; the gold and experience of a claim come back in the result.
    static void Layout(auto& wire, auto& self) { wire(self.achievementId); }
};

struct AchievementClaimResultMessage {
    static constexpr auto kId = MessageId::AchievementClaimResult;
    static constexpr auto kDialect = Dialect::Stream;

    int32_t achievementId = 0;
    bool success = false;
    int32_t gold = 0;
    int32_t experience = 0;
    std::string message;

    static void Layout(auto& wire, auto& self) {
        // The id is repeated so that the reply can be matched to its request. Nothing here depends
        // on `success`, so a refusal carries the reward fields as well.
        wire(self.achievementId, self.success, self.gold, self.experience, self.message);
    }
};

struct AchievementProgressUpdateMessage {
    static constexpr auto kId = MessageId::AchievementProgressUpdate;
    static constexpr auto kDialect = Dialect::Stream;

    int32_t counterId = 0;
    int32_t value = 0;

    // The same pair in the same order as an element of the snapshot, which lets one counter be
    // sent without the lists.
    static void Layout(auto& wire, auto& self) { wire(self.counterId, self.value); }
};

namespace MessageCodec {

inline constexpr auto& PackAchievementSnapshotRequest = Codec<AchievementSnapshotRequestMessage>::Pack;
inline constexpr auto& PackAchievementSnapshot = Codec<AchievementSnapshotMessage>::Pack;
inline constexpr auto& PackAchievementClaimRequest = Codec<AchievementClaimRequestMessage>::Pack;
inline constexpr auto& PackAchievementClaimResult = Codec<AchievementClaimResultMessage>::Pack;
inline constexpr auto& PackAchievementProgressUpdate = Codec<AchievementProgressUpdateMessage>::Pack;

inline constexpr auto& UnpackAchievementSnapshotRequest = Codec<AchievementSnapshotRequestMessage>::Unpack;
inline constexpr auto& UnpackAchievementSnapshot = Codec<AchievementSnapshotMessage>::Unpack;
inline constexpr auto& UnpackAchievementClaimRequest = Codec<AchievementClaimRequestMessage>::Unpack;
inline constexpr auto& UnpackAchievementClaimResult = Codec<AchievementClaimResultMessage>::Unpack;
inline constexpr auto& UnpackAchievementProgressUpdate = Codec<AchievementProgressUpdateMessage>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
