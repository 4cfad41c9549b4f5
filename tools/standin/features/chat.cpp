// The chat's four channels and private conversations. A channel keeps its last hundred lines, the location's one for
// each scene, the clan's one for each clan, and each character his conversations with the unread count of each; a
// restart keeps all of it. The group's channel reaches all who are connected, as they count as one group; the clan's
// reaches the members of the speaker's clan, and one of no clan says nothing there.

#include "shared/protocol/messages/social/chat.h"

#include <deque>
#include <map>

#include "base/text.h"
#include "tools/standin/features/clans.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// Takes in chat lines, keeps them and passes them to those who may hear them. For the channels
// LogOf picks the log and Hears the listeners; private lines are stored twice, once with each
// partner, so each side reads and deletes his own copy. Clients get a line live as a broadcast and
// older ones when they ask for a history. Changes to the logs are followed by SaveSoon.
constexpr size_t kLinesKept = 100;

struct SavedLine {
    std::string name;
    std::string text;
    int64_t timeMs = 0;

    static void Fields(auto& field, auto& self) {
        field("name", self.name);
        field("text", self.text);
        field("timeMs", self.timeMs);
    }
};

struct ChannelLog {
    static constexpr std::string_view kSavedAs = "chat";

    std::map<int32_t, std::vector<SavedLine>> locationByScene;
    std::vector<SavedLine> group;
    std::map<std::string, std::vector<SavedLine>> clanByName;
    std::vector<SavedLine> global;

    static void Fields(auto& field, auto& self) {
        field("locationByScene", self.locationByScene);
        field("group", self.group);
        field("clanByName", self.clanByName);
        field("global", self.global);
    }
};

struct Conversation {
    std::vector<SavedLine> lines;
    // Lines received since the owner last asked for this conversation's history; his own lines
    // don't count.
    int32_t unread = 0;

    static void Fields(auto& field, auto& self) {
        field("lines", self.lines);
        field("unread", self.unread);
    }
};

/// A character's private conversations, by the partner's name as he was written to.
struct Conversations {
    static constexpr std::string_view kSavedAs = "privateChat";

    std::map<std::string, Conversation> byPartner;

    static void Fields(auto& field, auto& self) { field("byPartner", self.byPartner); }
};

// Lines are added through here alone, one at a time, so dropping the oldest when there are 101 is
// enough to hold the limit.
void Keep(std::vector<SavedLine>& lines, SavedLine line) {
    lines.push_back(std::move(line));
    if (lines.size() > kLinesKept) lines.erase(lines.begin());
}

const std::string& ClanOf(const Peer& player) {
    return player.character->State<ClanMembership>().clan;
}

/// None for the clan's channel of one who is in no clan.
std::vector<SavedLine>* LogOf(StandIn& server, const Peer& speaker, ChatChannel channel) {
    auto& log = server.State<ChannelLog>();
    switch (channel) {
        case ChatChannel::Location: return &log.locationByScene[speaker.character->scene];
        case ChatChannel::Group: return &log.group;
        case ChatChannel::Clan: return ClanOf(speaker).empty() ? nullptr : &log.clanByName[ClanOf(speaker)];
        case ChatChannel::Global: return &log.global;
        default: return nullptr;
    }
}

// Two characters without a clan would compare as equal here. Say keeps that from happening: it
// stops at the missing log before it looks for listeners. The speaker is not left out, so his own
// line comes back to him as a broadcast.
bool Hears(const Peer& speaker, const Peer& listener, ChatChannel channel) {
    switch (channel) {
        case ChatChannel::Location: return listener.character->scene == speaker.character->scene;
        case ChatChannel::Clan: return EqualsIgnoreCase(ClanOf(listener), ClanOf(speaker));
        default: return true;
    }
}

void Say(StandIn& server, Peer& speaker, const ChatSendMsg& request) {
    const std::string text = Trim(request.Text);
    if (text.empty()) return;
    std::vector<SavedLine>* log = LogOf(server, speaker, request.Channel);
    if (!log) return;
    const ChatChannel channel = request.Channel;
    // The name and the time are the server's own; the client supplies just the text and the
    // channel.
    const SavedLine line{.name = speaker.character->name, .text = text, .timeMs = server.UnixMilliseconds()};
    Keep(*log, line);
    server.SaveSoon();
    const ChatBroadcastMsg broadcast{.Channel = channel, .Name = line.name, .Text = line.text, .TimeMs = line.timeMs};
    for (Peer* listener : server.Players()) {
        if (Hears(speaker, *listener, channel)) listener->Send(broadcast);
    }
}

