/*
 * Explicitly instantiates Codec for the clan records, requests and answers alike, so that its
 * member functions are compiled here and not in the files that merely use the messages. The order
 * of the lines has no effect on the result; it follows the header, which makes a forgotten record
 * easy to spot.
 */
#include "shared/protocol/messages/social/clan.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

// Each record may be instantiated this way only once in the whole program, so the same line must
// not be repeated in another source file.
template struct Codec<CreateClanMsg>;
template struct Codec<CreateClanResponse>;
template struct Codec<DeleteClanMsg>;
template struct Codec<DeleteClanResponse>;
template struct Codec<JoinClanMsg>;
template struct Codec<JoinClanResponse>;
template struct Codec<ClanInfoMsg>;
template struct Codec<ClanInfoResponse>;
template struct Codec<LeaveClanMsg>;
template struct Codec<LeaveClanResponse>;
template struct Codec<ClanDonationMsg>;
template struct Codec<ClanDonationResponse>;
template struct Codec<ClansListMsg>;
template struct Codec<ClansListResponse>;
template struct Codec<ClanMembersMsg>;
template struct Codec<ClanMembersResponse>;
template struct Codec<ClanDonationsListMsg>;
template struct Codec<ClanDonationsListResponse>;
template struct Codec<ClanExpListMsg>;
template struct Codec<ClanExpListResponse>;
template struct Codec<ClanRequestsMsg>;
template struct Codec<ClanRequestsResponse>;
template struct Codec<ClanRequestDecisionMsg>;
template struct Codec<ClanRequestDecisionResponse>;
template struct Codec<ClanResearchMsg>;
template struct Codec<ClanResearchResponse>;
template struct Codec<ClanMissionListMsg>;
template struct Codec<ClanMissionListResponse>;
template struct Codec<ClanPrivilegeMsg>;
template struct Codec<ClanPrivilegeResponse>;
template struct Codec<ClanSkillUpMsg>;
template struct Codec<ClanSkillUpResponse>;
template struct Codec<ClanInviteRequest>;
template struct Codec<ClanInviteResponse>;
// A notification has no request of its own, yet it needs a codec like the others.
template struct Codec<ClanInviteNotification>;
template struct Codec<ClanInviteDecisionMsg>;
template struct Codec<ClanInviteDecisionResponse>;
template struct Codec<ClanKickMsg>;
template struct Codec<ClanKickResponse>;

}  // namespace cinder
