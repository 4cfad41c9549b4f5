/*
 * Keeps the registered facings in one static vector shared by the whole process. Register and
 * Consume both prune it first, so expiry needs no timer and Consume cannot hand out a stale entry.
 */
#include "client/items/corpses/npc_death_facing_cache.h"

#include <vector>

#include "engine/scene/time.h"

namespace cinder::NpcDeathFacingCache {
namespace {

constexpr float kLifetime = 2;
// Compared with squared distances: 4 gives a reach of 2 units, and an entry exactly that far away
// still matches.
constexpr float kReachSquared = 4;

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries = [] {
        std::vector<Entry> list;
        list.reserve(32);
        return list;
    }();
    return entries;
}

float GameNow() {
    return static_cast<float>(Time::Now());
}

}  // namespace

void Register(Vec2 pos, int32_t face) {
    if (face == 0) return;
    Prune();
    Entries().push_back({.pos = pos, .face = face, .time = GameNow()});
}

void Prune() {
    std::vector<Entry>& entries = Entries();
    const float now = GameNow();
    // Goes from the back, so an erase shifts only entries already checked.
    for (size_t i = entries.size(); i-- > 0;) {
        if (now - entries[i].time > kLifetime) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

int32_t Consume(Vec2 pos) {
    Prune();
    std::vector<Entry>& entries = Entries();
    std::ptrdiff_t best = -1;
    float bestSquared = kReachSquared;
    for (std::ptrdiff_t i = 0; i < std::ssize(entries); ++i) {
        const float squared = LengthSquared(entries[i].pos - pos);
        // Of equal distances the later entry wins.
        if (squared <= bestSquared) {
            best = i;
            bestSquared = squared;
        }
    }
    // 0 can mean that nothing was found, because Register refuses it as a facing.
    if (best < 0) return 0;
    const int32_t face = entries[best].face;
    entries.erase(entries.begin() + best);
    return face;
}

void Reset() {
    Entries().clear();
}

}  // namespace cinder::NpcDeathFacingCache
