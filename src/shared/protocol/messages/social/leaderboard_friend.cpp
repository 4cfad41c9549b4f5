/*
 * Instantiates the codecs for the leaderboard and friend messages, one entry per message type. The
 * message header supplies the types, and codec_definition.h is included before the list so that
 * the member definitions are visible when each codec is instantiated. Requests without fields are
 * listed like the others, since they need a codec too. A new message type follows the same
 * pattern.
 */
#include "shared/protocol/messages/social/leaderboard_friend.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<GetLeaderReatingPlayerMsg>;
template struct Codec<GetLeaderReatingPlayerResponse>;
template struct Codec<GetLeaderReatingClanMsg>;
template struct Codec<GetLeaderReatingClanResponse>;
template struct Codec<GetLeaderReatingPlayerOboronaMsg>;
template struct Codec<GetLeaderReatingPlayerOboronaResponse>;
template struct Codec<GetLeaderReatingPlayerPvpMsg>;
template struct Codec<GetLeaderReatingPlayerPvpResponse>;
template struct Codec<GetLeaderReatingClanCaptureMsg>;
template struct Codec<GetLeaderReatingClanCaptureResponse>;
template struct Codec<GetLeaderReatingPlayerPowerMsg>;
template struct Codec<GetLeaderReatingPlayerPowerResponse>;
// The rank reply stands alone in this list, while the leaderboard replies above it each follow the
// request of the same name.
template struct Codec<GetLeaderReatingPlayerRankResponse>;
template struct Codec<FriendListMsg>;
template struct Codec<FriendListResponse>;
template struct Codec<FriendIncomingListMsg>;
template struct Codec<FriendIncomingListResponse>;
template struct Codec<FriendOutgoingListMsg>;
template struct Codec<FriendOutgoingListResponse>;
template struct Codec<FriendDecisionMsg>;
template struct Codec<FriendDecisionResponse>;
template struct Codec<AddFriendMsg>;
template struct Codec<AddFriendResponse>;
template struct Codec<DeleteFriendMsg>;
template struct Codec<DeleteFriendResponse>;
template struct Codec<FriendInviteNotification>;

}  // namespace cinder
