// Creatures' bites and the blows that they take: a gun's shot names its target; a blade or a fist strikes what stands
// within its reach. A hit does the damage that the striker's inventory shows, less what the creature's armour wards
// off, and a creature that dies leaves its corpse and its experience. Reaches are measured as the client measures them:
// between the middles of the two hit circles.

#include <algorithm>
#include <optional>
#include <vector>

#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/items/item_def.h"
#include "tools/standin/features/achievements.h"
#include "tools/standin/features/administrators.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/creature.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/missions.h"
#include "tools/standin/features/progress.h"
#include "tools/standin/features/records.h"
#include "tools/standin/features/remains.h"
#include "tools/standin/features/shots.h"

namespace cinder::standin {
namespace creatures {
namespace {

/// The farthest that a creature bites from, between the middles of its hit circle and its prey's.
constexpr float kBiteRange = 1.2f;
/// A creature comes so much nearer than its prey's weapon reaches, so that his client, which sees him and it a moment
/// late, counts it within his reach all the while it bites.
constexpr float kStrikeBackSpare = 0.2f;
constexpr int32_t kWeaponSlot = 4;
/// Beyond a blade's own range: the player's position comes late.
constexpr float kMeleeSlack = 1;
/// How high the middle of a creature's hit circle stands above its feet, for the kinds that have a body of their own.
struct HitMiddle {
    int32_t kind;
    float height;
};
constexpr HitMiddle kHitMiddles[] = {
    {1, 0.55f}, {2, 0.75f}, {3, 0.55f},  {4, 0.75f},  {5, 0.6f},   {6, 0.8f},   {7, 0.6f},  {8, 0.6f},
    {9, 0.6f},  {10, 0.9f}, {11, 0.6f},  {12, 0.6f},  {13, 0.9f},  {14, 1.3f},  {15, 1.2f}, {16, 0.85f},
    {18, 0.9f}, {19, 0.9f}, {20, 0.95f}, {21, 0.95f}, {23, 0.45f}, {24, 0.7f},  {25, 0.8f}, {26, 0.7f},
    {27, 0.7f}, {28, 0.9f}, {29, 0.6f},  {30, 0.6f},  {31, 0.6f},  {32, 0.55f},
};
/// The others wear a season's rig over the body of the corpse eater, or of the Ripper for a boss.
constexpr float kBorrowedHitMiddle = 0.6f;
constexpr float kBorrowedBossHitMiddle = 0.85f;
/// A sweep names at most so many creatures; more is a client gone wrong.
constexpr size_t kMostStruckAtOnce = 8;

/// The weapon in a character's hand; null for bare hands, and for an item that the game does not know, which his
/// client cannot hold either.
const ItemDef* HeldWeapon(StandIn& server, Character& character) {
    const std::string held = WornAt(character, kWeaponSlot);
    return held.empty() ? nullptr : ItemNamed(server, held);
}

/// How far the hand strikes: a blade or bare hands by their reach, and a little beyond; none for a gun.
std::optional<float> MeleeReach(StandIn& server, Character& character) {
    const ItemDef* weapon = HeldWeapon(server, character);
    if (weapon && weapon->dist_damage) return std::nullopt;
    return StrikeReach(server, character) + kMeleeSlack;
}

}  // namespace

float BiteReach(StandIn& server, Character& character) {
    return std::clamp(StrikeReach(server, character) - kStrikeBackSpare, 0.0f, kBiteRange);
}

float StrikeDistance(const NpcState& creature, const Character& character) {
    return Distance(creature.pos + Vec2(0, HitMiddleOf(creature.kind)), character.position + Vec2(0, kPlayerHitMiddle));
}

bool ShowBite(StandIn& server, Creature& creature) {
    const bool biting = creature.prey && server.Now() < creature.showsBiteTill;
    if (creature.state.attack == biting) return false;
    creature.state.attack = biting;
    return true;
}

void SwingAtTheNearest(StandIn& server, Herds& herds, Peer& player) {
    Character& character = *player.character;
    const std::optional<float> reach = MeleeReach(server, character);
    if (!reach) return;
    const Creature* nearest = nullptr;
    float distance = *reach;
    for (const Creature& creature : HerdOf(server, herds, character.scene)) {
        const float away = StrikeDistance(creature.state, character);
        if (creature.state.alive && away <= distance) {
            nearest = &creature;
            distance = away;
        }
    }
    if (nearest) HurtCreature(server, character.scene, nearest->state.id, BlowOf(server, player), &player);
}

void StrikeAt(StandIn& server, Herds& herds, Peer& player, int32_t id) {
    Character& character = *player.character;
    HerdOf(server, herds, character.scene);
    HurtCreature(server, character.scene, id, BlowOf(server, player), &player);
}

void Sweep(StandIn& server, Herds& herds, Peer& player, std::vector<int32_t> ids) {
    Character& character = *player.character;
    const std::optional<float> reach = MeleeReach(server, character);
    if (!reach) return;
    std::ranges::sort(ids);
    ids.erase(std::ranges::unique(ids).begin(), ids.end());
    if (ids.size() > kMostStruckAtOnce) ids.resize(kMostStruckAtOnce);
    const int32_t damage = BlowOf(server, player);
    for (Creature& creature : HerdOf(server, herds, character.scene)) {
        if (creature.state.alive && std::ranges::binary_search(ids, creature.state.id) &&
            StrikeDistance(creature.state, character) <= *reach) {
            HurtCreature(server, character.scene, creature.state.id, damage, &player);
        }
    }
}

}  // namespace creatures

using creatures::Creature;
using creatures::Herds;

float HitMiddleOf(int32_t kind) {
    const auto own = std::ranges::find(creatures::kHitMiddles, kind, &creatures::HitMiddle::kind);
    if (own != std::end(creatures::kHitMiddles)) return own->height;
    const NpcCatalogEntry* entry = NpcCatalog::Get(kind);
    return entry && entry->isBoss ? creatures::kBorrowedBossHitMiddle : creatures::kBorrowedHitMiddle;
}

bool HurtCreature(StandIn& server, int32_t scene, int32_t id, int32_t damage, Peer* by) {
    for (Creature& creature : server.State<Herds>().byScene[scene]) {
        NpcState& s = creature.state;
        if (s.id != id || !s.alive) continue;
        s.hp = std::max(s.hp - DamageThroughArmour(damage, creature.armour), 0);
        s.alive = s.hp > 0;
        s.attack = s.run = false;
        if (!s.alive) {
            creature.diedAt = server.Now();
            creature.killedBy = by ? by->Id() : 0;
            creatures::NoteDeath(server, scene, creature);
        }
        server.Broadcast(scene, NpcDeltaMsg{.serverTime = server.Now().count(), .items = std::vector{s}});
        if (!s.alive) {
            LeaveCorpse(server, scene, s);
            if (by) {
                GainExperience(server, *by, creature.experience);
                NoteKill(*by->character, s.kind);
                SendAchievementProgress(*by, s.kind);
                CountMissionKill(server, *by, s.kind, scene);
            }
        }
        return true;
    }
    return false;
}

}  // namespace cinder::standin
