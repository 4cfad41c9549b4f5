// The home shelter: each character has his own, whose build territory he buys and whose object capacity he raises
// step by step with his gold, enters from a safe camp and leaves for the camp he came from. What he bought is kept
// with him over a restart. One whose group mate stands in his own shelter goes in to him instead, as his guest, who
// upgrades nothing of it. Its ground cover is the one that its owner installed from the map
// editor, or else the stand-in's own. The window counts the builds that the owner has placed in it; one beyond its
// capacity is refused. Whoever arrives in it is told its levels, and a guest who leaves it his own again.

#include "tools/standin/features/home.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "shared/catalogs/locations/safe_camps.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/session/administration.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/features/camp_containers.h"
#include "tools/standin/features/clans.h"
#include "tools/standin/features/groups.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/shared_web.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int32_t kMaxLevel = 5;
/// The territory's side at level 1, and what each level after it adds, in cells.
constexpr float kFirstSide = 6;
constexpr float kSideStep = 2;
/// Objects that a shelter takes at capacity level 0, and what each level adds.
constexpr int32_t kFirstSlots = 10;
constexpr int32_t kSlotsStep = 5;
constexpr int32_t kTerritoryPriceStep = 1000;
constexpr int32_t kSlotsPriceStep = 1500;

/// What a character bought of his shelter, and the camp that he entered it from.
struct Shelter {
    static constexpr std::string_view kSavedAs = "shelter";
    int32_t territoryLevel = 0;
    int32_t slotsLevel = 0;
    int32_t cameFrom = kFirstScene;

    static void Fields(auto& field, auto& self) {
        field("territoryLevel", self.territoryLevel);
        field("slotsLevel", self.slotsLevel);
        field("cameFrom", self.cameFrom);
    }
};

float SideAt(int32_t level) {
    return level > 0 ? kFirstSide + kSideStep * static_cast<float>(level - 1) : 0;
}

int32_t SlotsAt(int32_t level) {
    return kFirstSlots + kSlotsStep * level;
}

/// The shelter whose levels the player was told last, by its owner's id; 0 before any.
struct ShelterShown {
    int32_t owner = 0;
};

/// The owner of the shelter that the player stands in, or else the player himself.
Character& ShelterOwnerFor(StandIn& server, Peer& player) {
    Character& own = *player.character;
    if (!IsShelter(own.scene) || HostOf(own.scene) == own.id) return own;
    Character* host = server.accounts.FindCharacter(HostOf(own.scene));
    return host ? *host : own;
}

/// The levels of the shelter that he stands in, or of his own: its owner's territory, capacity, builds and prices,
/// with the player's own gold.
HomeUpgradeStateMsg StateOf(StandIn& server, Peer& player) {
    Character& owner = ShelterOwnerFor(server, player);
    player.State<ShelterShown>().owner = owner.id;
    const Shelter& shelter = owner.State<Shelter>();
    const Vec2 centre = EntryOf(server, kHomeScene);
    const bool moreTerritory = shelter.territoryLevel < kMaxLevel;
    const bool moreSlots = shelter.slotsLevel < kMaxLevel;
    return {.territoryLevel = shelter.territoryLevel,
            .slotsLevel = shelter.slotsLevel,
            .maxLevel = kMaxLevel,
            .territorySide = SideAt(shelter.territoryLevel),
            .territoryNextSide = SideAt(std::min(shelter.territoryLevel + 1, kMaxLevel)),
            .territoryCenterX = centre.x,
            .territoryCenterY = centre.y,
            .slotsLimit = SlotsAt(shelter.slotsLevel),
            .slotsNextLimit = SlotsAt(std::min(shelter.slotsLevel + 1, kMaxLevel)),
            .usedObjects = BuildsOwnedIn(server, ShelterOf(owner.id), owner.id),
            .territoryPrice = moreTerritory ? kTerritoryPriceStep * (shelter.territoryLevel + 1) : 0,
            .slotsPrice = moreSlots ? kSlotsPriceStep * (shelter.slotsLevel + 1) : 0,
            .coins = player.character->money};
}

/// A stable version of a cover's text, so that a client that shows it already changes nothing.
int32_t VersionOf(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<int32_t>(hash & 0x7FFFFFFF);
}

/// While nobody has installed one, the stand-in's own cover: a paved square in the middle of the territory, and a pond
/// ringed with sand beside it, in cells of the build grid.
std::string SampleCover(StandIn& server, int32_t scene) {
    const Vec2i middle = BuildCellOf(EntryOf(server, scene));
    Json cells = Json::Array();
    const auto add = [&](int32_t x, int32_t y, int32_t terrain) {
        cells.Append(Json(x));
        cells.Append(Json(y));
        cells.Append(Json(terrain));
    };
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) add(middle.x + dx, middle.y + dy, 2);
    }
    const Vec2i pond{middle.x + 7, middle.y - 2};
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const int ring = dx * dx + dy * dy;
            if (ring <= 4)
                add(pond.x + dx, pond.y + dy, 1);
            else if (ring <= 10)
                add(pond.x + dx, pond.y + dy, 0);
        }
    }
    Json terrains = Json::Array();
    for (const char* name : {"Песок", "Вода", "Брусчатка"}) terrains.Append(Json(std::string(name)));
    Json water = Json::Array();
    for (const int flag : {0, 1, 0}) water.Append(Json(flag));
    return Json().Set("terrains", terrains).Set("water", water).Set("cells", cells).ToString();
}

