// Dungeons: the portal's progress, entering a floor, its layout and its files, a fight room whose creatures are set
// down when the player walks in, whose doors then hold him, and which is cleared when the last of them is dead, a chest
// that needs the laboratory's key and one that does not, the completion in the exit room with its advert's double, and
// leaving. Each run has a floor of its own, a scene that no other run sees: a lone player's, or his group's, whose
// members who go into the same floor while he is on it join him there and share its rooms and fight. The creatures are
// of the kinds of the dungeon's hunting location (wolves where it has none), more of them and stronger on each floor;
// a player who dies among them loses the run, and they go with the last of its players. Each character's progress and
// daily attempts are kept over a restart; a run lasts while its player stays connected, and one who comes back into
// the dungeon after his run has gone with his connection is taken out to the first location's entry.

#include "tools/standin/features/dungeons.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "base/rect.h"
#include "engine/assets/resources.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/locations/dungeon_catalog.h"
#include "shared/catalogs/locations/location_mobs.h"
#include "shared/protocol/messages/modes/dungeon.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "tools/standin/features/barrels.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/creature.h"
#include "tools/standin/features/donations.h"
#include "tools/standin/features/groups.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/progress.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

using namespace std::chrono_literals;

constexpr int32_t kFloors = 10;
constexpr int32_t kAttemptsPerDay = 3;
/// How often the fights are looked over: whether their creatures are dead, or their players.
constexpr Seconds kFightWatch = 250ms;
/// Where the fight room's creatures are set down, round its middle: within its walls.
constexpr float kFightRing = 2.5f;
/// How far apart they stand at least, so that none is set down on another.
constexpr float kFightersApart = 0.8f;
constexpr int32_t kWolf = 1;
constexpr std::string_view kLaboratoryName = "лаборатория";
/// Raised whenever a floor's files change, so that clients fetch them again.
constexpr std::string_view kContentVersion = "2";
constexpr std::string_view kLabKey = "Ключ от сундука";

struct LaidRoom {
    std::string_view name;
    std::string_view id;
    Vec2 at;
    Vec2 size;
    int32_t type = 0;
};

/// A floor's layout: its key, which names its room file, and where its rooms stand. Every layout has the same five
/// rooms, the start first and the fight second.
struct FloorPlan {
    std::string_view key;
    LaidRoom rooms[5];
};

/// The forest's layouts: its rooms in a row, in a bend to the south about a wide glade, and climbing to the north past
/// a long corridor.
constexpr FloorPlan kForestFloors[] = {
    {"Gen_dungeon_1_floor1_a",
     {{"Start", "start", {-24, 0}, {10, 6}},
      {"Fight", "fight", {-12, 0}, {10, 6}},
      {"Corridor", "corridor", {0, 0}, {10, 6}, 1},
      {"Chest", "chest", {12, 0}, {10, 6}},
      {"Exit", "exit", {24, 0}, {10, 6}}}},
    {"Gen_dungeon_1_floor2_a",
     {{"Start", "start", {-30, 8}, {10, 6}},
      {"Fight", "fight", {-16, 8}, {14, 8}},
      {"Corridor", "corridor", {-3, 8}, {8, 6}, 1},
      {"Chest", "chest", {-3, -1}, {12, 8}},
      {"Exit", "exit", {10, -1}, {10, 6}}}},
    {"Gen_dungeon_1_floor3_a",
     {{"Start", "start", {-36, -6}, {8, 6}},
      {"Fight", "fight", {-22, -6}, {16, 10}},
      {"Corridor", "corridor", {-4, -6}, {16, 4}, 1},
      {"Chest", "chest", {2, 4}, {10, 12}},
      {"Exit", "exit", {16, 6}, {14, 8}}}},
};

