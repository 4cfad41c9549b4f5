// Effects on players: what a used item gives (a lit torch or flare, a drink, a stimulant, a scroll, an ointment, food),
// and what blasts do. Each player's list comes with the location, and every change is told as it happens. The list is
// the character's, so a reconnect, or a restart of the stand-in, finds each effect with what is left of its time.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shared/protocol/messages/world/npc.h"
#include "shared/protocol/messages/world/radio_weather.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/health.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr float kBurnSeconds = 6;
constexpr float kPoisonSeconds = 10;
constexpr float kPuddleRadius = 2;
constexpr float kPuddleSeconds = 8;
/// Food shows as long as it heals.
constexpr float kFoodSeconds = kDigestionSeconds;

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
    int64_t endsAt = 0;  ///< In milliseconds of Unix time.

    bool IsOver(const StandIn& server) const { return duration > 0 && endsAt <= server.UnixMilliseconds(); }

    static void Fields(auto& field, auto& self) {
        field("duration", self.duration);
        field("endsAt", self.endsAt);
    }
};

/// A character's effects, by id.
struct Effects {
    static constexpr std::string_view kSavedAs = "effects";
    std::map<std::string, Effect> byId;

    static void Fields(auto& field, auto& self) { field("byId", self.byId); }
};

Effects& EffectsOf(Peer& player) {
    return player.character->State<Effects>();
}

ActiveEffectStateMsg StateOf(const StandIn& server, const std::string& id, const Effect& effect) {
    const float left = effect.duration > 0 ? static_cast<float>(effect.endsAt - server.UnixMilliseconds()) / 1000 : 0;
    return {.id = id, .durationSeconds = effect.duration, .remainingSeconds = std::max(left, 0.0f)};
}

/// Takes the effects whose time is up off the player's list, and tells him.
void EndEffects(StandIn& server, Peer& player) {
    std::vector<std::string> ended;
    for (const auto& [id, effect] : EffectsOf(player).byId) {
        if (effect.IsOver(server)) ended.push_back(id);
    }
    for (const std::string& id : ended) TakeEffect(player, id);
    if (!ended.empty()) server.SaveSoon();
}

int32_t NextPuddleId() {
    static int32_t next = 1;
    return next++;
}

}  // namespace

void GiveEffect(StandIn& server, Peer& player, const std::string& id, float seconds) {
    if (!player.character) return;
    Effect& effect = EffectsOf(player).byId[id];
    effect.duration = seconds;
    effect.endsAt = server.UnixMilliseconds() + static_cast<int64_t>(seconds * 1000);
    server.SaveSoon();
    player.Send(ActiveEffectUpsertMsg{.item = StateOf(server, id, effect)});
}

void TakeEffect(Peer& player, const std::string& id) {
    if (player.character && EffectsOf(player).byId.erase(id) > 0) player.Send(ActiveEffectRemoveMsg{.id = id});
}

void GiveEffectOfUse(StandIn& server, Peer& player, const std::string& item) {
    const auto found = kItemEffects.find(item);
    if (found == kItemEffects.end()) return;
    // A torch and a flare light the same hand.
    if (found->first == "Факел") TakeEffect(player, "Фальшфейер");
    if (found->first == "Фальшфейер") TakeEffect(player, "Факел");
    GiveEffect(server, player, found->first, found->second);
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
    // Those that ran out while he was away are gone from it.
    server.On(MessageId::NpcSnapshotRequestMsg, [&server](Peer& player) {
        std::erase_if(EffectsOf(player).byId, [&](const auto& entry) { return entry.second.IsOver(server); });
        std::vector<ActiveEffectStateMsg> items;
        for (const auto& [id, effect] : EffectsOf(player).byId) items.push_back(StateOf(server, id, effect));
        player.Send(ActiveEffectsSnapshotMsg{.items = items});
    });

    // Timed effects run out; the server takes each off the list as it ends.
    server.Every(1s, [&server] {
        for (Peer* player : server.Players()) EndEffects(server, *player);
    });
}

}  // namespace cinder::standin
