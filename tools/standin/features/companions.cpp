// Companions: the companion button calls out the creature worn in the companion slot, or sends it away. It follows its
// owner, and unless told only to collect it goes for a creature near him and bites it every 1.5 s; each bite starts
// the cooldown on the owner's HUD, and the creature bites back. At no health it is gone, and it can be called again
// 10 s later. Anybody's hit takes 10 health off it, a gun's shot only when it fires. Its loot filter (mode, follow
// distance, ignored items) is kept with the character.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/world/bike.h"
#include "shared/protocol/messages/world/companion.h"
#include "shared/protocol/messages/world/npc.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/shots.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int32_t kCompanionSlot = 11;
constexpr int32_t kHealth = 120;
constexpr int32_t kLevel = 3;
constexpr int32_t kBiteDamage = 20;
constexpr int32_t kBittenBack = 6;
constexpr int32_t kHitDamage = 10;
constexpr double kBiteEvery = 1.5;
constexpr double kBiteShown = 0.4;
constexpr double kCallAgainAfter = 10;
constexpr float kEngageRange = 6;
constexpr float kBiteRange = 1.1f;
constexpr float kRunSpeed = 4.5f;
constexpr Vec2 kBesideOwner{-1.2f, 0.4f};
constexpr Seconds kStep = 0.1s;
constexpr uint8_t kCooldownCall = 0, kCooldownBite = 1;
constexpr uint8_t kHealthOfCompanion = 1;
constexpr uint8_t kModeCollect = 1;

/// What a companion may pick up in the stand-in, and where such things are found.
constexpr struct {
    std::string_view item;
    uint8_t sources;
} kCandidates[] = {
    {"Мясо", 1},     {"Шкура", 1},      {"Клык", 1},   {"Кость мутанта", 1 | 2}, {"Ткань", 2 | 4},
    {"Бинт", 2 | 4}, {"Гвозди", 2 | 8}, {"9x19мм", 2}, {"Тушёнка", 4},
};

/// The loot filter, as the character last saved it.
struct CompanionFilter {
    static constexpr std::string_view kSavedAs = "companion";

    std::vector<int32_t> blocked;
    int32_t mode = kDefaultCompanionBehaviorMode;
    int32_t followDistance = kDefaultCompanionFollowDistance;

    static void Fields(auto& field, auto& self) {
        field("blocked", self.blocked);
        field("mode", self.mode);
        field("followDistance", self.followDistance);
    }
};

/// The companion a player has called out, if any.
struct OwnCompanion {
    std::optional<CompanionState> out;
    int32_t scene = 0;
    double bitAt = -1000;
    double callableAt = 0;
    int32_t prey = 0;
};

struct Companions {
    int32_t nextId = 1;
};

void SendHealth(Peer& owner, const OwnCompanion& own) {
    if (owner.IsBot()) return;
    owner.Send(EntityHealthStateMsg{
        .kind = kHealthOfCompanion, .hp = own.out ? own.out->hp : 0, .maxHp = own.out ? own.out->hpMax : 0});
}

void SendCooldown(StandIn& server, Peer& owner, uint8_t type, double seconds) {
    if (owner.IsBot()) return;
    const double now = server.Now().count();
    owner.Send(CompanionCooldownStateMsg{.active = true,
                                         .cooldownType = type,
                                         .serverTime = now,
                                         .cooldownEndTime = now + seconds,
                                         .totalDuration = seconds,
                                         .remainingSeconds = seconds});
}

void Broadcast(StandIn& server, int32_t scene, const CompanionState& state) {
    server.Broadcast(scene, CompanionDeltaMsg{.items = std::vector{state}, .serverTime = server.Now().count()});
}

/// Sends it away: those around see it go, and the owner's health bar empties.
void Dismiss(StandIn& server, Peer& owner, double callAgainAfter) {
    OwnCompanion& own = owner.State<OwnCompanion>();
    if (!own.out) return;
    CompanionState gone = *own.out;
    gone.alive = false;
    gone.hp = 0;
    Broadcast(server, own.scene, gone);
    own.out.reset();
    SendHealth(owner, own);
    if (callAgainAfter > 0) {
        own.callableAt = server.Now().count() + callAgainAfter;
        SendCooldown(server, owner, kCooldownCall, callAgainAfter);
    }
}

void CallOut(StandIn& server, Peer& owner) {
    OwnCompanion& own = owner.State<OwnCompanion>();
    const std::string item = WornAt(*owner.character, kCompanionSlot);
    if (item.empty()) return owner.Tell("Наденьте компаньона в его слот.");
    if (const double now = server.Now().count(); now < own.callableAt) {
        return SendCooldown(server, owner, kCooldownCall, own.callableAt - now);
    }
    own.scene = owner.character->scene;
    own.prey = 0;
    own.out = CompanionState{.id = server.State<Companions>().nextId++,
                             .pos = owner.character->position + kBesideOwner,
                             .alive = true,
                             .hp = kHealth,
                             .hpMax = kHealth,
                             .level = kLevel,
                             .calm = true,
                             .displayName = item,
                             .ownerConnId = owner.Id()};
    Broadcast(server, own.scene, *own.out);
    SendHealth(owner, own);
}

/// A creature near the owner worth going for, the one it fights first.
int32_t PreyFor(StandIn& server, const OwnCompanion& own, Vec2 ownerAt, float reach) {
    if (own.prey && LivingCreatureAt(server, own.scene, own.prey)) {
        if (Distance(*LivingCreatureAt(server, own.scene, own.prey), ownerAt) <= reach) return own.prey;
    }
    int32_t best = 0;
    float nearest = reach;
    for (const int32_t id : CreaturesNear(server, own.scene, ownerAt, reach)) {
        const float distance = Distance(*LivingCreatureAt(server, own.scene, id), own.out->pos);
        if (distance <= nearest) {
            nearest = distance;
            best = id;
        }
    }
    return best;
}

