// The administrators' commands: the stand-in carries out those whose state it keeps, says plainly that it cannot do
// the others, and keeps the switches of each character.

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "base/json.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/catalogs/missions/mission_catalog.h"
#include "shared/catalogs/missions/seasonal_quests.h"
#include "shared/catalogs/missions/story_chapters.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/progression/mission.h"
#include "shared/protocol/messages/session/administration.h"
#include "tools/standin/features/administrators.h"
#include "tools/standin/features/anti_bot.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/character_settings.h"
#include "tools/standin/features/creature.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/peaceful_npcs.h"
#include "tools/standin/features/progress.h"
#include "tools/standin/features/seasonal_events.h"
#include "tools/standin/features/weather_state.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

/// Flips a switch and says so.
AdminActionResultMsg Flip(AdminActionId action, bool& on, std::string_view name) {
    // `on` refers to the character's stored switch, so the flip itself is the change; the state
    // and the text below report the new value.
    on = !on;
    return {.actionId = action,
            .state = static_cast<uint8_t>(on ? 1 : 0),
            .message = std::string(name) + (on ? ": включено" : ": выключено")};
}

constexpr double kNightHour = 23;
constexpr double kDayHour = 12;

/// The sky's commands: they set the whole world's clock or weather. Each "off" clears the sky.
void AnswerSky(StandIn& server, Peer& player, AdminActionId action) {
    // State 1 says here that the command was carried out, not that the weather is on, so the "off"
    // commands answer with it too.
    const auto reply = [&](std::string_view message) {
        player.Send(AdminActionResultMsg{.actionId = action, .state = 1, .message = std::string(message)});
    };
    // Takes a whole Weather, not a change to the present one. Fields left out have their defaults,
    // so SandstormOn asks for a storm without rain, and an empty Weather asks for a clear sky.
    const auto weather = [&](const Weather& next, std::string_view message) {
        SetWeather(server, next);
        reply(message);
    };
    switch (action) {
        case AdminActionId::SetNight: SetGameHour(server, kNightHour); return reply("Ночь.");
        case AdminActionId::SetDay: SetGameHour(server, kDayHour); return reply("День.");
        case AdminActionId::RainOn: return weather({.raining = true}, "Дождь: включено");
        case AdminActionId::RainOff: return weather({}, "Дождь: выключено");
        case AdminActionId::AcidRainOn:
            return weather({.raining = true, .acidRain = true}, "Кислотный дождь: включено");
        case AdminActionId::AcidRainOff: return weather({}, "Кислотный дождь: выключено");
        case AdminActionId::SandstormOn: return weather({.sandstorm = true}, "Буря: включено");
        case AdminActionId::SandstormOff: return weather({}, "Буря: выключено");
        // InstallAdmin sends just the actions above to this function, so this branch has nothing
        // to answer.
        default: return;
    }
}

/// The events tab's commands, which name the month in `intArg`; December's own toggle and query answer here too.
void AnswerSeasonalEvent(StandIn& server, Peer& player, const AdminActionRequestMsg& request) {
    constexpr int32_t kDecember = 12;
    const bool december = request.actionId == AdminActionId::ToggleChristmasEvent ||
                          request.actionId == AdminActionId::GetChristmasEventState;
    // December's own two commands carry no month, so `intArg` is not read for them.
    const int32_t month = december ? kDecember : request.intArg;
    const SeasonalEventDefinition* event = SeasonalEventCatalog::ForMonth(month);
    // Has to come before the lookup below: `at` throws for an index beyond the array, while a
    // month without an event should just get a refusal.
    if (!event) {
        return player.Send(AdminActionResultMsg{.actionId = request.actionId, .message = "Нет такого события."});
    }
    bool& on = server.State<SeasonalEvents>().on.at(month);
    // Remembered so that the NPCs are told only about a real change, not after a query or a switch
    // to the state that it already had.
    const bool wasOn = on;
    switch (request.actionId) {
        case AdminActionId::ToggleChristmasEvent: on = !on; break;
        // Sets the state where the toggle above flips it, so repeating the request changes
        // nothing: level 1 is on, and other values are off.
        case AdminActionId::SwitchSeasonalEvent: on = request.level == 1; break;
        case AdminActionId::TeleportSeasonalEventSafe:
        case AdminActionId::TeleportSeasonalEventWild: {
            const int32_t scene =
                request.actionId == AdminActionId::TeleportSeasonalEventSafe ? event->SafeSceneId : event->WildSceneId;
            player.Send(AdminActionResultMsg{
                .actionId = request.actionId, .state = 1, .message = event->DisplayName + ": переход."});
            // Returns here, so a teleport gets the one answer above and not the state reply at the
            // end. It works whether or not the event is on.
            return server.MoveTo(player, scene, EntryOf(server, scene));
        }
        // The two queries change nothing and go on to the reply, which reports the state as it is.
        default: break;
    }
    // The event's gatekeeper comes or goes.
    if (on != wasOn) TellPeacefulNpcs(server, SeasonalQuests::kGatekeeperScene);
    // The two kinds of command are answered differently: the monthly ones get a key such as
    // "event:3", with the state beside it, while December's own get a sentence to read.
    const bool seasonal = !december;
    player.Send(AdminActionResultMsg{.actionId = request.actionId,
                                     .state = static_cast<uint8_t>(on ? 1 : 0),
                                     .message = seasonal ? "event:" + std::to_string(month)
                                                         : event->DisplayName + (on ? ": включено" : ": выключено")});
}

