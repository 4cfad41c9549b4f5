// A stranger who walks a round in the first scene, so that another player's figure can be watched: it glides between
// positions sent every 50 ms at 6 units a second, turns at the corners, wears a look of its own and carries a rifle.

#include <algorithm>
#include <array>

#include "shared/protocol/messages/player/player_state.h"
#include "tools/standin/features/belongings.h"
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
constexpr std::string_view kName = kPasserBy.russian;
constexpr int32_t kBodySlot = 1;
constexpr int32_t kLegsSlot = 2;
constexpr int32_t kBootsSlot = 3;
constexpr int32_t kWeaponSlot = 4;

struct Walker {
    Ref<Peer> bot;
    size_t corner = 0;
    bool arriving = false;  ///< The bot's own arrival is announced while it is being added.
    PlayerDeltaMsg step;    ///< Kept for the next.
};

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

/// Her look and what she wears, as those who see her arrive and those who come later are told, from her character.
void Dress(Character& character) {
    character.look = kLook;
    Belongings& belongings = BelongingsOf(character);
    SizeBelongings(belongings);
    std::ranges::fill(belongings.equipment, StoredSlot{});
    belongings.equipment[kBodySlot] = {.item = "Куртка", .amount = 1};
    belongings.equipment[kLegsSlot] = {.item = "Штаны", .amount = 1};
    belongings.equipment[kBootsSlot] = {.item = "Берцы", .amount = 1};
    belongings.equipment[kWeaponSlot] = {.item = "АК-47", .amount = 1};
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
    walker.step.serverTime = server.Now().count();
    server.Broadcast(character.scene, walker.step, walker.bot.Get());
}

}  // namespace

void InstallPassersBy(StandIn& server) {
    auto& walker = server.State<Walker>();
    server.OnSceneEntered.Subscribe([&server, &walker](const Ref<Peer>& player) {
        if (walker.bot || walker.arriving || player->character->scene != kFirstScene) return;
        walker.arriving = true;
        if (!server.accounts.FindCharacter(kName)) server.TokenFor(std::string(kName));
        Dress(*server.accounts.FindCharacter(kName));
        walker.bot = server.AddBot(std::string(kName), kFirstScene, kRound.back());
        walker.bot->State<EnglishName>().text = kPasserBy.english;
        AnnounceParty(server, *walker.bot);
        walker.arriving = false;
    });
    server.Every(kStep, [&server, &walker] { Step(server, walker); });
}

}  // namespace cinder::standin
