// The corpses that dead creatures leave, with the fixed loot of their kind, which players search and take from until
// the corpse has lain its time.

#include "tools/standin/features/remains.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "tools/standin/features/belongings.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr Seconds kCorpseLifetime = 90s;
constexpr float kTakeDistance = 2.5f;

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

/// A stack that a corpse still holds.
struct Loot {
    std::string item;
    int32_t amount = 0;

    static void Fields(auto& field, auto& self) {
        field("item", self.item);
        field("amount", self.amount);
    }
};

/// A corpse as a restart keeps it: the times of Unix time, in milliseconds, so that it goes when it would have.
struct Corpse {
    int32_t id = 0;
    Vec2 pos{};
    std::string npcName;
    std::string viewPath;
    std::vector<Loot> loot;
    int64_t leftAt = 0;
    int64_t goesAt = 0;

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("pos", self.pos);
        field("npcName", self.npcName);
        field("viewPath", self.viewPath);
        field("loot", self.loot);
        field("leftAt", self.leftAt);
        field("goesAt", self.goesAt);
    }
};

struct Remains {
    static constexpr std::string_view kSavedAs = "corpses";
    std::map<int32_t, std::vector<Corpse>> byScene;
    int32_t nextId = 1;

    static void Fields(auto& field, auto& self) {
        field("byScene", self.byScene);
        field("nextId", self.nextId);
    }
};

/// A corpse as its players hear of it, its times on this run's clock.
CorpseState StateOf(const StandIn& server, const Corpse& corpse) {
    const int64_t now = server.UnixMilliseconds();
    const auto onThisClock = [&](int64_t time) {
        return server.Now().count() + static_cast<double>(time - now) / 1000;
    };
    CorpseState state{.id = corpse.id,
                      .pos = corpse.pos,
                      .npcName = corpse.npcName,
                      .viewPath = corpse.viewPath,
                      .spawnTime = onThisClock(corpse.leftAt),
                      .destroyTime = onThisClock(corpse.goesAt),
                      .takeDistance = kTakeDistance,
                      .loot = std::vector<CorpseLootSlot>()};
    for (const Loot& stack : corpse.loot) state.loot->push_back({.item = stack.item, .amount = stack.amount});
    return state;
}

Corpse* FindCorpse(Remains& remains, int32_t scene, int32_t id) {
    auto& corpses = remains.byScene[scene];
    const auto found = std::ranges::find(corpses, id, &Corpse::id);
    return found == corpses.end() ? nullptr : &*found;
}

void SendCorpse(StandIn& server, int32_t scene, const Corpse& corpse) {
    server.Broadcast(scene,
                     CorpseDeltaMsg{.serverTime = server.Now().count(), .items = std::vector{StateOf(server, corpse)}});
}

/// Moves one stack, or all of them for an empty item, into the player's bag.
void Take(StandIn& server, Peer& player, const CorpseTakeLootRequestMsg& request) {
    Remains& remains = server.State<Remains>();
    const int32_t scene = player.character->scene;
    Corpse* corpse = FindCorpse(remains, scene, request.corpseId);
    if (request.amount < 0) return;  // A search: the client counts it down, and the loot is there when it ends.
    CorpseTakeLootResponseMsg response{.corpseId = request.corpseId};
    if (!corpse) {
        response.error = "Труп уже исчез";
        response.corpseRemoved = true;
        return player.Send(response);
    }
    if (Distance(corpse->pos, player.character->position) > kTakeDistance + 1) {
        response.error = "Слишком далеко";
        return player.Send(response);
    }
    bool full = false;
    for (Loot& stack : corpse->loot) {
        if (stack.item.empty() || stack.amount < 1) continue;
        if (!request.item.empty() && stack.item != request.item) continue;
        if (GiveItems(server, player, stack.item, stack.amount)) {
            stack.amount = 0;
        } else {
            full = true;
        }
        if (!request.item.empty()) break;
    }
    // What did not fit stays in the corpse, and the player is told so even when the rest was taken.
    response.ok = !full;
    if (full) response.error = "Не хватает места в инвентаре";
    response.remainingLoot = StateOf(server, *corpse).loot;
    player.Send(response);
    SendCorpse(server, scene, *corpse);
}

/// Corpses that have lain their time go.
void Age(StandIn& server) {
    Remains& remains = server.State<Remains>();
    const int64_t now = server.UnixMilliseconds();
    for (auto& [scene, corpses] : remains.byScene) {
        std::vector<CorpseState> gone;
        std::erase_if(corpses, [&](const Corpse& corpse) {
            if (corpse.goesAt > now) return false;
            gone.push_back(StateOf(server, corpse));
            gone.back().destroyTime = 0;
            return true;
        });
        if (!gone.empty()) server.Broadcast(scene, CorpseDeltaMsg{.serverTime = server.Now().count(), .items = gone});
    }
}

}  // namespace

void LeaveCorpse(StandIn& server, int32_t scene, const NpcState& creature) {
    Remains& remains = server.State<Remains>();
    const CorpseLook& look = LookOf(creature.displayName);
    const int64_t now = server.UnixMilliseconds();
    Corpse corpse{.id = remains.nextId++,
                  .pos = creature.pos,
                  .npcName = creature.displayName,
                  .viewPath = std::string(look.viewPath),
                  .leftAt = now,
                  .goesAt = now + std::chrono::duration_cast<std::chrono::milliseconds>(kCorpseLifetime).count()};
    for (const Drop& drop : look.loot) corpse.loot.push_back({.item = std::string(drop.item), .amount = drop.amount});
    remains.byScene[scene].push_back(corpse);
    server.SaveSoon();
    SendCorpse(server, scene, corpse);
}

std::vector<CorpseState> CorpsesIn(StandIn& server, int32_t scene) {
    std::vector<CorpseState> states;
    for (const Corpse& corpse : server.State<Remains>().byScene[scene]) states.push_back(StateOf(server, corpse));
    return states;
}

void InstallRemains(StandIn& server) {
    server.On(MessageId::CorpseSnapshotRequest, [&server](Peer& player) {
        player.Send(CorpseFullSnapshotMsg{.serverTime = server.Now().count(),
                                          .items = CorpsesIn(server, player.character->scene)});
    });
    server.On<CorpseTakeLootRequestMsg>(
        [&server](Peer& player, const auto& request) { Take(server, player, request); });
    server.Every(1s, [&server] { Age(server); });
}

}  // namespace cinder::standin
