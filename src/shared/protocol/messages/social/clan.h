// Clans. `Info` and `Error` are sentences for the player unless they say otherwise.

#pragma once

#include <cstdint>
#include <string>

#include "shared/protocol/message_codec.h"

namespace cinder {

// Asks for a clan by its name alone; CreateClanResponse returns a name next to the outcome.
struct CreateClanMsg {
    static constexpr auto kId = MessageId::CreateClanMsg;

    std::string Name;

    static void Layout(auto& wire, auto& self) { wire(self.Name); }
};

struct CreateClanResponse {
    static constexpr auto kId = MessageId::CreateClanResponse;

    // Starts as false, so an answer that nobody filled in reads as a failure, not a success.
    bool Ok = false;
    std::string Error;
    std::string Name;

    // Ok, Error and Name are handed over in this order. All three are passed on success and
    // failure alike, so the layout does not depend on the outcome.
    static void Layout(auto& wire, auto& self) { wire(self.Ok, self.Error, self.Name); }
};

// Names no clan, so the receiver has to work out which one is meant from who sent it.
struct DeleteClanMsg {
    static constexpr auto kId = MessageId::DeleteClanMsg;
};

struct DeleteClanResponse {
    static constexpr auto kId = MessageId::DeleteClanResponse;

    bool Ok = false;
    std::string Error;

    static void Layout(auto& wire, auto& self) { wire(self.Ok, self.Error); }
};

struct JoinClanMsg {
    static constexpr auto kId = MessageId::JoinClanMsg;

    std::string Name;

    static void Layout(auto& wire, auto& self) { wire(self.Name); }
};

// Has no flag: the outcome is told only by the text, unlike CreateClanResponse with its Ok.
struct JoinClanResponse {
    static constexpr auto kId = MessageId::JoinClanResponse;

    std::string Info;

    static void Layout(auto& wire, auto& self) { wire(self.Info); }
};

struct ClanInfoMsg {
    static constexpr auto kId = MessageId::ClanInfoMsg;

    std::string Name;

    static void Layout(auto& wire, auto& self) { wire(self.Name); }
};

struct ClanInfoResponse {
    static constexpr auto kId = MessageId::ClanInfoResponse;

    // Nine fields mean at least eight ";". To the codec this is a single string, so the split and
    // the count are left to whoever reads it.
    std::string Info;  ///< The clan's card: at least nine fields joined by ";".

    static void Layout(auto& wire, auto& self) { wire(self.Info); }
};

struct LeaveClanMsg {
    static constexpr auto kId = MessageId::LeaveClanMsg;
};

// Gives the outcome as a bare flag, with no text to explain a refusal.
struct LeaveClanResponse {
    static constexpr auto kId = MessageId::LeaveClanResponse;

    bool Ok = false;

    static void Layout(auto& wire, auto& self) { wire(self.Ok); }
};

// Carries the sum but not the clan or the donor; both must come from the sender's identity.
struct ClanDonationMsg {
    static constexpr auto kId = MessageId::ClanDonationMsg;

    int32_t Amount = 0;  ///< Gold.

    static void Layout(auto& wire, auto& self) { wire(self.Amount); }
};

struct ClanDonationResponse {
    static constexpr auto kId = MessageId::ClanDonationResponse;

    std::string Info;

    static void Layout(auto& wire, auto& self) { wire(self.Info); }
};

struct ClansListMsg {
    static constexpr auto kId = MessageId::ClansListMsg;
};

struct ClansListResponse {
    static constexpr auto kId = MessageId::ClansListResponse;

    // A single clan gives a text with no comma at all, so a reader cannot take a missing separator
    // for an empty list.
    std::string Info;  ///< Clan names joined by ",".

    static void Layout(auto& wire, auto& self) { wire(self.Info); }
};

// Unlike DeleteClanMsg it names the clan, so the request is not tied to the sender's own.
struct ClanMembersMsg {
    static constexpr auto kId = MessageId::ClanMembersMsg;

    std::string Name;

