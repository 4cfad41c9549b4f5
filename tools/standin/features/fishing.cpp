// The first camp's pond, to the right of its entry: twelve fish, one caught after each wait of 3 s by
// whoever stands in the pond, and twelve again after a restart.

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
constexpr Vec2 kOffsetFromEntry{7, -3};
constexpr std::string_view kFish = "Рыба";

struct Pond {
    bool placed = false;
    FishingPondMsg pond;
};

/// Whose line is out.
struct Casting {
    bool out = false;
};

FishingPondMsg& ThePond(StandIn& server) {
    Pond& pond = server.State<Pond>();
    if (!pond.placed) {
        pond.placed = true;
        const Vec2 at = RoomNear(server, kFirstScene, EntryOf(server, kFirstScene) + kOffsetFromEntry);
        pond.pond = {.id = kPondId, .x = at.x, .y = at.y, .radius = kRadius, .stock = kStock};
    }
    return pond.pond;
}

FishingPondsResponseMsg PondsFor(StandIn& server, int32_t scene) {
    FishingPondsResponseMsg msg{.locationKey = std::to_string(scene)};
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

void InstallFishing(StandIn& server) {
    server.On<FishingPondsRequestMsg>(
        [&server](Peer& player, const auto&) { player.Send(PondsFor(server, player.character->scene)); });
    server.On<FishingStartRequestMsg>([&server](Peer& player, const auto&) { Start(server, player); });
    server.On<FishingCatchRequestMsg>([&server](Peer& player, const auto&) { Catch(server, player); });
}

}  // namespace cinder::standin
