// Turrets: the ally turrets that players place from their bags, one to a cell, each on its owner's side. Everyone in
// the location sees one as it is placed, and again in its allies' snapshot, which the client asks for as a location
// loads. Every location keeps its own, over a restart too.
//
// A turret turns to the nearest living creature within its item's reach and fires at it while it stays there, once a
// second, for its item's damage less what the creature's armour wards off; its owner gains the experience of what it
// kills, as though his own blow had done it.

#include "tools/standin/features/turrets.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/catalogs/items/item_def.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/features/clans.h"
#include "tools/standin/features/groups.h"
#include "tools/standin/features/refill.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int32_t kHealth = 100;
constexpr Seconds kFireEvery = 1s;
constexpr Seconds kStep = 0.1s;

/// One placed turret, as a restart keeps it.
struct Turret {
    int32_t id = 0;
    /// The character's, which outlives his connections.
    int32_t ownerCharacter = 0;
    std::string itemName;
    Vec2 pos{};
    bool flipX = false;
    int32_t hp = kHealth;
    /// The builder's clan when he placed it.
    std::string ownerClan;
    // Not kept: a turret takes aim afresh after a restart.
    bool attacking = false;
    Seconds firedAt{};

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("ownerCharacter", self.ownerCharacter);
        field("itemName", self.itemName);
        field("pos", self.pos);
        field("flipX", self.flipX);
        field("hp", self.hp);
        field("ownerClan", self.ownerClan);
    }
};

struct Turrets {
    static constexpr std::string_view kSavedAs = "turrets";
    std::map<int32_t, std::vector<Turret>> byScene;
    int32_t nextId = kFirstPlacedTurretId;
    AllyNpcDeltaMsg turned;  ///< Kept for the next step.

    static void Fields(auto& field, auto& self) {
        field("byScene", self.byScene);
        field("nextId", self.nextId);
    }
};

/// Its owner while he is connected, whose connection and group the client tells friend from foe by.
Peer* OwnerOf(StandIn& server, const Turret& turret) {
    for (Peer* player : server.Players()) {
        if (player->character->id == turret.ownerCharacter) return player;
    }
    return nullptr;
}

AllyNpcState StateOf(StandIn& server, const Turret& turret) {
    const Peer* owner = OwnerOf(server, turret);
    const ItemDef* item = ItemNamed(server, turret.itemName);
    return {.id = turret.id,
            .pos = turret.pos,
            .alive = turret.hp > 0,
            .hp = turret.hp,
            .hpMax = kHealth,
            .attackRange = item ? static_cast<float>(item->radius_damag) : 0,
            .attack = turret.attacking && turret.hp > 0,
            .ownerConnId = owner ? owner->Id() : 0,
            .groupId = owner ? PublicGroupOf(server, *owner) : 0,
            .displayName = turret.itemName,
            .flipX = turret.flipX,
            .level = 1,
            .ownerClanName = turret.ownerClan,
            .isTurret = true};
}

/// Where the nearest living creature within a turret's reach stands, and which it is.
std::optional<std::pair<int32_t, Vec2>> TargetOf(StandIn& server, int32_t scene, const Turret& turret, float reach) {
    std::optional<std::pair<int32_t, Vec2>> nearest;
    float best = std::numeric_limits<float>::max();
    for (const int32_t id : CreaturesNear(server, scene, turret.pos, reach)) {
        const std::optional<Vec2> at = LivingCreatureAt(server, scene, id);
        if (!at || Distance(*at, turret.pos) >= best) continue;
        best = Distance(*at, turret.pos);
        nearest = {id, *at};
    }
    return nearest;
}

/// Each standing turret of a scene where players are takes aim at what came within its reach and fires when it may,
/// and the scene is told of those that turned, began or stopped.
void Tick(StandIn& server, Turrets& turrets) {
    for (auto& [scene, here] : turrets.byScene) {
        if (here.empty() || server.PlayersIn(scene).empty()) continue;
        Refill turned(turrets.turned.items);
        for (Turret& turret : here) {
            const ItemDef* item = ItemNamed(server, turret.itemName);
            if (turret.hp <= 0 || !item) continue;
            const auto target = TargetOf(server, scene, turret, static_cast<float>(item->radius_damag));
            const bool wasAttacking = turret.attacking;
            const bool wasFlipped = turret.flipX;
            turret.attacking = target.has_value();
            if (target) {
                turret.flipX = target->second.x < turret.pos.x;
                if (!wasAttacking || server.Now() - turret.firedAt >= kFireEvery) {
                    turret.firedAt = server.Now();
                    HurtCreature(server, scene, target->first, item->damage, OwnerOf(server, turret));
                }
            }
            if (turret.attacking != wasAttacking || turret.flipX != wasFlipped) turned.Put(StateOf(server, turret));
        }
        turrets.turned.serverTime = server.Now().count();
        if (turned.End()) server.Broadcast(scene, turrets.turned);
    }
}

}  // namespace

bool PlaceTurret(StandIn& server, Peer& player, std::string_view itemName, Vec2 pos, bool flipX,
                 const std::vector<Vec2i>& taken) {
    const int32_t scene = player.character->scene;
    Turrets& turrets = server.State<Turrets>();
    auto& here = turrets.byScene[scene];
    const Vec2i cell = BuildCellOf(pos);
    if (std::ranges::find(taken, cell) != taken.end() ||
        std::ranges::any_of(here, [&cell](const Turret& other) { return BuildCellOf(other.pos) == cell; })) {
        player.Tell("Здесь уже стоит постройка.");
        return false;
    }
    here.push_back({.id = turrets.nextId++,
                    .ownerCharacter = player.character->id,
                    .itemName = std::string(itemName),
                    .pos = pos,
                    .flipX = flipX,
                    .ownerClan = player.character->State<ClanMembership>().clan});
    server.SaveSoon();
    server.Broadcast(
        scene, AllyNpcSpawnMsg{.serverTime = server.Now().count(), .items = std::vector{StateOf(server, here.back())}});
    return true;
}

std::vector<AllyNpcState> TurretsIn(StandIn& server, int32_t scene) {
    std::vector<AllyNpcState> states;
    for (const Turret& turret : server.State<Turrets>().byScene[scene]) states.push_back(StateOf(server, turret));
    return states;
}

int32_t TurretsOwnedIn(StandIn& server, int32_t scene, int32_t character) {
    return static_cast<int32_t>(
        std::ranges::count(server.State<Turrets>().byScene[scene], character, &Turret::ownerCharacter));
}

int32_t TurretsOwned(StandIn& server, int32_t character) {
    int32_t owned = 0;
    for (const auto& [scene, here] : server.State<Turrets>().byScene) {
        owned += static_cast<int32_t>(std::ranges::count(here, character, &Turret::ownerCharacter));
    }
    return owned;
}

void InstallTurrets(StandIn& server) {
    server.Every(kStep, [&server] { Tick(server, server.State<Turrets>()); });
}

}  // namespace cinder::standin
