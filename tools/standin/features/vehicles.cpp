// Bikes and boats. The transport button brings out the player's own vehicle and seats him on it: the one in his
// transport slot, a moped without one, or near water a wooden boat on the water. Pressed again while he drives, it
// puts the vehicle away. He steers it with the directions that his client sends; others may ride along on its
// passenger seat. A vehicle goes when its driver leaves the location, and none outlives a restart.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/world/bike.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// Keeps every vehicle of the server in one map by id and moves them in fixed steps. Requests only
// change that shared state: BringOut creates or removes a vehicle, Mount and Dismount fill or free
// the driver's seat, and Steer stores a direction. Drive, run by the timer, turns the stored
// direction into movement and carries the riders along. Changes go out to the scene through Tell,
// while PutAway is the one place that erases a vehicle.
constexpr int32_t kTransportSlot = 10;
constexpr Seconds kStep = 100ms;
// The same length as kStep, in seconds, for the distance of one step. The two must change
// together, or vehicles travel faster or slower than their speed.
constexpr float kStepSeconds = 0.1f;
constexpr float kDefaultSpeed = 6;
constexpr float kPassengerReach = 3;
// Also the radius of the outermost ring that WaterNear searches.
constexpr float kWaterReach = 1.5f;
constexpr int32_t kHealth = 500;
constexpr double kPutAwayCooldown = 5;
constexpr std::string_view kDefaultBike = "Мопед";
constexpr std::string_view kBoat = "Деревянная лодка";

struct Vehicle {
    int32_t id = 0;
    std::string type;
    int32_t scene = 0;
    int32_t owner = 0;  ///< The connection that brought it out.
    Vec2 pos{};
    float speed = kDefaultSpeed;
    // Set once, when the vehicle is brought out; Drive chooses its movement rule by it.
    bool onWater = false;
    // A connection, or 0 for an empty seat. Only the owner ever sits here, since BringOut and
    // Mount seat nobody else.
    int32_t driver = 0;
    int32_t passenger = 0;
    // Stays in force until the next input or a dismount. Steer keeps its length at 1 or less.
    Vec2 input{};
    // 1 towards positive x, -1 towards negative x, and 0 until the first sideways movement.
    int8_t facing = 0;
    bool moving = false;
};

struct Vehicles {
    std::map<int32_t, Vehicle> byId;
    // Only counts up, so a late request that names a vehicle already put away finds nothing rather
    // than a newer one.
    int32_t nextId = 1;
};

Vehicles& All(StandIn& server) {
    return server.State<Vehicles>();
}

// Health is always reported full, as no vehicle here keeps any of its own, and calm is simply the
// opposite of moving.
BikeState StateOf(const Vehicle& vehicle) {
    return {.id = vehicle.id,
            .bikeType = vehicle.type,
            .pos = vehicle.pos,
            .moveSpeed = vehicle.speed,
            .sampleRadius = 0.5f,
            .health = kHealth,
            .maxHealth = kHealth,
            .connPlayer = vehicle.driver,
            .inputDir = vehicle.input,
            .calm = !vehicle.moving,
            .moving = vehicle.moving,
            .facingSign = vehicle.facing,
            .passengerConnId = vehicle.passenger};
}

std::vector<BikeState> StatesIn(StandIn& server, int32_t scene) {
    std::vector<BikeState> states;
    for (const auto& [id, vehicle] : All(server).byId) {
        if (vehicle.scene == scene) states.push_back(StateOf(vehicle));
    }
    return states;
}

double ServerSeconds(StandIn& server) {
    return std::chrono::duration<double>(server.Now()).count();
}

void Tell(StandIn& server, const Vehicle& vehicle) {
    server.Broadcast(vehicle.scene, BikeDeltaMsg{.serverTime = ServerSeconds(server),
                                                 .items = std::vector<BikeState>{StateOf(vehicle)}});
}

// Both tests are needed: a point that cannot be stood on may also be one that cannot be reached at
// all, and that is not water.
bool IsWater(StandIn& server, int32_t scene, Vec2 point) {
    return IsReachable(server, scene, point) && !IsStandable(server, scene, point);
}

