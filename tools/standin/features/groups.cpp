// Player groups. A player forms one by inviting another, who may accept; the wounded stranger by the first camp accepts
// at once, and invites a newcomer who is in no group himself once, a few seconds after he has been through the tutorial
// or declined it (or after his first sign-in since), so that one client is enough to try it, and nothing else asks for
// the newcomer's answer while the tutorial does. The leader removes members, hands the lead on and switches the sharing
// of rewards; a group of one breaks up. The members hear each other's health every two seconds. A restart keeps the
// groups and whom the stranger invited.

#include "tools/standin/features/groups.h"

#include <algorithm>
#include <map>

#include "base/text.h"
#include "shared/protocol/messages/social/group.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/made_up_names.h"
#include "tools/standin/features/public_info.h"
#include "tools/standin/features/tutorial.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// Keeps every group as a list of character names under an id, and finds a player's group by
// searching those lists rather than from anything stored with the player. The handlers registered
// in InstallGroups check the request, then change membership through Join and Remove, which also
// mark the state for saving and send the new picture to those concerned. An invitation is only a
// note of name and group id until Answer turns it into a Join; bots skip that step. Positions
// carry meaning: whoever stands first in a group's list leads it. Names are compared through
// Named, and connections are looked up anew for each message, so members may be offline.
constexpr std::string_view kStranger = "Раненый";
constexpr Seconds kStrangerInvitesAfter = 8s;

struct Group {
    std::vector<std::string> members;  ///< The leader first.
    // Both modes are kept as plain bytes for saving and are cast to the protocol's enums only when
    // a reply is built.
    uint8_t expMode = 0;
    uint8_t lootMode = 0;

    static void Fields(auto& field, auto& self) {
        field("members", self.members);
        field("expMode", self.expMode);
        field("lootMode", self.lootMode);
    }
};

struct Groups {
    static constexpr std::string_view kSavedAs = "groups";

    // Incremented before use, so the first group gets 1 and 0 stays free to mean no group. It is
    // saved with the groups, so a restart does not hand out the id of a group that still exists.
    int32_t lastId = 0;
    std::map<int32_t, Group> byId;

    static void Fields(auto& field, auto& self) {
        field("lastId", self.lastId);
        field("byId", self.byId);
    }
};

/// Who was invited into which group, until he answers.
struct Invitations {
    // Keyed by the invitee's character name, so he has one open invitation at a time: a later one
    // overwrites the earlier, and accepting the earlier group is then refused. Unlike Groups, this
    // state has no kSavedAs or Fields.
    std::map<std::string, int32_t> groupOf;
};

/// Whom the stranger invited, whatever the answer: he invites each newcomer once, over a restart too.
struct Greeted {
    static constexpr std::string_view kSavedAs = "greetedByStranger";

    std::vector<std::string> names;

    static void Fields(auto& field, auto& self) { field("names", self.names); }
};

// Membership tests go through this comparison, so " Anna" and "anna" are the same member.
// Comparing member names with == instead would miss such spellings.
bool Named(std::string_view a, std::string_view b) {
    return EqualsIgnoreCase(Trim(a), Trim(b));
}

// Searches all groups in ascending id order and returns the first that lists the name, or 0. The
// answer is unambiguous only while a player is in one group at most, which Join ensures by
// removing him from his old one first.
int32_t GroupIdOf(StandIn& server, std::string_view name) {
    for (const auto& [id, group] : server.State<Groups>().byId) {
        if (std::ranges::any_of(group.members, [&](const std::string& each) { return Named(each, name); })) return id;
    }
    return 0;
}

// The pointer leads into the map, whose entries stay put when others are added or erased. It
// dangles once this group itself is erased, which Remove may do, so copy what you need before
// calling that.
Group* GroupOf(StandIn& server, std::string_view name) {
    const int32_t id = GroupIdOf(server, name);
    return id ? &server.State<Groups>().byId[id] : nullptr;
}