    static void Layout(auto& wire, auto& self) { wire(self.Name); }
};

struct ClanMembersResponse {
    static constexpr auto kId = MessageId::ClanMembersResponse;

    // Split on "|" first and then on ",": "a,b|c,d" is two rows of two fields. Splitting the other
    // way round would join the end of one row to the start of the next.
    std::string Info;  ///< Rows joined by "|", their fields by ",".

    static void Layout(auto& wire, auto& self) { wire(self.Info); }
};

// Has the same single field as ClanMembersMsg, so only the id decides which list is wanted.
struct ClanDonationsListMsg {
    static constexpr auto kId = MessageId::ClanDonationsListMsg;

    std::string Name;

    static void Layout(auto& wire, auto& self) { wire(self.Name); }
};

struct ClanDonationsListResponse {
    static constexpr auto kId = MessageId::ClanDonationsListResponse;

    std::string Info;  ///< Rows joined by "|", their fields by ",".

    static void Layout(auto& wire, auto& self) { wire(self.Info); }
};

struct ClanExpListMsg {
    static constexpr auto kId = MessageId::ClanExpListMsg;

    std::string Name;

    static void Layout(auto& wire, auto& self) { wire(self.Name); }
};

struct ClanExpListResponse {
    static constexpr auto kId = MessageId::ClanExpListResponse;

    // Uses the same two-level text as the member and donation lists, so one splitting routine can
    // serve all three, though the meaning of the fields differs.
    std::string Info;  ///< Rows joined by "|", their fields by ",".

    static void Layout(auto& wire, auto& self) { wire(self.Info); }
};

// Without a clan name, the request can only refer to the clan of whoever sends it.
struct ClanRequestsMsg {
    static constexpr auto kId = MessageId::ClanRequestsMsg;
};

struct ClanRequestsResponse {
    static constexpr auto kId = MessageId::ClanRequestsResponse;

    // No flag separates the two cases, so a reader must recognise the sentence before splitting on
    // ",", or its words would be taken for applicants.
    std::string Info;  ///< Applicants joined by ",", or a sentence when there are none.

    static void Layout(auto& wire, auto& self) { wire(self.Info); }
};

struct ClanRequestDecisionMsg {
    static constexpr auto kId = MessageId::ClanRequestDecisionMsg;

    std::string PlayerName;
    // False by default, so a decision left unset refuses the applicant.
    bool Accept = false;
    std::string ClanName;

    // The flag sits between the two names here, whereas ClanInviteDecisionMsg puts it last.
    static void Layout(auto& wire, auto& self) { wire(self.PlayerName, self.Accept, self.ClanName); }
};

// Returns one name and not the decision, so the asker must remember whether it accepted or
// refused.
struct ClanRequestDecisionResponse {
    static constexpr auto kId = MessageId::ClanRequestDecisionResponse;

    std::string Name;

    static void Layout(auto& wire, auto& self) { wire(self.Name); }
};

struct ClanResearchMsg {
    static constexpr auto kId = MessageId::ClanResearchMsg;
};

struct ClanResearchResponse {
    static constexpr auto kId = MessageId::ClanResearchResponse;

    // Four levels take three commas, as in "1,0,2,0". A level is known only by its position, so
    // the order must stay fixed.
    std::string Info;  ///< The levels of the four clan skills joined by ",".

    static void Layout(auto& wire, auto& self) { wire(self.Info); }
};

struct ClanMissionListMsg {
    static constexpr auto kId = MessageId::ClanMissionListMsg;
};

// Another table in one string, with rows and fields split as in ClanMembersResponse.
struct ClanMissionListResponse {
    static constexpr auto kId = MessageId::ClanMissionListResponse;

    std::string Info;  ///< Rows joined by "|", their fields by ",".

    static void Layout(auto& wire, auto& self) { wire(self.Info); }
};

/// Gives a member a rank.
struct ClanPrivilegeMsg {
    static constexpr auto kId = MessageId::ClanPrivilegeMsg;

    std::string NamePlayer;
    // The rank travels as text, not as an enum, so the codec does not limit it to known ranks.
    std::string Privilege;

