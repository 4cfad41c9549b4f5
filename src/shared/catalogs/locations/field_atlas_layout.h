#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The layout of the game's locations on the world map, which the baker draws the map's pictures from and the client
/// places its buttons, plans and the player by.
namespace cinder::FieldAtlas {

/// The resource that holds it.
inline constexpr std::string_view kLayoutKey = "FieldAtlas/Layout";

struct Location {
    /// The scene's name.
    std::string key;
    /// The world map's button that opens it, as its handler is named; compared without regard to case.
    std::string method;
    std::string terrain;
    int scene = 0;
    /// The label's place on the world map's atlas, in pixels, y downwards.
    float x = 0;
    float y = 0;
    /// The world bounds, which the plan covers exactly.
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;
    float terrainSize = 0;

    static void Fields(auto& field, auto& self) {
        field("key", self.key);
        field("method", self.method);
        field("terrain", self.terrain);
        field("scene", self.scene);
        field("x", self.x);
        field("y", self.y);
        field("minX", self.minX);
        field("minY", self.minY);
        field("maxX", self.maxX);
        field("maxY", self.maxY);
        field("terrainSize", self.terrainSize);
    }
};

struct Layout {
    /// Of the whole world map, in pixels.
    int width = 0;
    int height = 0;
    int stripWidth = 0;
    /// Below 1, the strips are laid out in the older way.
    int tileHeight = 0;
    std::vector<Location> locations;

    static void Fields(auto& field, auto& self) {
        field("width", self.width);
        field("height", self.height);
        field("stripWidth", self.stripWidth);
        field("tileHeight", self.tileHeight);
        field("locations", self.locations);
    }
};

}  // namespace cinder::FieldAtlas