/// The group of the player called `name`, as `reader` reads its names.
GroupToggleResponse StateOf(StandIn& server, Peer& reader, std::string_view name) {
    GroupToggleResponse reply;
    const int32_t id = GroupIdOf(server, name);
    // The untouched reply, with no group id or members set, is also how Remove tells a player that
    // he is in no group.
    if (!id) return reply;
    const Group& group = server.State<Groups>().byId[id];
    reply.groupId = id;
    reply.expMode = static_cast<GroupExpMode>(group.expMode);
    reply.lootMode = static_cast<GroupLootMode>(group.lootMode);
    for (const std::string& member : group.members) {
        // The leader is recognised by address, not by name, which works only because the loop
        // takes members by reference; a copy would never match the front element.
        PlayerEquipmentData data{.playerName = NameAs(server, reader, member),
                                 .isLeader = &member == &group.members.front()};
        // A member who is offline keeps the default connectionId but is still listed, and his gear
        // is read from his account's character rather than from a connection.
        if (Peer* online = server.FindPlayer(member)) data.connectionId = online->Id();
        if (Character* character = server.accounts.FindCharacter(member)) {
            data.head = WornAt(*character, 0);
            data.body = WornAt(*character, 1);
            data.legs = WornAt(*character, 2);
            data.boots = WornAt(*character, 3);
            data.weapon = WornAt(*character, 4);
        }
        reply.equipmentList.emplace_back(std::move(data));
    }
    return reply;
}

/// Tells the player called `name`, while he is online, and his scene which group he is in now.
void TellGroupOf(StandIn& server, std::string_view name) {
    // Call this after the group data has changed, since the public info reads the group id at that
    // moment through PublicGroupOf.
    if (Peer* online = server.FindPlayer(name); online && online->character) TellPublicInfo(server, *online);
}

// The state is built afresh for each recipient, because the names in it depend on who reads them.
void SendStateToGroup(StandIn& server, const Group& group) {
    for (const std::string& member : group.members) {
        if (Peer* online = server.FindPlayer(member)) online->Send(StateOf(server, *online, member));
    }
}

/// Takes a player out of his group; a group that is left with one breaks up.
void Remove(StandIn& server, std::string_view name) {
    // Does nothing for a player in no group. The name must not be a view into the group's own
    // member list, because erasing moves or destroys those strings while the name is still needed
    // below.
    auto& groups = server.State<Groups>().byId;
    const int32_t id = GroupIdOf(server, name);
    if (!id) return;
    Group& group = groups[id];
    // The others keep their order, so when the leader goes, the next in line leads: A, B, C
    // without A becomes B, C, led by B.
    std::erase_if(group.members, [&](const std::string& each) { return Named(each, name); });
    if (group.members.size() < 2) {
        // Copied because the erase destroys the list. It holds one name, or none when a leader
        // leaves a group that nobody had joined yet. Erasing before telling anyone lets the public
        // info already report no group.
        const std::vector<std::string> last = group.members;
        groups.erase(id);
        for (const std::string& member : last) {
            if (Peer* online = server.FindPlayer(member)) online->Send(GroupToggleResponse{});
            TellGroupOf(server, member);
        }
    } else {
        SendStateToGroup(server, group);
    }
    server.SaveSoon();
    // The removed player gets only his public info refreshed here; the callers send him the
    // message that fits, be it leaving or being kicked.
    TellGroupOf(server, name);
}

/// Puts a player into a group, forming one round its inviter if need be.
void Join(StandIn& server, std::string_view name, int32_t id) {
    // Leaving first keeps a player in one group at most, and may break up his old group.
    Remove(server, name);
    // The id must belong to an existing group, since the brackets would otherwise create an empty
    // one with the newcomer as its leader. Callers get it from GroupToInviteInto or check it with
    // contains.
    server.State<Groups>().byId[id].members.emplace_back(name);
    server.SaveSoon();
    SendStateToGroup(server, server.State<Groups>().byId[id]);
    TellGroupOf(server, name);
}

// Returns the inviter's group, or founds one with him alone as leader. Such a group of one stands
// while the invitation is open, because the break-up check is made only in Remove.
int32_t GroupToInviteInto(StandIn& server, const std::string& inviter) {
    if (const int32_t id = GroupIdOf(server, inviter)) return id;
    auto& groups = server.State<Groups>();
    const int32_t id = ++groups.lastId;
    groups.byId[id].members.push_back(inviter);
    server.SaveSoon();
    TellGroupOf(server, inviter);
    return id;
}

