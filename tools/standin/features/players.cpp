// The players of each scene: the owner's own state and the player snapshot after a login, movement by the input of
// each client, and deltas of whoever moved, arrived or left to everybody in the scene. The web API's end of the
// tutorial marks the character of the session's own account as taught, which his owner state then says at every login.

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "base/text.h"
#include "shared/catalogs/characters/emote_animations.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/player/player_state.h"
#include "tools/standin/features/administrators.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/character_settings.h"
#include "tools/standin/features/clans.h"
#include "tools/standin/features/daily_rewards.h"
#include "tools/standin/features/defense.h"
#include "tools/standin/features/donations.h"
#include "tools/standin/features/dungeons.h"
#include "tools/standin/features/emotes.h"
#include "tools/standin/features/groups.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/made_up_names.h"
#include "tools/standin/features/party.h"
#include "tools/standin/features/progress.h"
#include "tools/standin/features/public_info.h"
#include "tools/standin/features/pvp_rating.h"
#include "tools/standin/features/tutorial.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr Seconds kStep = 50ms;
/// A longer pause of the stand-in itself moves nobody further than this.
constexpr Seconds kLongestStep = 1s;
constexpr float kWalkSpeed = 3.5f;  ///< Units a second, without boots.
constexpr uint8_t kIdle = 0;
constexpr uint8_t kWalk = 1;
constexpr uint8_t kDowned = 20;

/// What a connected player is doing now.
struct Motion {
    Vec2 direction{};
    int8_t facing = 1;
    bool moved = false;  ///< Since the last delta.
};

float SpeedOf(StandIn& server, Peer& player) {
    return kWalkSpeed + VitalsOf(server, player).speedBonus;
}

PlayerStateNet StateOf(StandIn& server, Peer& player, bool alive = true) {
    const Motion& motion = player.State<Motion>();
    const bool walking = LengthSquared(motion.direction) > 0;
    const bool downed = player.State<Party>().downed;
    if (walking) player.State<Emoting>().kind = EmoteKind::None;
    const EmoteAnimation* emote = EmoteAnimations::TryGet(player.State<Emoting>().kind);
    const uint8_t pose = downed ? kDowned : walking ? kWalk : emote ? static_cast<uint8_t>(emote->Body) : kIdle;
    return {.connectionId = player.Id(),
            .x = player.character->position.x,
            .y = player.character->position.y,
            .speed = SpeedOf(server, player),
            .alive = alive,
            .viewPrefabName = "",
            .legs = pose,
            .body = pose,
            .facingSign = motion.facing};
}

PlayerPublicInfoState InfoOf(StandIn& server, Peer& reader, Peer& player) {
    // The administrator's name shows as the administrators' label.
    constexpr int32_t kAdministratorLabel = 2;
    return {.connectionId = player.Id(),
            .level = player.character->level,
            .groupId = PublicGroupOf(server, player),
            // Only in the arena may a player's client take another player for a target.
            .pvpEnabled = player.character->scene == kArenaScene,
            .isAdmin = IsAdministrator(*player.character) ? kAdministratorLabel : 0,
            .clan_name = player.character->State<ClanMembership>().clan,
            .displayName = NameAs(reader, player)};
}

bool HasEnglishName(Peer& player) {
    return !player.State<EnglishName>().text.empty();
}

/// Tells the player's scene who he is, each in his own language when his name was made up.
void TellInfo(StandIn& server, Peer& player, const Peer* except = nullptr) {
    const int32_t scene = player.character->scene;
    if (!HasEnglishName(player)) {
        server.Broadcast(scene, PlayerPublicInfoDeltaMsg{.items = std::vector{InfoOf(server, player, player)}}, except);
        return;
    }
    for (Peer* reader : server.PlayersIn(scene)) {
        if (reader != except) {
            reader->Send(PlayerPublicInfoDeltaMsg{.items = std::vector{InfoOf(server, *reader, player)}});
        }
    }
}

