// Peaceful NPCs: a player who enters a location is told which of its people stand where. The camps' residents come
// from the templates of their roles, each turned towards the camp's entry; characters without a template of their
// own are left out. A seasonal event's camp has its chief, trader, conductor and returner; its gatekeeper waits in the
// birch forest camp, where its chain begins, for as long as the event runs.

#include "tools/standin/features/peaceful_npcs.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/catalogs/missions/seasonal_quests.h"
#include "shared/protocol/messages/world/npc.h"
#include "tools/standin/features/character_settings.h"
#include "tools/standin/features/clans.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/made_up_names.h"
#include "tools/standin/features/seasonal_events.h"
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
    FolkName name;
};
// Far enough apart that the names over their heads, as wide as seven units, stay clear of each other.
constexpr SeasonalFolk kSeasonalFolk[] = {
    {"Chief", "Prefabs/НПС/Глава", {-4.5f, 2}, kFestivalChief},
    {"Trader", "Prefabs/НПС/Торговец", {4.5f, 2}, kFestivalTrader},
    {"Conductor", "Prefabs/НПС/Проводник", {-6, -2}, kFestivalConductor},
    {"Returner", "Prefabs/НПС/Кладовщик", {6, -2}, kGuideHome},
};
/// The gatekeepers of the events that run stand in a row behind the birch forest camp's entry, a name's width apart.
constexpr SeasonalFolk kGatekeeperFolk = {"Gatekeeper", "Prefabs/НПС/Военный", {0, 4.5f}, kGatekeeper};
constexpr float kNameWidth = 7;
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

/// Entry ids of the folk, past those of the places that the scene keeps.
int32_t FolkId(int32_t scene, int32_t index) {
    return scene * kIdsPerScene + kIdsPerScene / 2 + index;
}

/// Adds one of the folk on the nearest ground with room for him, clear of those already `taken`, named in English
/// for a reader of English.
void AddFolk(StandIn& server, PeacefulNpcSnapshotMsg& snapshot, std::vector<Vec2>& taken, int32_t id,
             std::string characterId, const SeasonalFolk& folk, Vec2 around, Vec2 offset, bool english) {
    const Vec2 at = RoomNear(server, snapshot.sceneId, around + offset, taken, kFolkApart);
    taken.push_back(at);
    snapshot.npcs.push_back({.id = id,
                             .characterId = std::move(characterId),
                             .prefab = std::string(folk.prefab),
                             .x = at.x,
                             .y = at.y,
                             .flipX = at.x < around.x,
                             .name = std::string(english ? folk.name.english : folk.name.russian)});
}

size_t SeasonOf(const SeasonalEventDefinition& event) {
    return static_cast<size_t>(&event - SeasonalEventCatalog::All().data());
}

void AddSeasonalFolk(StandIn& server, PeacefulNpcSnapshotMsg& snapshot, const SeasonalEventDefinition& event,
                     Vec2 around, bool english) {
    const size_t season = SeasonOf(event);
    if (season >= std::size(kSeasonPrefixes)) return;
    std::vector<Vec2> taken{around};
    int32_t index = 0;
    for (const SeasonalFolk& folk : kSeasonalFolk) {
        AddFolk(server, snapshot, taken, FolkId(snapshot.sceneId, ++index),
                fmt::format("{}{}", kSeasonPrefixes[season], folk.role), folk, around, folk.offset, english);
    }
    // The New Year camp also keeps a storekeeper, who dresses for the season there.
    if (kSeasonPrefixes[season] == "NewYear") {
        const SeasonalFolk storekeeper{"Storekeeper", "Prefabs/НПС/Кладовщик", {0, -3}, {}};
        AddFolk(server, snapshot, taken, FolkId(snapshot.sceneId, ++index), "Storekeeper", storekeeper, around,
                storekeeper.offset, english);
    }
}

/// The gatekeeper of each event that runs, in month order, clear of the camp's own people.
void AddGatekeepers(StandIn& server, PeacefulNpcSnapshotMsg& snapshot, Vec2 entry, bool english) {
    std::vector<Vec2> taken{entry};
    for (const PersonPlace& place : PeopleOf(server, snapshot.sceneId)) taken.push_back(place.position);
    const auto& on = server.State<SeasonalEvents>().on;
    int32_t row = 0;
    for (const SeasonalEventDefinition& event : SeasonalEventCatalog::All()) {
        const size_t season = SeasonOf(event);
        if (season >= std::size(kSeasonPrefixes) || !on.at(static_cast<size_t>(event.Month))) continue;
        // 0, then one name to the right, one to the left, two to the right...
        const float step = static_cast<float>(row % 2 == 1 ? (row + 1) / 2 : -(row / 2));
        AddFolk(server, snapshot, taken, FolkId(snapshot.sceneId, static_cast<int32_t>(season) + 1),
                fmt::format("{}{}", kSeasonPrefixes[season], kGatekeeperFolk.role), kGatekeeperFolk, entry,
                kGatekeeperFolk.offset + Vec2(step * kNameWidth, 0), english);
        ++row;
    }
}

/// The clan territory's people are dressed as the camps' own ("Clan_Trader" is a trader).
constexpr std::string_view kClanPrefix = "Clan_";

std::string_view TemplateOf(std::string_view key) {
    if (key.starts_with(kClanPrefix)) key.remove_prefix(kClanPrefix.size());
    const std::string_view role = key.substr(0, key.find('_'));
    for (const RoleTemplate& row : kRoleTemplates) {
        if (row.role == role) return row.prefab;
    }
    return {};
}

}  // namespace

PeacefulNpcSnapshotMsg PeacefulNpcsOf(StandIn& server, int32_t scene, Vec2 arrival, Character* viewer) {
    PeacefulNpcSnapshotMsg snapshot{.sceneId = SceneSeen(scene)};
    const Vec2 entry = EntryOf(server, scene);
    const bool english = viewer && ReadsEnglish(*viewer);
    if (const auto* event = SeasonalEventCatalog::ForScene(scene); event && event->SafeSceneId == scene) {
        const Vec2 around =
            entry != Vec2(0) ? entry : server.State<SeasonalCamps>().arrivals.try_emplace(scene, arrival).first->second;
        AddSeasonalFolk(server, snapshot, *event, around, english);
    }
    if (scene == SeasonalQuests::kGatekeeperScene) AddGatekeepers(server, snapshot, entry, english);
    int32_t index = 0;
    for (const PersonPlace& place : PeopleOf(server, scene)) {
        ++index;
        const std::string_view prefab = TemplateOf(place.key);
        if (prefab.empty()) continue;
        if (place.key.starts_with(kClanPrefix) && !(viewer && StandsInOwnTerritory(server, *viewer, place.key)))
            continue;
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

void TellPeacefulNpcs(StandIn& server, int32_t scene) {
    for (Peer* player : server.PlayersIn(scene))
        player->Send(PeacefulNpcsOf(server, scene, player->character->position, player->character));
}

void InstallPeacefulNpcs(StandIn& server) {
    server.OnSceneEntered.Subscribe([&server](const Ref<Peer>& player) {
        if (player && player->character) {
            player->Send(
                PeacefulNpcsOf(server, player->character->scene, player->character->position, player->character));
        }
    });
}

}  // namespace cinder::standin