/// "To the event": the camp or the wilds of the event that is on, December's first, then the others by month.
void AnswerActiveEvent(StandIn& server, Peer& player, const AdminActionRequestMsg& request) {
    // Indexed by the month's number, so there are 13 places and place 0 is not used.
    const std::array<bool, 13>& on = server.State<SeasonalEvents>().on;
    const SeasonalEventDefinition* active = on[12] ? SeasonalEventCatalog::ForMonth(12) : nullptr;
    // Stops at the first event found, so with March and July both on the player goes to March's. A
    // month that is on but has no definition leaves `active` null, and the search goes on.
    for (int32_t month = 1; !active && month < 12; ++month) {
        if (on[month]) active = SeasonalEventCatalog::ForMonth(month);
    }
    if (!active) {
        return player.Send(AdminActionResultMsg{.actionId = request.actionId, .message = "Нет активного события."});
    }
    const int32_t scene =
        request.actionId == AdminActionId::TeleportActiveEventSafe ? active->SafeSceneId : active->WildSceneId;
    player.Send(
        AdminActionResultMsg{.actionId = request.actionId, .state = 1, .message = active->DisplayName + ": переход."});
    server.MoveTo(player, scene, EntryOf(server, scene));
}

constexpr int32_t kMillion = 1'000'000;
constexpr int32_t kHighestUpgrade = 20;

/// The money commands: a million more, never past what the purse holds, or none at all.
void AnswerMoney(Peer& player, AdminActionId action) {
    int32_t& money = player.character->money;
    if (action == AdminActionId::GiveMillion) {
        // Compared before adding, because a sum past the limit would overflow a signed integer,
        // which is undefined. The bound is 2146483647: a purse of 2147000000 is above it and is
        // filled to 2147483647 instead.
        money = money > std::numeric_limits<int32_t>::max() - kMillion ? std::numeric_limits<int32_t>::max()
                                                                       : money + kMillion;
    } else {
        // InstallAdmin sends just the two money commands here, so this is the wipe.
        money = 0;
    }
    // The message carries the whole new balance, not the difference.
    player.Send(OwnerMoneyDeltaMsg{.money = money});
    player.Send(
        AdminActionResultMsg{.actionId = action,
                             .state = 1,
                             .message = action == AdminActionId::GiveMillion ? "Выдан миллион." : "Деньги обнулены."});
}

/// The item catalogue's give button: one of the item with id `intArg`, upgraded to `level`, into the bag.
void AnswerGiveItem(StandIn& server, Peer& player, const AdminActionRequestMsg& request) {
    const auto reply = [&](bool done, std::string message) {
        player.Send(AdminActionResultMsg{
            .actionId = request.actionId, .state = static_cast<uint8_t>(done ? 1 : 0), .message = std::move(message)});
    };
    const ItemDef* item = ItemWithId(server, request.intArg);
    if (!item) return reply(false, "Нет такого предмета.");
    // Brings the level into range instead of refusing it: -3 becomes 0, a plain item, and 50
    // becomes 20.
    const int32_t level = std::clamp(request.level, 0, kHighestUpgrade);
    // The client translates the sentence and shows the name as it comes, so the name comes in the reader's language.
    std::string name = item->itemName;
    if (const auto english = item->itemNameTranslations.find("en");
        ReadsEnglish(*player.character) && english != item->itemNameTranslations.end()) {
        name = english->second;
    }
    if (level == 0) {
        // The bag gets the catalogue's `itemName`, whatever language the player reads; the
        // translated `name` goes just into the sentence.
        if (!GiveItems(server, player, item->itemName, 1)) return reply(false, "Сумка полна.");
        return reply(true, "Выдано: " + name + ".");
    }
    // An upgraded item stacks with nothing: it takes a slot of its own.
    Belongings& belongings = BelongingsOf(*player.character);
    // Comes before the search, because an inventory that has no slots yet would end it at once and
    // look like a full bag.
    SizeBelongings(belongings);
    const auto free = std::ranges::find_if(belongings.inventory, &StoredSlot::IsEmpty);
    if (free == belongings.inventory.end()) return reply(false, "Сумка полна.");
    *free = {.item = item->itemName, .amount = 1, .level = level};
    // The distance from the start is the slot's index, so the third slot is 2. Just the changed
    // slot is sent.
    SendSlotState(player, SlotType::Inventory, static_cast<int32_t>(free - belongings.inventory.begin()));
    reply(true, "Выдано: " + name + " +" + std::to_string(level) + ".");
}

