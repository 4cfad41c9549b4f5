// Explosives: a grenade flies to where it is aimed, at most a few units, and goes off when it lands; a C4 charge lies
// where it was set until its owner uses a detonator; a mine lies until a creature steps on it. Each blast does its
// item's explosion damage to the creatures within its item's radius, through their armour, and the owner gains what
// it kills.

#include <algorithm>
#include <map>
#include <vector>

#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/health.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr float kThrowReach = 8;
constexpr float kFlightSeconds = 1;
/// For an explosive whose item gives none.
constexpr float kBlastRadius = 3;
constexpr float kMineReach = 1;
constexpr int32_t kThrown = 0;
constexpr int32_t kCharge = 1;
constexpr int32_t kMine = 2;

struct Placed {
    ExplosiveStateMsg state;
    int32_t scene = 0;
    int32_t damage = 0;
};

struct Explosives {
    std::map<int32_t, Placed> placed;
    int32_t nextId = 1;
};

void GoOff(StandIn& server, const Placed& placed) {
    ExplosiveStateMsg state = placed.state;
    state.phase = 1;
    server.Broadcast(placed.scene, state);
    Blast(server, placed.scene, {state.x, state.y}, state.radius, BlastKind::Fire, placed.damage,
          server.FindPlayer(state.ownerId));
}

/// Takes one item from the slot; false when it holds none.
bool Spend(Peer& player, const ExplosiveUseRequestMsg& use, std::string& item) {
    StoredSlot* slot = BelongingsOf(*player.character).At(use.slotType, use.slotId);
    if (!slot || slot->IsEmpty()) return false;
    item = slot->item;
    if (item == "Детонатор") return true;
    const StoredSlot spent = *slot;
    if (--slot->amount < 1) *slot = {};
    RefillQuickSlot(player, use.slotType, use.slotId, spent);
    SendSlotState(player, use.slotType, use.slotId);
    return true;
}

/// Sets off the placed explosives that `goesOff` picks.
template <class GoesOff>
void GoOffWhere(StandIn& server, Explosives& explosives, const GoesOff& goesOff) {
    std::vector<int32_t> fired;
    for (const auto& [id, placed] : explosives.placed) {
        if (goesOff(placed)) fired.push_back(id);
    }
    for (const int32_t id : fired) {
        const Placed placed = explosives.placed[id];
        explosives.placed.erase(id);
        GoOff(server, placed);
    }
}

/// What the player throws or lays where he stands: a grenade flies towards where he aimed, as far as a throw reaches.
Placed Laid(StandIn& server, Explosives& explosives, const Peer& player, const ExplosiveUseRequestMsg& use,
            const std::string& item) {
    const Vec2 from = player.character->position;
    const ItemDef* def = ItemNamed(server, item);
    ExplosiveStateMsg state{.id = explosives.nextId++,
                            .kind = item == "Граната" ? kThrown
                                    : item == "Мина"  ? kMine
                                                      : kCharge,
                            .itemName = item,
                            .ownerId = player.Id(),
                            .fromX = from.x,
                            .fromY = from.y,
                            .x = from.x,
                            .y = from.y,
                            .radius = def && def->explosionRadius > 0 ? def->explosionRadius : kBlastRadius};
    if (state.kind == kThrown) {
        Vec2 way = Vec2(use.targetX, use.targetY) - from;
        if (Length(way) > kThrowReach) way = Normalized(way) * kThrowReach;
        state.x = from.x + way.x;
        state.y = from.y + way.y;
        state.flightTime = kFlightSeconds;
    }
    return {.state = state, .scene = player.character->scene, .damage = def ? def->explosionDamage : 0};
}

}  // namespace

void InstallExplosives(StandIn& server) {
    auto& explosives = server.State<Explosives>();

    // Whoever lies downed or dead throws, sets and fires nothing.
    server.On<ExplosiveUseRequestMsg>([&](Peer& player, const ExplosiveUseRequestMsg& use) {
        std::string item;
        if (IsFallen(player) || !Spend(player, use, item)) return;
        if (item == "Детонатор") {
            GoOffWhere(server, explosives, [&](const Placed& placed) {
                return placed.state.kind == kCharge && placed.state.ownerId == player.Id();
            });
            return;
        }
        const Placed placed = Laid(server, explosives, player, use, item);
        server.Broadcast(placed.scene, placed.state);
        if (placed.state.kind == kThrown) {
            server.After(Seconds(kFlightSeconds), [&server, placed] { GoOff(server, placed); });
        } else {
            explosives.placed[placed.state.id] = placed;
        }
    });

    // A mine goes off once a creature steps near it.
    server.Every(200ms, [&] {
        GoOffWhere(server, explosives, [&](const Placed& placed) {
            return placed.state.kind == kMine &&
                   !CreaturesNear(server, placed.scene, {placed.state.x, placed.state.y}, kMineReach).empty();
        });
    });
}

}  // namespace cinder::standin
