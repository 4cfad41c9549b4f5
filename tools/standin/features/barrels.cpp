// Barrels: each location but the players' own shelter and clan territory keeps two red barrels and a green one beside
// its entry, on the road where players arrive, the same on every start whoever comes first and wherever he stands.
// Every hit takes off what the weapon in hand does, as it does to a creature; at none a barrel blows up, and it stands
// again a little later, though the stand-in restarted meanwhile.

#include "tools/standin/features/barrels.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "shared/protocol/messages/building/fortification.h"
#include "shared/protocol/messages/world/npc.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/bushes.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/party.h"
#include "tools/standin/features/shots.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int32_t kHealth = 100;
constexpr int32_t kPoisonKind = 1;
constexpr std::chrono::milliseconds kStandsAgain = 20s;
constexpr float kBlastRadius = 3;
/// Where the barrels stand, from the location's entry: on the road where players arrive, to its right, in the open,
/// since the trees in front of them would hide them.
constexpr Vec2 kOffsets[] = {{2.9f, -0.2f}, {3.9f, 0.4f}, {2.2f, 0.9f}};
constexpr int32_t kKinds[] = {0, 0, kPoisonKind};
/// How far from there a barrel may go to find room, off the spot where players land and the ways out, and clear of
/// the people, the bushes and the wounded stranger there.
constexpr float kWithin = 1;
constexpr float kNearestToEntry = 1.5f;
constexpr float kOffExits = 3;
constexpr float kClear = 1.2f;
/// A barrel beside another is a pair.
constexpr float kApart = 1;

/// A barrel that has blown up, as a restart keeps it: its place among its scene's barrels, and when it stands again,
/// in milliseconds of Unix time.
struct Blown {
    size_t barrel = 0;
    int64_t standsAt = 0;

    static void Fields(auto& field, auto& self) {
        field("barrel", self.barrel);
        field("standsAt", self.standsAt);
    }
};

/// The blown-up barrels of each scene; every other barrel stands.
struct BlownBarrels {
    static constexpr std::string_view kSavedAs = "barrels";
    std::map<int32_t, std::vector<Blown>> byScene;

    static void Fields(auto& field, auto& self) { field("byScene", self.byScene); }
};

struct Barrels {
    std::map<int32_t, std::vector<BarrelState>> byScene;
    int32_t nextId = 1;
};

/// The places of a scene's barrels: each as near where it is wanted as there is room, on ground that players walk to in
/// a straight line from the entry, off the ways out and clear of what else stands there.
std::vector<Vec2> PlaceBarrels(StandIn& server, int32_t scene) {
    const Vec2 entry = EntryOf(server, scene);
    const std::vector<Vec2> exits = ExitsOf(server, scene);
    std::vector<Vec2> clear;
    for (const PersonPlace& person : PeopleOf(server, scene)) clear.push_back(person.position);
    for (const BushState& bush : BushesIn(server, scene)) clear.push_back(bush.pos);
    if (scene == kFirstScene) clear.push_back(WoundedStrangersPlace(server));
    std::vector<Vec2> places;
    for (const Vec2& offset : kOffsets) {
        const Vec2 wanted = entry + offset;
        const auto fits = [&](Vec2 at) {
            const auto within = [&](float distance) {
                return [&, distance](Vec2 other) { return Distance(at, other) < distance; };
            };
            return Distance(at, wanted) <= kWithin && Distance(at, entry) >= kNearestToEntry &&
                   std::ranges::none_of(exits, within(kOffExits)) && std::ranges::none_of(clear, within(kClear)) &&
                   std::ranges::none_of(places, within(kApart)) && IsWayOpen(server, scene, entry, at);
        };
        constexpr float kAnyClearing[] = {0};
        if (const std::optional<Vec2> room = ReachableRoomNear(server, scene, wanted, kAnyClearing, fits)) {
            places.push_back(*room);
            continue;
        }
        // Where nothing near fits, the nearest room keeps off the spot where players land, and as clear of what stands
        // there as of the other barrels.
        std::vector<Vec2> others = clear;
        others.insert(others.end(), places.begin(), places.end());
        others.push_back(entry);
        places.push_back(RoomNear(server, scene, wanted, others, kNearestToEntry));
    }
    return places;
}

std::vector<Blown>& BlownIn(StandIn& server, int32_t scene) {
    return server.State<BlownBarrels>().byScene[scene];
}

/// Lets go of a scene's list of blown-up barrels once none is left in it, so that the state file holds only the scenes
/// that have some.
void ForgetIfNoneBlown(StandIn& server, int32_t scene) {
    auto& byScene = server.State<BlownBarrels>().byScene;
    if (const auto blown = byScene.find(scene); blown != byScene.end() && blown->second.empty()) byScene.erase(blown);
}

