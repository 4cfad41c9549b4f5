// Fishing, loot cases, advert rewards and emotes. The client sends 0 in every `dummy`.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/protocol/layout.h"
#include "shared/protocol/message_codec.h"
#include "shared/protocol/slot_type.h"
#include "shared/records/emote_kind.h"

namespace cinder {

struct FishingStartRequestMsg {
    static constexpr auto kId = MessageId::FishingStartRequest;

    // A placeholder that is still a real field: dropping it from `Layout` would change the
    // message's format for both ends.
    int32_t dummy = 0;

    static void Layout(auto& wire, auto& self) { wire(self.dummy); }
};

struct FishingStartResponseMsg {
    static constexpr auto kId = MessageId::FishingStartResponse;

    bool ok = false;
    std::string error;
    // A duration in seconds rather than a point in time, so the two ends need no common clock.
    float waitSeconds = 0;  ///< Until the bite.

    static void Layout(auto& wire, auto& self) { wire(self.ok, self.error, self.waitSeconds); }
};

struct FishingCatchRequestMsg {
    static constexpr auto kId = MessageId::FishingCatchRequest;

    int32_t dummy = 0;

    static void Layout(auto& wire, auto& self) { wire(self.dummy); }
};

struct FishingCatchResponseMsg {
    static constexpr auto kId = MessageId::FishingCatchResponse;

    bool ok = false;
    std::string error;
    std::string itemName;
    int32_t amount = 0;

    // The catch is listed whatever `ok` says. A response that sets only `ok` and `error` carries
    // an empty name and an amount of 0.
    static void Layout(auto& wire, auto& self) { wire(self.ok, self.error, self.itemName, self.amount); }
};

struct FishingPondsRequestMsg {
    static constexpr auto kId = MessageId::FishingPondsRequest;

    int32_t dummy = 0;

    static void Layout(auto& wire, auto& self) { wire(self.dummy); }
};

/// One pond.
struct FishingPondMsg {
    // Tells ponds apart within the list; the record has no location of its own, since
    // `locationKey` stands once in the response for all of them.
    int32_t id = 0;
    float x = 0;
    float y = 0;
    float radius = 0;
    // 0 means that the pond is fished out, which is also the initial value, so a sender has to
    // fill it in for a pond with fish.
    int32_t stock = 0;  ///< Fish left.

    static void Layout(auto& wire, auto& self) { wire(self.id, self.x, self.y, self.radius, self.stock); }
};

struct FishingPondsResponseMsg {
    static constexpr auto kId = MessageId::FishingPondsResponse;

    std::string locationKey;
    std::vector<FishingPondMsg> ponds;

    // `ponds` goes through the StrictList form instead of being passed bare. The form belongs to
    // the message format, so both ends must agree on it.
    static void Layout(auto& wire, auto& self) { wire(self.locationKey, SentAs<form::StrictList>(self.ponds)); }
};

struct CaseOpenRequestMsg {
    static constexpr auto kId = MessageId::CaseOpenRequest;

    // Sent in both modes, also when the case comes from a slot.
    int32_t caseId = 0;
    bool fromItem = false;  ///< Opens the case item in the slot instead of paying.
    // The slot pair matters only when `fromItem` is true. For example, `fromItem` true with
    // Inventory and 4 opens the case item in inventory slot 4; with `fromItem` false the same pair
    // is sent but does not choose anything.
    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.caseId, self.fromItem, self.slotType, self.slotId); }
};

struct CaseOpenResponseMsg {
    static constexpr auto kId = MessageId::CaseOpenResponse;

    bool ok = false;
    std::string error;
    std::vector<std::string> reel;  ///< The items that the animation runs past.
    // With a reel of 30 names, a value of 25 points at `reel[25]`. The initial 0 is out of range
    // for an empty reel, so the size has to be checked before indexing.
    int32_t winIndex = 0;           ///< The prize's position in `reel`.
    // Repeats the prize outside the reel and goes with `wonAmount`, as the reel holds names
    // without amounts.
    std::string wonItemName;
    int32_t wonAmount = 0;
    int32_t donateBalance = 0;

    static void Layout(auto& wire, auto& self) {
        // `reel` comes before `winIndex`, so a reader that goes through the fields in order
        // already knows the reel's length when it meets the index.
        wire(self.ok, self.error, SentAs<form::StrictList>(self.reel), self.winIndex, self.wonItemName, self.wonAmount,
             self.donateBalance);
    }
};

struct CaseListRequestMsg {
    static constexpr auto kId = MessageId::CaseListRequest;

    int32_t dummy = 0;

    static void Layout(auto& wire, auto& self) { wire(self.dummy); }
};

/// A possible drop.
struct CaseItemInfo {
    std::string itemName;
    int32_t amount = 0;
    // 2.5 stands for 2.5 percent, not for a fraction of 1. A negative value such as -1 is a marker
    // and must be kept out of sums, while 0 is an ordinary value that may be shown.
    float chance = 0;  ///< Percent; not shown when negative.