PlayerPublicVitalsState PublicVitalsOf(StandIn& server, Peer& player) {
    const PlayerVitals vitals = VitalsOf(server, player);
    return {.connectionId = player.Id(), .healch = vitals.hp, .maxHealth = vitals.maxHp};
}

PlayerPublicAppearanceState AppearanceOf(const Peer& player) {
    PlayerPublicAppearanceState appearance = WornAppearance(*player.character);
    appearance.connectionId = player.Id();
    appearance.look = player.character->look;
    return appearance;
}

OwnerCoreState OwnerOf(StandIn& server, Peer& player) {
    Character& character = *player.character;
    // Its regeneration is whole; the vitals that follow it carry the fractions.
    const PlayerVitals vitals = VitalsOf(server, player);
    OwnerCoreState owner{.connectionId = player.Id(),
                         .login = character.name,
                         .playerAdministrator = IsAdministrator(character) ? 1 : 0,
                         .level = character.level,
                         .experience = character.State<Progress>().experience,
                         .maxExperience = ExperienceOfLevel(character.level),
                         .skillPoints = character.State<Progress>().skillPoints,
                         .healch = vitals.hp,
                         .maxHealth = vitals.maxHp,
                         .regen_healch = static_cast<int32_t>(vitals.regen),
                         .armore = vitals.armour,
                         .damage = HandDamage(server, character),
                         .speed = SpeedOf(server, player),
                         .dist_atak = StrikeReach(server, character),
                         .money = character.money,
                         .defenseParticipationTicketsUsedToday = DefenseTicketsUsedToday(server, character),
                         .defenseParticipationTicketsDate = DefenseTicketDay(server),
                         .defenseUnlockedFloor = character.State<DefenseRecord>().unlockedFloor,
                         .slot_fast = WornAt(character, 5),
                         .slot_fast_2 = WornAt(character, 7),
                         .slot_fast_3 = WornAt(character, 8),
                         .slot_fast_4 = WornAt(character, 9),
                         .transportSlot = WornAt(character, 10),
                         .companionSlot = WornAt(character, 11)};
    owner.Education1 = character.State<Taught>().done ? 1 : 0;
    owner.clan_name = character.State<ClanMembership>().clan;
    owner.vipEnd = VipEndOf(server, character);
    owner.server_now = ServerDateTime(server.UnixMilliseconds());
    // The day of the last daily reward, which the events window reads before the rewards tab has asked for them.
    if (std::string claimed = LastDailyRewardDate(server, character); !claimed.empty()) owner.data_nagrad = claimed;
    return owner;
}

void SendSnapshot(StandIn& server, Peer& player) {
    PlayerFullSnapshotMsg snapshot{.items = std::vector<PlayerStateNet>(), .serverTime = server.Now().count()};
    PlayerPublicInfoSnapshotMsg info{.items = std::vector<PlayerPublicInfoState>()};
    PlayerPublicVitalsSnapshotMsg vitals{.items = std::vector<PlayerPublicVitalsState>()};
    PlayerPublicAppearanceSnapshotMsg looks{.items = std::vector<PlayerPublicAppearanceState>()};
    for (Peer* other : server.PlayersIn(player.character->scene)) {
        // The dead are gone from the others' sight until they respawn; one's own view stays for his death panel.
        snapshot.items->push_back(StateOf(server, *other, other == &player || !IsDead(*other)));
        info.items->push_back(InfoOf(server, player, *other));
        vitals.items->push_back(PublicVitalsOf(server, *other));
        looks.items->push_back(AppearanceOf(*other));
    }
    player.Send(info);
    player.Send(vitals);
    player.Send(looks);
    player.Send(snapshot);
}

