/*
 * Explicitly instantiates Codec for the chat, block list and report records, which makes the
 * compiler emit its member functions here. ReportEntry is left out because it has no id and
 * travels only inside ReportListResponseMsg.
 */
#include "shared/protocol/messages/social/chat.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

// An instantiation needs the complete record, since Codec works from its kId and Layout; the
// forward declarations in fwd.h would not be enough.
template struct Codec<ChatSendMsg>;
template struct Codec<ChatBroadcastMsg>;
template struct Codec<ChatHistoryRequestMsg>;
template struct Codec<ChatHistorySnapshotMsg>;
template struct Codec<PrivateChatSendMsg>;
template struct Codec<PrivateChatSendResponseMsg>;
template struct Codec<PrivateChatBroadcastMsg>;
template struct Codec<PrivateChatHistoryRequestMsg>;
template struct Codec<PrivateChatHistorySnapshotMsg>;
template struct Codec<PrivateChatConversationsRequestMsg>;
template struct Codec<PrivateChatConversationsResponseMsg>;
template struct Codec<BlockPlayerMsg>;
template struct Codec<BlockPlayerResponseMsg>;
template struct Codec<UnblockPlayerMsg>;
template struct Codec<UnblockPlayerResponseMsg>;
template struct Codec<BlockListRequestMsg>;
template struct Codec<BlockListResponseMsg>;
template struct Codec<PlayerReportMsg>;
template struct Codec<PlayerReportResponseMsg>;
template struct Codec<ReportListRequestMsg>;
template struct Codec<ReportListResponseMsg>;
template struct Codec<ReportResolveMsg>;
template struct Codec<ReportResolveResponseMsg>;
template struct Codec<PrivateChatDeleteRequestMsg>;

}  // namespace cinder