/// The nearest water within reach of the point, looked for round it.
std::optional<Vec2> WaterNear(StandIn& server, int32_t scene, Vec2 at) {
    if (IsWater(server, scene, at)) return at;
    // Tries eight points, 45 degrees apart, on each ring, from the inner ring outwards. The result
    // is therefore the nearest ring's first hit, not the exact shore: with radius 1 and step 2 the
    // point tried is one unit along positive y. Water that lies between the points is missed.
    for (const float radius : {0.5f, 1.0f, kWaterReach}) {
        for (int step = 0; step < 8; ++step) {
            const float angle = static_cast<float>(step) * 0.785398f;
            const Vec2 point = at + radius * Vec2(std::cos(angle), std::sin(angle));
            if (IsWater(server, scene, point)) return point;
        }
    }
    return std::nullopt;
}

// The pointer leads into the map and holds until that vehicle is erased, so it must not be used
// after PutAway.
Vehicle* DrivenBy(StandIn& server, int32_t connection) {
    for (auto& [id, vehicle] : All(server).byId) {
        if (vehicle.driver == connection) return &vehicle;
    }
    return nullptr;
}

Vehicle* OwnedBy(StandIn& server, int32_t connection) {
    for (auto& [id, vehicle] : All(server).byId) {
        if (vehicle.owner == connection) return &vehicle;
    }
    return nullptr;
}

void PutAway(StandIn& server, int32_t vehicleId) {
    auto& all = All(server).byId;
    const auto found = all.find(vehicleId);
    if (found == all.end()) return;
    // A copy, because erasing destroys the entry while the messages below still need its riders,
    // scene and id.
    const Vehicle vehicle = found->second;
    all.erase(found);
    // Both riders are announced as off before the vehicle itself disappears; an empty seat is
    // skipped.
    for (const int32_t rider : {vehicle.driver, vehicle.passenger}) {
        if (rider != 0) server.Broadcast(vehicle.scene, PlayerMountStateMessage{.playerConnId = rider});
    }
    server.Broadcast(vehicle.scene, BikeDespawnMsg{.bikeId = vehicle.id});
}

void BringOut(StandIn& server, Peer& player) {
    Character& character = *player.character;
    if (Vehicle* driven = DrivenBy(server, player.Id())) {
        PutAway(server, driven->id);
        // One reading of the clock serves both times, so that they agree: put away at 100, the
        // cooldown ends at 105.
        const double now = ServerSeconds(server);
        player.Send(BikeCooldownStateMsg{.active = true,
                                         .serverTime = now,
                                         .cooldownEndTime = now + kPutAwayCooldown,
                                         .totalDuration = kPutAwayCooldown,
                                         .remainingSeconds = kPutAwayCooldown,
                                         .progress01 = 1});
        return;
    }
    // He is not driving, but may have got off and left his vehicle standing. Removing it keeps
    // each owner to one vehicle.
    if (Vehicle* left = OwnedBy(server, player.Id())) PutAway(server, left->id);

    Vehicle vehicle{
        .id = All(server).nextId++, .scene = character.scene, .owner = player.Id(), .pos = character.position};
    // Water is tested first, so near it the boat comes out whatever the transport slot holds.
    if (const auto water = WaterNear(server, character.scene, character.position)) {
        vehicle.type = kBoat;
        vehicle.pos = *water;
        // Without a catalog entry or a positive speed there, the boat keeps the default speed of
        // 6.
        if (const ItemDef* boat = ItemNamed(server, kBoat); boat && boat->bikeSpeed > 0)
            vehicle.speed = boat->bikeSpeed;
        vehicle.onWater = true;
    } else {
        const std::string worn = WornAt(character, kTransportSlot);
        const ItemDef* item = worn.empty() ? nullptr : ItemNamed(server, worn);
        // A boat in the slot is no vehicle on land, nor is its speed a moped's.
        const bool rides = item && item->bikeSpeed > 0 && !item->waterOnly;
        vehicle.type = rides ? worn : std::string(kDefaultBike);
        if (rides) vehicle.speed = item->bikeSpeed;
    }
    vehicle.driver = player.Id();
    // For a boat this moves the player off the shore to the water point that was found, up to 1.5
    // units away.
    character.position = vehicle.pos;
    All(server).byId[vehicle.id] = vehicle;
    player.Send(BikeSpawnedForPlayerMessage{.bikeId = vehicle.id, .playerConnId = player.Id(), .autoMount = true});
    // The vehicle's state goes out ahead of the mount message, which refers to it by id alone.
    Tell(server, vehicle);
    server.Broadcast(vehicle.scene, PlayerMountStateMessage{.playerConnId = player.Id(), .bikeId = vehicle.id});
    player.Send(EntityHealthStateMsg{.kind = 0, .hp = kHealth, .maxHp = kHealth});
}

