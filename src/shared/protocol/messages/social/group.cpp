/*
 * Generates the codecs of the group and map-ping messages in a single translation unit. The
 * definitions header is included ahead of the list because an explicit instantiation covers just
 * the members whose definitions are visible at that point. A message type added to group.h gets
 * one entry here, and the same codec must not be explicitly instantiated a second time in the
 * program.
 */
#include "shared/protocol/messages/social/group.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<GroupToggleRequest>;
template struct Codec<GroupToggleResponse>;
template struct Codec<InviteToGroupRequest>;
template struct Codec<InviteToGroupResponse>;
template struct Codec<GroupInviteNotification>;
template struct Codec<JoinGroupRequest>;
template struct Codec<JoinGroupResponse>;
template struct Codec<KickGroupPlayerRequest>;
template struct Codec<KickGroupPlayerResponse>;
template struct Codec<KickGroupBroadcast>;
template struct Codec<LeaveGroupRequest>;
template struct Codec<LeaveSelfResponse>;
template struct Codec<LeaveOthersNotification>;
template struct Codec<ChangeLeaderRequest>;
template struct Codec<ChangeLeaderResponse>;
template struct Codec<GroupMemberVitalsNotification>;
template struct Codec<SetGroupExpModeRequest>;
template struct Codec<SetGroupExpModeResponse>;
template struct Codec<SetGroupLootModeRequest>;
template struct Codec<SetGroupLootModeResponse>;
template struct Codec<MapPingRequest>;
template struct Codec<MapPingNotification>;

}  // namespace cinder
