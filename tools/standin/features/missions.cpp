// The player's missions: a character that signs in the first time begins with the first hunt of the story, "Тропы к
// лагерю", four wolves of fifteen already counted; one made in the character menu begins the story at "Прибытие".
// Taking, refusing, ending and claiming are granted, a claim pays the mission's gold, experience and items (or, while
// the bag has no room for all the items, waits with nothing paid), and a kill counts for every open mission that hunts
// its creature. What each character has is kept.

#include "tools/standin/features/missions.h"

#include <algorithm>
#include <vector>

#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/missions/mission_catalog.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/progression/mission.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/progress.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int32_t kFirstMission = 201;
constexpr int32_t kFirstMissionKills = 4;
constexpr int32_t kStoryStart = 1;

/// A mission's progress as the state file keeps it.
struct Kept {
    // The story mission this entry stands for. Find returns the first match, and Take adds an id
    // only when Find has none, so taking a mission twice does not list it twice.
    int32_t missionId = 0;
    // 0 while the mission is open, 1 once it is completed. Kills count only at 0, and a claim is
    // paid only at exactly 1.
    int32_t mission_end = 0;
    // 0 until the reward is claimed, then 1, which turns every later claim away.
    int32_t mission_nagrada = 0;
    int32_t killNps = 0;

    // The keys differ from the members' names: the state file holds "ended", "rewarded" and
    // "kills". A changed key would no longer match progress saved under the old one.
    static void Fields(auto& field, auto& self) {
        field("missionId", self.missionId);
        field("ended", self.mission_end);
        field("rewarded", self.mission_nagrada);
        field("kills", self.killNps);
    }
};

struct Missions {
    static constexpr std::string_view kSavedAs = "missions";

    // Whether the character has had its opening mission. It stays true when the list becomes
    // empty, so a player who refuses everything is not given the first hunt again.
    bool started = false;
    std::vector<Kept> states;
    // 0 when no mission is active.
    int32_t activeMissionId = 0;

    static void Fields(auto& field, auto& self) {
        field("started", self.started);
        field("states", self.states);
        field("activeMissionId", self.activeMissionId);
    }
};

// Most of this code reaches a character's missions through here, so whichever call comes first
// seeds the first hunt. Without that mission in the catalog the list starts empty, and it is not
// tried again.
Missions& MissionsOf(Character& character) {
    Missions& missions = character.State<Missions>();
    if (!missions.started) {
        missions.started = true;
        if (MissionCatalog::Get(kFirstMission)) {
            missions.states.push_back({.missionId = kFirstMission, .killNps = kFirstMissionKills});
            missions.activeMissionId = kFirstMission;
        }
    }
    return missions;
}

// The pointer leads into the vector, so it holds only until an entry is added or erased.
Kept* Find(Missions& missions, int32_t id) {
    const auto found = std::ranges::find(missions.states, id, &Kept::missionId);
    return found == missions.states.end() ? nullptr : &*found;
}

void SendList(Peer& player) {
    const Missions& missions = MissionsOf(*player.character);
    MissionListMessage list{.activeMissionId = missions.activeMissionId};
    for (const Kept& kept : missions.states) {
        list.missions.push_back({.missionId = kept.missionId,
                                 .mission_end = kept.mission_end,
                                 .mission_nagrada = kept.mission_nagrada,
                                 .killNps = kept.killNps});
    }
    player.Send(list);
}

void Take(Peer& player, int32_t id) {
    Missions& missions = MissionsOf(*player.character);
    // A mission already held keeps its kills and flags; taking it again only makes it the active
    // one.
    if (MissionCatalog::Get(id) && !Find(missions, id)) missions.states.push_back({.missionId = id});
    missions.activeMissionId = id;
    SendList(player);
}

void Refuse(Peer& player, const MissionRefuseRequestMessage& request) {
    Missions& missions = MissionsOf(*player.character);
    // Read before the erase, since afterwards the entry is gone either way and the answer could
    // not tell a refused mission from one never taken.
    const bool listed = Find(missions, request.missionId) != nullptr;
    std::erase_if(missions.states, [&](const Kept& state) { return state.missionId == request.missionId; });
    if (missions.activeMissionId == request.missionId) missions.activeMissionId = 0;
    player.Send(MissionRefuseResultMessage{.missionId = request.missionId,
                                           .missionName = request.missionName,
                                           .success = listed,
                                           .message = listed ? "" : "Задание не взято"});
}

// A repeated request, or one for a mission not held, changes nothing and gets no answer. The
// reward flag is left alone, so the mission can then be claimed.
void End(Peer& player, int32_t id) {
    Kept* state = Find(MissionsOf(*player.character), id);
    if (!state || state->mission_end != 0) return;
    state->mission_end = 1;
    SendList(player);
}

/// Whether the bag takes all of these items at once, a stack at a time as they are given.
bool RoomFor(StandIn& server, Peer& player, const std::vector<Item>& items) {
    Belongings& belongings = BelongingsOf(*player.character);
    SizeBelongings(belongings);
    // A copy, so that trying the items fills no real slot. Each stack stays in it, and later items
    // compete with earlier ones for the same room.
    std::vector<StoredSlot> bag = belongings.inventory;
    for (const Item& item : items) {
        // At least 1, because a limit of 0 would never lower the amount left and the loop would
        // not end. With a limit of 30, 70 pieces are tried as stacks of 30, 30 and 10.
        const int32_t limit = std::max(StackLimitOf(server, item.name_item), 1);
        for (int32_t left = item.amount_item; left > 0; left -= limit) {
            StoredSlot stack{.item = item.name_item, .amount = std::min(limit, left)};
            Store(server, stack, bag);
            if (!stack.IsEmpty()) return false;
        }
    }
    return true;
}

