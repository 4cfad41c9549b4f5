#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"

namespace cinder {

class Material;
class Texture;

/// The built-in layout of the game's locations, "FieldAtlas/Layout", and the pictures stored beside it: the tactical
/// plan of each location and the strips of the world map.
namespace FieldAtlas {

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

/// Read once; none while the resource is missing, which is tried again on the next call.
const Layout* Data();
/// The location of the layout whose key is the scene's name; none without a layout.
const Location* FindByKey(std::string_view sceneName);
/// Decodes the picture "FieldAtlas/" + name; none when it is missing or cannot be read.
Asset<Texture> LoadImage(std::string_view name, bool readable);
/// The unlit material of the tactical plans and of the dungeon floors' photos; none without its shader.
Asset<Material> PhotoMaterial();

}  // namespace FieldAtlas

}  // namespace cinder