/// The laboratory's: its rooms in a row, and the other two running from the east, climbing and bending.
constexpr FloorPlan kLaboratoryFloors[] = {
    {"Gen_dungeon_20_floor1_a",
     {{"Start", "start", {-24, 0}, {10, 6}},
      {"Fight", "fight", {-12, 0}, {10, 6}},
      {"Corridor", "corridor", {0, 0}, {10, 6}, 1},
      {"Chest", "chest", {12, 0}, {10, 6}},
      {"Exit", "exit", {24, 0}, {10, 6}}}},
    {"Gen_dungeon_20_floor2_a",
     {{"Start", "start", {36, -6}, {8, 6}},
      {"Fight", "fight", {22, -6}, {16, 10}},
      {"Corridor", "corridor", {4, -6}, {16, 4}, 1},
      {"Chest", "chest", {-2, 4}, {10, 12}},
      {"Exit", "exit", {-16, 6}, {14, 8}}}},
    {"Gen_dungeon_20_floor3_a",
     {{"Start", "start", {30, 8}, {10, 6}},
      {"Fight", "fight", {16, 8}, {14, 8}},
      {"Corridor", "corridor", {3, 8}, {8, 6}, 1},
      {"Chest", "chest", {3, -1}, {12, 8}},
      {"Exit", "exit", {-10, -1}, {10, 6}}}},
};

/// One connection's part in a run: the session of the floor that he is on, and what is his own there.
struct Run {
    int32_t sessionId = 0;
    int32_t dungeonId = 0;
    int32_t floor = 0;
    Seconds startedAt{};
    int32_t returnScene = 0;
    Vec2 returnAt{};
    std::map<std::string, std::vector<CorpseLootSlot>> chests;
    std::set<std::string> openedChests;
    std::optional<DungeonCompletionRewardMsg> reward;
    bool doubled = false;
};

/// A floor laid out for one run, in the scene `DungeonRunScene(sessionId)`, which its players share: its rooms' states
/// and the creatures of its fight room.
struct Floor {
    int32_t dungeonId = 0;
    int32_t floor = 0;
    std::map<std::string, DungeonRoomState> states;
    std::vector<int32_t> fighters;
};

/// The floors of the runs that go on, by their session ids.
struct Floors {
    int32_t lastId = 0;
    std::map<int32_t, Floor> bySession;
    /// The runs that are over whose floors' ground is still kept, for those who stand there yet, as one who died in
    /// its fight lies there until he respawns.
    std::set<int32_t> over;
};

DungeonRecord& RecordOf(Peer& player) {
    return player.character->State<DungeonRecord>();
}

int64_t Today(StandIn& server) {
    return std::chrono::floor<std::chrono::days>(server.UtcNow()).time_since_epoch().count();
}

int32_t AttemptsLeft(StandIn& server, DungeonRecord& record) {
    if (record.attemptsDay != Today(server)) {
        record.attemptsDay = Today(server);
        record.attemptsUsed = 0;
    }
    return std::max(0, kAttemptsPerDay - record.attemptsUsed);
}

int32_t SecondsToTomorrow(StandIn& server) {
    const auto now = server.UtcNow();
    const auto tomorrow = std::chrono::floor<std::chrono::days>(now) + std::chrono::days(1);
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::seconds>(tomorrow - now).count());
}

void SendProgress(StandIn& server, Peer& player) {
    DungeonRecord& record = RecordOf(player);
    DungeonProgressMsg progress;
    for (const DungeonCatalog::Entry& dungeon : DungeonCatalog::All()) {
        DungeonProgressEntry entry{.dungeonId = dungeon.Id,
                                   .totalFloors = kFloors,
                                   .maxCompletedFloor = record.maxCompletedFloor[dungeon.Id],
                                   .dailyAttemptsLeft = AttemptsLeft(server, record),
                                   .dailyAttemptsMax = kAttemptsPerDay,
                                   .attemptsResetSeconds = SecondsToTomorrow(server)};
        if (dungeon.Id == 1) {
            entry.keyChestCountPerFloor[1] = 1;
            entry.openedKeyChests = record.openedKeyChests;
        }
        progress.dungeons.push_back(std::move(entry));
    }
    server.SaveSoon();
    player.Send(progress);
}

