#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/grid/grid_frame.h"

namespace cinder {

/// One location's grid in the data form that the game server reads: its blocked cells listed, not as a bitset.
struct BaseGridRecord {
    static void Fields(auto& field, auto& self) {
        field("locationKey", self.locationKey);
        field("worldMin", self.worldMin);
        field("worldMax", self.worldMax);
        field("minG", self.minG);
        field("maxG", self.maxG);
        field("blockedStatic", self.blockedStatic);
    }

    std::string locationKey;
    Vec2 worldMin{0};
    Vec2 worldMax{0};
    GridCell minG{0};
    GridCell maxG{0};
    std::vector<GridCell> blockedStatic;
};

/// The walk grids of all locations with the settings they were baked with, as the server's data.
struct BaseGridsDB {
    static void Fields(auto& field, auto& self) {
        field("version", self.version);
        field("cellSizeX", self.cellSizeX);
        field("cellSizeY", self.cellSizeY);
        field("gridOffset", self.gridOffset);
        field("rotateZDegrees", self.rotateZDegrees);
        field("sampleMaxDistance", self.sampleMaxDistance);
        field("navmeshAreaMask", self.navmeshAreaMask);
        field("boundsPadding", self.boundsPadding);
        field("worldZ", self.worldZ);
        field("grids", self.grids);
    }

    int32_t version = 1;
    float cellSizeX = 1;
    float cellSizeY = 1;
    Vec2 gridOffset{0};
    float rotateZDegrees = 45;
    float sampleMaxDistance = 0;
    int32_t navmeshAreaMask = 0;
    float boundsPadding = 0;
    float worldZ = 0;
    std::vector<BaseGridRecord> grids;
};

}  // namespace cinder
