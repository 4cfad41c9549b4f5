// The berry bushes of the first camp, which players harvest and which regrow a while later. They stand where the
// location's ground has room for them, the same on every start whoever has come, and a harvested bush stays bare over
// a restart until its time is up.

#include "tools/standin/features/bushes.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "tools/standin/features/belongings.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/party.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr Seconds kBushRegrowth = 30s;
constexpr int32_t kBerriesPerHarvest = 5;
constexpr std::string_view kBerries = "Ягоды";
/// Where the bushes are wanted, from the camp's entry: in the yard above it, clear of the barrels, turrets, chest and
/// recycler that stand round the entry, and of the wounded stranger who lies beside it.
constexpr Vec2 kBushOffsets[] = {{1, 3}, {3, 2.5f}, {-0.5f, 5.5f}, {1.5f, 5}};
/// How far from where it is wanted a bush may go to find open ground.
constexpr float kWithin = 2;
/// How much open ground a bush wants round it, as much as the camp has there: no wall touches it.
constexpr float kClearings[] = {3, 2.5f, 2, 1.5f, 1};
/// How far a tree's crown reaches up over the ground behind it, and how wide it is: a bush so far behind a tree is
/// hidden under it.
constexpr float kCrownReach = 3.5f;
constexpr float kCrownHalfWidth = 1;
/// Off the spot where players land.
constexpr float kNearestToEntry = 1.5f;
/// Clear of the ways out, so that nobody who goes to a bush leaves the location, and of the people who stand there.
constexpr float kOffExits = 3;
constexpr float kApart = 1.5f;

/// A bush that has been harvested, as a restart keeps it: when it bears again, in Unix time in milliseconds.
struct Bare {
    int32_t id = 0;
    int64_t regrowsAt = 0;

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("regrowsAt", self.regrowsAt);
    }
};

/// The bare bushes of each scene; every other bush bears berries.
struct BareBushes {
    static constexpr std::string_view kSavedAs = "bushes";
    std::map<int32_t, std::vector<Bare>> byScene;

    static void Fields(auto& field, auto& self) { field("byScene", self.byScene); }
};

/// Where each scene's bushes stand, by their ids from 1: found from its ground when first asked for.
struct BushPlaces {
    std::map<int32_t, std::vector<Vec2>> byScene;
};

/// Whether a bush at `at` is in sight: no tree or wall stands in front of it, below it on the screen, near enough for
/// its crown or roof to hide it.
bool IsInSight(StandIn& server, int32_t scene, Vec2 at) {
    constexpr float kStep = 0.5f;
    for (int step = 1; static_cast<float>(step) * kStep <= kCrownReach; ++step) {
        for (const float side : {-kCrownHalfWidth, 0.0f, kCrownHalfWidth}) {
            if (!IsStandable(server, scene, at + Vec2(side, -static_cast<float>(step) * kStep))) return false;
        }
    }
    return true;
}

/// The places of the camp's bushes: each in the widest clearing near where it is wanted, in sight, on ground that
/// players walk to in a straight line from the entry, off the ways out, the camp's people and each other.
std::vector<Vec2> PlaceBushes(StandIn& server, int32_t scene) {
    const Vec2 entry = EntryOf(server, scene);
    const std::vector<Vec2> exits = ExitsOf(server, scene);
    std::vector<Vec2> avoided;
    for (const PersonPlace& person : PeopleOf(server, scene)) avoided.push_back(person.position);
    avoided.push_back(WoundedStrangersPlace(server));
    std::vector<Vec2> places;
    for (const Vec2& offset : kBushOffsets) {
        const Vec2 wanted = entry + offset;
        const auto fits = [&](Vec2 at) {
            const auto near = [&](float distance) {
                return [&, distance](Vec2 other) { return Distance(at, other) < distance; };
            };
            return Distance(at, wanted) <= kWithin && Distance(at, entry) >= kNearestToEntry &&
                   std::ranges::none_of(exits, near(kOffExits)) && std::ranges::none_of(avoided, near(kApart)) &&
                   std::ranges::none_of(places, near(kApart)) && IsInSight(server, scene, at) &&
                   IsWayOpen(server, scene, entry, at);
        };
        places.push_back(ReachableRoomNear(server, scene, wanted, kClearings, fits)
                             .value_or(RoomNear(server, scene, wanted, places, kApart)));
    }
    return places;
}

