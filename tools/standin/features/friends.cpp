// Friends, friend requests and the block list. Friendships and open requests are kept by name and survive a restart;
// the block list is the one that the profile keeps. The wounded stranger by the first camp befriends whoever asks him,
// and asks a newcomer who is not his friend himself, once, some seconds after he has been through the tutorial or
// declined it (or after a sign-in since), so that one client is enough to try both sides.

#include "tools/standin/features/friends.h"

#include <algorithm>
#include <utility>

#include "base/text.h"
#include "shared/protocol/messages/social/chat.h"
#include "shared/protocol/messages/social/leaderboard_friend.h"
#include "tools/standin/features/made_up_names.h"
#include "tools/standin/features/records.h"
#include "tools/standin/features/tutorial.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// AskLater looks the stranger up by this name and compares it with the stored pairs; the request
// he sends carries the name of the character found.
constexpr std::string_view kStranger = "Раненый";
constexpr Seconds kStrangerAsksAfter = 20s;

// An ordered pair of character names that serves two purposes: in an open request the direction
// counts, `from` having asked `to`, while in a friendship it means nothing and Between reads it
// either way.
struct Request {
    std::string from;
    std::string to;

    static void Fields(auto& field, auto& self) {
        field("from", self.from);
        field("to", self.to);
    }
};

// One instance per server, which all handlers reach through State. Whatever changes it has to be
// followed by SaveSoon, or the change may not outlast a restart.
struct Friendships {
    static constexpr std::string_view kSavedAs = "friends";

    std::vector<Request> friends;  ///< Each pair once, in either order.
    std::vector<Request> requests;
    std::vector<std::string> askedByStranger;  ///< Whom the stranger asked, whatever the answer.

    static void Fields(auto& field, auto& self) {
        field("friends", self.friends);
        field("requests", self.requests);
        field("askedByStranger", self.askedByStranger);
    }
};

// The comparison that all stored names go through: outer blanks and case don't count, so " Anna "
// and "anna" are the same person.
bool Named(std::string_view a, std::string_view b) {
    return EqualsIgnoreCase(Trim(a), Trim(b));
}

// Takes the pair in either order: {Anna, Boris} matches both (Anna, Boris) and (Boris, Anna).
bool Between(const Request& pair, std::string_view a, std::string_view b) {
    return (Named(pair.from, a) && Named(pair.to, b)) || (Named(pair.from, b) && Named(pair.to, a));
}

bool Befriended(StandIn& server, std::string_view a, std::string_view b) {
    return std::ranges::any_of(server.State<Friendships>().friends,
                               [&](const Request& each) { return Between(each, a, b); });
}

// Unlike Between, this heeds the direction. Callers swap the arguments to tell a request they
// received from one they sent.
bool Asked(StandIn& server, std::string_view from, std::string_view to) {
    return std::ranges::any_of(server.State<Friendships>().requests,
                               [&](const Request& each) { return Named(each.from, from) && Named(each.to, to); });
}

// Removes requests in both directions and leaves saving to the caller.
void DropRequests(StandIn& server, std::string_view a, std::string_view b) {
    std::erase_if(server.State<Friendships>().requests, [&](const Request& each) { return Between(each, a, b); });
}

// Open requests go first, so that a pair is never both friends and waiting for an answer. The
// check before the insertion keeps each pair in the list once, even when it is stored the other
// way round.
void Befriend(StandIn& server, const std::string& a, const std::string& b) {
    DropRequests(server, a, b);
    if (!Befriended(server, a, b)) server.State<Friendships>().friends.push_back({a, b});
    server.SaveSoon();
}

// Entries are parted by ";", so a friend list reads like "Anna, в сети;Boris, -". An empty list is
// replaced by the sentence `none`, sent in the same field.
std::string ListOf(const std::vector<std::string>& names, std::string_view none) {
    return names.empty() ? std::string(none) : Join(names, ";");
}

