/*
 * Gives code one entry point for all records, chosen by type, and adds compile-time refusals to
 * `MessageCodec`, which does the work. `Pack` takes any record or a text; `Unpack` also demands
 * that the record is not on the list in `kCanUnpack`. Nothing here is decided at run time.
 */
#pragma once

#include <concepts>
#include <string_view>

#include "shared/protocol/message_codec.h"
#include "shared/protocol/messages/fwd.h"

namespace cinder {

/// Encodes and decodes a message by its record type alone, exactly as `MessageCodec` does.
class GameCodec final {
    // Compares types only by name, so the listed records need no definition here.
    template <class Record, class... Others>
    static constexpr bool kIsOneOf = (std::same_as<Record, Others> || ...);

public:
    /// False for the records that are read only through their named decoder, or never.
    template <Message Record>
    static constexpr bool kCanUnpack = !kIsOneOf<
        Record, AddFriendMsg, AddFriendResponse, AdminActionRequestMsg, AdminActionResultMsg,
        AdminAntiBotCheckRequestMsg, AdminDemoChunkMsg, AdminDemoChunkRequestMsg, AdminDemoListResponseMsg,
        AdminDemoRequestMsg, AdminSpectateRequestMsg, AdminSpectateStateMsg, AntiBotAnswerRequest, AntiBotChallengeMsg,
        AntiBotResultMsg, BaseTerrainRequestMsg, BaseTerrainStateMsg, BattlePassClaimRequestMessage,
        BattlePassClaimResultMessage, BattlePassPurchaseRequestMessage, BattlePassPurchaseResultMessage,
        BattlePassSnapshotMessage, BattlePassSnapshotRequestMessage, BattlePassXpUpdateMessage, BushDeltaMsg,
        BushFullSnapshotMsg, BushHarvestRequestMsg, BushHarvestResponseMsg, BushSnapshotRequestMsg,
        DefenseDoubleRewardRequestMsg, DefenseDoubleRewardResponseMsg, DefenseSkipWaitRequestMsg, DeleteFriendMsg,
        DeleteFriendResponse, DemoViewerAccessMsg, ExplosiveStateMsg, ExplosiveUseRequestMsg, FriendDecisionMsg,
        FriendDecisionResponse, FriendIncomingListMsg, FriendIncomingListResponse, FriendInviteNotification,
        FriendListMsg, FriendListResponse, FriendOutgoingListMsg, FriendOutgoingListResponse,
        GetLeaderReatingPlayerRankResponse, ModeratorOnlineMsg, NearWaterStateMsg, PlayerBurningMsg, PlayerReportMsg,
        PlayerReportResponseMsg, RankPointsUpdateMessage, RankSnapshotMessage, RankSnapshotRequestMessage,
        ReportListRequestMsg, ReportListResponseMsg, ReportResolveMsg, ReportResolveResponseMsg,
        ReputationSnapshotMessage, ReputationSnapshotRequestMessage, ReputationUpdateMessage, TradeReorderRequest,
        TradeSplitRequest, UpgradePityRequestMsg, UpgradePityStateMsg, WorldBossStatusMsg>;

    /// A text goes through the overload below.
    template <class Record>
        requires(!std::convertible_to<const Record&, std::string_view>)
    static Payload Pack(const Record& record) {
        // The overload accepts any type that is not a text, so that a wrong one stops at this
        // message instead of a failed overload search.
        static_assert(Message<Record>, "GameCodec.Pack: unsupported type ");
        return MessageCodec::Pack(record);
    }

    // Takes whatever converts to a string view, such as a literal or a `std::string`, and writes
    // it as a payload of one text.
    static Payload Pack(std::string_view text) { return MessageCodec::PackInfo(text); }

    template <Message Record>
    static Record Unpack(PayloadView payload) {
        // The list limits reading only: a record on it can still be packed.
        // `BuildActionRequestMsg` is not on it and is read here by its plain codec, without the
        // leniency that its named decoder has for short datagrams.
        static_assert(kCanUnpack<Record>, "GameCodec.Unpack: unsupported type ");
        return MessageCodec::Unpack<Record>(payload);
    }
};

}  // namespace cinder