/// The layout of a run: a laboratory's for the laboratories of the catalogue, the forest's for the rest, taken in turn
/// by floor, so that the floors that follow each other are laid out differently.
const FloorPlan& PlanOf(int32_t dungeonId, int32_t floor) {
    const DungeonCatalog::Entry* dungeon = DungeonCatalog::Get(dungeonId);
    const bool laboratory = dungeon && dungeon->Name.find(kLaboratoryName) != std::string::npos;
    const std::span<const FloorPlan> plans(laboratory ? kLaboratoryFloors : kForestFloors);
    return plans[static_cast<size_t>(std::max(floor - 1, 0)) % plans.size()];
}

const FloorPlan& PlanOf(const Run& run) {
    return PlanOf(run.dungeonId, run.floor);
}

std::vector<uint8_t> Packed(std::string_view key) {
    const auto entry = Resources::Read(EntryKind::Binary, key);
    if (!entry) return {};
    return {entry->bytes.begin(), entry->bytes.end()};
}

std::string RoomKey(std::string_view floorKey, std::string_view room) {
    return "Dungeons/" + std::string(floorKey) + "/" + std::string(room);
}

Floor* FloorOf(StandIn& server, int32_t session) {
    auto& floors = server.State<Floors>().bySession;
    const auto found = floors.find(session);
    return found == floors.end() ? nullptr : &found->second;
}

/// Those who take part in the run of `session` and stand on its floor.
std::vector<Peer*> PlayersOnFloor(StandIn& server, int32_t session) {
    std::vector<Peer*> players;
    for (Peer* player : server.PlayersIn(DungeonRunScene(session))) {
        if (player->State<Run>().sessionId == session) players.push_back(player);
    }
    return players;
}

/// The run that a group mate of `player` is on, on the floor `floor` of `dungeonId`, which he joins; 0 for none.
int32_t RunOfMates(StandIn& server, Peer& player, int32_t dungeonId, int32_t floor) {
    for (Peer* mate : GroupMembersOf(server, player)) {
        if (mate == &player) continue;
        const Run& run = mate->State<Run>();
        if (run.sessionId != 0 && run.dungeonId == dungeonId && run.floor == floor && FloorOf(server, run.sessionId) &&
            mate->character->scene == DungeonRunScene(run.sessionId))
            return run.sessionId;
    }
    return 0;
}

void Enter(StandIn& server, Peer& player, const DungeonEnterRequest& request) {
    DungeonRecord& record = RecordOf(player);
    const auto refuse = [&player](std::string error) {
        player.Send(DungeonEnterResponse{.success = false, .error = std::move(error)});
    };
    if (!DungeonCatalog::Get(request.dungeonId)) return refuse("Такого подземелья нет");
    if (request.dungeonTypeId < 1 || request.dungeonTypeId > kFloors) return refuse("Такого этажа нет");
    if (request.dungeonTypeId > record.maxCompletedFloor[request.dungeonId] + 1) {
        return refuse("Сначала пройдите предыдущий этаж");
    }
    if (AttemptsLeft(server, record) < 1) return refuse("На сегодня попыток больше нет");
    ++record.attemptsUsed;
    Floors& floors = server.State<Floors>();
    int32_t session = RunOfMates(server, player, request.dungeonId, request.dungeonTypeId);
    if (session == 0) {
        session = ++floors.lastId;
        floors.bySession[session] = {.dungeonId = request.dungeonId, .floor = request.dungeonTypeId};
        // The floor's walkers, its players and its creatures, keep to its own walls.
        UseGround(
            server, DungeonRunScene(session),
            Packed("DungeonRoomsData/" + std::string(PlanOf(request.dungeonId, request.dungeonTypeId).key) + "/grid"));
    }
    Run& run = player.State<Run>();
    run = Run{.sessionId = session,
              .dungeonId = request.dungeonId,
              .floor = request.dungeonTypeId,
              .startedAt = server.Now(),
              .returnScene = player.character->scene,
              .returnAt = player.character->position};
    run.chests["chest"] = {
        {.item = "Бинт", .amount = 2}, {.item = "Мясо", .amount = 3}, {.item = "Шкура", .amount = 1}};
    run.chests["fight"] = {{.item = "Клык", .amount = 2}};
    server.SaveSoon();
    const Vec2 start = PlanOf(run).rooms[0].at;
    player.Send(
        DungeonEnterResponse{.success = true, .sessionId = run.sessionId, .startX = start.x, .startY = start.y});
    server.MoveTo(player, DungeonRunScene(session), start);
}