    static void Layout(auto& wire, auto& self) { wire(self.itemName, self.amount, self.chance); }
};

/// One case of the catalogue.
struct CaseInfo {
    int32_t id = 0;
    std::string name;
    // 0 does not mean free: such a case can be opened only by way of `fromItem` in
    // CaseOpenRequestMsg.
    int32_t cost = 0;  ///< Below 1: it cannot be opened for money.
    std::vector<CaseItemInfo> items;

    static void Layout(auto& wire, auto& self) {
        // The drops use the UncheckedList form, while the catalogue around them uses StrictList.
        // The two are separate forms in the codec, so swapping one for the other is a change to
        // the protocol's handling, not a tidy-up.
        wire(self.id, self.name, self.cost, SentAs<form::UncheckedList>(self.items));
    }
};

struct CaseListResponseMsg {
    static constexpr auto kId = MessageId::CaseListResponse;

    std::vector<CaseInfo> cases;

    // The lists nest: each CaseInfo is laid out with its own `items` before the next case begins.
    static void Layout(auto& wire, auto& self) { wire(SentAs<form::StrictList>(self.cases)); }
};

struct AdRewardClaimRequestMsg {
    static constexpr auto kId = MessageId::AdRewardClaimRequest;

    int32_t dummy = 0;

    static void Layout(auto& wire, auto& self) { wire(self.dummy); }
};

struct AdRewardClaimResponseMsg {
    static constexpr auto kId = MessageId::AdRewardClaimResponse;

    bool ok = false;
    int32_t newMoney = 0;
    std::string error;

    // `newMoney` stands before `error` here, whereas the fishing and case responses put `error`
    // right after `ok`. Code that builds this record by position must follow this order.
    static void Layout(auto& wire, auto& self) { wire(self.ok, self.newMoney, self.error); }
};

struct EmotePlayRequestMsg {
    static constexpr auto kId = MessageId::EmotePlayRequest;

    // A request left at its initial value names no emote.
    EmoteKind emote = EmoteKind::None;

    static void Layout(auto& wire, auto& self) { wire(self.emote); }
};

struct EmoteUnlocksRequestMsg {
    static constexpr auto kId = MessageId::EmoteUnlocksRequest;

    int32_t dummy = 0;

    static void Layout(auto& wire, auto& self) { wire(self.dummy); }
};

/// The emotes that a player owns.
struct EmoteUnlocksMsg {
    static constexpr auto kId = MessageId::EmoteUnlocks;

    int32_t playerId = 0;
    // `owned` can be empty both before loading and for a player who owns nothing; this flag tells
    // the two apart.
    bool loaded = false;
    std::vector<EmoteKind> owned;
    std::string messageKey;  ///< The text key of a notice, or empty.

    static void Layout(auto& wire, auto& self) {
        wire(self.playerId, self.loaded);
        // The list is capped at 255 entries, and the text is the error for a bad length. It needs
        // a call of its own because it takes these extra arguments; the calls around it keep
        // `owned` between `loaded` and `messageKey`.
        wire.CappedList(self.owned, 255, "Invalid emote collection length");
        wire(self.messageKey);
    }
};

namespace MessageCodec {

// `inline` gives these names one shared definition across all the files that include the header.
inline constexpr auto& UnpackFishingStartRequest = Codec<FishingStartRequestMsg>::Unpack;
inline constexpr auto& UnpackFishingStartResponse = Codec<FishingStartResponseMsg>::Unpack;
inline constexpr auto& UnpackFishingCatchRequest = Codec<FishingCatchRequestMsg>::Unpack;
inline constexpr auto& UnpackFishingCatchResponse = Codec<FishingCatchResponseMsg>::Unpack;
inline constexpr auto& UnpackFishingPondsRequest = Codec<FishingPondsRequestMsg>::Unpack;
inline constexpr auto& UnpackFishingPondsResponse = Codec<FishingPondsResponseMsg>::Unpack;
inline constexpr auto& UnpackCaseOpenRequest = Codec<CaseOpenRequestMsg>::Unpack;
inline constexpr auto& UnpackCaseOpenResponse = Codec<CaseOpenResponseMsg>::Unpack;
inline constexpr auto& UnpackCaseListRequest = Codec<CaseListRequestMsg>::Unpack;
inline constexpr auto& UnpackCaseListResponse = Codec<CaseListResponseMsg>::Unpack;
inline constexpr auto& UnpackAdRewardClaimRequest = Codec<AdRewardClaimRequestMsg>::Unpack;
inline constexpr auto& UnpackAdRewardClaimResponse = Codec<AdRewardClaimResponseMsg>::Unpack;
inline constexpr auto& UnpackEmotePlayRequest = Codec<EmotePlayRequestMsg>::Unpack;
inline constexpr auto& UnpackEmoteUnlocksRequest = Codec<EmoteUnlocksRequestMsg>::Unpack;
// The type's `Msg` ending is dropped here, as in the other names of this list.
inline constexpr auto& UnpackEmoteUnlocks = Codec<EmoteUnlocksMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
