// Channel and private chat, the block list and player reports. Times are Unix milliseconds; `Code` is a result word and
// `Info` a text ready to show.

#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/protocol/message_codec.h"

namespace cinder {

/// Who hears a chat line.
enum class ChatChannel : uint8_t { Location, Group, Clan, Global };

/// A moderator's verdict on a report.
enum class ReportStatus : uint8_t { Open, Accepted, Rejected };

// Carries only the channel and the text. The speaker's name and the time first appear in
// ChatBroadcastMsg.
struct ChatSendMsg {
    // The id's name lacks the record's "Msg" suffix, so a search for one will not match every use
    // of the other.
    static constexpr auto kId = MessageId::ChatSend;

    // Enumerators are numbered by position: Location 0, Group 1, Clan 2, Global 3. Inserting one
    // before the end would renumber those after it.
    ChatChannel Channel = ChatChannel::Location;
    std::string Text;

    // The argument order is the order in which fields reach the wire, so both ends must be built
    // with the same list. `auto& self` also binds to a const record, which lets one Layout serve
    // reading and writing.
    static void Layout(auto& wire, auto& self) { wire(self.Channel, self.Text); }
};

// Adds to the sent line what a listener needs to show it, the speaker and the time.
struct ChatBroadcastMsg {
    static constexpr auto kId = MessageId::ChatBroadcast;

    ChatChannel Channel = ChatChannel::Location;
    std::string Name;
    std::string Text;
    // Needs 64 bits: a signed 32-bit count of milliseconds runs out after about 25 days.
    int64_t TimeMs = 0;

    static void Layout(auto& wire, auto& self) { wire(self.Channel, self.Name, self.Text, self.TimeMs); }
};

// Names a channel and nothing else, so the asker cannot choose how many lines come back or where
// they start.
struct ChatHistoryRequestMsg {
    static constexpr auto kId = MessageId::ChatHistoryRequest;

    ChatChannel Channel = ChatChannel::Location;

    static void Layout(auto& wire, auto& self) { wire(self.Channel); }
};

/// One line for each index of the three lists.
struct ChatHistorySnapshotMsg {
    static constexpr auto kId = MessageId::ChatHistorySnapshot;

    // Tells the reader which channel the lines belong to, as the lists themselves do not say.
    ChatChannel Channel = ChatChannel::Location;
    // Names[i], Texts[i] and Times[i] describe the same line, so the lists must be filled, sorted
    // and trimmed together.
    std::vector<std::string> Names;
    std::vector<std::string> Texts;
    std::vector<int64_t> Times;

    static void Layout(auto& wire, auto& self) {
        wire(self.Channel);
        // The row count is the shorter of Names and Texts: 5 names and 4 texts give 4 rows, and
        // the fifth name is not counted. The length of Times does not affect the count.
        wire.Rows(std::min(self.Names.size(), self.Texts.size()), self.Names, self.Texts, self.Times);
    }
};

// Holds no sender name; only PrivateChatBroadcastMsg names both ends.
struct PrivateChatSendMsg {
    // Here the id ends in "Request" where the record ends in "Msg".
    static constexpr auto kId = MessageId::PrivateChatSendRequest;

    std::string ReceiverName;
    std::string Text;

    static void Layout(auto& wire, auto& self) { wire(self.ReceiverName, self.Text); }
};

// Repeats the receiver but not the text, so an answer can be tied to a conversation, not to one
// particular line.
struct PrivateChatSendResponseMsg {
    static constexpr auto kId = MessageId::PrivateChatSendResponse;

    std::string ReceiverName;
    // The outcome is this word rather than a flag; it is empty until filled in.
    std::string Code;
    std::string Info;

    static void Layout(auto& wire, auto& self) { wire(self.ReceiverName, self.Code, self.Info); }
};

// With both names present, a client can tell its own lines from the other player's by comparing
// SenderName.
struct PrivateChatBroadcastMsg {
    static constexpr auto kId = MessageId::PrivateChatBroadcast;

    std::string SenderName;
    std::string ReceiverName;
    std::string Text;
    int64_t TimeMs = 0;

    static void Layout(auto& wire, auto& self) { wire(self.SenderName, self.ReceiverName, self.Text, self.TimeMs); }
};

struct PrivateChatHistoryRequestMsg {
    static constexpr auto kId = MessageId::PrivateChatHistoryRequest;

    std::string WithPlayerName;

    static void Layout(auto& wire, auto& self) { wire(self.WithPlayerName); }
};

/// One line for each index of the three lists.
struct PrivateChatHistorySnapshotMsg {
    static constexpr auto kId = MessageId::PrivateChatHistorySnapshot;

    std::string WithPlayerName;
    // Only senders are listed, because the other end of each line follows from WithPlayerName.
    std::vector<std::string> SenderNames;
    std::vector<std::string> Texts;
    std::vector<int64_t> Times;