void Invite(StandIn& server, Peer& inviter, const InviteToGroupRequest& request) {
    const std::string& name = inviter.character->name;
    Peer* invitee = FindByEitherName(server, Trim(request.inviteeName));
    if (!invitee || invitee == &inviter) return inviter.Send(InviteToGroupResponse{.info = "Игрок не в сети"});
    // The first test is needed because two players without a group both have id 0 and would
    // otherwise count as being together.
    if (GroupIdOf(server, invitee->character->name) &&
        GroupIdOf(server, invitee->character->name) == GroupIdOf(server, name))
        return inviter.Send(InviteToGroupResponse{.info = "Игрок уже в вашей группе"});
    // A player in no group may invite, as he will lead the group made for him below. A member who
    // is not its leader is refused before any group or invitation is made.
    const Group* own = GroupOf(server, name);
    if (own && !Named(own->members.front(), name))
        return inviter.Send(InviteToGroupResponse{.info = "Приглашать может только лидер группы"});
    const int32_t id = GroupToInviteInto(server, name);
    inviter.Send(InviteToGroupResponse{.info = "Приглашение отправлено"});
    // A bot sends no answer, so it joins at once and no invitation is recorded.
    if (invitee->IsBot()) return Join(server, invitee->character->name, id);
    server.State<Invitations>().groupOf[invitee->character->name] = id;
    invitee->Send(GroupInviteNotification{.inviterName = NameAs(*invitee, inviter), .groupId = id});
}

void Answer(StandIn& server, Peer& player, const JoinGroupRequest& request) {
    auto& invited = server.State<Invitations>().groupOf;
    const auto found = invited.find(player.character->name);
    // Checked before any lookup with brackets, which would bring a vanished group back as an empty
    // one.
    if (!server.State<Groups>().byId.contains(request.newGroupId))
        return player.Send(JoinGroupResponse{.groupId = request.newGroupId, .info = "Группа не существует"});
    // The id in the request must match the recorded invitation, so a client cannot enter a group
    // just by naming its id.
    if (found == invited.end() || found->second != request.newGroupId)
        return player.Send(JoinGroupResponse{.groupId = request.newGroupId, .info = "Вас не приглашали в эту группу"});
    // Five is the limit: with four members he becomes the fifth, with five he is refused. The
    // invitation is kept on refusal, so he can accept again once a place is free.
    if (server.State<Groups>().byId[request.newGroupId].members.size() >= 5)
        return player.Send(
            JoinGroupResponse{.groupId = request.newGroupId, .info = "В группе уже максимальное количество человек"});
    // Used up before joining, so that one invitation admits him once; returning after a kick takes
    // a new one.
    invited.erase(found);
    player.Send(JoinGroupResponse{.groupId = request.newGroupId, .info = "Вы успешно вступили в группу"});
    Join(server, player.character->name, request.newGroupId);
}

bool IsLeader(StandIn& server, std::string_view name) {
    const Group* group = GroupOf(server, name);
    return group && Named(group->members.front(), name);
}

void Kick(StandIn& server, Peer& leader, const KickGroupPlayerRequest& request) {
    const std::string& name = leader.character->name;
    // The leader may send the name as his own client shows it, so it is turned into the
    // character's name before being compared with the members.
    const std::string kickedName = CharacterNameOf(server, request.name);
    if (!IsLeader(server, name)) return leader.Send(KickGroupPlayerResponse{.info = "Исключать может только лидер"});
    // The leader cannot kick himself; he leaves instead. His own id is not 0 here, so a player
    // without a group fails the comparison too.
    if (Named(kickedName, name) || GroupIdOf(server, kickedName) != GroupIdOf(server, name))
        return leader.Send(KickGroupPlayerResponse{.info = "Этого игрока нет в вашей группе"});
    Peer* kicked = server.FindPlayer(Trim(kickedName));
    Remove(server, kickedName);
    leader.Send(KickGroupPlayerResponse{.info = "Игрок исключён из группы"});
    if (kicked) kicked->Send(KickGroupBroadcast{.info = "Вас исключили из группы"});
}