void Announce(StandIn& server, Peer& player, bool alive) {
    const int32_t scene = player.character->scene;
    // One who comes back to his connection dead is not seen standing where he fell.
    alive = alive && !IsDead(player);
    if (alive) {
        TellInfo(server, player, &player);
        server.Broadcast(scene, PlayerPublicVitalsDeltaMsg{.items = std::vector{PublicVitalsOf(server, player)}},
                         &player);
        server.Broadcast(scene, PlayerPublicAppearanceDeltaMsg{.items = std::vector{AppearanceOf(player)}}, &player);
    }
    server.Broadcast(
        scene, PlayerDeltaMsg{.items = std::vector{StateOf(server, player, alive)}, .serverTime = server.Now().count()},
        &player);
}

void Steer(Peer& player, Vec2 direction) {
    Motion& motion = player.State<Motion>();
    if (LengthSquared(direction) > 1) direction = Normalized(direction);
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y)) direction = {};
    if (direction != motion.direction) motion.moved = true;
    motion.direction = direction;
    if (direction.x != 0) motion.facing = direction.x > 0 ? 1 : -1;
}

/// Where one turn's `step` takes `player` on his scene's ground. Against a room's shut doors he goes on along them, as
/// along a wall, or else stands.
Vec2 StepPast(StandIn& server, Peer& player, Vec2 step) {
    const Character& character = *player.character;
    const Vec2 from = character.position;
    for (const Vec2& tried : {step, Vec2(step.x, 0), Vec2(0, step.y)}) {
        const Vec2 to = StepOnGround(server, character.scene, from, tried, Sliding::RoundObstacles);
        if (!CrossesShutDoors(server, player, character.scene, from, to)) return to;
    }
    return from;
}

/// When the players last moved.
struct LastStep {
    std::optional<Seconds> at;
};

/// Moves everybody who walks by the time since the last step, and tells each scene who moved. Turns that the timer
/// missed still count, as the server's own clock runs on.
void Step(StandIn& server) {
    std::optional<Seconds>& last = server.State<LastStep>().at;
    const Seconds now = server.Now();
    const Seconds elapsed = std::min(last ? now - *last : kStep, kLongestStep);
    last = now;
    const int turns = std::max(1, static_cast<int>(std::lround(elapsed / kStep)));
    const float seconds = std::chrono::duration<float>(elapsed).count() / static_cast<float>(turns);
    std::map<int32_t, std::vector<PlayerStateNet>> moved;
    for (Peer* player : server.Players()) {
        Motion& motion = player->State<Motion>();
        // Whoever lies downed or dead stays where he fell, whatever keys he holds.
        if (LengthSquared(motion.direction) > 0 && !player->State<Party>().downed && !IsDead(*player)) {
            Character& character = *player->character;
            const float speed = SpeedOf(server, *player);
            for (int turn = 0; turn < turns; ++turn) {
                character.position = StepPast(server, *player, motion.direction * (speed * seconds));
            }
            motion.moved = true;
        }
        // Nobody sees the dead move, nor stand up again.
        if (!std::exchange(motion.moved, false) || IsDead(*player)) continue;
        moved[player->character->scene].push_back(StateOf(server, *player));
    }
    for (auto& [scene, items] : moved) {
        server.Broadcast(scene, PlayerDeltaMsg{.items = std::move(items), .serverTime = server.Now().count()});
    }
}

}  // namespace

std::string NameAs(Peer& reader, Peer& player) {
    const std::string& english = player.State<EnglishName>().text;
    return !english.empty() && reader.character && ReadsEnglish(*reader.character) ? english : player.character->name;
}

std::string NameAs(StandIn& server, Peer& reader, std::string_view name) {
    if (Peer* player = server.FindPlayer(name); player && HasEnglishName(*player)) return NameAs(reader, *player);
    // A player may have chosen one of those names for his character: his stays as he wrote it.
    if (server.accounts.FindCharacter(name)) return std::string(name);
    const auto madeUp = std::ranges::find(kMadeUpPeople, name, &FolkName::russian);
    if (madeUp != std::end(kMadeUpPeople) && reader.character && ReadsEnglish(*reader.character)) {
        return std::string(madeUp->english);
    }
    return std::string(name);
}