/// One objective of a story chain: who gives it and where.
struct ChainStep {
    // Filled by ChainOf from two different catalogues, so that the story test can treat the main
    // story and the events alike. An empty `nameEn` means that there is no English name, and scene
    // 0 that there is nowhere to go.
    int32_t missionId = 0;
    std::string name;
    std::string nameEn;
    std::string giverKey;
    int32_t giverScene = 0;
};

/// The main story for month 0, else that month's event chain, in the order they are played.
std::vector<ChainStep> ChainOf(int32_t month) {
    // Built anew on each call, while StoryTest keeps just an index into it. The order must
    // therefore come out the same each time, or a saved step would point at another mission.
    std::vector<ChainStep> steps;
    if (month == 0) {
        std::vector<const Mission*> story;
        for (const Mission& mission : MissionCatalog::Defs()) {
            // Missions outside the story's chapters do not belong to the chain.
            if (StoryChapters::Of(&mission)) story.push_back(&mission);
        }
        // A stable sort keeps missions with an equal `order` as the catalogue lists them, so their
        // places in the chain do not depend on the sort.
        std::ranges::stable_sort(story, {}, &Mission::order);
        for (const Mission* mission : story) {
            const auto english = mission->missionNameTranslations.find("en");
            steps.push_back({mission->missionId, mission->missionName,
                             english == mission->missionNameTranslations.end() ? "" : english->second,
                             mission->navigationQuestNpcKey, mission->navigationSceneId});
        }
        return steps;
    }
    for (const CampSideMissions::Def& def : SeasonalQuests::All()) {
        const SeasonalEventDefinition* event = SeasonalQuests::EventFor(def.Id);
        // A month without quests gives an empty chain, so callers have to check their index before
        // they use it.
        if (event && event->Month == month) {
            steps.push_back({def.Id, def.Name, def.NameEn, def.GiverKey, def.GiverScene});
        }
    }
    return steps;
}

/// Where an administrator's story test stands, per chain month.
struct StoryTest {
    // One index for each chain, with the main story at 0 and the events at 1 to 12. Changing
    // chains keeps the progress of the others.
    std::array<size_t, 13> step{};
    // -1 means that no chain is chosen. It is not a valid index into `step`, so check it first.
    int32_t month = -1;
    // Both flags belong to the current objective of the chosen chain. An objective goes from not
    // taken to taken, then prepared, then handed in.
    bool taken = false;
    bool prepared = false;
};

/// What the story test tool shows of `test`, with the answer to the request.
StoryTestState StateOf(const StoryTest& test, Character& character, std::string status) {
    // With no chain chosen the month is -1, which `at` would refuse with an exception, so the main
    // story is shown instead.
    const int32_t month = std::max(test.month, 0);
    StoryTestState state{.month = month, .taken = test.taken, .prepared = test.prepared, .status = std::move(status)};
    const std::vector<ChainStep> chain = ChainOf(month);
    // Past the last objective the mission fields keep their defaults, so a finished chain is sent
    // without a current mission.
    if (const size_t index = test.step.at(month); index < chain.size()) {
        const ChainStep& step = chain[index];
        state.missionId = step.missionId;
        state.missionName = ReadsEnglish(character) && !step.nameEn.empty() ? step.nameEn : step.name;
        state.npcKey = step.giverKey;
        state.npcSceneId = step.giverScene;
    }
    return state;
}

/// Going to the NPC of the current objective takes it, or hands it in once prepared.
std::string_view TakeOrHandIn(StoryTest& test) {
    // Going again before the objective is prepared just takes it again; the step does not move.
    if (!test.prepared) {
        test.taken = true;
        return "Ты у выдающего NPC, задание взято.";
    }
    // Needs a chosen chain, which AnswerStoryTest checks before it calls this. Going, preparing
    // and going again moves the step from 0 to 1, and clearing both flags leaves the next
    // objective not taken.
    ++test.step.at(test.month);
    test.taken = test.prepared = false;
    return "Задание сдано, следующая цель.";
}