void Leave(StandIn& server, Peer& player) {
    const std::string& name = player.character->name;
    const Group* group = GroupOf(server, name);
    if (!group) return player.Send(LeaveSelfResponse{.info = "Вы не состоите в группе"});
    // Copied before Remove, which changes the list and, in a group of two, destroys the group. The
    // copy still holds the leaver, whom the loop below skips.
    const std::vector<std::string> others = group->members;
    Remove(server, name);
    player.Send(LeaveSelfResponse{.info = "Вы покинули группу"});
    for (const std::string& member : others) {
        Peer* online = Named(member, name) ? nullptr : server.FindPlayer(member);
        if (online) online->Send(LeaveOthersNotification{.info = NameAs(*online, player) + " покинул группу"});
    }
}

void HandOver(StandIn& server, Peer& leader, const ChangeLeaderRequest& request) {
    const std::string& name = leader.character->name;
    Group* group = GroupOf(server, name);
    if (!group || !IsLeader(server, name))
        return leader.Send(ChangeLeaderResponse{.info = "Назначать лидера может только лидер"});
    const std::string nextName = CharacterNameOf(server, request.name);
    const auto next =
        std::ranges::find_if(group->members, [&](const std::string& each) { return Named(each, nextName); });
    // The first position is the leader himself, so handing the lead to oneself is refused like
    // naming an outsider.
    if (next == group->members.end() || next == group->members.begin())
        return leader.Send(ChangeLeaderResponse{.info = "Этого игрока нет в вашей группе"});
    // The two trade places and the rest stay: A, B, C handed to C becomes C, B, A. The old leader
    // therefore takes the new one's place in the order of succession.
    std::iter_swap(group->members.begin(), next);
    server.SaveSoon();
    leader.Send(ChangeLeaderResponse{.info = "Назначен_новый_лидер_группы"});
    SendStateToGroup(server, *group);
}

// Serves both sharing modes: Reply picks the response type and the member pointer picks the byte
// of Group to write. The mode is cast to whatever type the reply's own mode field has.
template <class Reply>
void SetMode(StandIn& server, Peer& player, uint8_t mode, uint8_t Group::* field) {
    Group* group = GroupOf(server, player.character->name);
    if (!group || !IsLeader(server, player.character->name)) {
        player.Send(Reply{.ok = false, .info = "Делёж награды меняет только лидер", .mode = {}});
        return;
    }
    group->*field = mode;
    server.SaveSoon();
    player.Send(Reply{.ok = true, .info = {}, .mode = static_cast<decltype(Reply::mode)>(mode)});
}

// Sends each online member one text with an entry of name, health and maximum for each online
// member, himself included, such as "A:80:100|B:100:120". Offline members are left out.
void TellVitals(StandIn& server) {
    for (const auto& [id, group] : server.State<Groups>().byId) {
        // Each member reads the others by the names that his group panel shows.
        for (const std::string& reader : group.members) {
            Peer* listener = server.FindPlayer(reader);
            if (!listener) continue;
            std::string text;
            for (const std::string& member : group.members) {
                Peer* online = server.FindPlayer(member);
                if (!online) continue;
                const PlayerVitals vitals = VitalsOf(server, *online);
                if (!text.empty()) text += "|";
                text +=
                    NameAs(*listener, *online) + ":" + std::to_string(vitals.hp) + ":" + std::to_string(vitals.maxHp);
            }
            listener->Send(GroupMemberVitalsNotification{.vitalsText = text});
        }
    }
}

}  // namespace

// Gives 0 as well for a connection that has no character.
int32_t PublicGroupOf(StandIn& server, const Peer& player) {
    return player.character ? GroupIdOf(server, player.character->name) : 0;
}

// Skips the invitation and the answer, and takes the named player out of any other group he was
// in.
void GroupWith(StandIn& server, Peer& player, std::string_view name) {
    if (player.character) Join(server, name, GroupToInviteInto(server, player.character->name));
}