void Mount(StandIn& server, Peer& player, const MountRequestMessage& request) {
    auto& all = All(server).byId;
    const auto found = all.find(request.bikeId);
    // One refusal covers an unknown id, someone else's vehicle and a driver's seat already taken.
    if (found == all.end() || found->second.owner != player.Id() || found->second.driver != 0) {
        return player.Send(MountResponseMessage{.bikeId = request.bikeId, .reason = "Нельзя сесть"});
    }
    found->second.driver = player.Id();
    player.Send(MountResponseMessage{.success = true, .bikeId = request.bikeId});
    server.Broadcast(found->second.scene,
                     PlayerMountStateMessage{.playerConnId = player.Id(), .bikeId = request.bikeId});
    Tell(server, found->second);
}

void Dismount(StandIn& server, Peer& player, const DismountRequestMessage& request) {
    Vehicle* vehicle = DrivenBy(server, player.Id());
    if (!vehicle || vehicle->id != request.bikeId) return player.Send(DismountResponseMessage{});
    vehicle->driver = 0;
    // Drive does not look at whether anyone is driving, so a direction left here would send the
    // empty vehicle on.
    vehicle->input = {};
    vehicle->moving = false;
    // The driver is set down on ground beside the vehicle, which matters most for a boat, as its
    // own position is water. A passenger keeps his seat.
    player.character->position = StandableBeside(server, vehicle->scene, vehicle->pos, 0.6f);
    player.Send(DismountResponseMessage{.success = true});
    server.Broadcast(vehicle->scene, PlayerMountStateMessage{.playerConnId = player.Id()});
    Tell(server, *vehicle);
}

void MountAsPassenger(StandIn& server, Peer& player, const PassengerMountRequestMsg& request) {
    auto& all = All(server).byId;
    const auto found = all.find(request.bikeId);
    const auto refuse = [&](std::string reason) {
        player.Send(PassengerMountResponseMsg{.bikeId = request.bikeId, .reason = std::move(reason)});
    };
    // The scene is compared before the distance further down, since positions in different scenes
    // have nothing to do with each other.
    if (found == all.end() || found->second.scene != player.character->scene) return refuse("Транспорт уехал.");
    Vehicle& vehicle = found->second;
    if (vehicle.driver == 0 || vehicle.driver == player.Id()) return refuse("Некому везти.");
    if (vehicle.passenger != 0) return refuse("Место пассажира занято.");
    if (glm::distance(vehicle.pos, player.character->position) > kPassengerReach) return refuse("Подойдите ближе.");
    // His position is not touched here; Drive brings it to the vehicle's with the next step it
    // makes.
    vehicle.passenger = player.Id();
    player.Send(PassengerMountResponseMsg{.success = true, .bikeId = vehicle.id});
    server.Broadcast(vehicle.scene, PlayerMountStateMessage{.playerConnId = player.Id(), .bikeId = vehicle.id});
    Tell(server, vehicle);
}

void LeaveAsPassenger(StandIn& server, Peer& player) {
    for (auto& [id, vehicle] : All(server).byId) {
        if (vehicle.passenger != player.Id()) continue;
        // Freed before he is set down, so that Drive no longer pulls him along.
        vehicle.passenger = 0;
        player.character->position = StandableBeside(server, vehicle.scene, vehicle.pos, 0.6f);
        // "dismounted" is how a passenger is told that he is off.
        player.Send(PassengerMountResponseMsg{.bikeId = vehicle.id, .reason = "dismounted"});
        server.Broadcast(vehicle.scene, PlayerMountStateMessage{.playerConnId = player.Id()});
        Tell(server, vehicle);
        return;
    }
}

void Steer(StandIn& server, Peer& player, const BikeInputMessage& input) {
    Vehicle* vehicle = DrivenBy(server, player.Id());
    if (!vehicle || vehicle->id != input.bikeId) return;
    const float length = glm::length(input.direction);
    // Longer directions are cut to length 1 so that a client cannot exceed the vehicle's speed:
    // (3, 4) becomes (0.6, 0.8). Shorter ones stay as they are and drive slower.
    vehicle->input = length > 1 ? input.direction / length : input.direction;
}