/// The story test tool's four requests. Going to the NPC takes the objective, or hands in a prepared one.
void AnswerStoryTest(StandIn& server, Peer& player, const AdminActionRequestMsg& request) {
    // Kept with the character, so the steps carry over from one request to the next and each
    // administrator has his own test.
    StoryTest& test = player.character->State<StoryTest>();
    const auto reply = [&](std::string status) {
        player.Send(AdminActionResultMsg{
            .actionId = request.actionId,
            .state = 1,
            .message = "storytest:" + ToJson(StateOf(test, *player.character, std::move(status)))});
    };
    // Refusals are plain sentences without the "storytest:" mark, so they carry no state for the
    // tool to show.
    const auto refuse = [&](std::string text) {
        player.Send(AdminActionResultMsg{.actionId = request.actionId, .message = std::move(text)});
    };
    switch (request.actionId) {
        case AdminActionId::StoryTestSelectChain:
            // Month 0 is the main story, which has no event, so just the months above 0 are looked
            // up in the catalogue.
            if (request.intArg < 0 || request.intArg > 12 ||
                (request.intArg > 0 && !SeasonalEventCatalog::ForMonth(request.intArg))) {
                return refuse("Нет такой цепочки.");
            }
            // The flags describe an objective of the old chain and would be wrong for the new one.
            // Choosing the same chain again keeps them, and the steps stay in both cases.
            if (test.month != request.intArg) test.taken = test.prepared = false;
            test.month = request.intArg;
            return reply("Цепочка выбрана.");
        // Leaves the steps alone, so choosing the chain later goes on from the same objective. The
        // flags are dropped then, because -1 differs from the chosen month.
        case AdminActionId::StoryTestStop: test.month = -1; return reply("Тест завершён.");
        default: break;
    }
    // Just preparing and going to the NPC get this far, and both need a chosen chain.
    if (test.month < 0) return refuse("Сначала выбери цепочку.");
    const std::vector<ChainStep> chain = ChainOf(test.month);
    // The client names in `intArg` the mission that it takes for the current one, so a late or
    // repeated request for an earlier objective is refused. The size is tested first, which guards
    // the lookup after it and also refuses a finished chain.
    if (const size_t index = test.step.at(test.month);
        index >= chain.size() || chain[index].missionId != request.intArg)
        return refuse("Это не текущая цель.");
    if (request.actionId == AdminActionId::StoryTestPrepareObjective) {
        // Keeps the order: preparing an objective that was not taken would let the next visit hand
        // it in at once.
        if (!test.taken) return refuse("Задание ещё не взято.");
        test.prepared = true;
        return reply("Условия подготовлены.");
    }
    // The argument is worked out before the reply is built, so the state sent already shows the
    // objective as taken or the next one as current.
    reply(std::string(TakeOrHandIn(test)));
    // After a hand-in this is the giver of the next objective, and after the last one it stays
    // with the last giver: in a chain of 5, step 5 gives index 4. The check above has shown that
    // the chain is not empty, so the subtraction cannot wrap.
    const int32_t scene = chain[std::min(test.step.at(test.month), chain.size() - 1)].giverScene;
    // Going to a giver in the present scene, or to one without a scene, moves nobody.
    if (scene > 0 && scene != player.character->scene) server.MoveTo(player, scene, EntryOf(server, scene));
}

/// The bestiary's creature at its chosen level, a few steps beside the administrator. It lives with the scene's herd
/// until the stand-in starts again.
void AnswerSpawnCreature(StandIn& server, Peer& player, const AdminActionRequestMsg& request) {
    constexpr Vec2 kBeside{2.5f, 0};
    // Checked before anything is added, so an unknown kind leaves the herd as it was.
    if (!NpcCatalog::Get(request.intArg)) {
        return player.Send(AdminActionResultMsg{.actionId = request.actionId, .message = "Неизвестное существо."});
    }
    const int32_t scene = player.character->scene;
    creatures::Herds& herds = server.State<creatures::Herds>();
    std::vector<creatures::Creature>& herd = creatures::HerdOf(server, herds, scene);
    // The level is brought into 1 to 100, so a request for 0 makes a creature of level 1. Adding
    // may move the herd's storage, so references to its creatures taken earlier no longer hold.
    herd.push_back(creatures::Born(herds, request.intArg, player.character->position + kBeside,
                                   std::clamp(request.level, 1, 100)));
    // `back` is the creature just added, so nothing may be added to the herd in between. The
    // message goes to the whole scene, not just to the administrator, so that the others see it
    // too.
    server.Broadcast(scene, NpcSpawnMsg{.serverTime = server.Now().count(), .items = std::vector{herd.back().state}});
    player.Send(AdminActionResultMsg{.actionId = request.actionId, .state = 1, .message = "Существо появилось рядом."});
}

}  // namespace

