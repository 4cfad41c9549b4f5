// What death leaves behind: the corpses of creatures with the fixed loot of their kind, which players search and take
// from; the berry bushes of the camp, which regrow after a harvest; and the players' own deaths, from which they
// respawn in the camp.

#include "tools/standin/features/remains.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/items/corpse.h"
#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/player/player_state.h"
#include "shared/protocol/messages/session/scene_change.h"
#include "tools/standin/features/administrators.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/party.h"
#include "tools/standin/features/progress.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr double kCorpseLifetime = 90;
constexpr float kTakeDistance = 2.5f;
constexpr double kBushRegrowth = 30;
constexpr int32_t kBerriesPerHarvest = 5;
/// Health and regeneration before what is worn adds to them.
constexpr int32_t kBaseHealth = 100;
constexpr float kBaseRegen = 1;
/// A player heals by his regeneration every so often, once no creature has bitten him for a while.
constexpr double kRegenPeriod = 5;
constexpr Seconds kRegenAfterBite = 10s;
constexpr std::string_view kBerries = "Ягоды";
/// Where the bushes stand, from the first player who looked for them in the camp.
constexpr Vec2 kBushOffsets[] = {{2.5f, 1.5f}, {3.5f, -1}, {-2.5f, 2}, {-3, -1.5f}};

struct Drop {
    std::string_view item;
    int32_t amount;
};

struct CorpseLook {
    std::string_view creature;
    std::string_view viewPath;
    std::vector<Drop> loot;
};

/// The loot of each kind of corpse; a creature that is not listed leaves the corpse eater's.
const std::vector<CorpseLook>& Looks() {
    // What the dead who walked, and the other mutants, carry.
    static const std::vector<Drop> remnants{{"Кость мутанта", 2}, {"Ткань", 1}, {"Бинт", 1}};
    static const std::vector<CorpseLook> looks{
        {"Волк", "Prefabs/Трупы/Труп_волка", {{"Мясо", 2}, {"Шкура", 1}, {"Клык", 1}}},
        {"Зараженный волк", "Prefabs/Трупы/Труп_Зараженный волк", {{"Мясо", 1}, {"Клык", 2}, {"Кость мутанта", 1}}},
        {"Медведь", "Prefabs/Трупы/Труп_Медведь", {{"Мясо", 4}, {"Шкура", 2}}},
        {"Зараженный медведь",
         "Prefabs/Трупы/Труп_Зараженный медведь",
         {{"Мясо", 3}, {"Шкура", 1}, {"Кость мутанта", 2}}},
        {"Раздиратель", "Prefabs/Трупы/Труп_Раздирателя", {{"Шкура", 3}, {"Клык", 2}, {"Кость мутанта", 4}}},
        {"Лапобой", "Prefabs/Трупы/Труп_Лапобой", {{"Шкура", 3}, {"Мясо", 4}, {"Кость мутанта", 4}}},
        {"Триродокс", "Prefabs/Трупы/Труп_Триродокс", {{"Шкура", 2}, {"Клык", 3}, {"Кость мутанта", 5}}},
        {"Трупоед", "Prefabs/Трупы/Труп_Трупоеда", remnants},
        {"Мутакула", "Prefabs/Трупы/Труп_Мутакула", {{"Мясо", 2}, {"Клык", 2}}},
        {"Зомби", "Prefabs/Трупы/Труп_Зомби", remnants},
        {"Пациент", "Prefabs/Трупы/Труп_Пациент", remnants},
        {"Зараженный военный", "Prefabs/Трупы/Труп_Зараженный военный", remnants},
        {"Зомби ученый", "Prefabs/Трупы/Труп_Зомби ученый", remnants},
        {"Сирена", "Prefabs/Трупы/Труп_Сирена", remnants},
        {"Тенеброд", "Prefabs/Трупы/Труп_Тенеброд", remnants},
        {"Падальщик", "Prefabs/Трупы/Труп_Падальщик", remnants},
        {"Минер", "Prefabs/Трупы/Труп_Минер", remnants},
        {"Рукотоп", "Prefabs/Трупы/Труп_Рукотоп", remnants},
        {"Тяжелоплод", "Prefabs/Трупы/Труп_Тяжелоплод", remnants},
        {"Вздутень", "Prefabs/Трупы/Труп_Вздутень", remnants},
        {"Гнилослиз", "Prefabs/Трупы/Труп_Гнилослиз", remnants},
        {"Жгучая медуза", "Prefabs/Трупы/Труп_Жгучая медуза", remnants},
        {"Турель", "Prefabs/Трупы/Труп_Турель", remnants},
        {"Некроссента", "Prefabs/Трупы/Труп_Некроссента", remnants},
        {"Стрелок", "Prefabs/Трупы/Труп_Стрелок", remnants},
        {"Эксперемент", "Prefabs/Трупы/Труп_Эксперемент", remnants},
        {"Куратор", "Prefabs/Трупы/Труп_Куратор", remnants},
        {"Топот", "Prefabs/Трупы/Труп_Топот", remnants},
        {"Гнилоколосс", "Prefabs/Трупы/Труп_Гнилоколосс", remnants},
        {"", "Prefabs/Трупы/Труп_Трупоеда", remnants},
    };
    return looks;
}

