// Effects on players: what a used item gives (a lit torch or flare, a drink, a stimulant, a scroll, an ointment, food),
// and what blasts do. Each player's list comes with the location, and every change is told as it happens.

#include <map>
#include <string>

#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/world/npc.h"
#include "shared/protocol/messages/world/radio_weather.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/health.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr float kBurnSeconds = 6;
constexpr float kPoisonSeconds = 10;
constexpr float kPuddleRadius = 2;
constexpr float kPuddleSeconds = 8;
constexpr float kFoodSeconds = 30;

/// How long the effect of using each item lasts.
const std::map<std::string, float, std::less<>> kItemEffects{
    {"Факел", 300},
    {"Фальшфейер", 60},
    {"Энергетик", 120},
    {"Свиток опыта", 3725},
    {"Стимулятор регенерации", 60},
    {"Экстренный стимулятор", 30},
    {"Мазь от ожогов", 180},
    {"Тушёнка", kFoodSeconds},
    {"Хлеб", kFoodSeconds},
    {"Мясо", kFoodSeconds},
    {"Рыба", kFoodSeconds},
};

struct Effect {
    float duration = 0;
    Seconds endsAt{};
};

/// A player's effects, by id.
struct Effects {
    std::map<std::string, Effect> byId;
};

ActiveEffectStateMsg StateOf(const StandIn& server, const std::string& id, const Effect& effect) {
    const float left = effect.duration > 0 ? static_cast<float>((effect.endsAt - server.Now()).count()) : 0;
    return {.id = id, .durationSeconds = effect.duration, .remainingSeconds = std::max(left, 0.0f)};
}

int32_t NextPuddleId() {
    static int32_t next = 1;
    return next++;
}

}  // namespace

void GiveEffect(StandIn& server, Peer& player, const std::string& id, float seconds) {
    Effect& effect = player.State<Effects>().byId[id];
    effect.duration = seconds;
    effect.endsAt = server.Now() + Seconds(seconds);
    player.Send(ActiveEffectUpsertMsg{.item = StateOf(server, id, effect)});
}

void TakeEffect(Peer& player, const std::string& id) {
    if (player.State<Effects>().byId.erase(id) > 0) player.Send(ActiveEffectRemoveMsg{.id = id});
}

void Blast(StandIn& server, int32_t scene, Vec2 at, float radius, BlastKind kind, int32_t damage, Peer* by) {
    if (damage > 0) {
        for (const int32_t id : CreaturesNear(server, scene, at, radius)) HurtCreature(server, scene, id, damage, by);
    }
    if (kind == BlastKind::Poison) {
        server.Broadcast(
            scene,
            PoisonPuddleSpawnMsg{
                .id = NextPuddleId(), .x = at.x, .y = at.y, .radius = kPuddleRadius, .lifetime = kPuddleSeconds});
    }
    for (Peer* player : server.PlayersIn(scene)) {
        if (!player->character || Distance(player->character->position, at) > radius) continue;
        if (kind == BlastKind::Poison) {
            GiveEffect(server, *player, "Отравление", kPoisonSeconds);
            continue;
        }
        GiveEffect(server, *player, "Горение", kBurnSeconds);
        server.Broadcast(scene, PlayerBurningMsg{.clientId = player->Id(), .burning = true});
        server.After(Seconds(kBurnSeconds), [&server, scene, id = player->Id()] {
            server.Broadcast(scene, PlayerBurningMsg{.clientId = id, .burning = false});
        });
    }
    if (kind != BlastKind::Fire) return;
    for (const int32_t id : CreaturesNear(server, scene, at, radius)) {
        server.Broadcast(scene, NpcBurningMsg{.npcId = id, .burning = true});
        server.After(Seconds(kBurnSeconds),
                     [&server, scene, id] { server.Broadcast(scene, NpcBurningMsg{.npcId = id, .burning = false}); });
    }
}

void InstallEffects(StandIn& server) {
    // The list comes once the location has loaded, with its creatures.
    server.On(MessageId::NpcSnapshotRequestMsg, [&server](Peer& player) {
        std::vector<ActiveEffectStateMsg> items;
        for (const auto& [id, effect] : player.State<Effects>().byId) items.push_back(StateOf(server, id, effect));
        player.Send(ActiveEffectsSnapshotMsg{.items = items});
    });

    // Heard before the inventory takes the item away.
    server.On<InventoryUseItemRequest>([&server](Peer& player, const InventoryUseItemRequest& use) {
        const StoredSlot* slot = BelongingsOf(*player.character).At(use.slotType, use.slotId);
        if (!slot || slot->IsEmpty() || use.isBuild || IsDead(player)) return;
        const auto found = kItemEffects.find(slot->item);
        if (found == kItemEffects.end()) return;
        // A torch and a flare light the same hand.
        if (found->first == "Факел") TakeEffect(player, "Фальшфейер");
        if (found->first == "Фальшфейер") TakeEffect(player, "Факел");
        GiveEffect(server, player, found->first, found->second);
    });

    // Timed effects run out; the server takes each off the list as it ends.
    server.Every(1s, [&server] {
        for (Peer* player : server.Players()) {
            std::vector<std::string> ended;
            for (const auto& [id, effect] : player->State<Effects>().byId) {
                if (effect.duration > 0 && effect.endsAt <= server.Now()) ended.push_back(id);
            }
            for (const std::string& id : ended) TakeEffect(*player, id);
        }
    });
}

}  // namespace cinder::standin