    static void Layout(auto& wire, auto& self) { wire(self.NamePlayer, self.Privilege); }
};

struct ClanPrivilegeResponse {
    static constexpr auto kId = MessageId::ClanPrivilegeResponse;

    std::string Info;

    static void Layout(auto& wire, auto& self) { wire(self.Info); }
};

struct ClanSkillUpMsg {
    static constexpr auto kId = MessageId::ClanSkillUpMsg;

    // One message serves four uses, told apart by how the key begins. Each of the three prefixes
    // is five characters long, so a panel's command starts at index 5.
    std::string SkillKey;  ///< A clan skill, or a panel's command that begins "buff_", "terr_" or "tele_".

    static void Layout(auto& wire, auto& self) { wire(self.SkillKey); }
};

struct ClanSkillUpResponse {
    static constexpr auto kId = MessageId::ClanSkillUpResponse;

    // The prefixes differ in length, "BUFFS|" having six characters and the other two five. Here
    // the first "|" ends the prefix and does not separate rows.
    std::string Info;  ///< A sentence, or a panel's answer that begins "BUFFS|", "TERR|" or "TELE|".

    static void Layout(auto& wire, auto& self) { wire(self.Info); }
};

// Starts the invitation: the inviter gets ClanInviteResponse, the invited player gets
// ClanInviteNotification and replies with ClanInviteDecisionMsg.
struct ClanInviteRequest {
    static constexpr auto kId = MessageId::ClanInviteRequest;

    std::string InviteeName;

    static void Layout(auto& wire, auto& self) { wire(self.InviteeName); }
};

struct ClanInviteResponse {
    static constexpr auto kId = MessageId::ClanInviteResponse;

    std::string Info;

    static void Layout(auto& wire, auto& self) { wire(self.Info); }
};

// Supplies the clan name that the invited player's decision has to send back.
struct ClanInviteNotification {
    static constexpr auto kId = MessageId::ClanInviteNotification;

    std::string InviterName;
    std::string ClanName;

    static void Layout(auto& wire, auto& self) { wire(self.InviterName, self.ClanName); }
};

struct ClanInviteDecisionMsg {
    static constexpr auto kId = MessageId::ClanInviteDecisionMsg;

    // Says which invitation is being answered; the inviter's name is not sent back.
    std::string ClanName;
    bool Accept = false;

    static void Layout(auto& wire, auto& self) { wire(self.ClanName, self.Accept); }
};

// Repeats the clan and the choice beside the text, so the client can act on the answer without
// keeping its own request.
struct ClanInviteDecisionResponse {
    static constexpr auto kId = MessageId::ClanInviteDecisionResponse;

    std::string Info;
    std::string ClanName;
    bool Accept = false;

    static void Layout(auto& wire, auto& self) { wire(self.Info, self.ClanName, self.Accept); }
};

struct ClanKickMsg {
    static constexpr auto kId = MessageId::ClanKickMsg;

    std::string MemberName;

    static void Layout(auto& wire, auto& self) { wire(self.MemberName); }
};

// Pairs the flag with Info where the create and delete answers have Error, so the text is not
// reserved for failures.
struct ClanKickResponse {
    static constexpr auto kId = MessageId::ClanKickResponse;

    bool Ok = false;
    std::string Info;
    std::string MemberName;