/// Takes one who stands in the dungeon without a run out to the first location's entry; a client that kept the
/// session of his last run hears that it is over.
void TakeOut(StandIn& server, Peer& player) {
    const Vec2 entry = EntryOf(server, kFirstScene);
    player.Send(DungeonExitMsg{.returnX = entry.x, .returnY = entry.y});
    server.MoveTo(player, kFirstScene, entry);
}

void SendLayout(StandIn& server, Peer& player) {
    const Run& run = player.State<Run>();
    if (SceneSeen(player.character->scene) != kDungeonScene) return;
    // His run went with his last connection: the dungeon holds no rooms for him, nor any way out.
    const Floor* floor = FloorOf(server, run.sessionId);
    if (!floor || player.character->scene != DungeonRunScene(run.sessionId)) return TakeOut(server, player);
    const FloorPlan& plan = PlanOf(run);
    DungeonLayoutMsg layout{.sessionId = run.sessionId,
                            .startX = plan.rooms[0].at.x,
                            .startY = plan.rooms[0].at.y,
                            .contentKey = std::string(plan.key),
                            .contentVersion = std::string(kContentVersion)};
    for (const LaidRoom& room : plan.rooms) {
        layout.rooms.push_back({.prefabName = RoomKey(plan.key, room.name),
                                .worldX = room.at.x,
                                .worldY = room.at.y,
                                .roomType = room.type,
                                .roomId = std::string(room.id),
                                .width = room.size.x,
                                .height = room.size.y});
    }
    layout.openedChestRooms.assign(run.openedChests.begin(), run.openedChests.end());
    player.Send(layout);
    DungeonRoomsStateSnapshot snapshot{.sessionId = run.sessionId};
    for (const auto& [id, state] : floor->states) snapshot.roomStates.push_back({.roomId = id, .state = state});
    player.Send(snapshot);
}

void SendContent(Peer& player, const DungeonFloorContentRequest& request) {
    const Run& run = player.State<Run>();
    if (run.sessionId == 0) return;
    const std::string_view floorKey = PlanOf(run).key;
    if (request.contentKey != floorKey) return;
    const std::string folder = "DungeonRoomsData/" + std::string(floorKey);
    player.Send(DungeonFloorContentMsg{.sessionId = run.sessionId,
                                       .contentKey = std::string(floorKey),
                                       .contentVersion = std::string(kContentVersion),
                                       .roomsBytes = Packed(folder + "/rooms"),
                                       .gridBytes = Packed(folder + "/grid")});
}

/// A room of the floor of `session` comes into `state`, as each of its players hears.
void SetState(StandIn& server, int32_t session, const std::string& roomId, DungeonRoomState state) {
    Floor* floor = FloorOf(server, session);
    if (!floor) return;
    floor->states[roomId] = state;
    for (Peer* player : PlayersOnFloor(server, session))
        player->Send(DungeonRoomStateMsg{.sessionId = session, .roomId = roomId, .state = state});
}

