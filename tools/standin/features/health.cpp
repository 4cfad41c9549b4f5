// Each player's health: bites take it, less what his armour wards off, and regeneration, food and medicine give it
// back. A player bitten down to nothing dies, and respawns in the camp when he asks to.

#include "tools/standin/features/health.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shared/catalogs/items/item_def.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/catalogs/progression/reputation_catalog.h"
#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/player/player_state.h"
#include "shared/protocol/messages/session/scene_change.h"
#include "tools/standin/features/administrators.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/graves.h"
#include "tools/standin/features/groups.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/party.h"
#include "tools/standin/features/progress.h"
#include "tools/standin/features/records.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

/// Health and regeneration before what is worn adds to them.
constexpr int32_t kBaseHealth = 100;
constexpr float kBaseRegen = 1;
/// A player heals by his regeneration every so often, once no creature has bitten him for a while.
constexpr double kRegenPeriod = 5;
constexpr std::chrono::milliseconds kRegenAfterBite = 10s;

constexpr double kDigestion = kDigestionSeconds;

/// What eaten food or a slow medicine still has to heal, and until when, in milliseconds of Unix time.
struct Mending {
    double perSecond = 0;
    int64_t until = 0;

    static void Fields(auto& field, auto& self) {
        field("perSecond", self.perSecond);
        field("until", self.until);
    }
};

/// A character's health, which bites take and regeneration, food and medicine give back; full until the first bite.
/// It is the server's, so a new connection finds it as the last one left it, and so does one after a restart: the
/// pause of his regeneration after a bite and what he ate go on as they would have, the time that the stand-in was down
/// counted.
struct Health {
    static constexpr std::string_view kSavedAs = "health";
    std::optional<int32_t> hp;
    bool dead = false;
    std::string bittenBy;  ///< The creature that bit last, and so killed a dead character.
    int64_t bittenAt = 0;  ///< When, in milliseconds of Unix time.
    std::vector<Mending> mending;
    double mended = 0;  ///< Healed of the next whole point.

    static void Fields(auto& field, auto& self) {
        field("hp", self.hp);
        field("dead", self.dead);
        field("bittenBy", self.bittenBy);
        field("bittenAt", self.bittenAt);
        field("mending", self.mending);
        field("mended", self.mended);
    }
};

constexpr int64_t Milliseconds(double seconds) {
    return static_cast<int64_t>(seconds * 1000);
}

Health& HealthOf(Peer& player) {
    return player.character->State<Health>();
}

}  // namespace

int32_t RespawnCampFor(int32_t scene) {
    // The camp that serves the location, as the camps' regions group them; a seasonal event's wild has the event's
    // own camp. Where no camp serves it (the home, the clan's base, a dungeon) he comes back in the birch forest's.
    if (const ReputationCatalog::Region* region = ReputationCatalog::ForScene(scene)) return region->CampSceneId;
    if (const SeasonalEventDefinition* event = SeasonalEventCatalog::ForScene(scene)) return event->SafeSceneId;
    return ReputationCatalog::ForScene(kFirstScene)->CampSceneId;
}

PlayerVitals VitalsOf(StandIn& server, Peer& player) {
    const WornGear::Stats worn = WornStats(server, *player.character);
    const int32_t most = kBaseHealth + worn.maxHealth;
    // Taking off a hat leaves no more health than the rest allows.
    return {.hp = std::min(HealthOf(player).hp.value_or(most), most),
            .maxHp = most,
            .regen = kBaseRegen + worn.regen,
            .armour = worn.armor,
            .speedBonus = worn.moveSpeed};
}

void SendHealth(StandIn& server, Peer& player) {
    const PlayerVitals vitals = VitalsOf(server, player);
    player.Send(OwnerVitalsDeltaMsg{.healch = static_cast<float>(vitals.hp),
                                    .maxHealth = static_cast<float>(vitals.maxHp),
                                    .regen_healch = vitals.regen,
                                    .armore = vitals.armour});
    const PlayerPublicVitalsDeltaMsg told{
        .items = std::vector{
            PlayerPublicVitalsState{.connectionId = player.Id(), .healch = vitals.hp, .maxHealth = vitals.maxHp}}};
    server.Broadcast(player.character->scene, told);
    // His mates elsewhere read it on their group panel, which would otherwise keep what they saw before he left them.
    for (Peer* mate : GroupMembersOf(server, player)) {
        if (mate != &player && mate->character && mate->character->scene != player.character->scene) mate->Send(told);
    }
}

bool IsDead(Peer& player) {
    return HealthOf(player).dead;
}

bool IsFallen(Peer& player) {
    return player.State<Party>().downed || IsDead(player);
}

void Respawn(StandIn& server, Peer& player) {
    Health& health = HealthOf(player);
    if (!health.dead) return;
    health = {};
    // As the death panel says: in the camp of the location where he fell, at its entry.
    const int32_t camp = RespawnCampFor(player.character->scene);
    server.MoveTo(player, camp, EntryOf(server, camp));
    // A move to a location of another game server leaves this connection without its character: the new connection
    // hears his health with the rest of his state.
    if (player.character) SendHealth(server, player);
}

int32_t DamageThroughArmour(int32_t damage, int32_t armour) {
    // Each point of armour wards off as much as the one before it: 100 halves a bite, 300 quarters it.
    const double taken = static_cast<double>(damage) * 100 / (std::max(armour, 0) + 100);
    return static_cast<int32_t>(std::lround(taken));
}