void Drive(StandIn& server) {
    for (auto& [id, vehicle] : All(server).byId) {
        const bool wasMoving = vehicle.moving;
        vehicle.moving = glm::length(vehicle.input) > 0.01f;
        if (!vehicle.moving) {
            // The stop is told once; a vehicle at rest then sends nothing until it moves again.
            if (wasMoving) Tell(server, vehicle);
            continue;
        }
        // Full input at speed 6 gives 0.6 units a step, and an input of half length 0.3.
        const Vec2 step = vehicle.input * vehicle.speed * kStepSeconds;
        Vec2 next = vehicle.pos + step;
        if (vehicle.onWater) {
            // A boat whose next point is not water stays where it is for this step, without
            // sliding along the shore as land vehicles do round obstacles.
            if (!IsWater(server, vehicle.scene, next)) next = vehicle.pos;
        } else {
            next = StepOnGround(server, vehicle.scene, vehicle.pos, step, Sliding::RoundObstacles);
        }
        // Driving straight up or down keeps the last facing.
        if (std::abs(vehicle.input.x) > 0.01f) vehicle.facing = vehicle.input.x > 0 ? 1 : -1;
        vehicle.pos = next;
        for (const int32_t rider : {vehicle.driver, vehicle.passenger}) {
            // A rider's connection may no longer have a player or a character, and is then passed
            // over.
            if (Peer* peer = rider != 0 ? server.FindPlayer(rider) : nullptr; peer && peer->character) {
                peer->character->position = next;
            }
        }
        Tell(server, vehicle);
    }
}

/// A player who leaves takes his vehicle with him, and gets off anyone else's.
void Leave(StandIn& server, Peer& player) {
    // Ids are gathered first, because PutAway erases from the map that this loop walks.
    std::vector<int32_t> going;
    for (auto& [id, vehicle] : All(server).byId) {
        if (vehicle.owner == player.Id() || vehicle.driver == player.Id()) going.push_back(id);
        if (vehicle.passenger == player.Id()) {
            vehicle.passenger = 0;
            Tell(server, vehicle);
        }
    }
    for (const int32_t id : going) PutAway(server, id);
}

void TellWater(StandIn& server, Peer& player) {
    // What the player was last told. It starts as false, so one who begins away from water is sent
    // nothing.
    struct Near {
        bool water = false;
    };
    // While he drives, the last answer stands; it is compared afresh once he is off.
    if (!player.character || DrivenBy(server, player.Id())) return;
    // The same search that BringOut uses, so what the client hears matches the choice between boat
    // and bike.
    const bool near = WaterNear(server, player.character->scene, player.character->position).has_value();
    bool& was = player.State<Near>().water;
    if (near == was) return;
    was = near;
    player.Send(NearWaterStateMsg{.nearWater = near});
}

}  // namespace

void InstallVehicles(StandIn& server) {
    server.On<BikeSpawnRequestMsg>([&server](Peer& player, const auto&) { BringOut(server, player); });
    server.On(MessageId::BikeFullSnapshotMsg, [&server](Peer& player) {
        player.Send(BikeFullSnapshotMsg{.serverTime = ServerSeconds(server),
                                        .items = StatesIn(server, player.character->scene)});
    });
    server.On<BikeInputMessage>([&server](Peer& player, const auto& input) { Steer(server, player, input); });
    server.On<MountRequestMessage>([&server](Peer& player, const auto& request) { Mount(server, player, request); });
    server.On<DismountRequestMessage>(
        [&server](Peer& player, const auto& request) { Dismount(server, player, request); });
    server.On<PassengerMountRequestMsg>(
        [&server](Peer& player, const auto& request) { MountAsPassenger(server, player, request); });
    server.On<PassengerDismountRequestMsg>([&server](Peer& player, const auto&) { LeaveAsPassenger(server, player); });
    server.OnSceneLeft.Subscribe([&server](const Ref<Peer>& player) { Leave(server, *player); });
    // Vehicles move first, so that the water check sees this step's positions.
    server.Every(kStep, [&server] {
        Drive(server);
        for (Peer* player : server.Players()) TellWater(server, *player);
    });
}

}  // namespace cinder::standin
