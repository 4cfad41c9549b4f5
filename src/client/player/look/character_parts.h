#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "engine/assets/asset.h"
#include "shared/catalogs/characters/character_look.h"

namespace cinder {

struct ItemScriptblObjectsOnline;
class Random;
class Sprite;

/// What a look can be made of: head sprites, colours and clothes. Each list is loaded once.
namespace CharacterParts {

enum class Slot { Hat, Torso, Legs, Boots };
enum class HeadPart { Head, Face, Hair, Beard };

struct NamedColor {
    std::string_view name;
    Color color;
};

std::span<const NamedColor> SkinTones();
std::span<const NamedColor> HairColors();
/// The editor's further colours, for skin or for hair.
std::vector<Color> Palette(bool skin);

std::string_view Folder(HeadPart part);
/// By name, without those whose name begins with "_".
const std::vector<Asset<Sprite>>& List(HeadPart part);
/// Null for an empty or unknown name.
Asset<Sprite> Find(HeadPart part, std::string_view name);
const Asset<Sprite>& DefaultHeadSprite();
/// The head of a look that names none.
Asset<Sprite> BaseHeadSprite();
const Asset<Sprite>& FemaleTorso();

/// By id, so the seasonal ones come first.
const std::vector<Asset<ItemScriptblObjectsOnline>>& Items(Slot slot);
/// Null for what is not clothing.
Asset<ItemScriptblObjectsOnline> Item(int32_t id);
std::string ItemName(const ItemScriptblObjectsOnline& item);

/// With clothes. One seed gives one look.
CharacterLook Random(cinder::Random& random);
CharacterLook Random();

}  // namespace CharacterParts
}  // namespace cinder
