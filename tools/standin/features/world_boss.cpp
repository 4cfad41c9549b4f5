// The world boss: a while after the stand-in starts he comes to the military base, beside its own boss, and a while
// after he dies he comes again. Everyone hears whether he lives, and where, or how long until he comes: each player as
// he enters a location, and all of them when the boss comes and when he dies.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "shared/catalogs/locations/location_level_table.h"
#include "shared/protocol/messages/session/handshake.h"
#include "shared/protocol/messages/world/npc.h"
#include "tools/standin/features/character_settings.h"
#include "tools/standin/features/creature.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

/// Project «Static», at the military base: a location of the middle levels whose players go to it from their own camp.
constexpr int32_t kKind = 17;
constexpr int32_t kScene = 6;
constexpr struct {
    std::string_view russian, english;
} kLocationName = {"Военная база", "Military base"};
/// How long after the stand-in starts he comes first, and after each death again.
constexpr Seconds kFirstComing = 2min;
constexpr Seconds kComingAgain = 5min;
/// He keeps this far from the location's own boss, so that the two are told apart.
constexpr float kBesideTheBoss = 10;
constexpr Seconds kLookEvery = 1s;

struct WorldBoss {
    /// His creature while he lives.
    std::optional<int32_t> id;
    /// When he comes next, while he does not live.
    Seconds comesAt{};
};

WorldBossStatusMsg StatusFor(StandIn& server, const WorldBoss& boss, Character& character) {
    if (boss.id) {
        return {.alive = 1,
                .locationName = std::string(InLanguageOf(character, kLocationName.russian, kLocationName.english)),
                .kind = kKind};
    }
    const auto left = std::chrono::ceil<std::chrono::seconds>(std::max(boss.comesAt - server.Now(), Seconds(0)));
    return {.alive = 0, .locationName = "", .secondsUntilSpawn = static_cast<int32_t>(left.count())};
}

void TellEveryone(StandIn& server, const WorldBoss& boss) {
    for (Peer* player : server.Players()) player->Send(StatusFor(server, boss, *player->character));
}

/// Where he keeps: beside the location's boss, on ground that a player walks to, or where that boss keeps.
Vec2 HomeBeside(StandIn& server, const std::vector<creatures::Creature>& herd) {
    const auto own = std::ranges::find(herd, true, &creatures::Creature::boss);
    const Vec2 middle = own != herd.end() ? own->home : EntryOf(server, kScene);
    for (int turn = 0; turn < 8; ++turn) {
        const float angle = 0.785398f * static_cast<float>(turn);
        const Vec2 at = middle + kBesideTheBoss * Vec2(std::cos(angle), std::sin(angle));
        if (IsStandable(server, kScene, at) && IsReachable(server, kScene, at)) return at;
    }
    return middle;
}

void Come(StandIn& server, WorldBoss& boss) {
    creatures::Herds& herds = server.State<creatures::Herds>();
    std::vector<creatures::Creature>& herd = creatures::HerdOf(server, herds, kScene);
    creatures::Creature creature = creatures::Born(herds, kKind, HomeBeside(server, herd),
                                                   std::max(LocationLevelTable::LevelForKey("Online 3"), 1));
    // He does not come back at his home after he died: he comes again when his time comes.
    creature.comesBack = false;
    boss.id = creature.state.id;
    server.Broadcast(kScene, NpcSpawnMsg{.serverTime = server.Now().count(), .items = std::vector{creature.state}});
    herd.push_back(std::move(creature));
    TellEveryone(server, boss);
}

bool Lives(StandIn& server, int32_t id) {
    const auto& herd = server.State<creatures::Herds>().byScene[kScene];
    const auto found = std::ranges::find(herd, id, [](const creatures::Creature& each) { return each.state.id; });
    return found != herd.end() && found->state.alive;
}

}  // namespace

void InstallWorldBoss(StandIn& server) {
    auto& boss = server.State<WorldBoss>();
    boss.comesAt = server.Now() + kFirstComing;

    const auto tell = [&server, &boss](const Ref<Peer>& player) {
        player->Send(StatusFor(server, boss, *player->character));
    };
    server.OnSceneEntered.Subscribe(tell);
    // Where he lives is named in the player's language, which a new character's client tells only once he is in.
    server.OnLanguageChanged.Subscribe(tell);
    server.Every(kLookEvery, [&server, &boss] {
        if (!boss.id && server.Now() >= boss.comesAt) return Come(server, boss);
        if (boss.id && !Lives(server, *boss.id)) {
            boss.id.reset();
            boss.comesAt = server.Now() + kComingAgain;
            TellEveryone(server, boss);
        }
    });
}

}  // namespace cinder::standin
