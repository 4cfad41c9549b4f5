#pragma once

#include <cstdint>
#include <span>
#include <string>

/// The instanced dungeons and what their floors pay. An unknown dungeon counts as one of level 1.
namespace cinder::DungeonCatalog {

struct Entry {
    int32_t Id = 0;
    std::string LocationKey;  ///< The hunting location it belongs to; empty for the Cradle.
    std::string Name;
};

struct Reward {
    int32_t gold = 0;
    int32_t experience = 0;

    bool operator==(const Reward&) const = default;
};

std::span<const Entry> All();
/// Null for an unknown id.
const Entry* Get(int32_t dungeonId);

int32_t LocationLevel(int32_t dungeonId);
/// What the base gold of a floor is multiplied by.
int32_t RewardScale(int32_t dungeonId);
/// The experience of floors 1 to 10 together.
int32_t FullRunExperience(int32_t dungeonId);
Reward FloorReward(int32_t dungeonId, int32_t floorId);

}  // namespace cinder::DungeonCatalog