// Adds up the whole reward first, since the check for room needs the items, then decides, and only
// then pays. The mission is marked as rewarded before anything is handed out.
void Claim(StandIn& server, Peer& player, int32_t id) {
    Character& character = *player.character;
    Kept* state = Find(MissionsOf(character), id);
    MissionRewardResultMessage result{.missionId = id};
    if (const Mission* def = MissionCatalog::Get(id)) {
        for (const Nagrada& reward : def->nagrada) {
            result.mony += reward.mony;
            result.experience += reward.experiens;
            for (const Item& item : reward.item) {
                // Items without a positive amount or unknown to the server are left out of both
                // the check for room and the answer, so they cannot hold up a claim.
                if (item.amount_item > 0 && ItemNamed(server, item.name_item)) result.items.push_back(item);
            }
        }
    }
    // The order matters: a missing entry is caught here, so the branches below may read the state.
    if (!state || state->mission_end != 1) {
        result.message = "Задание ещё не выполнено";
    } else if (state->mission_nagrada != 0) {
        result.message = "Награда уже получена";
    } else if (!RoomFor(server, player, result.items)) {
        result.message = "В рюкзаке нет места.";
    } else {
        state->mission_nagrada = 1;
        result.success = true;
    }
    if (!result.success) {
        // Built afresh, so that a refused claim does not report the gold, experience and items
        // added up above.
        return player.Send(MissionRewardResultMessage{.missionId = id, .message = std::move(result.message)});
    }
    player.Send(result);
    for (const Item& item : result.items) GiveItems(server, player, item.name_item, item.amount_item);
    if (result.mony > 0) {
        character.money += result.mony;
        player.Send(OwnerMoneyDeltaMsg{.money = character.money});
    }
    if (result.experience > 0) GainExperience(server, player, result.experience);
}

}  // namespace

// Several missions can count the same kill. With 15 wanted, a count of 14 becomes 15, the update
// goes out and the mission ends; from then on it is skipped and its count stays at 15.
void CountMissionKill(StandIn& /*server*/, Peer& player, int32_t kind, int32_t scene) {
    const std::string_view name = NpcCatalog::NameFor(kind);
    bool completed = false;
    for (Kept& state : MissionsOf(*player.character).states) {
        const Mission* def = MissionCatalog::Get(state.missionId);
        if (!def || state.mission_end != 0 || def->killNps < 1) continue;
        // "*" takes any creature; otherwise the catalog's name for the kind must match exactly.
        if (def->nickNameNpc != "*" && def->nickNameNpc != name) continue;
        // A scene of 0 or below sets no limit on where the kill happens.
        if (def->killSceneId > 0 && def->killSceneId != scene) continue;
        state.killNps = std::min(state.killNps + 1, def->killNps);
        player.Send(MissionKillUpdateMessage{
            .missionId = state.missionId, .killNps = state.killNps, .killNpsEnd = def->killNps});
        if (state.killNps >= def->killNps) {
            state.mission_end = 1;
            completed = true;
        }
    }
    // Sent once after the loop, however many missions the kill completed.
    if (completed) SendList(player);
}

void BeginStoryAtFirstMission(Character& character) {
    // Goes past MissionsOf, which would seed the first hunt. Setting started here keeps a later
    // call from adding it to the story's beginning.
    Missions& missions = character.State<Missions>();
    missions = {.started = true, .states = {{.missionId = kStoryStart}}, .activeMissionId = kStoryStart};
}

void SetMissionStates(Peer& player, const std::vector<MissionState>& states, int32_t activeMissionId) {
    // MissionsOf marks the character as started, so the first hunt is not added later to the list
    // given here; if it was seeded just now, the clear removes it.
    Missions& missions = MissionsOf(*player.character);
    missions.states.clear();
    for (const MissionState& state : states) {
        missions.states.push_back({.missionId = state.missionId,
                                   .mission_end = state.mission_end,
                                   .mission_nagrada = state.mission_nagrada,
                                   .killNps = state.killNps});
    }
    missions.activeMissionId = activeMissionId;
    SendList(player);
}

// Only claiming needs the server, to look up and give items; its handler holds a reference, so the
// server must outlive it.
void InstallMissions(StandIn& server) {
    server.On(MessageId::MissionSnapshotRequest, [](Peer& player) { SendList(player); });
    server.On<MissionTakeRequestMessage>([](Peer& player, const auto& request) { Take(player, request.missionId); });
    server.On<MissionRefuseRequestMessage>([](Peer& player, const auto& request) { Refuse(player, request); });
    server.On<MissionEndRequestMessage>([](Peer& player, const auto& request) { End(player, request.missionId); });
    server.On<MissionRewardRequestMessage>(
        [&server](Peer& player, const auto& request) { Claim(server, player, request.missionId); });
}

}  // namespace cinder::standin
