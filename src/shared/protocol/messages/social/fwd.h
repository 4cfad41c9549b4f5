// Declares the records of the social messages, for headers that only pass them on.

#pragma once

#include <cstdint>

#include "shared/protocol/messages/message_list.h"

namespace cinder {

// With its underlying type fixed, the enum is complete from this line on, so a header can store
// it, pass it and return it by value without chat.h. The enumerators stay unknown: writing
// ChatChannel::Location still needs the full definition.
enum class ChatChannel : uint8_t;
// The underlying type must match the definition exactly. Widening it in one place alone fails to
// compile wherever both declarations are seen, so change the two together.
enum class GroupExpMode : uint8_t;
// Even without its enumerators, a value can be copied, compared with another of the same type or
// cast to uint8_t, which is enough for code that only passes it on.
enum class GroupLootMode : uint8_t;
// A default such as `Status = ReportStatus::Open` cannot be written from this declaration, because
// it names an enumerator; include chat.h for that.
enum class ReportStatus : uint8_t;

// Structures that these messages and their JSON texts hold.
struct Mail;
// Unlike the enums above, this stays an incomplete type. It may appear behind a pointer or
// reference and in the declaration of a function, but a member held by value, sizeof or access to
// a field needs the definition.
struct MailItem;
// Not to be confused with the listed mail answers such as MailSendResponseMsg: this one is absent
// from SocialMessages, so code that walks the list does not meet it.
struct MailResponse;
// A std::vector of such a type may be named in a function's declaration, but the code that
// creates, resizes or destroys the vector must see the full structure.
struct PlayerEquipmentData;
// Held in ReportListResponseMsg::Entries and without a kId, so it does not belong among the
// messages below. Names in that list are declared by the `struct` keyword in front of them; one
// kept out of it needs a declaration of its own, as here.
struct ReportEntry;

// clang-format off
/// Declares, and lists, the social message records under the header that defines them.
using SocialMessages = MessageList<
    // chat.h
    struct ChatSendMsg,
    struct ChatBroadcastMsg,
    struct ChatHistoryRequestMsg,
    struct ChatHistorySnapshotMsg,
    struct PrivateChatSendMsg,
    struct PrivateChatSendResponseMsg,
    struct PrivateChatBroadcastMsg,
    struct PrivateChatHistoryRequestMsg,
    struct PrivateChatHistorySnapshotMsg,
    struct PrivateChatConversationsRequestMsg,
    struct PrivateChatConversationsResponseMsg,
    struct BlockPlayerMsg,
    struct BlockPlayerResponseMsg,
    struct UnblockPlayerMsg,
    struct UnblockPlayerResponseMsg,
    struct BlockListRequestMsg,
    struct BlockListResponseMsg,
    struct PlayerReportMsg,
    struct PlayerReportResponseMsg,
    struct ReportListRequestMsg,
    struct ReportListResponseMsg,
    struct ReportResolveMsg,
    struct ReportResolveResponseMsg,
    struct PrivateChatDeleteRequestMsg,

    // clan.h
    struct CreateClanMsg,
    struct CreateClanResponse,
    struct DeleteClanMsg,
    struct DeleteClanResponse,
    struct JoinClanMsg,
    struct JoinClanResponse,
    struct ClanInfoMsg,
    struct ClanInfoResponse,
    struct LeaveClanMsg,
    struct LeaveClanResponse,
    struct ClanDonationMsg,
    struct ClanDonationResponse,
    struct ClansListMsg,
    struct ClansListResponse,
    struct ClanMembersMsg,
    struct ClanMembersResponse,
    struct ClanDonationsListMsg,
    struct ClanDonationsListResponse,
    struct ClanExpListMsg,
    struct ClanExpListResponse,
    struct ClanRequestsMsg,
    struct ClanRequestsResponse,
    struct ClanRequestDecisionMsg,
    struct ClanRequestDecisionResponse,
    struct ClanResearchMsg,
    struct ClanResearchResponse,
    struct ClanMissionListMsg,
    struct ClanMissionListResponse,
    struct ClanPrivilegeMsg,
    struct ClanPrivilegeResponse,
    struct ClanSkillUpMsg,
    struct ClanSkillUpResponse,
    struct ClanInviteRequest,
    struct ClanInviteResponse,
    struct ClanInviteNotification,
    struct ClanInviteDecisionMsg,
    struct ClanInviteDecisionResponse,
    struct ClanKickMsg,
    struct ClanKickResponse,

    // group.h
    struct GroupToggleRequest,
    struct GroupToggleResponse,
    struct InviteToGroupRequest,
    struct InviteToGroupResponse,
    struct GroupInviteNotification,
    struct JoinGroupRequest,
    struct JoinGroupResponse,
    struct KickGroupPlayerRequest,
    struct KickGroupPlayerResponse,
    struct KickGroupBroadcast,
    struct LeaveGroupRequest,
    struct LeaveSelfResponse,
    struct LeaveOthersNotification,
    struct ChangeLeaderRequest,
    struct ChangeLeaderResponse,
    struct GroupMemberVitalsNotification,
    struct SetGroupExpModeRequest,
    struct SetGroupExpModeResponse,
    struct SetGroupLootModeRequest,
    struct SetGroupLootModeResponse,
    struct MapPingRequest,
    struct MapPingNotification,

    // leaderboard_friend.h
    struct GetLeaderReatingPlayerMsg,
    struct GetLeaderReatingPlayerResponse,
    struct GetLeaderReatingClanMsg,
    struct GetLeaderReatingClanResponse,
    struct GetLeaderReatingPlayerOboronaMsg,
    struct GetLeaderReatingPlayerOboronaResponse,
    struct GetLeaderReatingPlayerPvpMsg,
    struct GetLeaderReatingPlayerPvpResponse,
    struct GetLeaderReatingClanCaptureMsg,
    struct GetLeaderReatingClanCaptureResponse,
    struct GetLeaderReatingPlayerPowerMsg,
    struct GetLeaderReatingPlayerPowerResponse,
    struct GetLeaderReatingPlayerRankResponse,
    struct FriendListMsg,
    struct FriendListResponse,
    struct FriendIncomingListMsg,
    struct FriendIncomingListResponse,
    struct FriendOutgoingListMsg,
    struct FriendOutgoingListResponse,
    struct FriendDecisionMsg,
    struct FriendDecisionResponse,
    struct AddFriendMsg,
    struct AddFriendResponse,
    struct DeleteFriendMsg,
    struct DeleteFriendResponse,
    struct FriendInviteNotification,

    // mail.h
    struct MailSendRequestMsg,
    struct MailIncomingListRequestMsg,
    struct MailOutgoingListRequestMsg,
    struct MailDeleteRequestMsg,
    struct MailTakeRequestMsg,
    struct SendConfirmationEmailRequestMsg,
    struct VerifyCodeRequestMsg,
    struct MailSendResponseMsg,
    struct MailIncomingListResponseMsg,
    struct MailOutgoingListResponseMsg,
    struct MailDeleteResponseMsg,
    struct MailTakeResponseMsg,
    struct SendConfirmationEmailResponseMsg,
    struct VerifyCodeResponseMsg,
    struct MailMarkReadRequestMsg,
    struct MailMarkReadResponseMsg,
    struct MailCountsRequestMsg,
    struct MailCountsResponseMsg,
    struct PlayerAppearanceStateRequestMsg,
    struct PlayerAppearanceStateResponseMsg,
    struct PlayerAppearanceSelectRequestMsg,
    struct PlayerAppearanceSelectResponseMsg>;
// clang-format on

}  // namespace cinder
