/*
 * Edits a map document and repairs its contents. An object refers to an NPC, spawner or custom
 * item by a key made of a prefix and the record's id; the Add and Copy methods create a record and
 * return that key, and the Find methods resolve it. Adding a record places no object, so a Prune
 * call before the key is in `objects` removes the record again. Normalize puts lists and numbers
 * within their limits but does not prune.
 */
#include "editor/core/document/map_editor_map.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/json.h"
#include "base/text.h"
#include "editor/core/document/random_id.h"
#include "shared/catalogs/creatures/npc_catalog.h"

namespace cinder {
namespace {

constexpr int kRecordIdDigits = 10;

constexpr float kShortestInterval = 1;
constexpr float kLongestInterval = 300;
constexpr float kDefaultInterval = 10;
constexpr int32_t kMostAlive = 10;
constexpr float kSmallestRadius = 1;
constexpr float kLargestRadius = 8;
constexpr float kDefaultRadius = 3;

// Null for a foreign prefix or an unknown id. The pointer looks into `records`, so adding or
// erasing records can invalidate it.
template <class Record>
Record* FindById(std::vector<Record>& records, std::string_view objectKey, std::string_view prefix) {
    if (!objectKey.starts_with(prefix)) return nullptr;
    const std::string_view id = objectKey.substr(prefix.size());
    const auto found = std::ranges::find(records, id, &Record::id);
    return found != records.end() ? &*found : nullptr;
}

/// The ids that the objects name after `prefix`.
std::set<std::string, std::less<>> NamedIds(const std::vector<MapEditorMap::Obj>& objects, std::string_view prefix) {
    std::set<std::string, std::less<>> ids;
    for (const MapEditorMap::Obj& object : objects) {
        if (object.k.starts_with(prefix)) ids.insert(object.k.substr(prefix.size()));
    }
    return ids;
}

template <class Record>
void PruneUnnamed(std::vector<Record>& records, const std::vector<MapEditorMap::Obj>& objects,
                  std::string_view prefix) {
    if (records.empty()) return;
    // The ids are gathered in one pass over the objects, then each record costs a set lookup; a
    // record stays while at least one object names it.
    const auto named = NamedIds(objects, prefix);
    std::erase_if(records, [&](const Record& record) { return !named.contains(record.id); });
}

bool MaySpawn(int32_t kind) {
    const NpcCatalogEntry* entry = NpcCatalog::Get(kind);
    return entry && !entry->aquatic && !entry->worldBoss;
}

}  // namespace

int32_t MapEditorMap::ClampSize(float side) {
    if (std::isnan(side)) return kSmallestSide;
    const float rounded = std::nearbyint(side);  // The default rounding takes a half to the even neighbour.
    // Clamped while still a float, since a cast from outside the integer's range is undefined;
    // positive infinity ends at the largest side.
    return static_cast<int32_t>(std::clamp(rounded, float{kSmallestSide}, float{kLargestSide}));
}

void MapEditorMap::ClampSpawner(Spawner& spawner) {
    std::vector<int32_t> kinds;
    for (const int32_t kind : spawner.kinds) {
        // Keeps the first of equal kinds, in their order: if 7 and 9 may spawn, 7, 7, 9 becomes 7,
        // 9.
        if (!MaySpawn(kind) || std::ranges::find(kinds, kind) != kinds.end()) continue;
        kinds.push_back(kind);
        if (kinds.size() == Spawner::kMostKinds) break;
    }
    // The list never ends up empty: kind 1 stands in.
    if (kinds.empty()) kinds.push_back(1);
    spawner.kinds = std::move(kinds);

    // An interval of 0.2 becomes 1, 1000 becomes 300, and NaN becomes 10, as clamp alone would
    // keep NaN.
    spawner.interval = std::isnan(spawner.interval) ? kDefaultInterval
                                                    : std::clamp(spawner.interval, kShortestInterval, kLongestInterval);
    spawner.maxAlive = std::clamp(spawner.maxAlive, 1, kMostAlive);
    spawner.radius =
        std::isnan(spawner.radius) ? kDefaultRadius : std::clamp(spawner.radius, kSmallestRadius, kLargestRadius);
}

std::string MapEditorMap::ToJson() const {
    return cinder::ToJson(*this);
}

Result<MapEditorMap> MapEditorMap::FromJson(std::string_view text) {
    const auto json = Json::Parse(text);
    if (!json) return Fail(json.error());
    if (!json->IsObject()) return Fail("A map is a JSON object");
    return FromJsonValue<MapEditorMap>(*json);
}

MapEditorMap MapEditorMap::Clone() const {
    // The copy holds what the JSON carries: a field that is not written there would not come
    // across.
    return FromJson(ToJson()).value();
}

void MapEditorMap::ClearProtection() {
    protectionId = 0;
    protectionSignature.clear();
    protectionHash.clear();
    protectedAuthor.clear();
    protectionCreated = 0;
    protectionVerified = false;
}

MapEditorMap::Npc* MapEditorMap::FindNpc(std::string_view objectKey) {
    return FindById(npcs, objectKey, kNpcPrefix);
}

std::string MapEditorMap::AddNpc(const CharacterLook* look) {
    Npc& npc = npcs.emplace_back();
    npc.id = NewHexId(kRecordIdDigits);
    if (look) npc.look = *look;
    return std::string(kNpcPrefix) + npc.id;
}

std::string MapEditorMap::CopyNpc(const Npc* source) {
    if (!source) return AddNpc();
    // `source` may point into `npcs`, so it is copied before push_back can move the elements.
    Npc copy = *source;
    copy.id = NewHexId(kRecordIdDigits);
    npcs.push_back(std::move(copy));
    return std::string(kNpcPrefix) + npcs.back().id;
}

MapEditorMap::Spawner* MapEditorMap::FindSpawner(std::string_view objectKey) {
    return FindById(spawners, objectKey, kSpawnerPrefix);
}

std::string MapEditorMap::AddSpawner(const Spawner* source) {
    Spawner spawner = source ? *source : Spawner();
    spawner.id = NewHexId(kRecordIdDigits);
    spawners.push_back(std::move(spawner));
    return std::string(kSpawnerPrefix) + spawners.back().id;
}

int MapEditorMap::CountSpawnerObjects() const {
    // Counts objects, not records: two objects that name one spawner count as two.
    return static_cast<int>(std::ranges::count_if(objects, [](const Obj& object) { return IsSpawnerKey(object.k); }));
}

CustomItem* MapEditorMap::FindCustom(std::string_view objectKey) {
    return FindById(customItems, objectKey, CustomItem::kKeyPrefix);
}

void MapEditorMap::PutCustom(const CustomItem& item) {
    // An item with a known id is replaced in its place, so the list keeps its order and the id is
    // not doubled.
    const auto same = std::ranges::find(customItems, item.id, &CustomItem::id);
    if (same != customItems.end()) {
        *same = item.Clone();
    } else {
        customItems.push_back(item.Clone());
    }
}

void MapEditorMap::PruneNpcs() {
    PruneUnnamed(npcs, objects, kNpcPrefix);
}

void MapEditorMap::PruneSpawners() {
    PruneUnnamed(spawners, objects, kSpawnerPrefix);
}

void MapEditorMap::PruneCustomItems() {
    PruneUnnamed(customItems, objects, CustomItem::kKeyPrefix);
}

void MapEditorMap::Normalize() {
    if (Utf16Length(baseLocation) > kLongestBaseLocation) baseLocation.clear();

    std::erase_if(spawners, [](const Spawner& spawner) { return spawner.id.empty(); });
    for (Spawner& spawner : spawners) ClampSpawner(spawner);

    // The counter rises for spawner keys alone, as && stops at other objects. With a limit of 2,
    // the third spawner object in the list would go.
    size_t spawnerObjects = 0;
    std::erase_if(objects,
                  [&](const Obj& object) { return IsSpawnerKey(object.k) && ++spawnerObjects > kMostSpawnerObjects; });

    std::set<std::string, std::less<>> seen;
    // Normalize runs first, so an unusable item does not claim its id; of equal ids the first
    // usable one stays. The cut comes after, so dropped items take up no places.
    std::erase_if(customItems, [&](CustomItem& item) { return !item.Normalize() || !seen.insert(item.id).second; });
    if (customItems.size() > kMostCustomItems) customItems.resize(kMostCustomItems);

    // A JSON null in place of a look, a text or a list reads as the new one, which is what the repair would give.
    if (shore < 0 || shore > 3) shore = 1;
    sizeX = static_cast<float>(ClampSize(sizeX));
    sizeY = static_cast<float>(ClampSize(sizeY));
}

}  // namespace cinder