/// One step of one companion; whether anything the others see changed.
bool Step(StandIn& server, Peer& owner, OwnCompanion& own) {
    CompanionState& s = *own.out;
    const CompanionState before = s;
    const double now = server.Now().count();
    const CompanionFilter& filter = owner.character->State<CompanionFilter>();
    const Vec2 ownerAt = owner.character->position;
    const float reach = std::min(kEngageRange, static_cast<float>(filter.followDistance));

    own.prey = filter.mode == kModeCollect ? 0 : PreyFor(server, own, ownerAt, reach);
    const std::optional<Vec2> preyAt = own.prey ? LivingCreatureAt(server, own.scene, own.prey) : std::nullopt;
    const Vec2 goal = preyAt ? *preyAt : ownerAt + kBesideOwner;
    const float stopAt = preyAt ? kBiteRange : 0.3f;
    const Vec2 way = goal - s.pos;
    const float length = glm::length(way);
    const float stride = kRunSpeed * static_cast<float>(kStep.count());
    if (length > 12) {
        s.pos = goal;  // Left far behind: it catches up at once.
    } else if (length > stopAt) {
        s.pos += way / length * std::min(stride, length - stopAt);
    }
    s.run = length > stopAt + 0.05f;
    s.calm = !preyAt && !s.run;
    s.search = false;

    if (preyAt && length <= stopAt + 0.05f && now - own.bitAt >= kBiteEvery) {
        own.bitAt = now;
        HurtCreature(server, own.scene, own.prey, kBiteDamage, &owner);
        SendCooldown(server, owner, kCooldownBite, kBiteEvery);
        if (LivingCreatureAt(server, own.scene, own.prey)) {
            s.hp = std::max(s.hp - kBittenBack, 0);
            SendHealth(owner, own);
        }
    }
    s.attack = now - own.bitAt < kBiteShown;
    return s.pos != before.pos || s.run != before.run || s.calm != before.calm || s.attack != before.attack ||
           s.hp != before.hp;
}

void SendFilter(StandIn& server, Peer& player) {
    const CompanionFilter& filter = player.character->State<CompanionFilter>();
    CompanionLootFilterStateMsg state{.blockedItemIds = filter.blocked,
                                      .behaviorMode = static_cast<uint8_t>(filter.mode),
                                      .followDistance = filter.followDistance};
    for (const auto& [item, sources] : kCandidates) {
        if (const ItemDef* def = ItemNamed(server, item)) {
            state.candidateItemIds.push_back(def->id);
            state.candidateSources.push_back(sources);
        }
    }
    player.Send(state);
}

/// The companions out in the player's scene, and his own one's health.
void SendSnapshot(StandIn& server, Peer& player) {
    std::vector<CompanionState> items;
    for (Peer* other : server.PlayersIn(player.character->scene)) {
        const OwnCompanion& own = other->State<OwnCompanion>();
        if (own.out && own.scene == player.character->scene) items.push_back(*own.out);
    }
    player.Send(CompanionFullSnapshotMsg{.items = items, .serverTime = server.Now().count()});
    SendHealth(player, player.State<OwnCompanion>());
}

/// The companion of that id takes a hit, and goes once it has no health left.
void Wound(StandIn& server, int32_t scene, int32_t companionId) {
    for (Peer* owner : server.PlayersIn(scene)) {
        OwnCompanion& own = owner->State<OwnCompanion>();
        if (!own.out || own.out->id != companionId) continue;
        own.out->hp = std::max(own.out->hp - kHitDamage, 0);
        if (own.out->hp > 0) {
            Broadcast(server, own.scene, *own.out);
            SendHealth(*owner, own);
        } else {
            Dismiss(server, *owner, kCallAgainAfter);
        }
    }
}

/// Every companion out takes its step; one that has no health left after it goes.
void StepAll(StandIn& server) {
    for (Peer* owner : server.Players()) {
        if (!owner->character) continue;
        OwnCompanion& own = owner->State<OwnCompanion>();
        if (!own.out || !Step(server, *owner, own)) continue;
        if (own.out->hp > 0) {
            Broadcast(server, own.scene, *own.out);
        } else {
            Dismiss(server, *owner, kCallAgainAfter);
        }
    }
}

}  // namespace

void InstallCompanions(StandIn& server) {
    server.On<CompanionSpawnRequestMsg>([&](Peer& player, const auto&) {
        if (player.State<OwnCompanion>().out) return Dismiss(server, player, 0);
        CallOut(server, player);
    });

    server.On(MessageId::NpcCompanionSnapshotRequestMsg, [&](Peer& player) { SendSnapshot(server, player); });
    server.On<ApplyDamageToCompanionRequestMsg>([&](Peer& player, const auto& request) {
        if (Fires(server, player)) Wound(server, player.character->scene, request.companionId);
    });

    server.On(MessageId::CompanionLootFilterRequest, [&](Peer& player) { SendFilter(server, player); });

    server.On<CompanionLootFilterSetMsg>([&](Peer& player, const auto& request) {
        CompanionFilter& filter = player.character->State<CompanionFilter>();
        filter.blocked = request.blockedItemIds;
        filter.mode = std::min<int32_t>(request.behaviorMode, 2);
        filter.followDistance = std::clamp(request.followDistance, 1, 20);
    });

    server.OnSceneLeft.Subscribe([&server](const Ref<Peer>& player) { Dismiss(server, *player, 0); });

    server.Every(kStep, [&] { StepAll(server); });
}

}  // namespace cinder::standin