const std::vector<Vec2>& PlacesOf(StandIn& server, int32_t scene) {
    auto& byScene = server.State<BushPlaces>().byScene;
    const auto known = byScene.find(scene);
    if (known != byScene.end()) return known->second;
    return byScene[scene] = scene == kFirstScene ? PlaceBushes(server, scene) : std::vector<Vec2>();
}

std::vector<Bare>& BareIn(StandIn& server, int32_t scene) {
    return server.State<BareBushes>().byScene[scene];
}

BushState StateOf(StandIn& server, int32_t scene, int32_t id) {
    BushState state{.id = id, .pos = PlacesOf(server, scene)[id - 1], .hasBerries = true, .nextRespawnAt = 0};
    const auto& bare = BareIn(server, scene);
    if (const auto found = std::ranges::find(bare, id, &Bare::id); found != bare.end()) {
        state.hasBerries = false;
        state.nextRespawnAt =
            server.Now().count() + static_cast<double>(found->regrowsAt - server.UnixMilliseconds()) / 1000;
    }
    return state;
}

void Harvest(StandIn& server, Peer& player, const BushHarvestRequestMsg& request) {
    const int32_t scene = player.character->scene;
    const int32_t count = static_cast<int32_t>(PlacesOf(server, scene).size());
    if (request.bushId < 1 || request.bushId > count) return player.Send(BushHarvestResponseMsg{.error = "Куста нет"});
    auto& bare = BareIn(server, scene);
    if (std::ranges::find(bare, request.bushId, &Bare::id) != bare.end())
        return player.Send(BushHarvestResponseMsg{.error = "Ягоды ещё не созрели"});
    if (!GiveItems(server, player, std::string(kBerries), kBerriesPerHarvest)) {
        return player.Send(BushHarvestResponseMsg{.error = "Не хватает места для ягод"});
    }
    bare.push_back({.id = request.bushId,
                    .regrowsAt = server.UnixMilliseconds() +
                                 std::chrono::duration_cast<std::chrono::milliseconds>(kBushRegrowth).count()});
    player.Send(BushHarvestResponseMsg{.ok = true});
    server.Broadcast(scene, BushDeltaMsg{.serverTime = server.Now().count(),
                                         .items = std::vector{StateOf(server, scene, request.bushId)}});
}

/// Bushes whose time has come bear berries again.
void Regrow(StandIn& server) {
    const int64_t now = server.UnixMilliseconds();
    for (auto& [scene, bare] : server.State<BareBushes>().byScene) {
        const int32_t count = static_cast<int32_t>(PlacesOf(server, scene).size());
        std::vector<BushState> grown;
        std::erase_if(bare, [&](const Bare& bush) {
            // A bush that the location no longer has, from a file of another stand-in, is forgotten.
            if (bush.id < 1 || bush.id > count) return true;
            if (bush.regrowsAt > now) return false;
            grown.push_back({.id = bush.id, .pos = PlacesOf(server, scene)[bush.id - 1], .hasBerries = true});
            return true;
        });
        if (grown.empty()) continue;
        server.SaveSoon();
        server.Broadcast(scene, BushDeltaMsg{.serverTime = server.Now().count(), .items = grown});
    }
}

}  // namespace

std::vector<BushState> BushesIn(StandIn& server, int32_t scene) {
    std::vector<BushState> bushes;
    const int32_t count = static_cast<int32_t>(PlacesOf(server, scene).size());
    for (int32_t id = 1; id <= count; ++id) bushes.push_back(StateOf(server, scene, id));
    return bushes;
}

void InstallBushes(StandIn& server) {
    server.On(MessageId::BushSnapshotRequest, [&server](Peer& player) {
        player.Send(BushFullSnapshotMsg{.serverTime = server.Now().count(),
                                        .items = BushesIn(server, player.character->scene)});
    });
    server.On<BushHarvestRequestMsg>(
        [&server](Peer& player, const auto& request) { Harvest(server, player, request); });
    server.Every(1s, [&server] { Regrow(server); });
}

}  // namespace cinder::standin
