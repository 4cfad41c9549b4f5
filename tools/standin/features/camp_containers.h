#pragma once

// What the camp's shared chest and recycler keep, saved together.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/builds.h"

namespace cinder::standin {

class Peer;
class StandIn;

inline constexpr int kStorageSlots = 24;
inline constexpr int kMaxLevel = 5;
inline constexpr int kSections = 4;
inline constexpr int kOutputsPerSection = 5;
inline constexpr int32_t kUpgradeCost[] = {0, 100000, 200000, 300000, 400000, 500000};
/// The camp's chest and recycler, whose ids are apart from each other's and from its allies', which follow them, as no
/// two builds of a scene share an id (`kFirstPlacedBuildId`, builds.h).
inline constexpr int32_t kCampChestId = 1;
inline constexpr int32_t kCampRecyclerId = 2;
inline constexpr std::string_view kCampRecyclerItem = "Переработчик";

using Slots = std::vector<StoredSlot>;

struct Chest {
    int32_t level = 1;
    std::string label;
    Slots slots;
    std::set<int32_t> pinned;
    bool stocked = false;

    static void Fields(auto& field, auto& self) {
        field("level", self.level);
        field("label", self.label);
        field("slots", self.slots);
        field("pinned", self.pinned);
        field("stocked", self.stocked);
    }
};

struct Recycler {
    int32_t level = 0;
    Slots inputs;
    Slots outputs;
    StoredSlot fuelSlot;
    float fuel = 0;

    static void Fields(auto& field, auto& self) {
        field("level", self.level);
        field("inputs", self.inputs);
        field("outputs", self.outputs);
        field("fuelSlot", self.fuelSlot);
        field("fuel", self.fuel);
    }
};

struct CampContainers {
    static constexpr std::string_view kSavedAs = "containers";
    Chest chest;
    Recycler recycler;
    /// Where the recycler stands once someone has moved it from its first place beside the arrivals.
    bool recyclerMoved = false;
    Vec2 recyclerPos{};

    static void Fields(auto& field, auto& self) {
        field("chest", self.chest);
        field("recycler", self.recycler);
        field("recyclerMoved", self.recyclerMoved);
        field("recyclerPos", self.recyclerPos);
    }
};

/// The camp's containers, the chest stocked on first use.
CampContainers& Camp(StandIn& server);
/// A place beside where new characters arrive.
Vec2 PlaceOf(StandIn& server, Vec2 offset);
/// Gold pays for an upgrade; the administrator's are free.
bool Pay(Peer& player, int32_t cost);
/// The recyclers of the player's scene as he sees them: the camp's as his own, and those that players placed.
std::vector<RecyclerState> RecyclersFor(StandIn& server, const Peer& player);
/// Where the camp's recycler stands.
Vec2 CampRecyclerPos(StandIn& server);
/// Whether that build of the scene is the camp's recycler, which everyone uses, and moves, as his own.
bool IsCampRecycler(int32_t scene, BuildPickupKind kind, int32_t id);
/// Moves the camp's recycler to `pos`, where the cells have been found clear, for everyone in the camp.
void MoveCampRecycler(StandIn& server, Vec2 pos);
/// Adds the camp's chest and recycler to the footings of the first scene, which they share with placed builds.
void AddCampFootings(StandIn& server, int32_t scene, std::vector<Footing>& footings);

}  // namespace cinder::standin
