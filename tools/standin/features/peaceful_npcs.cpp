// Peaceful NPCs: a player who enters a location is told which of its people stand where. The camps' residents come
// from the templates of their roles, each turned towards the camp's entry; characters without a template of their
// own are left out.

#include <string>
#include <string_view>
#include <vector>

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

std::string_view TemplateOf(std::string_view key) {
    const std::string_view role = key.substr(0, key.find('_'));
    for (const RoleTemplate& row : kRoleTemplates) {
        if (row.role == role) return row.prefab;
    }
    return {};
}

PeacefulNpcSnapshotMsg SnapshotOf(StandIn& server, int32_t scene) {
    PeacefulNpcSnapshotMsg snapshot{.sceneId = scene};
    const Vec2 entry = EntryOf(server, scene);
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

}  // namespace

void InstallPeacefulNpcs(StandIn& server) {
    server.OnSceneEntered.Subscribe([&server](const Ref<Peer>& player) {
        if (player && player->character) player->Send(SnapshotOf(server, player->character->scene));
    });
}

}  // namespace cinder::standin