/// The kinds that a dungeon's fight room is stocked with: those of its hunting location that walk on land, or wolves.
std::vector<int32_t> FighterKinds(int32_t dungeonId) {
    std::vector<int32_t> kinds;
    const DungeonCatalog::Entry* dungeon = DungeonCatalog::Get(dungeonId);
    for (const LocationMobs::Entry& mob : LocationMobs::For(dungeon ? dungeon->LocationKey : std::string())) {
        const NpcCatalogEntry* entry = NpcCatalog::Get(mob.kind);
        if (entry && !entry->isBoss && !entry->aquatic && std::ranges::find(kinds, mob.kind) == kinds.end())
            kinds.push_back(mob.kind);
    }
    if (kinds.empty()) kinds.push_back(kWolf);
    return kinds;
}

/// How many creatures a floor's fight room holds: two on the first floors, one more every third floor.
int32_t FightersOf(int32_t floor) {
    return 2 + std::max(floor, 1) / 3;
}

/// Their level: that of the dungeon's location on its first floor, one more on each floor after it.
int32_t FighterLevel(int32_t dungeonId, int32_t floor) {
    return std::clamp(DungeonCatalog::LocationLevel(dungeonId) + std::max(floor, 1) - 1, 1, 100);
}

/// Sets the fight room's creatures down in a ring about its middle, where they notice the player who walked in, each
/// where it has room among the floor's furniture. Each floor takes its own share of the kinds, a floor further down
/// the later ones, so that the floors that follow each other hold other creatures where the location has several.
void SetDownFighters(StandIn& server, int32_t session, Floor& floor) {
    const int32_t scene = DungeonRunScene(session);
    creatures::Herds& herds = server.State<creatures::Herds>();
    std::vector<creatures::Creature>& herd = creatures::HerdOf(server, herds, scene);
    const std::vector<int32_t> kinds = FighterKinds(floor.dungeonId);
    const Vec2 middle = PlanOf(floor.dungeonId, floor.floor).rooms[1].at;
    const int32_t count = FightersOf(floor.floor);
    const size_t first = static_cast<size_t>(std::max(floor.floor - 1, 0));
    floor.fighters.clear();
    NpcSpawnMsg spawned{.serverTime = server.Now().count(), .items = std::vector<NpcState>{}};
    std::vector<Vec2> placed;
    for (int32_t index = 0; index < count; ++index) {
        const float angle = 6.2831853f * static_cast<float>(index) / static_cast<float>(count);
        const int32_t kind = kinds[(first + static_cast<size_t>(index)) % kinds.size()];
        const Vec2 at = RoomNear(server, scene, middle + kFightRing * Vec2(std::cos(angle), std::sin(angle)), placed,
                                 kFightersApart);
        placed.push_back(at);
        creatures::Creature creature = creatures::Born(herds, kind, at, FighterLevel(floor.dungeonId, floor.floor));
        creature.state.pos = at;
        creature.comesBack = false;
        floor.fighters.push_back(creature.state.id);
        spawned.items->push_back(creature.state);
        herd.push_back(std::move(creature));
    }
    server.Broadcast(scene, spawned);
}

/// Takes the fight's creatures of the floor of `session` away, dead or alive.
void TakeAwayFighters(StandIn& server, int32_t session, Floor& floor) {
    const int32_t scene = DungeonRunScene(session);
    NpcDespawnMsg gone{.ids = std::vector<int32_t>{}};
    auto& herds = server.State<creatures::Herds>().byScene;
    if (const auto herd = herds.find(scene); herd != herds.end()) {
        std::erase_if(herd->second, [&](const creatures::Creature& creature) {
            if (std::ranges::find(floor.fighters, creature.state.id) == floor.fighters.end()) return false;
            if (!creature.despawned) gone.ids->push_back(creature.state.id);
            return true;
        });
        if (herd->second.empty()) herds.erase(herd);
    }
    floor.fighters.clear();
    if (!gone.ids->empty()) server.Broadcast(scene, gone);
}