const CorpseLook& LookOf(std::string_view creature) {
    const auto& looks = Looks();
    const auto found = std::ranges::find(looks, creature, &CorpseLook::creature);
    return found == looks.end() ? looks.back() : *found;
}

struct Remains {
    std::map<int32_t, std::vector<CorpseState>> corpsesByScene;
    std::map<int32_t, std::vector<BushState>> bushesByScene;
    int32_t nextCorpseId = 1;
};

/// Food heals its satiety over a minute.
constexpr double kDigestion = 60;

/// What eaten food or a slow medicine still has to heal.
struct Mending {
    double perSecond = 0;
    double until = 0;
};

/// A character's health, which bites take and regeneration, food and medicine give back; full until the first bite.
/// It is the server's, so a new connection finds it as the last one left it.
struct Health {
    static constexpr std::string_view kSavedAs = "health";
    std::optional<int32_t> hp;
    bool dead = false;
    std::string bittenBy;  ///< The creature that bit last, and so killed a dead character.
    Seconds bittenAt{-kRegenAfterBite};
    std::vector<Mending> mending;
    double mended = 0;  ///< Healed of the next whole point.

    static void Fields(auto& field, auto& self) {
        field("hp", self.hp);
        field("dead", self.dead);
        field("bittenBy", self.bittenBy);
    }
};

Health& HealthOf(Peer& player) {
    return player.character->State<Health>();
}

}  // namespace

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
    server.Broadcast(
        player.character->scene,
        PlayerPublicVitalsDeltaMsg{.items = std::vector{PlayerPublicVitalsState{
                                       .connectionId = player.Id(), .healch = vitals.hp, .maxHealth = vitals.maxHp}}});
}

