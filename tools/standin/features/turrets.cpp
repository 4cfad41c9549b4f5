// Turrets: the ally turrets that players place from their bags, one to a cell, each on its owner's side. Everyone in
// the location sees one as it is placed, and again in its allies' snapshot, which the client asks for as a location
// loads. Every location keeps its own, over a restart too.
//
// A turret turns to the nearest living creature within its item's reach and fires at it while it stays there, once a
// second, for its item's damage less what the creature's armour wards off; its owner gains the experience of what it
// kills, as though his own blow had done it.
//
// Anyone but its owner may strike it: a blow takes what the striker's weapon does and floats the loss over it, and at
// none it falls and is gone a moment later. Its owner may mend it with a repair kit, move it to a free cell or take it
// back into his bag.

#include "tools/standin/features/turrets.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/features/clans.h"
#include "tools/standin/features/groups.h"
#include "tools/standin/features/refill.h"
#include "tools/standin/features/repairs.h"
#include "tools/standin/features/shots.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int32_t kHealth = 100;
constexpr Seconds kFireEvery = 1s;
constexpr Seconds kStep = 0.1s;
/// A turret that fell lies so long before it is gone.
constexpr Seconds kLyingFallen = 3s;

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
    AllyNpcDeltaMsg turned;  ///< Kept for the next step.

    static void Fields(auto& field, auto& self) { field("byScene", self.byScene); }
};

/// Its owner while he is connected, whose connection and group the client tells friend from foe by.
Peer* OwnerOf(StandIn& server, const Turret& turret) {
    return server.PlayerPlaying(turret.ownerCharacter);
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

/// The scene's turret of that id, or none.
Turret* Find(StandIn& server, int32_t scene, int32_t id) {
    auto& here = server.State<Turrets>().byScene[scene];
    const auto found = std::ranges::find(here, id, &Turret::id);
    return found == here.end() ? nullptr : &*found;
}

void Tell(StandIn& server, int32_t scene, const Turret& turret) {
    server.Broadcast(
        scene, AllyNpcDeltaMsg{.serverTime = server.Now().count(), .items = std::vector{StateOf(server, turret)}});
}

/// Takes the turret out of its scene, and out of the client's a moment later.
void Remove(StandIn& server, int32_t scene, int32_t id, Seconds after) {
    std::erase_if(server.State<Turrets>().byScene[scene], [id](const Turret& turret) { return turret.id == id; });
    server.SaveSoon();
    const auto despawn = [&server, scene, id] { server.Broadcast(scene, AllyNpcDespawnMsg{.ids = std::vector{id}}); };
    if (after > Seconds{}) return server.After(after, despawn);
    despawn();
}

/// A blow of anyone's but its owner's takes what his weapon does, when it goes off, and floats the loss.
void Hit(StandIn& server, Peer& player, int32_t id) {
    const int32_t scene = player.character->scene;
    Turret* turret = Find(server, scene, id);
    if (!turret || turret->hp <= 0 || turret->ownerCharacter == player.character->id || !Fires(server, player)) return;
    const int32_t lost = std::min(HandDamage(server, *player.character), turret->hp);
    turret->hp -= lost;
    server.SaveSoon();
    Tell(server, scene, *turret);
    server.Broadcast(scene, AllyNpcFloatTextMsg{
                                .npcId = id, .text = "-" + std::to_string(lost), .r = 255, .g = 60, .b = 40, .a = 255});
    if (turret->hp <= 0) Remove(server, scene, id, kLyingFallen);
}

/// The owner takes his turret back into his bag; with no room there it stays.
void PickUp(StandIn& server, Peer& player, const BuildPickupRequestMsg& request) {
    if (request.kind != BuildPickupKind::AllyTurret) return;
    const int32_t scene = player.character->scene;
    const Turret* turret = Find(server, scene, request.objectId);
    if (!turret || turret->ownerCharacter != player.character->id || turret->hp <= 0) return;
    if (!GiveItems(server, player, turret->itemName, 1)) return player.Tell("Нет места в сумке.");
    Remove(server, scene, request.objectId, Seconds{});
}

}  // namespace

void AddTurretFootings(StandIn& server, int32_t scene, std::vector<Footing>& footings) {
    AddFootings(footings, BuildPickupKind::AllyTurret, server.State<Turrets>().byScene[scene]);
}

bool PlaceTurret(StandIn& server, Peer& player, std::string_view itemName, Vec2 pos, bool flipX) {
    const int32_t scene = player.character->scene;
    auto& here = server.State<Turrets>().byScene[scene];
    here.push_back({.id = NextBuildId(server, scene),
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

bool MoveTurret(StandIn& server, Peer& player, int32_t id, Vec2 pos) {
    const int32_t scene = player.character->scene;
    Turret* turret = Find(server, scene, id);
    if (!turret || turret->ownerCharacter != player.character->id) return false;
    turret->pos = pos;
    server.SaveSoon();
    Tell(server, scene, *turret);
    return true;
}

std::vector<AllyNpcState> TurretsIn(StandIn& server, int32_t scene) {
    std::vector<AllyNpcState> states;
    for (const Turret& turret : server.State<Turrets>().byScene[scene]) states.push_back(StateOf(server, turret));
    return states;
}

bool RepairTurret(StandIn& server, Peer& player, int32_t id) {
    const int32_t scene = player.character->scene;
    Turret* turret = Find(server, scene, id);
    if (!turret || turret->ownerCharacter != player.character->id) return false;
    const int32_t gained = MendBeside(player.character->position, turret->pos, turret->hp, kHealth);
    if (gained == 0) return false;
    server.SaveSoon();
    Tell(server, scene, *turret);
    server.Broadcast(scene, AllyNpcFloatTextMsg{
                                .npcId = id, .text = "+" + std::to_string(gained), .r = 0, .g = 255, .b = 0, .a = 255});
    return true;
}

void ClearTurretsOf(StandIn& server, int32_t character) {
    for (auto& [scene, here] : server.State<Turrets>().byScene) {
        std::vector<int32_t> gone;
        for (const Turret& turret : here) {
            if (turret.ownerCharacter == character) gone.push_back(turret.id);
        }
        if (gone.empty()) continue;
        std::erase_if(here, [character](const Turret& turret) { return turret.ownerCharacter == character; });
        server.SaveSoon();
        server.Broadcast(scene, AllyNpcDespawnMsg{.ids = gone});
    }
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
    server.On<ApplyDamageToAllyTurretRequestMsg>(
        [&server](Peer& player, const auto& request) { Hit(server, player, request.allyNpcId); });
    server.On<BuildPickupRequestMsg>([&server](Peer& player, const auto& request) { PickUp(server, player, request); });
    server.Every(kStep, [&server] { Tick(server, server.State<Turrets>()); });
}

}  // namespace cinder::standin