GroupStanding GroupStandingBetween(StandIn& server, std::string_view viewer, std::string_view shown) {
    if (Named(viewer, shown)) return {};
    // With no group, own is 0: the viewer may invite but not kick. A leader may kick those inside
    // his group and invite those outside it; an ordinary member may do neither.
    const int32_t own = GroupIdOf(server, viewer);
    const bool together = own && own == GroupIdOf(server, shown);
    const bool leads = IsLeader(server, viewer);
    return {.canInvite = !together && (!own || leads), .canKick = together && leads};
}

// Offline members are skipped, so the result can be shorter than the group. The pointers are
// looked up for immediate use and should not be kept, as a player may disconnect.
std::vector<Peer*> GroupMembersOf(StandIn& server, const Peer& player) {
    std::vector<Peer*> members;
    if (!player.character) return members;
    const Group* group = GroupOf(server, player.character->name);
    if (!group) return members;
    for (const std::string& member : group->members) {
        if (Peer* online = server.FindPlayer(member)) members.push_back(online);
    }
    return members;
}

namespace {

/// The stranger asks a newcomer who is through the tutorial into his group, a few seconds later, unless he is in a
/// group already or was asked before.
void Greet(StandIn& server, const Ref<Peer>& peer) {
    // Runs both at sign-in and when the tutorial ends, so it must bear being called repeatedly for
    // the same player.
    const std::string name = peer->character->name;
    auto& greeted = server.State<Greeted>().names;
    if (peer->IsBot() || !peer->character->State<Taught>().done || GroupIdOf(server, name) ||
        std::ranges::find(greeted, name) != greeted.end())
        return;
    // Noted before the wait, not after it, so that signing in again within those seconds does not
    // schedule a second invitation. He stays noted even if the invitation is then dropped below.
    greeted.push_back(name);
    server.SaveSoon();
    server.After(kStrangerInvitesAfter, [&server, peer] {
        Peer* stranger = server.FindPlayer(kStranger);
        // All of this is checked again because in the meantime the player may have left or joined
        // a group, and the stranger may not be there.
        if (!peer || !peer->character || !stranger || GroupIdOf(server, peer->character->name)) return;
        const int32_t id = GroupToInviteInto(server, stranger->character->name);
        // Recorded just as Invite does it, so the newcomer's reply goes through Answer with the
        // same checks.
        server.State<Invitations>().groupOf[peer->character->name] = id;
        peer->Send(GroupInviteNotification{.inviterName = NameAs(*peer, *stranger), .groupId = id});
    });
}

}  // namespace

void InstallGroups(StandIn& server) {
    server.On(MessageId::GroupToggleRequest,
              [&server](Peer& player) { player.Send(StateOf(server, player, player.character->name)); });
    server.On<InviteToGroupRequest>([&server](Peer& player, const auto& request) { Invite(server, player, request); });
    server.On<JoinGroupRequest>([&server](Peer& player, const auto& request) { Answer(server, player, request); });
    server.On<KickGroupPlayerRequest>([&server](Peer& player, const auto& request) { Kick(server, player, request); });
    server.On<LeaveGroupRequest>([&server](Peer& player, const auto&) { Leave(server, player); });
    server.On<ChangeLeaderRequest>([&server](Peer& player, const auto& request) { HandOver(server, player, request); });
    server.On<SetGroupExpModeRequest>([&server](Peer& player, const auto& request) {
        SetMode<SetGroupExpModeResponse>(server, player, static_cast<uint8_t>(request.mode), &Group::expMode);
    });
    server.On<SetGroupLootModeRequest>([&server](Peer& player, const auto& request) {
        SetMode<SetGroupLootModeResponse>(server, player, static_cast<uint8_t>(request.mode), &Group::lootMode);
    });
    server.OnLoggedIn.Subscribe([&server](Ref<Peer> peer) {
        if (!peer || peer->IsBot()) return;
        const std::string name = peer->character->name;
        // A member who comes back has a connection of his own again, by which the others find him among them.
        if (const Group* group = GroupOf(server, name)) SendStateToGroup(server, *group);
        // Catches those who finished the tutorial before this sign-in; the subscription to its end
        // below catches those who finish it while connected.
        Greet(server, peer);
    });
    server.State<Tutorials>().ended.Subscribe([&server](const Ref<Peer>& peer) { Greet(server, peer); });
    server.Every(2s, [&server] { TellVitals(server); });
}

}  // namespace cinder::standin
