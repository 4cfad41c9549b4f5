// Turrets: the ally turrets that players place from their bags, one to a cell, each on its owner's side. Everyone in
// the location sees one as it is placed, and again in its allies' snapshot, which the client asks for as a location
// loads. Every location keeps its own, over a restart too.

#include "tools/standin/features/turrets.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shared/catalogs/items/item_def.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/features/clans.h"
#include "tools/standin/features/groups.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int32_t kHealth = 100;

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
            .ownerConnId = owner ? owner->Id() : 0,
            .groupId = owner ? PublicGroupOf(server, *owner) : 0,
            .displayName = turret.itemName,
            .flipX = turret.flipX,
            .level = 1,
            .ownerClanName = turret.ownerClan,
            .isTurret = true};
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

}  // namespace cinder::standin