bool AnyAlive(StandIn& server, int32_t session, const Floor& floor) {
    const auto& herds = server.State<creatures::Herds>().byScene;
    const auto herd = herds.find(DungeonRunScene(session));
    return herd != herds.end() && std::ranges::any_of(herd->second, [&](const creatures::Creature& creature) {
               return creature.state.alive &&
                      std::ranges::find(floor.fighters, creature.state.id) != floor.fighters.end();
           });
}

/// The run is lost: its creatures go, and the player is out of the dungeon once he stands in the camp again.
void LoseRun(Peer& player) {
    Run& run = player.State<Run>();
    const Vec2 at = run.returnAt;
    run = Run{};
    player.Send(DungeonExitMsg{.returnX = at.x, .returnY = at.y});
}

/// Whether anyone, on the floor or not, still takes part in the run of `session`.
bool AnyoneOnRun(StandIn& server, int32_t session) {
    return std::ranges::any_of(server.Players(),
                               [session](Peer* player) { return player->State<Run>().sessionId == session; });
}

/// A player goes from his run's floor otherwise than by its exit: he is out of the run, as his client hears. A claim of
/// its reward that comes later still finds it.
void LeaveFloor(Peer& player) {
    Run& run = player.State<Run>();
    if (run.sessionId == 0 || player.character->scene != DungeonRunScene(run.sessionId)) return;
    run.sessionId = 0;
    player.Send(DungeonExitMsg{.returnX = run.returnAt.x, .returnY = run.returnAt.y});
}

/// Each floor: a player who died in its fight loses the run; a floor whose players have all gone, by leaving it, dying
/// or going from the stand-in, goes with its creatures, and its ground and barrels once nobody stands on it, so that
/// what the stand-in keeps does not grow with the runs; a fight room whose creatures are all dead is cleared.
void WatchFloors(StandIn& server) {
    auto& floors = server.State<Floors>().bySession;
    std::set<int32_t>& over = server.State<Floors>().over;
    for (auto it = floors.begin(); it != floors.end();) {
        const int32_t session = it->first;
        Floor& floor = it->second;
        const bool fighting = !floor.fighters.empty();
        if (fighting) {
            for (Peer* player : PlayersOnFloor(server, session)) {
                if (IsDead(*player)) LoseRun(*player);
            }
        }
        if (!AnyoneOnRun(server, session)) {
            TakeAwayFighters(server, session, floor);
            over.insert(session);
            it = floors.erase(it);
            continue;
        }
        if (fighting && !AnyAlive(server, session, floor)) {
            // Those that died lie a while where they fell, as everywhere, and are then gone from the herd by
            // themselves.
            floor.fighters.clear();
            SetState(server, session, "fight", DungeonRoomState::Cleared);
        }
        ++it;
    }
    std::erase_if(over, [&server](int32_t session) {
        const int32_t scene = DungeonRunScene(session);
        if (!server.PlayersIn(scene).empty()) return false;
        ForgetGround(server, scene);
        ForgetBarrels(server, scene);
        return true;
    });
}

void Complete(StandIn& server, Peer& player) {
    Run& run = player.State<Run>();
    if (run.reward) return;
    DungeonRecord& record = RecordOf(player);
    const bool first = run.floor > record.maxCompletedFloor[run.dungeonId];
    const DungeonCatalog::Reward reward = DungeonCatalog::FloorReward(run.dungeonId, run.floor);
    // A first clear pays three times, and VIP doubles it, as the completion panel tells a VIP player.
    const int32_t factor = (first ? 3 : 1) * (VipEndOf(server, *player.character).empty() ? 1 : 2);
    run.reward = DungeonCompletionRewardMsg{.sessionId = run.sessionId,
                                            .dungeonId = run.dungeonId,
                                            .typeId = run.floor,
                                            .goldRewarded = reward.gold * factor,
                                            .expRewarded = reward.experience * factor,
                                            .timeSeconds = static_cast<int32_t>((server.Now() - run.startedAt).count()),
                                            .isFirstCompletion = first};
    record.maxCompletedFloor[run.dungeonId] = std::max(record.maxCompletedFloor[run.dungeonId], run.floor);
    player.character->money += run.reward->goldRewarded;
    player.Send(OwnerMoneyDeltaMsg{.money = player.character->money});
    GainExperience(server, player, run.reward->expRewarded);
    server.SaveSoon();
    player.Send(*run.reward);
}

