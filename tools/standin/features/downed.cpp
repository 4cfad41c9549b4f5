// Being downed and revived. A wounded stranger lies downed beside the first camp's entry, whom his group's members may
// help up (he asks a newcomer into his group, and joins any that asks him): holding the revive button beside him for
// 3 s gets him up, and he stays up until the stand-in starts again. A player whom creatures bite down to no health lies
// downed for 30 s, then dies; he may get up by himself meanwhile.

#include <algorithm>
#include <vector>

#include "shared/protocol/messages/player/combat.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/made_up_names.h"
#include "tools/standin/features/party.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr Seconds kDownedFor = 30s;
constexpr float kReviveSeconds = 3;
constexpr float kReviveReach = 3.5f;
/// Where the wounded stranger lies, from the first camp's entry: on the open road to its left, under no crown, where
/// whoever comes into the camp sees him; below the camp's own turret, so that his name, lifted over the names of the
/// players who stand where they land, stays clear of its sandbags; off the spot where players land and the ways out,
/// and clear of the camp's people, within a step of there.
constexpr Vec2 kWoundedOffset{-3, -0.6f};
constexpr float kWoundedWithin = 1;
constexpr float kNearestToEntry = 1.5f;
constexpr float kOffExits = 3;
constexpr float kOffPeople = 1.5f;

/// The stranger to revive, and who is reviving whom.
struct Rescues {
    Ref<Peer> wounded;
    bool arriving = false;
    struct Hold {
        int32_t reviver = 0;
        int32_t target = 0;
        Seconds since{};
    };
    std::vector<Hold> holds;
};

void SetDowned(StandIn& server, Peer& player, bool downed, std::string_view biter = {}) {
    Party& party = player.State<Party>();
    party.downed = downed;
    party.downedUntil = server.Now() + kDownedFor;
    party.downedBy = std::string(biter);
    if (downed) LieDown(server, player);
    if (!player.IsBot()) {
        const float left = downed ? static_cast<float>(kDownedFor.count()) : 0;
        player.Send(DownedStateMsg{.downed = downed, .secondsLeft = left, .canSelfRevive = true});
    }
    AnnounceParty(server, player);
}

void StopHolds(Rescues& rescues, int32_t target) {
    std::erase_if(rescues.holds, [target](const Rescues::Hold& hold) { return hold.target == target; });
}

void Request(StandIn& server, Peer& player, const ReviveRequest& request) {
    Rescues& rescues = server.State<Rescues>();
    std::erase_if(rescues.holds, [&](const Rescues::Hold& hold) { return hold.reviver == player.Id(); });
    switch (request.action) {
        case ReviveAction::SelfRevive:
            if (!player.State<Party>().downed) return;
            StopHolds(rescues, player.Id());
            SetDowned(server, player, false);
            GetUp(server, player);
            return;
        case ReviveAction::Cancel: return;
        case ReviveAction::Start: break;
    }
    // Only someone on his feet helps another up: not the dead, nor one who lies downed himself.
    const bool able = !player.State<Party>().downed && !IsDead(player);
    Peer* target = server.FindPlayer(request.targetId);
    const bool reachable = able && target && target->character && target->State<Party>().downed &&
                           target->character->scene == player.character->scene &&
                           Distance(target->character->position, player.character->position) <= kReviveReach;
    if (!reachable) {
        player.Send(ReviveProgressMsg{.ok = false, .targetId = request.targetId});
        return;
    }
    rescues.holds.push_back({.reviver = player.Id(), .target = request.targetId, .since = server.Now()});
    player.Send(ReviveProgressMsg{.ok = true, .targetId = request.targetId, .duration = kReviveSeconds});
}

void Tick(StandIn& server) {
    Rescues& rescues = server.State<Rescues>();
    const Seconds now = server.Now();
    std::vector<Rescues::Hold> done;
    std::erase_if(rescues.holds, [&](const Rescues::Hold& hold) {
        if (now - hold.since < Seconds(kReviveSeconds)) return false;
        done.push_back(hold);
        return true;
    });
    for (const Rescues::Hold& hold : done) {
        Peer* target = server.FindPlayer(hold.target);
        if (!target || !target->State<Party>().downed) continue;
        SetDowned(server, *target, false);
        GetUp(server, *target);
    }
    for (Peer* player : server.Players()) {
        Party& party = player->State<Party>();
        if (!party.downed || player->IsBot() || now < party.downedUntil) continue;
        StopHolds(rescues, player->Id());
        const std::string biter = party.downedBy;
        SetDowned(server, *player, false);
        Kill(server, *player, biter);
    }
}

}  // namespace

Vec2 WoundedStrangersPlace(StandIn& server) {
    const Vec2 entry = EntryOf(server, kFirstScene);
    const Vec2 wanted = entry + kWoundedOffset;
    const std::vector<Vec2> exits = ExitsOf(server, kFirstScene);
    const auto& people = PeopleOf(server, kFirstScene);
    const auto fits = [&](Vec2 at) {
        return Distance(at, wanted) <= kWoundedWithin && Distance(at, entry) >= kNearestToEntry &&
               std::ranges::none_of(exits, [&](Vec2 exit) { return Distance(at, exit) < kOffExits; }) &&
               std::ranges::none_of(
                   people, [&](const PersonPlace& person) { return Distance(at, person.position) < kOffPeople; }) &&
               IsWayOpen(server, kFirstScene, entry, at);
    };
    constexpr float kAnyClearing[] = {0};
    return ReachableRoomNear(server, kFirstScene, wanted, kAnyClearing, fits)
        .value_or(RoomNear(server, kFirstScene, wanted));
}

void DownPlayer(StandIn& server, Peer& player, std::string_view biter) {
    SetDowned(server, player, true, biter);
}

void RaiseDowned(StandIn& server, Peer& player) {
    if (!player.State<Party>().downed) return;
    StopHolds(server.State<Rescues>(), player.Id());
    SetDowned(server, player, false);
    GetUp(server, player);
}

void InstallDowned(StandIn& server) {
    // The revive panel appears only after a first downed state, so every player hears at once that he is not.
    server.OnLoggedIn.Subscribe([](const Ref<Peer>& player) {
        player->Send(DownedStateMsg{.downed = false, .secondsLeft = 0, .canSelfRevive = true});
    });
    server.OnSceneEntered.Subscribe([&server](const Ref<Peer>& player) {
        Rescues& rescues = server.State<Rescues>();
        if (rescues.wounded || rescues.arriving || player->character->scene != kFirstScene) return;
        rescues.arriving = true;
        Peer& wounded =
            server.AddBot(std::string(kWoundedStranger.russian), kFirstScene, WoundedStrangersPlace(server));
        wounded.State<EnglishName>().text = kWoundedStranger.english;
        rescues.arriving = false;
        rescues.wounded = wounded;
        SetDowned(server, wounded, true);
    });
    // Whoever leaves the location, or loses his connection, lets go of the button and is no longer there to help up.
    server.OnSceneLeft.Subscribe([&server](const Ref<Peer>& player) {
        const int32_t id = player->Id();
        std::erase_if(server.State<Rescues>().holds,
                      [id](const Rescues::Hold& hold) { return hold.reviver == id || hold.target == id; });
    });
    server.On<ReviveRequest>(
        [&server](Peer& player, const ReviveRequest& request) { Request(server, player, request); });
    server.Every(100ms, [&server] { Tick(server); });
}

}  // namespace cinder::standin