void SendFriends(StandIn& server, Peer& player) {
    const std::string& me = player.character->name;
    std::vector<std::string> entries;
    for (const Request& pair : server.State<Friendships>().friends) {
        if (!Named(pair.from, me) && !Named(pair.to, me)) continue;
        // The player may be on either side of the stored pair, so the friend is whichever side is
        // not him.
        const std::string& other = Named(pair.from, me) ? pair.to : pair.from;
        // The online lookup needs the stored name, while the text gets the name that NameAs yields
        // for this reader.
        entries.push_back(NameAs(server, player, other) + ", " + (server.FindPlayer(other) ? "в сети" : "-"));
    }
    player.Send(FriendListResponse{
        .info = ListOf(entries, "У вас нет друзей или все запросы на добавление в друзья ожидают подтверждения")});
}

// `incoming` picks which side must be the player; the other side is the one listed.
void SendRequests(StandIn& server, Peer& player, bool incoming) {
    const std::string& me = player.character->name;
    std::vector<std::string> names;
    for (const Request& request : server.State<Friendships>().requests) {
        if (incoming && Named(request.to, me)) names.push_back(NameAs(server, player, request.from));
        if (!incoming && Named(request.from, me)) names.push_back(NameAs(server, player, request.to));
    }
    if (incoming) {
        player.Send(FriendIncomingListResponse{.info = ListOf(names, "Нет новых запросов в друзья")});
    } else {
        player.Send(FriendOutgoingListResponse{.info = ListOf(names, "Нет исходящих запросов в друзья")});
    }
}

// Checks nothing itself: callers must first rule out a friendship and an earlier request, or a
// duplicate is stored. The request is stored before the notice, so someone offline still finds it
// in his incoming list later.
void Ask(StandIn& server, const std::string& from, const std::string& to) {
    server.State<Friendships>().requests.push_back({from, to});
    server.SaveSoon();
    if (Peer* online = server.FindPlayer(to); online && !online->IsBot())
        online->Send(FriendInviteNotification{.friendName = NameAs(server, *online, from)});
}

void Add(StandIn& server, Peer& player, const AddFriendMsg& request) {
    const std::string& me = player.character->name;
    const std::string asked = CharacterNameOf(server, request.friendName);
    const Character* other = server.accounts.FindCharacter(Trim(asked));
    const Peer* bot = server.FindPlayer(Trim(asked));
    // A known character comes first, then a bot that is present. The stored name is thus the
    // character's own spelling, not what was typed; an empty one means nobody was found.
    const std::string name = other ? other->name : bot && bot->IsBot() ? bot->character->name : std::string();
    if (name.empty() || Named(name, me))
        return player.Send(AddFriendResponse{.info = "Такого пользователя не существует"});
    if (Befriended(server, me, name)) return player.Send(AddFriendResponse{.info = "Вы уже являетесь друзьями"});
    if (Asked(server, me, name)) return player.Send(AddFriendResponse{.info = "Вы уже друзья или заявка ждёт ответа"});
    // Asking someone who has already asked you counts as accepting: if Boris asked Anna and Anna
    // adds Boris, his request is dropped and the pair becomes friends. Bots agree at once, with no
    // request stored.
    if (Asked(server, name, me) || (bot && bot->IsBot())) {
        Befriend(server, me, name);
        return player.Send(AddFriendResponse{.info = "Игрок " + NameAs(server, player, name) + " добавлен в друзья"});
    }
    Ask(server, me, name);
    player.Send(AddFriendResponse{.info = "Заявка в друзья отправлена"});
}

void Decide(StandIn& server, Peer& player, const FriendDecisionMsg& decision) {
    const std::string& me = player.character->name;
    const std::string name = CharacterNameOf(server, decision.friendName);
    std::string info;
    if (Asked(server, name, me) && decision.accept) {
        Befriend(server, me, name);
        info = "Теперь вы друзья: " + NameAs(server, player, name);
        // The one who asked hears of it too, so that what he has open follows the friendship.
        if (Peer* asker = server.FindPlayer(name); asker && !asker->IsBot()) {
            // Named as the asker sees him, since this message goes to the asker and not to the
            // player who decided.
            const std::string decider = NameAs(server, *asker, me);
            asker->Send(
                FriendDecisionResponse{.info = "Теперь вы друзья: " + decider, .friendName = decider, .accept = true});
        }
    } else if (Asked(server, name, me) || Asked(server, me, name)) {
        // Must be worked out before DropRequests, which erases the request that it looks for.
        const bool hisOwn = !Asked(server, name, me);
        DropRequests(server, me, name);
        server.SaveSoon();
        // He hears what he did himself, not words that would tell of the other's answer.
        if (!decision.accept) {
            info = (hisOwn ? "Вы отозвали заявку в друзья: " : "Вы отклонили заявку в друзья: ") +
                   NameAs(server, player, name);
        }
    }
    // Sent in every case, with an empty `info` when no request matched. `accept` reports whether
    // the friendship now stands, not merely what was asked for.
    player.Send(FriendDecisionResponse{.info = info,
                                       .friendName = NameAs(server, player, name),
                                       .accept = decision.accept && Befriended(server, me, name)});
}