void SendHistory(StandIn& server, Peer& player, ChatChannel channel) {
    ChatHistorySnapshotMsg snapshot{.Channel = channel};
    // Stands in when there is no log, so that one without a clan gets an empty history and not
    // silence.
    static const std::vector<SavedLine> none;
    const std::vector<SavedLine>* log = LogOf(server, player, channel);
    for (const SavedLine& line : log ? *log : none) {
        // The three lists run in step: the same index in each belongs to one line, oldest first.
        snapshot.Names.push_back(line.name);
        snapshot.Texts.push_back(line.text);
        snapshot.Times.push_back(line.timeMs);
    }
    player.Send(snapshot);
}

/// A partner's conversation, found by his name whatever its case.
Conversation& ConversationWith(Character& owner, std::string_view partner) {
    auto& byPartner = owner.State<Conversations>().byPartner;
    for (auto& [name, conversation] : byPartner) {
        if (EqualsIgnoreCase(name, partner)) return conversation;
    }
    return byPartner[std::string(partner)];
}

void WritePrivately(StandIn& server, Peer& sender, const PrivateChatSendMsg& request) {
    const std::string text = Trim(request.Text);
    Character* receiver = server.accounts.FindCharacter(Trim(request.ReceiverName));
    // Blank text, an unknown name and writing to oneself all get the same refusal. A line to
    // oneself would otherwise land twice in one conversation and count as unread.
    if (!receiver || receiver == sender.character || text.empty()) {
        sender.Send(PrivateChatSendResponseMsg{
            .ReceiverName = request.ReceiverName, .Code = "not_found", .Info = "Игрок не найден"});
        return;
    }
    const SavedLine line{.name = sender.character->name, .text = text, .timeMs = server.UnixMilliseconds()};
    // Filed under the name as the account store has it, not as the sender typed it.
    Keep(ConversationWith(*sender.character, receiver->name).lines, line);
    Conversation& theirs = ConversationWith(*receiver, sender.character->name);
    Keep(theirs.lines, line);
    // Goes up even if the receiver is connected and sees the line at once; asking for the history
    // is what clears it.
    ++theirs.unread;
    server.SaveSoon();
    sender.Send(PrivateChatSendResponseMsg{.ReceiverName = receiver->name, .Code = "sent_success"});
    const PrivateChatBroadcastMsg broadcast{
        .SenderName = line.name, .ReceiverName = receiver->name, .Text = line.text, .TimeMs = line.timeMs};
    // The sender gets the broadcast as well as the confirmation, with the time the server gave the
    // line.
    sender.Send(broadcast);
    // A receiver who is away finds the line in his stored conversation later.
    if (Peer* online = server.FindPlayer(receiver->name)) online->Send(broadcast);
}

void SendConversationHistory(StandIn& server, Peer& player, const std::string& partner) {
    Conversation& conversation = ConversationWith(*player.character, partner);
    // Asking for the history counts as reading it. For a partner never written to, the call above
    // has just made an empty conversation.
    conversation.unread = 0;
    server.SaveSoon();
    PrivateChatHistorySnapshotMsg snapshot{.WithPlayerName = partner};
    for (const SavedLine& line : conversation.lines) {
        snapshot.SenderNames.push_back(line.name);
        snapshot.Texts.push_back(line.text);
        snapshot.Times.push_back(line.timeMs);
    }
    player.Send(snapshot);
}

void SendConversations(Peer& player) {
    PrivateChatConversationsResponseMsg list;
    for (const auto& [partner, conversation] : player.character->State<Conversations>().byPartner) {
        // Skips the conversations that merely looking at a history creates; they have no last line
        // to show.
        if (conversation.lines.empty()) continue;
        // Four lists in step again, in the order of the partners' names and not by the latest
        // line.
        list.PlayerNames.push_back(partner);
        list.LastMessages.push_back(conversation.lines.back().text);
        list.LastTimes.push_back(conversation.lines.back().timeMs);
        list.UnreadCounts.push_back(conversation.unread);
    }
    player.Send(list);
}

}  // namespace

void InstallChat(StandIn& server) {
    server.On<ChatSendMsg>([&server](Peer& player, const auto& request) { Say(server, player, request); });
    server.On<ChatHistoryRequestMsg>(
        [&server](Peer& player, const auto& request) { SendHistory(server, player, request.Channel); });
    server.On<PrivateChatSendMsg>(
        [&server](Peer& player, const auto& request) { WritePrivately(server, player, request); });
    server.On<PrivateChatHistoryRequestMsg>([&server](Peer& player, const auto& request) {
        SendConversationHistory(server, player, request.WithPlayerName);
    });
    server.On(MessageId::PrivateChatConversationsRequest, [](Peer& player) { SendConversations(player); });
    server.On<PrivateChatDeleteRequestMsg>([&server](Peer& player, const auto& request) {
        auto& byPartner = player.character->State<Conversations>().byPartner;
        // Removes the asker's copy along with its unread count; the partner keeps his. A later
        // line between them starts a new conversation on this side.
        std::erase_if(byPartner,
                      [&](const auto& each) { return EqualsIgnoreCase(each.first, request.WithPlayerName); });
        server.SaveSoon();
    });
}

}  // namespace cinder::standin
