// A pond on the first location's lake, the open water nearest to its entry, where one fishes from a boat as the map's
// marker says: twelve fish, one caught after each wait of 3 s by whoever stands in the pond, and twelve again after a
// restart.

#include "tools/standin/features/fishing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "shared/protocol/messages/economy/case_fishing_emote.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int32_t kPondId = 1;
constexpr float kRadius = 2.5f;
constexpr int32_t kStock = 12;
constexpr float kWait = 3;
/// How far from the entry the lake is looked for, in world units, and the step of the search.
constexpr float kSearchReach = 80;
constexpr float kSearchStep = 0.5f;
constexpr std::string_view kFish = "Рыба";

struct Pond {
    bool placed = false;
    FishingPondMsg pond;
};

/// Whose line is out.
struct Casting {
    bool out = false;
};

bool IsWater(StandIn& server, Vec2 point) {
    return IsReachable(server, kFirstScene, point) && !IsStandable(server, kFirstScene, point);
}

/// Whether the whole pond round `centre` lies on water that one who arrives gets to, in the open where no crown hides
/// it.
bool IsOpenWater(StandIn& server, Vec2 centre) {
    if (!IsWater(server, centre) || IsUnderCover(server, kFirstScene, centre)) return false;
    // A little beyond the rim too, so that none of it reaches the shore between the points looked at.
    constexpr int kDirections = 32;
    for (const float reach : {kRadius / 2, kRadius, kRadius + 0.3f}) {
        for (int turn = 0; turn < kDirections; ++turn) {
            const float angle = 2 * kPi * static_cast<float>(turn) / kDirections;
            if (!IsWater(server, centre + reach * Vec2(std::cos(angle), std::sin(angle)))) return false;
        }
    }
    return true;
}

/// The middle of the open water nearest to the entry; the entry itself in a scene that has none.
Vec2 PondPlace(StandIn& server) {
    const Vec2 entry = EntryOf(server, kFirstScene);
    for (float distance = 0; distance <= kSearchReach; distance += kSearchStep) {
        const int steps = std::max(1, static_cast<int>(2 * kPi * distance / kSearchStep));
        for (int step = 0; step < steps; ++step) {
            const float angle = 2 * kPi * static_cast<float>(step) / static_cast<float>(steps);
            const Vec2 at = entry + distance * Vec2(std::cos(angle), std::sin(angle));
            if (IsOpenWater(server, at)) return at;
        }
    }
    return entry;
}

FishingPondMsg& ThePond(StandIn& server) {
    Pond& pond = server.State<Pond>();
    if (!pond.placed) {
        pond.placed = true;
        const Vec2 at = PondPlace(server);
        pond.pond = {.id = kPondId, .x = at.x, .y = at.y, .radius = kRadius, .stock = kStock};
    }
    return pond.pond;
}

FishingPondsResponseMsg PondsFor(StandIn& server, int32_t scene) {
    FishingPondsResponseMsg msg{.locationKey = std::to_string(SceneSeen(scene))};
    if (scene == kFirstScene) msg.ponds.push_back(ThePond(server));
    return msg;
}

bool StandsInPond(StandIn& server, Peer& player) {
    const FishingPondMsg& pond = ThePond(server);
    return player.character->scene == kFirstScene &&
           glm::distance(player.character->position, Vec2(pond.x, pond.y)) <= pond.radius;
}

void Start(StandIn& server, Peer& player) {
    if (!StandsInPond(server, player)) {
        return player.Send(FishingStartResponseMsg{.error = "Здесь нет рыбы."});
    }
    if (ThePond(server).stock <= 0) return player.Send(FishingStartResponseMsg{.error = "Рыба здесь кончилась."});
    player.State<Casting>().out = true;
    player.Send(FishingStartResponseMsg{.ok = true, .waitSeconds = kWait});
}

void Catch(StandIn& server, Peer& player) {
    bool& out = player.State<Casting>().out;
    FishingPondMsg& pond = ThePond(server);
    if (!out || pond.stock <= 0) return player.Send(FishingCatchResponseMsg{.error = "Ничего не клюнуло."});
    out = false;
    if (!GiveItems(server, player, std::string(kFish), 1)) {
        return player.Send(FishingCatchResponseMsg{.error = "В рюкзаке нет места."});
    }
    --pond.stock;
    player.Send(FishingCatchResponseMsg{.ok = true, .itemName = std::string(kFish), .amount = 1});
    server.Broadcast(kFirstScene, PondsFor(server, kFirstScene));
}

}  // namespace

std::optional<FishingPond> FishingPondIn(StandIn& server, int32_t scene) {
    if (scene != kFirstScene) return std::nullopt;
    const FishingPondMsg& pond = ThePond(server);
    return FishingPond{.middle = {pond.x, pond.y}, .radius = pond.radius};
}

void InstallFishing(StandIn& server) {
    server.On<FishingPondsRequestMsg>(
        [&server](Peer& player, const auto&) { player.Send(PondsFor(server, player.character->scene)); });
    server.On<FishingStartRequestMsg>([&server](Peer& player, const auto&) { Start(server, player); });
    server.On<FishingCatchRequestMsg>([&server](Peer& player, const auto&) { Catch(server, player); });
}

}  // namespace cinder::standin