void Remove(StandIn& server, Peer& player, const DeleteFriendMsg& request) {
    const std::string& me = player.character->name;
    auto& friends = server.State<Friendships>().friends;
    // The size before the erasure is compared with the size after it to tell whether there was a
    // friendship to remove.
    const size_t before = friends.size();
    const std::string name = CharacterNameOf(server, request.friendName);
    std::erase_if(friends, [&](const Request& each) { return Between(each, me, name); });
    server.SaveSoon();
    player.Send(DeleteFriendResponse{.info = friends.size() < before ? "Запись о дружбе между успешно удалена"
                                                                     : "Этот игрок не в ваших друзьях"});
}

}  // namespace

bool AreFriends(StandIn& server, std::string_view a, std::string_view b) {
    return Befriended(server, a, b);
}

namespace {

/// The stranger asks a newcomer who is through the tutorial for his friendship some seconds later, unless they are
/// friends or either has asked the other already, or he asked him before.
void AskLater(StandIn& server, const Ref<Peer>& peer) {
    // A player still in the tutorial is passed over at sign-in; the tutorial's `ended` event
    // brings him here again.
    if (peer->IsBot() || !peer->character->State<Taught>().done) return;
    server.After(kStrangerAsksAfter, [&server, peer] {
        // Everything is checked when the timer fires, not when it is set: in those 20 s the player
        // may have left, or befriended or asked the stranger himself.
        if (!peer || !peer->character) return;
        const std::string me = peer->character->name;
        const Peer* stranger = server.FindPlayer(kStranger);
        auto& asked = server.State<Friendships>().askedByStranger;
        const bool askedBefore = std::ranges::any_of(asked, [&](const std::string& each) { return Named(each, me); });
        // When the stranger is absent nothing is recorded, so a later sign-in gets another try.
        if (!stranger || askedBefore || Befriended(server, me, kStranger) || Asked(server, kStranger, me) ||
            Asked(server, me, kStranger))
            return;
        // A request that he declined is not made again at his next sign-in.
        asked.push_back(me);
        // The SaveSoon in Ask also covers the entry just added to `askedByStranger`.
        Ask(server, stranger->character->name, me);
    });
}

}  // namespace

void InstallFriends(StandIn& server) {
    server.On(MessageId::FriendListMsg, [&server](Peer& player) { SendFriends(server, player); });
    server.On(MessageId::FriendIncomingListMsg, [&server](Peer& player) { SendRequests(server, player, true); });
    server.On(MessageId::FriendOutgoingListMsg, [&server](Peer& player) { SendRequests(server, player, false); });
    server.On<AddFriendMsg>([&server](Peer& player, const auto& request) { Add(server, player, request); });
    server.On<FriendDecisionMsg>([&server](Peer& player, const auto& decision) { Decide(server, player, decision); });
    server.On<DeleteFriendMsg>([&server](Peer& player, const auto& request) { Remove(server, player, request); });
    // Answered from the player's CharacterRecords, not from Friendships.
    server.On(MessageId::BlockListRequest, [](Peer& player) {
        player.Send(BlockListResponseMsg{.PlayerNames = player.character->State<CharacterRecords>().blocked});
    });
    // Sign-in and the end of the tutorial can both set a timer for one player; the second to fire
    // finds his name in `askedByStranger` and does nothing.
    server.OnLoggedIn.Subscribe([&server](const Ref<Peer>& peer) {
        if (peer) AskLater(server, peer);
    });
    server.State<Tutorials>().ended.Subscribe([&server](const Ref<Peer>& peer) { AskLater(server, peer); });
}

}  // namespace cinder::standin
