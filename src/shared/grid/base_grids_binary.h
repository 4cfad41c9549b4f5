#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/result.h"
#include "shared/grid/grid_frame.h"

namespace cinder::BaseGridsBinary {

// The "DRGB" file of walk grids; docs/world.md gives its layout.

/// The numbers are stored. A file may hold other kinds.
enum class LayerKind : uint8_t {
    Water = 2,
    /// Blocks walking and building, but not shots.
    Shoot = 3,
    NoBuild = 4,
};

struct Header {
    float cellSizeX = 1;
    float cellSizeY = 1;
    Vec2 gridOffset{0};
    float rotateZDegrees = 45;
    // How the grid was baked. The client does not use these.
    float sampleMaxDistance = 0;
    int32_t navmeshAreaMask = 0;
    float boundsPadding = 0;
    float worldZ = 0;

    GridFrame Frame() const { return {{cellSizeX, cellSizeY}, gridOffset, rotateZDegrees}; }
    bool operator==(const Header&) const = default;
};

struct Layer {
    LayerKind kind{};
    Bytes bitset;

    bool operator==(const Layer&) const = default;
};

/// The grid of one location. Its bitsets are laid out as `CellBits` are.
struct Record {
    std::string locationKey;
    Vec2 worldMin{0};
    Vec2 worldMax{0};
    GridCell minG{0};
    GridCell maxG{0};
    Bytes blockedBitset;
    std::vector<Layer> layers;

    bool operator==(const Record&) const = default;
};

struct File {
    Header header;
    std::vector<Record> records;

    bool operator==(const File&) const = default;
};

/// Reads versions 1 and 2. A bitset that the end of the file cuts off is just short.
Result<File> Read(ByteView bytes);
/// Writes version 2.
Bytes Write(const File& file);

/// The first layer of this kind, or null.
const Bytes* GetLayer(const Record& record, LayerKind kind);

}  // namespace cinder::BaseGridsBinary
