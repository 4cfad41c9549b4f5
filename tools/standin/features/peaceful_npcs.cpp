// Peaceful NPCs: a player who enters a location is told which of its people stand where. The camps' residents come
// from the templates of their roles, each turned towards the camp's entry; characters without a template of their
// own are left out. A seasonal event's camp has its chief, trader, conductor, returner and gatekeeper.

#include "tools/standin/features/peaceful_npcs.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/protocol/messages/world/npc.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

struct RoleTemplate {
    std::string_view role;
    std::string_view prefab;
};

/// By the part of the key before its first underscore ("Trader_3" is a trader).
constexpr RoleTemplate kRoleTemplates[] = {
    {"Glava", "Prefabs/НПС/Глава"},           {"Trader", "Prefabs/НПС/Торговец"},
    {"Storekeeper", "Prefabs/НПС/Кладовщик"}, {"Mehanic", "Prefabs/НПС/Механик"},
    {"Military", "Prefabs/НПС/Военный"},      {"Scientist", "Prefabs/НПС/Учёный"},
    {"Conductor", "Prefabs/НПС/Проводник"},
};
/// Entry ids are unique across scenes.
constexpr int32_t kIdsPerScene = 1000;

/// A seasonal camp's folk, named after their season and then their role ("NewYearChief"), in the body of that role,
/// which their season's rig then covers. The camp's plan keeps no places for them: they stand around its entry, or
/// where its first visitor arrived in a camp without one, each on the nearest ground with room for them.
struct SeasonalFolk {
    std::string_view role;
    std::string_view prefab;
    Vec2 offset;
    std::string_view name;
};
// Far enough apart that the names over their heads, as wide as seven units, stay clear of each other.
constexpr SeasonalFolk kSeasonalFolk[] = {
    {"Chief", "Prefabs/НПС/Глава", {-4.5f, 2}, "Глава праздника"},
    {"Trader", "Prefabs/НПС/Торговец", {4.5f, 2}, "Праздничный торговец"},
    {"Conductor", "Prefabs/НПС/Проводник", {-6, -2}, "Проводник"},
    {"Returner", "Prefabs/НПС/Кладовщик", {6, -2}, "Провожатый домой"},
    {"Gatekeeper", "Prefabs/НПС/Военный", {0, 4.5f}, "Привратник"},
};
/// How far the folk keep from each other and from where players arrive, in world units.
constexpr float kFolkApart = 1.5f;
constexpr std::string_view kSeasonPrefixes[] = {
    "NewYear", "Valentine", "WomensDay", "Cosmonautics", "SpringLabor", "RussiaDay",
    "Kupala",  "CatsDay",   "Knowledge", "Halloween",    "UnityDay",    "Christmas",
};

/// Where each seasonal camp's first visitor arrived.
struct SeasonalCamps {
    std::map<int32_t, Vec2> arrivals;
};

void AddSeasonalFolk(StandIn& server, PeacefulNpcSnapshotMsg& snapshot, const SeasonalEventDefinition& event,
                     Vec2 around) {
    const size_t season = static_cast<size_t>(&event - SeasonalEventCatalog::All().data());
    if (season >= std::size(kSeasonPrefixes)) return;
    std::vector<Vec2> taken{around};
    int32_t index = 0;
    const auto add = [&](std::string characterId, std::string_view prefab, Vec2 offset, std::string_view name) {
        const Vec2 at = RoomNear(server, snapshot.sceneId, around + offset, taken, kFolkApart);
        taken.push_back(at);
        snapshot.npcs.push_back({.id = snapshot.sceneId * kIdsPerScene + kIdsPerScene / 2 + ++index,
                                 .characterId = std::move(characterId),
                                 .prefab = std::string(prefab),
                                 .x = at.x,
                                 .y = at.y,
                                 .flipX = at.x < around.x,
                                 .name = std::string(name)});
    };
    for (const SeasonalFolk& folk : kSeasonalFolk)
        add(fmt::format("{}{}", kSeasonPrefixes[season], folk.role), folk.prefab, folk.offset, folk.name);
    // The New Year camp also keeps a storekeeper, who dresses for the season there.
    if (kSeasonPrefixes[season] == "NewYear") add("Storekeeper", "Prefabs/НПС/Кладовщик", {0, -3}, {});
}

std::string_view TemplateOf(std::string_view key) {
    const std::string_view role = key.substr(0, key.find('_'));
    for (const RoleTemplate& row : kRoleTemplates) {
        if (row.role == role) return row.prefab;
    }
    return {};
}

}  // namespace

PeacefulNpcSnapshotMsg PeacefulNpcsOf(StandIn& server, int32_t scene, Vec2 arrival) {
    PeacefulNpcSnapshotMsg snapshot{.sceneId = scene};
    const Vec2 entry = EntryOf(server, scene);
    if (const auto* event = SeasonalEventCatalog::ForScene(scene); event && event->SafeSceneId == scene) {
        const Vec2 around =
            entry != Vec2(0) ? entry : server.State<SeasonalCamps>().arrivals.try_emplace(scene, arrival).first->second;
        AddSeasonalFolk(server, snapshot, *event, around);
    }
    int32_t index = 0;
    for (const PersonPlace& place : PeopleOf(server, scene)) {
        ++index;
        const std::string_view prefab = TemplateOf(place.key);
        if (prefab.empty()) continue;
        // They face left as made; those left of the entry turn to face it.
        snapshot.npcs.push_back({.id = scene * kIdsPerScene + index,
                                 .characterId = place.key,
                                 .prefab = std::string(prefab),
                                 .x = place.position.x,
                                 .y = place.position.y,
                                 .flipX = place.position.x < entry.x});
    }
    return snapshot;
}

void InstallPeacefulNpcs(StandIn& server) {
    server.OnSceneEntered.Subscribe([&server](const Ref<Peer>& player) {
        if (player && player->character) {
            player->Send(PeacefulNpcsOf(server, player->character->scene, player->character->position));
        }
    });
}

}  // namespace cinder::standin