/// The cover of the base that the player stands in: his shelter's, or his clan's territory's.
BaseTerrainStateMsg CoverOf(StandIn& server, Peer& player) {
    const int32_t scene = player.character->scene;
    const bool clan = scene == kClanTerritoryScene;
    std::string text =
        clan ? ClanCoverOf(server, ClanRoleOf(server, *player.character).clan) : HomeCoverOf(server, HostOf(scene));
    if (text.empty()) text = SampleCover(server, scene);
    BaseTerrainStateMsg state{.locationKey = clan ? "ClanBase" : "Home", .version = VersionOf(text)};
    const auto read = Json::Parse(text);
    if (!read || !read->IsObject()) return state;
    const Json& cover = *read;
    for (const Json& name : cover["terrains"].Items()) state.terrains.push_back(name.AsString().value_or(""));
    for (size_t i = 0; i < state.terrains.size(); ++i) {
        const auto& flags = cover["water"].Items();
        state.terrainWater.push_back(i < flags.size() && flags[i].AsInt().value_or(0) != 0 ? 1 : 0);
    }
    const auto& cells = cover["cells"].Items();
    for (size_t i = 0; i + 2 < cells.size(); i += 3) {
        const int32_t terrain = cells[i + 2].AsInt().value_or(-1);
        if (terrain < 0 || terrain > 255) continue;
        state.cellX.push_back(cells[i].AsInt().value_or(0));
        state.cellY.push_back(cells[i + 1].AsInt().value_or(0));
        state.cellTerrain.push_back(static_cast<uint8_t>(terrain));
    }
    return state;
}

void Upgrade(StandIn& server, Peer& player, HomeUpgradeKind kind) {
    Shelter& shelter = player.character->State<Shelter>();
    if (kind != HomeUpgradeKind::None && &ShelterOwnerFor(server, player) != player.character) {
        player.Tell("Улучшать убежище может только его хозяин.");
        return player.Send(StateOf(server, player));
    }
    const HomeUpgradeStateMsg before = StateOf(server, player);
    const bool inside = IsShelter(player.character->scene);
    if (kind == HomeUpgradeKind::Territory && before.territoryPrice > 0 && (inside || shelter.territoryLevel == 0)) {
        if (Pay(player, before.territoryPrice)) {
            ++shelter.territoryLevel;
            player.Send(OwnerMoneyDeltaMsg{.money = player.character->money});
        } else {
            player.Send(NotificationMsg{.text = "Не хватает золота."});
        }
    } else if (kind == HomeUpgradeKind::Slots && before.slotsPrice > 0 && inside) {
        if (Pay(player, before.slotsPrice)) {
            ++shelter.slotsLevel;
            player.Send(OwnerMoneyDeltaMsg{.money = player.character->money});
        } else {
            player.Send(NotificationMsg{.text = "Не хватает золота."});
        }
    }
    server.SaveSoon();
    player.Send(StateOf(server, player));
}

}  // namespace

int32_t ShelterSlotsLimit(const Peer& player) {
    return SlotsAt(player.character->State<Shelter>().slotsLevel);
}

void InstallHome(StandIn& server) {
    server.On<HomeUpgradeRequestMsg>(
        [&server](Peer& player, const HomeUpgradeRequestMsg& request) { Upgrade(server, player, request.kind); });
    // Whoever stands in a shelter, by its way in or by logging in there, is told its levels unasked, so that its
    // window and the territory's border know them from the start; a guest who leaves it is told his own again, so
    // that the camp's window offers him his own way in.
    server.OnSceneEntered.Subscribe([&server](const Ref<Peer>& player) {
        if (player->IsBot()) return;
        const int32_t shown = player->State<ShelterShown>().owner;
        if (IsShelter(player->character->scene) || (shown != 0 && shown != player->character->id))
            player->Send(StateOf(server, *player));
    });
    server.On(MessageId::HomeEnterRequest, [&server](Peer& player) {
        Shelter& shelter = player.character->State<Shelter>();
        const int32_t scene = player.character->scene;
        if (IsShelter(scene)) return;
        if (shelter.territoryLevel < 1 || !SafeCamps::Contains(scene)) {
            player.Send(NotificationMsg{.text = "Сначала купите территорию убежища в безопасном лагере."});
            return;
        }
        shelter.cameFrom = scene;
        server.SaveSoon();
        int32_t shelterScene = ShelterOf(player.character->id);
        for (const Peer* mate : GroupMembersOf(server, player)) {
            if (mate != &player && mate->character->scene == ShelterOf(mate->character->id)) {
                shelterScene = mate->character->scene;
                break;
            }
        }
        // A guest comes in beside whoever stands there, not into him.
        std::vector<Vec2> there;
        for (const Peer* other : server.PlayersIn(shelterScene)) there.push_back(other->character->position);
        server.MoveTo(player, shelterScene, RoomNear(server, shelterScene, EntryOf(server, kHomeScene), there, 1));
    });
    server.On(MessageId::HomeExitRequest, [&server](Peer& player) {
        if (!IsShelter(player.character->scene)) return;
        const int32_t back = player.character->State<Shelter>().cameFrom;
        server.MoveTo(player, back, EntryOf(server, back));
    });
    server.On<BaseTerrainRequestMsg>([&server](Peer& player, const BaseTerrainRequestMsg&) {
        const int32_t scene = player.character->scene;
        if (IsShelter(scene) || scene == kClanTerritoryScene) player.Send(CoverOf(server, player));
    });
    server.On(MessageId::RespawnRequest, [&server](Peer& player) { Respawn(server, player); });
}

}  // namespace cinder::standin
