#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "engine/assets/asset.h"
#include "engine/assets/pack/bitmap.h"
#include "shared/catalogs/characters/character_look.h"

namespace cinder {

struct ItemScriptblObjectsOnline;
class Random;
class Sprite;

/// What a look can be made of: head sprites, colours, clothes and the variants of the face's features.
/// Each list is loaded once, on first use, and kept for the life of the process.
namespace CharacterParts {

enum class Slot { Hat = 0, Torso = 1, Legs = 2, Boots = 3 };
enum class HeadPart { Head = 0, Face = 1, Hair = 2, Beard = 3 };
enum class FacePart { Eyes = 0, Brows = 1, Nose = 2, Mouth = 3 };

inline constexpr std::string_view kPartsFolder = "Персонажи/Части/";
/// Where the look catalog finds the clothes: the equipment among the item assets, of which those with worn pieces are
/// the clothes that the editor offers.
inline constexpr std::string_view kClothesFolder = "Items/Assets/Амуниция";

/// The hair colour of a look that names none.
inline constexpr Color BrotherHair = CharacterLook::kBrotherHair;

struct NamedColor {
    std::string_view name;
    Color color;
};

/// A variant of one feature: pixels stamped over the head, or none to keep the head's own drawing.
/// A stamp is "column,row,letter" entries with single spaces; rows count from the top of the head sprite.
struct FaceVariant {
    std::string_view name;
    std::optional<std::string_view> stamp;
};

/// The head pixel whose colour a palette letter of a stamp takes. "." is always transparent.
struct FaceSample {
    char letter;
    int column;
    int row;
};

std::span<const NamedColor> SkinTones();
std::span<const NamedColor> HairColors();
/// The editor's free colours, for skin or for hair; a new list on each call.
std::vector<Color> Palette(bool skin);

inline constexpr std::array FemaleHair = {std::string_view("Длинные"), std::string_view("Каре"),
                                          std::string_view("Пучок")};
/// "Короткая" twice, so that it comes twice as often, and the empty name for none.
inline constexpr std::array MaleHair = {std::string_view("Короткая"), std::string_view("Короткая"),
                                        std::string_view("Ирокез"), std::string_view("Каре"), std::string_view()};

std::span<const FaceVariant> FaceVariantsByPart(FacePart part);
int FaceVariantCount(FacePart part);
/// The index is clamped to the variants there are.
std::string_view FaceVariantName(FacePart part, int index);
/// Returns the pixels of a feature to a plain drawing before a variant is stamped.
std::string_view FaceReset(FacePart part);
std::span<const FaceSample> FaceSamples();

/// Colours of a composition by stamp letter: the samples of the untouched head, and "." for transparent.
using FacePalette = std::map<char, Color32>;

/// The head with the look's features drawn over its own; the head itself for the plain features or no look.
Asset<Sprite> ComposeFace(const Asset<Sprite>& head, const CharacterLook* look);
/// Writes a stamp into pixels whose rows count from the top. Entries that do not parse or lie outside are skipped.
void Stamp(Bitmap& pixels, std::optional<std::string_view> stamp, const FacePalette& palette);
/// Transparent outside the picture.
Color32 TopDown(const Bitmap& pixels, int x, int y);
/// The colour that heads draw their outline in.
Color32 OutlineColor(const Bitmap& pixels);

std::string_view Folder(HeadPart part);
/// The sprites of a kind, by name in ordinal order, without those whose name begins with "_".
const std::vector<Asset<Sprite>>& List(HeadPart part);
/// Null for an empty or unknown name.
Asset<Sprite> Find(HeadPart part, std::string_view name);
/// The template's head, hidden from the list.
const Asset<Sprite>& DefaultHeadSprite();
/// The head of a look that names none: "Лысая", else the default head.
Asset<Sprite> BaseHeadSprite();
const Asset<Sprite>& FemaleTorso();

/// By id, so that the seasonal ones, whose ids are negative, come first.
const std::vector<Asset<ItemScriptblObjectsOnline>>& Items(Slot slot);
/// Null for 0 and for what is not clothing.
Asset<ItemScriptblObjectsOnline> Item(int32_t id);
/// The item's name in the player's language; the asset's own name for an item without one.
std::string ItemName(const ItemScriptblObjectsOnline& item);

/// A random look with clothes. One seed gives one look.
CharacterLook Random(cinder::Random* random);
/// A name of `list` with that chance, else the empty name; nothing is drawn for an empty list.
std::string Pick(cinder::Random& random, const std::vector<Asset<Sprite>>& list, double chance);
/// The id of an item of that slot with that chance, else 0.
int32_t PickItem(cinder::Random& random, Slot slot, double chance);

}  // namespace CharacterParts
}  // namespace cinder