namespace {

double Now(const StandIn& server) {
    return server.Now().count();
}

CorpseState* FindCorpse(Remains& remains, int32_t scene, int32_t id) {
    auto& corpses = remains.corpsesByScene[scene];
    const auto found = std::ranges::find(corpses, id, &CorpseState::id);
    return found == corpses.end() ? nullptr : &*found;
}

void SendCorpse(StandIn& server, int32_t scene, const CorpseState& corpse) {
    server.Broadcast(scene, CorpseDeltaMsg{.serverTime = Now(server), .items = std::vector{corpse}});
}

/// Moves one stack, or all of them for an empty item, into the player's bag.
void Take(StandIn& server, Peer& player, const CorpseTakeLootRequestMsg& request) {
    Remains& remains = server.State<Remains>();
    const int32_t scene = player.character->scene;
    CorpseState* corpse = FindCorpse(remains, scene, request.corpseId);
    if (request.amount < 0) return;  // A search: the client counts it down, and the loot is there when it ends.
    CorpseTakeLootResponseMsg response{.corpseId = request.corpseId};
    if (!corpse) {
        response.error = "Труп уже исчез";
        response.corpseRemoved = true;
        return player.Send(response);
    }
    if (Distance(corpse->pos, player.character->position) > corpse->takeDistance + 1) {
        response.error = "Слишком далеко";
        return player.Send(response);
    }
    bool full = false;
    if (!corpse->loot) corpse->loot.emplace();
    for (CorpseLootSlot& slot : *corpse->loot) {
        if (slot.item.empty() || slot.amount < 1) continue;
        if (!request.item.empty() && slot.item != request.item) continue;
        if (GiveItems(server, player, slot.item, slot.amount)) {
            slot.amount = 0;
        } else {
            full = true;
        }
        if (!request.item.empty()) break;
    }
    // What did not fit stays in the corpse, and the player is told so even when the rest was taken.
    response.ok = !full;
    if (full) response.error = "Не хватает места в инвентаре";
    response.remainingLoot = corpse->loot;
    player.Send(response);
    SendCorpse(server, scene, *corpse);
}

std::vector<BushState>& BushesOf(StandIn& server, Peer& player) {
    auto& bushes = server.State<Remains>().bushesByScene[player.character->scene];
    if (!bushes.empty() || player.character->scene != kFirstScene) return bushes;
    int32_t id = 1;
    const Vec2 near = player.character->position;
    for (const Vec2& offset : kBushOffsets) {
        const Vec2 at = WalkOnGround(server, kFirstScene, near, offset);
        bushes.push_back({.id = id++, .pos = at, .hasBerries = true, .nextRespawnAt = 0});
    }
    return bushes;
}

void Harvest(StandIn& server, Peer& player, const BushHarvestRequestMsg& request) {
    auto& bushes = BushesOf(server, player);
    const auto bush = std::ranges::find(bushes, request.bushId, &BushState::id);
    if (bush == bushes.end()) return player.Send(BushHarvestResponseMsg{.error = "Куста нет"});
    if (!bush->hasBerries) return player.Send(BushHarvestResponseMsg{.error = "Ягоды ещё не созрели"});
    if (!GiveItems(server, player, std::string(kBerries), kBerriesPerHarvest)) {
        return player.Send(BushHarvestResponseMsg{.error = "Не хватает места для ягод"});
    }
    bush->hasBerries = false;
    bush->nextRespawnAt = Now(server) + kBushRegrowth;
    player.Send(BushHarvestResponseMsg{.ok = true});
    server.Broadcast(player.character->scene, BushDeltaMsg{.serverTime = Now(server), .items = std::vector{*bush}});
}

/// Corpses that have lain their time go, and bushes regrow.
void Age(StandIn& server) {
    Remains& remains = server.State<Remains>();
    const double now = Now(server);
    for (auto& [scene, corpses] : remains.corpsesByScene) {
        std::vector<CorpseState> gone;
        std::erase_if(corpses, [&](const CorpseState& corpse) {
            if (corpse.destroyTime > now) return false;
            gone.push_back(corpse);
            gone.back().destroyTime = 0;
            return true;
        });
        if (!gone.empty()) server.Broadcast(scene, CorpseDeltaMsg{.serverTime = now, .items = gone});
    }
    for (auto& [scene, bushes] : remains.bushesByScene) {
        std::vector<BushState> grown;
        for (BushState& bush : bushes) {
            if (bush.hasBerries || bush.nextRespawnAt > now) continue;
            bush.hasBerries = true;
            bush.nextRespawnAt = 0;
            grown.push_back(bush);
        }
        if (!grown.empty()) server.Broadcast(scene, BushDeltaMsg{.serverTime = now, .items = grown});
    }
}

}  // namespace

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
    server.MoveTo(player, kFirstScene, EntryOf(server, kFirstScene));
    // A move to a location of another game server leaves this connection without its character: the new connection
    // hears his health with the rest of his state.
    if (player.character) SendHealth(server, player);
}