    static void Layout(auto& wire, auto& self) {
        wire(self.WithPlayerName);
        // Counts rows as ChatHistorySnapshotMsg does, by the shorter of the first two lists: 2
        // senders and 3 texts give 2 rows.
        wire.Rows(std::min(self.SenderNames.size(), self.Texts.size()), self.SenderNames, self.Texts, self.Times);
    }
};

// Has no fields and no Layout; the id is the whole request.
struct PrivateChatConversationsRequestMsg {
    static constexpr auto kId = MessageId::PrivateChatConversationsRequest;
};

/// One conversation for each index of the four lists.
struct PrivateChatConversationsResponseMsg {
    static constexpr auto kId = MessageId::PrivateChatConversationsResponse;

    // This list sets the number of conversations, so an entry added to the other three without a
    // name here is not counted.
    std::vector<std::string> PlayerNames;
    std::vector<std::string> LastMessages;
    std::vector<int64_t> LastTimes;
    std::vector<int32_t> UnreadCounts;

    static void Layout(auto& wire, auto& self) {
        // Takes the count from PlayerNames alone, with no minimum as in the histories: 3 names ask
        // for 3 rows whatever the other lists hold.
        wire.Rows(self.PlayerNames.size(), self.PlayerNames, self.LastMessages, self.LastTimes, self.UnreadCounts);
    }
};

struct BlockPlayerMsg {
    static constexpr auto kId = MessageId::BlockPlayerRequest;

    std::string PlayerName;

    static void Layout(auto& wire, auto& self) { wire(self.PlayerName); }
};

// Has the same fields as UnblockPlayerResponseMsg, so only the id tells a reader which action was
// answered.
struct BlockPlayerResponseMsg {
    static constexpr auto kId = MessageId::BlockPlayerResponse;

    std::string PlayerName;
    std::string Code;
    std::string Info;

    static void Layout(auto& wire, auto& self) { wire(self.PlayerName, self.Code, self.Info); }
};

// The layout equals that of BlockPlayerMsg; the id alone separates blocking from its reversal.
struct UnblockPlayerMsg {
    static constexpr auto kId = MessageId::UnblockPlayerRequest;

    std::string PlayerName;

    static void Layout(auto& wire, auto& self) { wire(self.PlayerName); }
};

struct UnblockPlayerResponseMsg {
    static constexpr auto kId = MessageId::UnblockPlayerResponse;

    std::string PlayerName;
    std::string Code;
    std::string Info;

    static void Layout(auto& wire, auto& self) { wire(self.PlayerName, self.Code, self.Info); }
};

struct BlockListRequestMsg {
    static constexpr auto kId = MessageId::BlockListRequest;
};

struct BlockListResponseMsg {
    static constexpr auto kId = MessageId::BlockListResponse;

    std::vector<std::string> PlayerNames;

    // A lone list goes through the plain call, as there are no parallel lists to keep in step with
    // Rows.
    static void Layout(auto& wire, auto& self) { wire(self.PlayerNames); }
};

// Carries the accused player, a numbered reason and free text, but neither the reporter's name nor
// any evidence; both appear in ReportEntry.
struct PlayerReportMsg {
    static constexpr auto kId = MessageId::PlayerReportRequest;

    std::string PlayerName;
    uint8_t Reason = 0;  ///< Counted from 1; 0 when none is chosen.
    std::string Comment;

    static void Layout(auto& wire, auto& self) { wire(self.PlayerName, self.Reason, self.Comment); }
};

struct PlayerReportResponseMsg {
    static constexpr auto kId = MessageId::PlayerReportResponse;

    std::string PlayerName;
    std::string Code;
    std::string Info;

    static void Layout(auto& wire, auto& self) { wire(self.PlayerName, self.Code, self.Info); }
};

struct ReportListRequestMsg {
    static constexpr auto kId = MessageId::ReportListRequest;

    uint8_t Filter = 0;  ///< 0 open reports, 1 closed ones.

    // Filter goes through Trailing instead of the plain call. Its default of 0 stands for open
    // reports.
    static void Layout(auto& wire, auto& self) { wire.Trailing(self.Filter); }
};

/// A report as moderators see it.
struct ReportEntry {
    // ReportResolveMsg refers to a report by an Id of this same 64-bit type.
    int64_t Id = 0;
    std::string ReporterName;
    std::string TargetName;
    uint8_t Reason = 0;
    std::string Comment;
    std::string Evidence;
    std::string CreatedAt;  ///< Ready to show.
    // Not numbered like the list's Filter: here 1 is Accepted, while a Filter of 1 asks for closed
    // reports.
    ReportStatus Status = ReportStatus::Open;
    std::string ModeratorName;
    int32_t TargetOpenReports = 0;