void Bite(StandIn& server, Peer& player, std::string_view biter, int32_t damage) {
    Health& health = HealthOf(player);
    if (health.dead || player.State<Party>().downed) return;
    if (player.character && SwitchesOf(*player.character).godmode) return;
    health.bittenAt = server.UnixMilliseconds();
    health.bittenBy = std::string(biter);
    const PlayerVitals vitals = VitalsOf(server, player);
    const int32_t dealt = std::min(DamageThroughArmour(damage, vitals.armour), vitals.hp);
    health.hp = vitals.hp - dealt;
    server.SaveSoon();
    SendHealth(server, player);
    // As a game server tells the one who was hit, and by whom.
    if (dealt > 0) player.Send(PlayerDamageMsg{.damage = dealt, .nameDamag = std::string(biter)});
    if (*health.hp > 0) return;
    DownPlayer(server, player, biter);
}

int32_t HurtInFight(StandIn& server, Peer& player, std::string_view by, int32_t damage) {
    Health& health = HealthOf(player);
    const PlayerVitals vitals = VitalsOf(server, player);
    if (health.dead || player.State<Party>().downed) return vitals.hp;
    if (player.character && SwitchesOf(*player.character).godmode) return vitals.hp;
    const int32_t dealt = std::min(DamageThroughArmour(damage, vitals.armour), vitals.hp);
    health.hp = vitals.hp - dealt;
    server.SaveSoon();
    SendHealth(server, player);
    if (dealt > 0) player.Send(PlayerDamageMsg{.damage = dealt, .nameDamag = std::string(by)});
    return *health.hp;
}

void MakeWhole(StandIn& server, Peer& player) {
    HealthOf(player).hp = VitalsOf(server, player).maxHp;
    server.SaveSoon();
    SendHealth(server, player);
}

void Kill(StandIn& server, Peer& player, std::string_view biter) {
    Health& health = HealthOf(player);
    if (health.dead) return;
    health.dead = true;
    NoteDeath(*player.character);
    LeaveGrave(server, player);
    server.SaveSoon();
    player.Send(PlayerDeathMsg{.nameDeatch = std::string(biter), .lostItems = std::nullopt});
    AnnounceDeath(server, player);
    // After the death, whose panel counts the loss from the bar as it was.
    LoseExperienceOnDeath(player);
}

void Heal(StandIn& server, Peer& player, const ItemDef& item) {
    Health& health = HealthOf(player);
    if (health.dead || player.State<Party>().downed) return;
    const PlayerVitals vitals = VitalsOf(server, player);
    const int64_t now = server.UnixMilliseconds();
    if (item.satiety > 0) {
        health.mending.push_back({.perSecond = item.satiety / kDigestion, .until = now + Milliseconds(kDigestion)});
    }
    if (item.healOverTime > 0 && item.healOverTimeSeconds > 0) {
        health.mending.push_back({.perSecond = item.healOverTime / item.healOverTimeSeconds,
                                  .until = now + Milliseconds(item.healOverTimeSeconds)});
    }
    const int32_t atOnce = item.hel + static_cast<int32_t>(item.healPercentMax * static_cast<float>(vitals.maxHp));
    if (atOnce <= 0) return;
    health.hp = std::min(vitals.hp + atOnce, vitals.maxHp);
    SendHealth(server, player);
}

void LieDown(StandIn& server, Peer& player) {
    if (std::exchange(HealthOf(player).hp, 0) == 0) return;
    server.SaveSoon();
    SendHealth(server, player);
}

void GetUp(StandIn& server, Peer& player) {
    const PlayerVitals vitals = VitalsOf(server, player);
    HealthOf(player).hp = std::max(vitals.hp, vitals.maxHp / 2);
    server.SaveSoon();
    SendHealth(server, player);
}

namespace {

/// Each second, what players ate and took heals the next part of its health, and so does their regeneration while
/// nothing bites them.
void Mend(StandIn& server) {
    const int64_t now = server.UnixMilliseconds();
    for (Peer* player : server.Players()) {
        Health& health = HealthOf(*player);
        for (const Mending& mending : health.mending) health.mended += mending.perSecond;
        if (std::erase_if(health.mending, [now](const Mending& mending) { return mending.until <= now; }) > 0) {
            server.SaveSoon();
        }
        if (health.dead || player->State<Party>().downed) continue;
        const PlayerVitals vitals = VitalsOf(server, *player);
        if (now - health.bittenAt >= kRegenAfterBite.count()) {
            health.mended += std::max(vitals.regen, 0.0f) / kRegenPeriod;
        }
        const auto whole = static_cast<int32_t>(health.mended);
        if (whole < 1) continue;
        health.mended -= whole;
        if (vitals.hp >= vitals.maxHp) continue;
        health.hp = std::min(vitals.hp + whole, vitals.maxHp);
        server.SaveSoon();
        SendHealth(server, *player);
    }
}

}  // namespace

void InstallHealth(StandIn& server) {
    server.On(MessageId::DeatchSceneMsg, [&server](Peer& player) { Respawn(server, player); });
    // Whoever was dead, or lay downed with nobody to help him, when his connection ended is dead when he comes back,
    // and hears it once his location has loaded and asks for his own state, so that he can respawn. Dying so costs
    // what any death costs, and only once, however often he comes back before he respawns. He hears it right after
    // his state, whose bar his death panel counts the loss from.
    server.On(LocalPlayerStatsRequestMsg::kId, [&server](Peer& player) {
        Health& health = HealthOf(player);
        if (player.State<Party>().downed || (!health.dead && health.hp.value_or(1) > 0)) return;
        if (!health.dead) return Kill(server, player, health.bittenBy);
        player.Send(PlayerDeathMsg{.nameDeatch = health.bittenBy, .lostItems = std::nullopt});
    });
    server.Every(1s, [&server] { Mend(server); });
}

}  // namespace cinder::standin
