// The graves that dead players leave: each player hears where his own lie and where his allies' do, when he enters a
// location and whenever one of them dies. All who are connected count as one group, as for the marks on the map.

#include "tools/standin/features/graves.h"

#include <chrono>
#include <vector>

#include "shared/protocol/messages/items/corpse.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr Seconds kGraveLifetime = 10min;

struct Grave {
    int32_t id = 0;
    int32_t scene = 0;
    Vec2 position{};
    int64_t expiresAt = 0;  ///< In milliseconds of Unix time.

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("scene", self.scene);
        field("position", self.position);
        field("expiresAt", self.expiresAt);
    }
};

/// A character's graves, which outlast the stand-in's restart.
struct Graves {
    static constexpr std::string_view kSavedAs = "graves";
    std::vector<Grave> list;

    static void Fields(auto& field, auto& self) { field("list", self.list); }
};

/// The last grave's id, of all characters.
struct GraveIds {
    static constexpr std::string_view kSavedAs = "graveIds";
    int32_t last = 0;

    static void Fields(auto& field, auto& self) { field("last", self.last); }
};

/// The graves that have not lain their time, as the player hears of them.
std::vector<PlayerGraveState> StatesOf(StandIn& server, Character& character, bool ally) {
    const int64_t now = server.UnixMilliseconds();
    std::vector<Grave>& list = character.State<Graves>().list;
    std::erase_if(list, [now](const Grave& grave) { return grave.expiresAt <= now; });
    std::vector<PlayerGraveState> states;
    for (const Grave& grave : list) {
        states.push_back({.corpseId = grave.id,
                          .sceneId = SceneSeen(grave.scene),
                          .pos = grave.position,
                          .secondsLeft = static_cast<float>(grave.expiresAt - now) / 1000,
                          .ownerName = ally ? character.name : std::string()});
    }
    return states;
}

void TellGraves(StandIn& server, Peer& player) {
    if (player.IsBot()) return;
    PlayerGravesMsg report{.graves = StatesOf(server, *player.character, false)};
    for (Peer* other : server.Players()) {
        if (other == &player || other->IsBot()) continue;
        for (PlayerGraveState& grave : StatesOf(server, *other->character, true)) {
            report.allyGraves.push_back(std::move(grave));
        }
    }
    player.Send(report);
}

}  // namespace

void LeaveGrave(StandIn& server, Peer& player) {
    if (!player.character || player.IsBot()) return;
    const int32_t id = ++server.State<GraveIds>().last;
    player.character->State<Graves>().list.push_back(
        {.id = id,
         .scene = player.character->scene,
         .position = player.character->position,
         .expiresAt = server.UnixMilliseconds() +
                      std::chrono::duration_cast<std::chrono::milliseconds>(kGraveLifetime).count()});
    server.SaveSoon();
    for (Peer* each : server.Players()) TellGraves(server, *each);
}

void InstallGraves(StandIn& server) {
    server.OnSceneEntered.Subscribe([&server](const Ref<Peer>& player) { TellGraves(server, *player); });
}

}  // namespace cinder::standin