    static void Layout(auto& wire, auto& self) {
        // With its own Layout but no kId, an entry can be nested in a message yet is not one
        // itself.
        wire(self.Id, self.ReporterName, self.TargetName, self.Reason, self.Comment, self.Evidence, self.CreatedAt,
             self.Status, self.ModeratorName, self.TargetOpenReports);
    }
};

struct ReportListResponseMsg {
    static constexpr auto kId = MessageId::ReportListResponse;

    uint8_t Filter = 0;
    // Kept apart from Entries because their size cannot stand in for it, for example when Filter
    // asks for closed reports.
    int32_t OpenTotal = 0;
    std::vector<ReportEntry> Entries;

    static void Layout(auto& wire, auto& self) { wire(self.Filter, self.OpenTotal, self.Entries); }
};

struct ReportResolveMsg {
    static constexpr auto kId = MessageId::ReportResolveRequest;

    int64_t Id = 0;
    // Starts as Open, which is not a verdict, so the sender has to set Accepted or Rejected to
    // close a report.
    ReportStatus Status = ReportStatus::Open;

    static void Layout(auto& wire, auto& self) { wire(self.Id, self.Status); }
};

struct ReportResolveResponseMsg {
    static constexpr auto kId = MessageId::ReportResolveResponse;

    int64_t Id = 0;
    std::string Code;
    std::string Info;

    static void Layout(auto& wire, auto& self) { wire(self.Id, self.Code, self.Info); }
};

/// Has no answer.
struct PrivateChatDeleteRequestMsg {
    static constexpr auto kId = MessageId::PrivateChatDeleteRequest;

    // The conversation is identified by the other player's name, as in the history request.
    std::string WithPlayerName;

    static void Layout(auto& wire, auto& self) { wire(self.WithPlayerName); }
};

namespace MessageCodec {

// A reference to Codec's own member, not a wrapper. `auto&` can bind only while Unpack is not
// overloaded. A new record needs a line here and an instantiation in chat.cpp.
inline constexpr auto& UnpackChatSendMsg = Codec<ChatSendMsg>::Unpack;
inline constexpr auto& UnpackChatBroadcastMsg = Codec<ChatBroadcastMsg>::Unpack;
inline constexpr auto& UnpackChatHistoryRequestMsg = Codec<ChatHistoryRequestMsg>::Unpack;
inline constexpr auto& UnpackChatHistorySnapshotMsg = Codec<ChatHistorySnapshotMsg>::Unpack;
inline constexpr auto& UnpackPrivateChatSendMsg = Codec<PrivateChatSendMsg>::Unpack;
inline constexpr auto& UnpackPrivateChatSendResponseMsg = Codec<PrivateChatSendResponseMsg>::Unpack;
inline constexpr auto& UnpackPrivateChatBroadcastMsg = Codec<PrivateChatBroadcastMsg>::Unpack;
inline constexpr auto& UnpackPrivateChatHistoryRequestMsg = Codec<PrivateChatHistoryRequestMsg>::Unpack;
inline constexpr auto& UnpackPrivateChatHistorySnapshotMsg = Codec<PrivateChatHistorySnapshotMsg>::Unpack;
inline constexpr auto& UnpackPrivateChatConversationsRequestMsg = Codec<PrivateChatConversationsRequestMsg>::Unpack;
inline constexpr auto& UnpackPrivateChatConversationsResponseMsg = Codec<PrivateChatConversationsResponseMsg>::Unpack;
inline constexpr auto& UnpackBlockPlayerMsg = Codec<BlockPlayerMsg>::Unpack;
inline constexpr auto& UnpackBlockPlayerResponseMsg = Codec<BlockPlayerResponseMsg>::Unpack;
inline constexpr auto& UnpackUnblockPlayerMsg = Codec<UnblockPlayerMsg>::Unpack;
inline constexpr auto& UnpackUnblockPlayerResponseMsg = Codec<UnblockPlayerResponseMsg>::Unpack;
inline constexpr auto& UnpackBlockListRequestMsg = Codec<BlockListRequestMsg>::Unpack;
inline constexpr auto& UnpackBlockListResponseMsg = Codec<BlockListResponseMsg>::Unpack;
inline constexpr auto& UnpackPlayerReportMsg = Codec<PlayerReportMsg>::Unpack;
inline constexpr auto& UnpackPlayerReportResponseMsg = Codec<PlayerReportResponseMsg>::Unpack;
inline constexpr auto& UnpackReportListRequestMsg = Codec<ReportListRequestMsg>::Unpack;
inline constexpr auto& UnpackReportListResponseMsg = Codec<ReportListResponseMsg>::Unpack;
inline constexpr auto& UnpackReportResolveMsg = Codec<ReportResolveMsg>::Unpack;
inline constexpr auto& UnpackReportResolveResponseMsg = Codec<ReportResolveResponseMsg>::Unpack;
inline constexpr auto& UnpackPrivateChatDeleteRequestMsg = Codec<PrivateChatDeleteRequestMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