void EnterRoom(StandIn& server, Peer& player, const DungeonRoomEnteredRequest& request) {
    const Run& run = player.State<Run>();
    Floor* floor = FloorOf(server, run.sessionId);
    if (!floor || request.sessionId != run.sessionId) return;
    if (request.roomId == "fight" && !floor->states.contains("fight")) {
        SetState(server, run.sessionId, "fight", DungeonRoomState::Active);
        SetDownFighters(server, run.sessionId, *floor);
    }
    const auto fight = floor->states.find("fight");
    if (request.roomId == "exit" && fight != floor->states.end() && fight->second == DungeonRoomState::Cleared)
        Complete(server, player);
}

bool Carries(Peer& player, std::string_view item) {
    const Belongings& belongings = BelongingsOf(*player.character);
    return std::ranges::any_of(belongings.inventory,
                               [item](const StoredSlot& slot) { return !slot.IsEmpty() && slot.item == item; });
}

void OpenChest(StandIn& server, Peer& player, const DungeonChestOpenRequest& request) {
    Run& run = player.State<Run>();
    DungeonChestOpenResponse response{.roomId = request.roomId};
    const auto chest = run.chests.find(request.roomId);
    const Floor* floor = FloorOf(server, run.sessionId);
    if (!floor || request.sessionId != run.sessionId || chest == run.chests.end()) {
        response.error = "Здесь нет сундука";
    } else if (request.roomId == "chest" && !Carries(player, kLabKey)) {
        response.lockedByKey = true;
        response.requiredKeyName = std::string(kLabKey);
    } else if (request.roomId == "fight" &&
               (!floor->states.contains("fight") || floor->states.at("fight") != DungeonRoomState::Cleared)) {
        response.error = "Сначала зачистите комнату";
    } else {
        response.success = true;
        response.items = chest->second;
        run.openedChests.insert(request.roomId);
    }
    player.Send(response);
}

void TakeFromChest(StandIn& server, Peer& player, const DungeonChestTakeRequest& request) {
    Run& run = player.State<Run>();
    const auto chest = run.chests.find(request.roomId);
    if (run.sessionId == 0 || request.sessionId != run.sessionId || chest == run.chests.end() ||
        !run.openedChests.contains(request.roomId)) {
        return player.Send(DungeonChestTakeResponse{.roomId = request.roomId, .error = "Сундук не открыт"});
    }
    std::vector<CorpseLootSlot>& stacks = chest->second;
    const auto stack = std::ranges::find(stacks, request.itemName, &CorpseLootSlot::item);
    if (stack == stacks.end() || !GiveItems(server, player, stack->item, stack->amount)) {
        return player.Send(DungeonChestTakeResponse{.roomId = request.roomId, .error = "Не удалось взять"});
    }
    stacks.erase(stack);
    if (request.roomId == "chest") {
        DungeonRecord& record = RecordOf(player);
        const std::string id = std::to_string(run.floor) + "_" + request.roomId;
        if (std::ranges::find(record.openedKeyChests, id) == record.openedKeyChests.end()) {
            record.openedKeyChests.push_back(id);
        }
        server.SaveSoon();
    }
    DungeonChestTakeResponse response{.success = true, .roomId = request.roomId};
    if (!stacks.empty()) response.remainingItems = stacks;
    player.Send(response);
}