void InstallAdmin(StandIn& server) {
    // The client forgets infinite ammunition with its connection, on a transfer too: a new one begins without it here
    // as well, or his gun would show rounds spent that were not.
    server.OnLoggedIn.Subscribe([](const Ref<Peer>& player) {
        // Just this switch is reset; the other switches keep their values over a new connection.
        if (player->character) player->character->State<AdminSwitches>().infiniteAmmo = false;
    });
    server.On<AdminActionRequestMsg>([&server](Peer& player, const AdminActionRequestMsg& request) {
        // Comes before the switches are touched and before any command is chosen, so a new case
        // below is covered by it without a check of its own.
        if (!IsAdministrator(*player.character)) {
            return player.Send(AdminActionResultMsg{.actionId = request.actionId, .message = "Нет прав."});
        }
        // A reference into the character's state: Flip changes the stored switch through it, and a
        // copy would lose the change.
        AdminSwitches& switches = player.character->State<AdminSwitches>();
        switch (request.actionId) {
            case AdminActionId::ToggleInvisible:
                return player.Send(Flip(request.actionId, switches.invisible, "Невидимость"));
            case AdminActionId::ToggleGodmode:
                return player.Send(Flip(request.actionId, switches.godmode, "Бессмертие"));
            case AdminActionId::TogglePrefix: return player.Send(Flip(request.actionId, switches.prefix, "Префикс"));
            case AdminActionId::ToggleInfiniteAmmo:
                return player.Send(Flip(request.actionId, switches.infiniteAmmo, "Бесконечные патроны"));
            case AdminActionId::ToggleChristmasEvent:
            case AdminActionId::GetChristmasEventState:
            case AdminActionId::GetSeasonalEventState:
            case AdminActionId::SwitchSeasonalEvent:
            case AdminActionId::TeleportSeasonalEventSafe:
            case AdminActionId::TeleportSeasonalEventWild: return AnswerSeasonalEvent(server, player, request);
            case AdminActionId::TeleportActiveEventSafe:
            case AdminActionId::TeleportActiveEventWild: return AnswerActiveEvent(server, player, request);
            case AdminActionId::StoryTestSelectChain:
            case AdminActionId::StoryTestPrepareObjective:
            case AdminActionId::StoryTestGoToNpc:
            case AdminActionId::StoryTestStop: return AnswerStoryTest(server, player, request);
            case AdminActionId::SetNight:
            case AdminActionId::SetDay:
            case AdminActionId::RainOn:
            case AdminActionId::RainOff:
            case AdminActionId::AcidRainOn:
            case AdminActionId::AcidRainOff:
            case AdminActionId::SandstormOn:
            case AdminActionId::SandstormOff: return AnswerSky(server, player, request.actionId);
            case AdminActionId::ExperiencePlus:
                GainLevel(server, player);
                return player.Send(
                    AdminActionResultMsg{.actionId = request.actionId, .state = 1, .message = "Уровень повышен."});
            case AdminActionId::ExperienceMinus:
                LoseLevel(server, player);
                return player.Send(
                    AdminActionResultMsg{.actionId = request.actionId, .state = 1, .message = "Уровень понижен."});
            case AdminActionId::GiveMillion:
            case AdminActionId::WipeMoney: return AnswerMoney(player, request.actionId);
            case AdminActionId::AntiBotCheck:
                // The administrator tries the check on himself.
                StartAntiBotCheck(server, player);
                return player.Send(
                    AdminActionResultMsg{.actionId = request.actionId, .state = 1, .message = "Проверка отправлена."});
            case AdminActionId::GiveSummaryItem: return AnswerGiveItem(server, player, request);
            case AdminActionId::SpawnSummaryNpc: return AnswerSpawnCreature(server, player, request);
            // A command without a case above still gets an answer, so the client is not left
            // waiting. A new command needs its own case, and one that shares a handler has to be
            // told apart inside it.
            default:
                // Speed, missions, rare chests and radios are not kept here.
                return player.Send(AdminActionResultMsg{.actionId = request.actionId,
                                                        .message = "Команда недоступна на локальном сервере."});
        }
    });
}

}  // namespace cinder::standin