/// A scene's barrels, placed when first asked for; those that blew up before a restart lie in pieces until their time
/// is up.
std::vector<BarrelState>& BarrelsOf(StandIn& server, int32_t scene) {
    Barrels& barrels = server.State<Barrels>();
    auto& placed = barrels.byScene[scene];
    // The grounds that players build on are theirs, with nothing of the wilds on them.
    if (!placed.empty() || SceneSeen(scene) == kHomeScene || scene == kClanTerritoryScene) return placed;
    const std::vector<Vec2> places = PlaceBarrels(server, scene);
    for (size_t i = 0; i < places.size(); ++i) {
        placed.push_back(
            {.id = barrels.nextId++, .pos = places[i], .health = kHealth, .maxHealth = kHealth, .kind = kKinds[i]});
    }
    // A barrel that the scene no longer has, from a file of another stand-in, is forgotten, and one whose time came
    // while the stand-in was down stands already.
    const int64_t now = server.UnixMilliseconds();
    std::erase_if(BlownIn(server, scene),
                  [&](const Blown& blown) { return blown.barrel >= placed.size() || blown.standsAt <= now; });
    for (const Blown& blown : BlownIn(server, scene)) {
        placed[blown.barrel].health = 0;
        placed[blown.barrel].exploded = true;
    }
    ForgetIfNoneBlown(server, scene);
    return placed;
}

std::vector<BarrelState> Standing(const std::vector<BarrelState>& placed) {
    std::vector<BarrelState> states;
    for (const BarrelState& barrel : placed) {
        if (!barrel.exploded) states.push_back(barrel);
    }
    return states;
}

void Hit(StandIn& server, int32_t scene, int32_t id, int32_t damage) {
    std::vector<BarrelState>& placed = BarrelsOf(server, scene);
    const auto barrel = std::ranges::find(placed, id, &BarrelState::id);
    if (barrel == placed.end() || barrel->exploded) return;
    barrel->health = std::max(barrel->health - damage, 0);
    barrel->exploded = barrel->health == 0;
    server.Broadcast(scene, BarrelDeltaMsg{.items = std::vector{*barrel}});
    if (!barrel->exploded) return;
    BlownIn(server, scene)
        .push_back({.barrel = static_cast<size_t>(barrel - placed.begin()),
                    .standsAt = server.UnixMilliseconds() + kStandsAgain.count()});
    Blast(server, scene, barrel->pos, kBlastRadius, barrel->kind == kPoisonKind ? BlastKind::Poison : BlastKind::Fire);
}

/// Barrels whose time has come stand again, new.
void StandAgain(StandIn& server) {
    const int64_t now = server.UnixMilliseconds();
    Barrels& barrels = server.State<Barrels>();
    for (auto& [scene, placed] : barrels.byScene) {
        if (!server.State<BlownBarrels>().byScene.contains(scene)) continue;
        std::vector<BarrelState> back;
        std::erase_if(BlownIn(server, scene), [&](const Blown& blown) {
            if (blown.standsAt > now) return false;
            BarrelState& barrel = placed[blown.barrel];
            barrel.exploded = false;
            barrel.health = kHealth;
            barrel.id = barrels.nextId++;
            back.push_back(barrel);
            return true;
        });
        if (back.empty()) continue;
        ForgetIfNoneBlown(server, scene);
        server.SaveSoon();
        server.Broadcast(scene, BarrelDeltaMsg{.items = back});
    }
}

}  // namespace

std::vector<BarrelState> BarrelsIn(StandIn& server, int32_t scene) {
    return Standing(BarrelsOf(server, scene));
}

void ForgetBarrels(StandIn& server, int32_t scene) {
    server.State<Barrels>().byScene.erase(scene);
    if (server.State<BlownBarrels>().byScene.erase(scene) > 0) server.SaveSoon();
}

bool KeepsBarrels(StandIn& server, int32_t scene) {
    return server.State<Barrels>().byScene.contains(scene) || server.State<BlownBarrels>().byScene.contains(scene);
}

void InstallBarrels(StandIn& server) {
    // The client never asks for them: they come with the creatures, once the location has loaded.
    server.On(MessageId::NpcSnapshotRequestMsg, [&server](Peer& player) {
        player.Send(BarrelFullSnapshotMsg{.items = BarrelsIn(server, player.character->scene)});
    });
    server.On<ApplyDamageToBarrelRequestMsg>([&server](Peer& player, const auto& request) {
        if (Fires(server, player)) {
            Hit(server, player.character->scene, request.barrelId, HandDamage(server, *player.character));
        }
    });
    server.Every(1s, [&server] { StandAgain(server); });
}

}  // namespace cinder::standin