void DoubleReward(StandIn& server, Peer& player, const DungeonAdDoubleRewardRequest& request) {
    Run& run = player.State<Run>();
    if (!run.reward || request.sessionId != run.reward->sessionId) {
        return player.Send(DungeonAdDoubleRewardResponse{.error = "Награды за этот забег нет"});
    }
    if (std::exchange(run.doubled, true)) {
        return player.Send(DungeonAdDoubleRewardResponse{.error = "Награда уже удвоена"});
    }
    player.character->money += run.reward->goldRewarded;
    player.Send(OwnerMoneyDeltaMsg{.money = player.character->money});
    GainExperience(server, player, run.reward->expRewarded);
    server.SaveSoon();
    player.Send(DungeonAdDoubleRewardResponse{
        .success = true, .goldBonus = run.reward->goldRewarded, .expBonus = run.reward->expRewarded});
}

void Leave(StandIn& server, Peer& player) {
    Run& run = player.State<Run>();
    // One who came back to the dungeon without his run, which went with his cut connection, to a client that kept
    // its floor, goes out by its exit as anyone does, to the first location's entry.
    if (run.sessionId == 0 && SceneSeen(player.character->scene) == kDungeonScene && !IsDead(player))
        return TakeOut(server, player);
    if (run.sessionId == 0) return;
    const int32_t scene = run.returnScene;
    const Vec2 at = run.returnAt;
    // A claim that comes after the exit still finds its reward.
    run.sessionId = 0;
    player.Send(DungeonExitMsg{.returnX = at.x, .returnY = at.y});
    server.MoveTo(player, scene, at);
}

}  // namespace

bool CrossesShutDoors(StandIn& server, Peer& player, int32_t scene, Vec2 from, Vec2 to) {
    const Run& run = player.State<Run>();
    const Floor* floor = FloorOf(server, run.sessionId);
    if (!floor || scene != DungeonRunScene(run.sessionId)) return false;
    // A room's doors stand in its walls, which the floor's grid blocks everywhere else.
    return std::ranges::any_of(PlanOf(run).rooms, [&](const LaidRoom& room) {
        const auto state = floor->states.find(std::string(room.id));
        if (state == floor->states.end() || state->second != DungeonRoomState::Active) return false;
        const Rect walls = Rect::FromCenter(room.at, room.size);
        return walls.Contains(from) != walls.Contains(to);
    });
}

void InstallDungeons(StandIn& server) {
    server.On(MessageId::DungeonProgressRequest, [&server](Peer& player) { SendProgress(server, player); });
    server.On<DungeonEnterRequest>([&server](Peer& player, const auto& request) { Enter(server, player, request); });
    server.On(MessageId::DungeonLayoutRequest, [&server](Peer& player) { SendLayout(server, player); });
    server.On<DungeonFloorContentRequest>([](Peer& player, const auto& request) { SendContent(player, request); });
    server.On<DungeonRoomEnteredRequest>(
        [&server](Peer& player, const auto& request) { EnterRoom(server, player, request); });
    server.On<DungeonChestOpenRequest>(
        [&server](Peer& player, const auto& request) { OpenChest(server, player, request); });
    server.On<DungeonChestTakeRequest>(
        [&server](Peer& player, const auto& request) { TakeFromChest(server, player, request); });
    server.On<DungeonAdDoubleRewardRequest>(
        [&server](Peer& player, const auto& request) { DoubleReward(server, player, request); });
    server.On(MessageId::DungeonExitRequest, [&server](Peer& player) { Leave(server, player); });
    server.Every(kFightWatch, [&server] { WatchFloors(server); });
    // One who comes back to a run's floor without that run stands on no floor at all, in the dungeon's bare scene,
    // from which his layout request takes him out: never on the floor of whoever's run now has its number.
    server.OnArriving.Subscribe([](const Ref<Peer>& player) {
        int32_t& scene = player->character->scene;
        if (IsDungeonRun(scene) && scene != DungeonRunScene(player->State<Run>().sessionId)) scene = kDungeonScene;
    });
    // One who is taken from his run's floor otherwise than by its exit, as by dying there, is out of the run.
    server.OnSceneLeft.Subscribe([](const Ref<Peer>& player) { LeaveFloor(*player); });
}

}  // namespace cinder::standin