std::string CharacterNameOf(StandIn& server, std::string_view name) {
    const std::string trimmed = Trim(name);
    Peer* player = FindByEitherName(server, trimmed);
    if (player && player->character) return player->character->name;
    if (server.accounts.FindCharacter(trimmed)) return std::string(name);
    const auto madeUp = std::ranges::find_if(
        kMadeUpPeople, [&](const FolkName& each) { return EqualsIgnoreCase(each.english, trimmed); });
    return madeUp != std::end(kMadeUpPeople) && !server.accounts.FindCharacter(madeUp->russian)
               ? std::string(madeUp->russian)
               : std::string(name);
}

Peer* FindByEitherName(StandIn& server, std::string_view name) {
    if (Peer* found = server.FindPlayer(name)) return found;
    for (Peer* player : server.Players()) {
        if (HasEnglishName(*player) && EqualsIgnoreCase(player->State<EnglishName>().text, name)) return player;
    }
    return nullptr;
}

void RetellNames(StandIn& server, Peer& reader) {
    for (Peer* player : server.PlayersIn(reader.character->scene)) {
        if (HasEnglishName(*player)) {
            reader.Send(PlayerPublicInfoDeltaMsg{.items = std::vector{InfoOf(server, reader, *player)}});
        }
    }
}

void TellPublicInfo(StandIn& server, Peer& player) {
    TellInfo(server, player);
}

void AnnounceParty(StandIn& server, Peer& player) {
    const int32_t scene = player.character->scene;
    TellInfo(server, player);
    if (IsDead(player)) return AnnounceDeath(server, player);
    server.Broadcast(scene,
                     PlayerDeltaMsg{.items = std::vector{StateOf(server, player)}, .serverTime = server.Now().count()});
}

void AnnounceDeath(StandIn& server, Peer& player) {
    // As for one who left: the others' clients take his figure away until he respawns. His own keeps it.
    server.Broadcast(
        player.character->scene,
        PlayerDeltaMsg{.items = std::vector{StateOf(server, player, false)}, .serverTime = server.Now().count()},
        &player);
}

void SendOwnerCore(StandIn& server, Peer& player) {
    player.Send(OwnerCoreSnapshotMsg{.state = OwnerOf(server, player)});
}

void InstallPlayers(StandIn& server) {
    server.On(LocalPlayerStatsRequestMsg::kId, [&server](Peer& player) {
        SendOwnerCore(server, player);
        SendHealth(server, player);
    });
    server.On(PlayerSnapshotRequestMsg::kId, [&server](Peer& player) { SendSnapshot(server, player); });
    server.OnAnyPeer(MessageId::PlayerInput, [](Peer& player, PayloadView payload) {
        if (player.character) Steer(player, MessageCodec::UnpackPlayerInput(payload).moveDir);
    });
    server.OnSceneEntered.Subscribe([&server](const Ref<Peer>& player) {
        player->State<Motion>() = {};
        Announce(server, *player, true);
    });
    server.OnSceneLeft.Subscribe([&server](const Ref<Peer>& player) { Announce(server, *player, false); });
    server.Every(kStep, [&server] { Step(server); });
    server.web.On("obtaining_information/EducationEnd.php", [&server](const WebRequest& request) {
        const Account* account = server.accounts.FindByToken(request["authToken"]);
        Character* character = server.accounts.FindCharacter(request["namePlayer"]);
        if (!account || !character || character->accountId != account->id) {
            return WebReply::Of(Json().Set("success", false).Set("message", "Персонаж не найден"));
        }
        if (!std::exchange(character->State<Taught>().done, true)) {
            if (Peer* player = server.PlayerPlaying(character->id)) server.State<Tutorials>().ended.Raise(*player);
        }
        return WebReply::Of(Json().Set("success", true).Set("message", "Обучение завершено"));
    });
}

}  // namespace cinder::standin
