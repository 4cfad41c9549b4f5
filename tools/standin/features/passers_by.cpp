// A stranger who walks a round in the first scene, so that another player's figure can be watched: it glides between
// positions sent every 50 ms at 6 units a second, turns at the corners, wears a look of its own and carries a rifle.

#include <array>

#include "shared/protocol/messages/player/player_state.h"
#include "tools/standin/features/made_up_names.h"
#include "tools/standin/features/party.h"
#include "tools/standin/features/refill.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr Seconds kStep = 50ms;
constexpr float kSpeed = 6;  ///< Units a second.
constexpr uint8_t kWalk = 1;
constexpr std::array<Vec2, 4> kRound{Vec2(-6, 3), Vec2(6, 3), Vec2(6, -3), Vec2(-6, -3)};
/// A woman with long red hair and a tanned skin.
constexpr std::string_view kLook = "2|1||Женское|Длинные||EBD1B8|CC5C24|0|0|0|1";

struct Walker {
    Ref<Peer> bot;
    size_t corner = 0;
    bool arriving = false;  ///< The bot's own arrival is announced while it is being added.
    PlayerDeltaMsg step;    ///< Kept for the next.
};

double ServerTime(const StandIn& server) {
    return std::chrono::duration<double>(server.Now()).count();
}

PlayerStateNet StateOf(const Peer& bot, int8_t facing) {
    return {.connectionId = bot.Id(),
            .x = bot.character->position.x,
            .y = bot.character->position.y,
            .speed = kSpeed,
            .alive = true,
            .viewPrefabName = "",
            .legs = kWalk,
            .body = kWalk,
            .facingSign = facing};
}

PlayerPublicAppearanceState AppearanceOf(const Peer& bot) {
    return {.connectionId = bot.Id(),
            .body = "Куртка",
            .legs = "Штаны",
            .boots = "Берцы",
            .wepon = "АК-47",
            .look = std::string(kLook)};
}

void Step(StandIn& server, Walker& walker) {
    if (!walker.bot || !walker.bot->character) return;
    Character& character = *walker.bot->character;
    const Vec2 goal = kRound[walker.corner];
    const Vec2 way = goal - character.position;
    const float step = kSpeed * std::chrono::duration<float>(kStep).count();
    if (Length(way) <= step) {
        character.position = goal;
        walker.corner = (walker.corner + 1) % kRound.size();
    } else {
        character.position += Normalized(way) * step;
    }
    const int8_t facing = way.x > 0 ? 1 : way.x < 0 ? -1 : 0;
    Refill items(walker.step.items);
    items.Put(StateOf(*walker.bot, facing));
    items.End();
    walker.step.serverTime = ServerTime(server);
    server.Broadcast(character.scene, walker.step, walker.bot.Get());
}

}  // namespace

void InstallPassersBy(StandIn& server) {
    auto& walker = server.State<Walker>();
    server.OnSceneEntered.Subscribe([&server, &walker](const Ref<Peer>& player) {
        if (walker.bot || walker.arriving || player->character->scene != kFirstScene) return;
        walker.arriving = true;
        walker.bot = server.AddBot("Прохожая", kFirstScene, kRound.back());
        walker.bot->State<EnglishName>().text = "Passer-by";
        AnnounceParty(server, *walker.bot);
        walker.arriving = false;
        walker.bot->character->look = kLook;
    });
    // After the snapshot of the players' feature, the stranger is dressed.
    server.On(PlayerSnapshotRequestMsg::kId, [&walker](Peer& player) {
        if (!walker.bot || !walker.bot->character || walker.bot->character->scene != player.character->scene) return;
        player.Send(PlayerPublicAppearanceDeltaMsg{.items = std::vector{AppearanceOf(*walker.bot)}});
    });
    server.Every(kStep, [&server, &walker] { Step(server, walker); });
}

}  // namespace cinder::standin