void LeaveCorpse(StandIn& server, int32_t scene, const NpcState& creature) {
    Remains& remains = server.State<Remains>();
    const CorpseLook& look = LookOf(creature.displayName);
    CorpseState corpse{.id = remains.nextCorpseId++,
                       .pos = creature.pos,
                       .npcName = creature.displayName,
                       .viewPath = std::string(look.viewPath),
                       .spawnTime = Now(server),
                       .destroyTime = Now(server) + kCorpseLifetime,
                       .takeDistance = kTakeDistance,
                       .loot = std::vector<CorpseLootSlot>()};
    for (const Drop& drop : look.loot) corpse.loot->push_back({.item = std::string(drop.item), .amount = drop.amount});
    remains.corpsesByScene[scene].push_back(corpse);
    SendCorpse(server, scene, corpse);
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
    health.bittenAt = server.Now();
    health.bittenBy = std::string(biter);
    const PlayerVitals vitals = VitalsOf(server, player);
    health.hp = std::max(vitals.hp - DamageThroughArmour(damage, vitals.armour), 0);
    SendHealth(server, player);
    if (*health.hp > 0) return;
    DownPlayer(server, player, biter);
}

void Kill(StandIn& /*server*/, Peer& player, std::string_view biter) {
    Health& health = HealthOf(player);
    if (health.dead) return;
    health.dead = true;
    player.Send(PlayerDeathMsg{.nameDeatch = std::string(biter), .lostItems = std::nullopt});
    // After the death, whose panel counts the loss from the bar as it was.
    LoseExperienceOnDeath(player);
}

void Heal(StandIn& server, Peer& player, const ItemDef& item) {
    Health& health = HealthOf(player);
    if (health.dead || player.State<Party>().downed) return;
    const PlayerVitals vitals = VitalsOf(server, player);
    const auto now = Now(server);
    if (item.satiety > 0) health.mending.push_back({.perSecond = item.satiety / kDigestion, .until = now + kDigestion});
    if (item.healOverTime > 0 && item.healOverTimeSeconds > 0) {
        health.mending.push_back(
            {.perSecond = item.healOverTime / item.healOverTimeSeconds, .until = now + item.healOverTimeSeconds});
    }
    const int32_t atOnce = item.hel + static_cast<int32_t>(item.healPercentMax * static_cast<float>(vitals.maxHp));
    if (atOnce <= 0) return;
    health.hp = std::min(vitals.hp + atOnce, vitals.maxHp);
    SendHealth(server, player);
}

void GetUp(StandIn& server, Peer& player) {
    const PlayerVitals vitals = VitalsOf(server, player);
    HealthOf(player).hp = std::max(vitals.hp, vitals.maxHp / 2);
    SendHealth(server, player);
}

namespace {

/// Each second, what players ate and took heals the next part of its health, and so does their regeneration while
/// nothing bites them.
void Mend(StandIn& server) {
    const double now = Now(server);
    for (Peer* player : server.Players()) {
        Health& health = HealthOf(*player);
        for (const Mending& mending : health.mending) health.mended += mending.perSecond;
        std::erase_if(health.mending, [now](const Mending& mending) { return mending.until <= now; });
        if (health.dead || player->State<Party>().downed) continue;
        const PlayerVitals vitals = VitalsOf(server, *player);
        if (server.Now() - health.bittenAt >= kRegenAfterBite) {
            health.mended += std::max(vitals.regen, 0.0f) / kRegenPeriod;
        }
        const auto whole = static_cast<int32_t>(health.mended);
        if (whole < 1) continue;
        health.mended -= whole;
        if (vitals.hp >= vitals.maxHp) continue;
        health.hp = std::min(vitals.hp + whole, vitals.maxHp);
        SendHealth(server, *player);
    }
}

}  // namespace

void InstallRemains(StandIn& server) {
    server.On(MessageId::CorpseSnapshotRequest, [&server](Peer& player) {
        const auto& corpses = server.State<Remains>().corpsesByScene[player.character->scene];
        player.Send(CorpseFullSnapshotMsg{.serverTime = Now(server), .items = corpses});
    });
    server.On<CorpseTakeLootRequestMsg>(
        [&server](Peer& player, const auto& request) { Take(server, player, request); });
    server.On(MessageId::BushSnapshotRequest, [&server](Peer& player) {
        player.Send(BushFullSnapshotMsg{.serverTime = Now(server), .items = BushesOf(server, player)});
    });
    server.On<BushHarvestRequestMsg>(
        [&server](Peer& player, const auto& request) { Harvest(server, player, request); });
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
    server.Every(1s, [&server] {
        Age(server);
        Mend(server);
    });
}

}  // namespace cinder::standin
