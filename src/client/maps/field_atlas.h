#pragma once

#include <optional>
#include <string_view>

#include "engine/assets/asset.h"
#include "shared/catalogs/locations/field_atlas_layout.h"

namespace cinder {

class Material;
class Texture;

/// The built-in layout of the game's locations, "FieldAtlas/Layout", and the pictures stored beside it: the tactical
/// plan of each location and the strips of the world map.
namespace FieldAtlas {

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