    static void Layout(auto& wire, auto& self) { wire(self.Ok, self.Info, self.MemberName); }
};

namespace MessageCodec {

// Binds straight to Codec's member, so calling the alias is calling Codec itself. Being inline, it
// is one entity across all files that include this header.
inline constexpr auto& UnpackCreateClanMsg = Codec<CreateClanMsg>::Unpack;
inline constexpr auto& UnpackCreateClanResponse = Codec<CreateClanResponse>::Unpack;
inline constexpr auto& UnpackDeleteClanMsg = Codec<DeleteClanMsg>::Unpack;
inline constexpr auto& UnpackDeleteClanResponse = Codec<DeleteClanResponse>::Unpack;
inline constexpr auto& UnpackJoinClanMsg = Codec<JoinClanMsg>::Unpack;
inline constexpr auto& UnpackJoinClanResponse = Codec<JoinClanResponse>::Unpack;
inline constexpr auto& UnpackClanInfoMsg = Codec<ClanInfoMsg>::Unpack;
inline constexpr auto& UnpackClanInfoResponse = Codec<ClanInfoResponse>::Unpack;
inline constexpr auto& UnpackLeaveClanMsg = Codec<LeaveClanMsg>::Unpack;
inline constexpr auto& UnpackLeaveClanResponse = Codec<LeaveClanResponse>::Unpack;
inline constexpr auto& UnpackClanDonationMsg = Codec<ClanDonationMsg>::Unpack;
inline constexpr auto& UnpackClanDonationResponse = Codec<ClanDonationResponse>::Unpack;
inline constexpr auto& UnpackClansListMsg = Codec<ClansListMsg>::Unpack;
inline constexpr auto& UnpackClansListResponse = Codec<ClansListResponse>::Unpack;
inline constexpr auto& UnpackClanMembersMsg = Codec<ClanMembersMsg>::Unpack;
inline constexpr auto& UnpackClanMembersResponse = Codec<ClanMembersResponse>::Unpack;
inline constexpr auto& UnpackClanDonationsListMsg = Codec<ClanDonationsListMsg>::Unpack;
inline constexpr auto& UnpackClanDonationsListResponse = Codec<ClanDonationsListResponse>::Unpack;
inline constexpr auto& UnpackClanExpListMsg = Codec<ClanExpListMsg>::Unpack;
inline constexpr auto& UnpackClanExpListResponse = Codec<ClanExpListResponse>::Unpack;
inline constexpr auto& UnpackClanRequestsMsg = Codec<ClanRequestsMsg>::Unpack;
inline constexpr auto& UnpackClanRequestsResponse = Codec<ClanRequestsResponse>::Unpack;
inline constexpr auto& UnpackClanRequestDecisionMsg = Codec<ClanRequestDecisionMsg>::Unpack;
inline constexpr auto& UnpackClanRequestDecisionResponse = Codec<ClanRequestDecisionResponse>::Unpack;
inline constexpr auto& UnpackClanResearchMsg = Codec<ClanResearchMsg>::Unpack;
inline constexpr auto& UnpackClanResearchResponse = Codec<ClanResearchResponse>::Unpack;
inline constexpr auto& UnpackClanMissionListMsg = Codec<ClanMissionListMsg>::Unpack;
inline constexpr auto& UnpackClanMissionListResponse = Codec<ClanMissionListResponse>::Unpack;
inline constexpr auto& UnpackClanPrivilegeMsg = Codec<ClanPrivilegeMsg>::Unpack;
inline constexpr auto& UnpackClanPrivilegeResponse = Codec<ClanPrivilegeResponse>::Unpack;
inline constexpr auto& UnpackClanSkillUpMsg = Codec<ClanSkillUpMsg>::Unpack;
inline constexpr auto& UnpackClanSkillUpResponse = Codec<ClanSkillUpResponse>::Unpack;
// "Request", "Msg" and "Notification" records get their aliases the same way; the suffix makes no
// difference to unpacking.
inline constexpr auto& UnpackClanInviteRequest = Codec<ClanInviteRequest>::Unpack;
inline constexpr auto& UnpackClanInviteResponse = Codec<ClanInviteResponse>::Unpack;
inline constexpr auto& UnpackClanInviteNotification = Codec<ClanInviteNotification>::Unpack;
inline constexpr auto& UnpackClanInviteDecisionMsg = Codec<ClanInviteDecisionMsg>::Unpack;
inline constexpr auto& UnpackClanInviteDecisionResponse = Codec<ClanInviteDecisionResponse>::Unpack;
inline constexpr auto& UnpackClanKickMsg = Codec<ClanKickMsg>::Unpack;
inline constexpr auto& UnpackClanKickResponse = Codec<ClanKickResponse>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
