/*
 * Supplies what a character's look is built from: colours, face variants, head sprites and
 * clothes, plus a random look made from them. Colours and faces are constant tables, while sprites
 * and clothes are loaded on first use into one Catalog service and served from there afterwards. A
 * look refers to parts by sprite name, variant index or item id, and Find, FaceVariantsByPart and
 * Item turn those back into content. An empty name or the id 0 stands for no part. Random draws
 * through Pick and PickItem, which use the same lists as the other callers.
 */
#include "client/player/look/character_parts.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "base/random.h"
#include "base/text.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/player/look/seasonal_character_style.h"
#include "client/shell/localization/naming.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"

namespace cinder::CharacterParts {
namespace {

// Order matters here: Random draws from the front and leaves out the last two. With eight tones it
// calls Next(6) and gets an index from 0 to 5. A tone meant for random looks has to go before
// those two.
constexpr NamedColor kSkinTones[] = {
    {"Светлая", {1.00f, 1.00f, 1.00f}},    {"Бледная", {0.97f, 0.96f, 1.00f}},
    {"Загорелая", {0.92f, 0.82f, 0.72f}},  {"Смуглая", {0.80f, 0.66f, 0.54f}},
    {"Тёмная", {0.60f, 0.47f, 0.38f}},     {"Очень тёмная", {0.42f, 0.32f, 0.27f}},
    {"Заражённая", {0.72f, 0.86f, 0.64f}}, {"Мертвенная", {0.70f, 0.74f, 0.78f}},
};
/// The last ones are never drawn for a random look.
constexpr int kUndrawnSkinTones = 2;

// The first entry must stay the brother's colour, since Random skips index 0. With ten entries it
// draws 1 + Next(9), an index from 1 to 9.
constexpr NamedColor kHairColors[] = {
    {"Как у брата", BrotherHair},
    {"Чёрные", {0.16f, 0.15f, 0.15f}},
    {"Тёмно-каштановые", {0.30f, 0.20f, 0.14f}},
    {"Каштановые", {0.48f, 0.30f, 0.18f}},
    {"Рыжие", {0.80f, 0.36f, 0.14f}},
    {"Медные", {0.66f, 0.30f, 0.20f}},
    {"Русые", {0.66f, 0.54f, 0.38f}},
    {"Светлые", {0.96f, 0.86f, 0.58f}},
    {"Пепельные", {0.72f, 0.70f, 0.66f}},
    {"Седые", {0.86f, 0.86f, 0.88f}},
};

// Each stamp is two coordinates and a letter, separated by spaces; the letters are those of
// kFaceSamples. The first entry has no stamp list at all, which differs from an empty one. A look
// holds the index into the table, so reordering the entries changes existing looks.
constexpr FaceVariant kEyes[] = {
    {"Обычные", std::nullopt},
    {"Узкие", "7,11,P 8,11,P 10,11,P 11,11,P"},
    {"Большие", "7,11,P 8,11,W 7,12,W 8,12,W 10,11,P 11,11,W 12,11,W 10,12,W 11,12,W 12,12,W"},
    {"Маленькие", "7,11,P 10,11,P"},
    {"Уставшие", "7,11,P 8,11,W 10,11,P 11,11,W 12,11,W 10,12,P 11,12,W 7,12,D 8,12,D 10,13,D 11,13,D"},
    {"Косые", "7,11,W 8,11,P 10,11,W 11,11,P 12,11,W 10,12,W 11,12,P"},
};
constexpr FaceVariant kBrows[] = {
    {"Обычные", std::nullopt},
    {"Нет", ""},  // Stamps nothing over the reset, which erases the brows.
    {"Густые", "7,10,B 8,10,B 10,10,B 11,10,B 12,10,B 8,9,B 11,9,B 12,9,B"},
    {"Злые", "7,9,B 8,10,B 10,10,B 11,9,B 12,9,B"},
    {"Удивлённые", "7,9,B 8,9,B 10,9,B 11,9,B 12,9,B"},
    {"Грустные", "7,10,B 8,9,B 10,9,B 11,10,B 12,10,B"},
    {"Сросшиеся", "7,10,B 8,10,B 9,10,B 10,10,B 11,10,B 12,10,B"},
    {"Тонкие", "8,10,B 10,10,B 11,10,B"},
};
constexpr FaceVariant kNoses[] = {
    {"Обычный", std::nullopt},
    {"Курносый", "5,12,. 5,13,. 6,12,O 6,13,O 7,13,N"},
    {"Крупный", "5,11,O 4,12,O 4,13,O 5,14,O 5,12,S 5,13,N 6,13,S"},
    {"Горбатый", "5,11,O 4,12,O 5,12,S 5,13,O 6,13,N 4,13,."},
    {"Картошкой", "4,13,O 5,14,O 5,13,S 6,13,N"},
};
constexpr FaceVariant kMouths[] = {
    {"Обычный", std::nullopt},
    {"Улыбка", "7,15,L 8,16,L 9,16,L 10,16,L 11,15,L"},
    {"Грустный", "8,16,L 9,16,L 10,16,L 7,17,L 11,17,L"},
    {"Узкий", "9,16,L 10,16,L"},
    {"Открытый", "8,15,L 9,15,L 10,15,L 8,16,P 9,16,P 10,16,P 8,17,L 9,17,L 10,17,L"},
    {"Ухмылка", "8,16,L 9,16,L 10,16,L 11,15,L"},
    {"Пухлые", "8,16,L 9,16,L 10,16,L 8,17,L 9,17,L"},
};

// Indexed by FacePart, so the strings must stay in the order of that enum. Each one covers the
// area of its part.
constexpr std::string_view kFaceReset[] = {
    "7,11,S 8,11,S 10,11,S 11,11,S 12,11,S 10,12,S 11,12,S",
    "7,10,S 8,10,S 10,10,S 11,10,S 12,10,S",
    "5,11,. 4,12,. 4,13,. 5,14,. 5,12,O 5,13,O 6,12,S 6,13,N",
    "8,16,S 9,16,S 10,16,S",
};

// Ties each letter used in the stamps to a coordinate pair of the face. The dot, which some nose
// stamps use, has no entry.
constexpr FaceSample kFaceSamples[] = {
    {'P', 7, 11}, {'W', 8, 11}, {'B', 7, 10}, {'L', 9, 16}, {'S', 9, 13}, {'D', 14, 10}, {'O', 5, 12}, {'N', 6, 13},
};

constexpr std::string_view kFolders[] = {"Головы", "Лица", "Причёски", "Бороды"};

// Turns an enum value into an array index without a range check. The arrays indexed this way have
// four entries, so a new enumerator needs a longer array as well.
template <class Enum>
size_t IndexOf(Enum value) {
    return static_cast<size_t>(value);
}

std::vector<Asset<Sprite>> LoadList(HeadPart part) {
    std::vector<Asset<Sprite>> sprites;
    for (auto& sprite : Resources::LoadAll<Sprite>(std::string(kPartsFolder) + std::string(Folder(part)))) {
        // A leading underscore keeps a sprite out of the lists. That is how the default head,
        // loaded by its full path in DefaultHeadSprite, stays out of the choices and out of Find.
        if (sprite && !sprite->Name().starts_with('_')) sprites.push_back(std::move(sprite));
    }
    // Sorting by name makes the order independent of how the resources were listed, so the same
    // random index gives the same sprite.
    std::ranges::sort(sprites, std::less{},
                      [](const Asset<Sprite>& sprite) -> const std::string& { return sprite->Name(); });
    return sprites;
}

/// Loaded once; a failed load is not tried again.
const Asset<Sprite>& OnceProbed(std::optional<Asset<Sprite>>& slot, std::string_view key) {
    // The outer optional records that the probe was made, the asset inside whether it found
    // anything. An empty asset therefore still counts as done.
    if (!slot) slot = Resources::Probe<Sprite>(key);
    return *slot;
}

/// The slot that an item's sprites say it is worn in; none for what is not clothing.
std::optional<Slot> SlotOf(const ItemScriptblObjectsOnline& item) {
    const auto any = [](auto&... sprites) { return (static_cast<bool>(sprites) || ...); };
    // The order of the tests decides for items with sprites of several kinds: a hat sprite wins
    // over all others, and an item with both torso and leg sprites goes to Torso.
    if (item.image_head) return Slot::Hat;
    if (any(item.image_body, item.image_body_lp, item.image_body_pp, item.image_body_lpp, item.image_body_ppp)) {
        return Slot::Torso;
    }
    if (any(item.image_body_t, item.image_body_ll, item.image_body_pl, item.image_body_lg, item.image_body_pg)) {
        return Slot::Legs;
    }
    if (any(item.image_body_lb, item.image_body_pb)) return Slot::Boots;
    return std::nullopt;
}

// Two views of the same items: `bySlot`, indexed by Slot, for choosing and `byId` for looking up
// what a look wears. Both must be filled together.
struct Clothes {
    std::array<std::vector<Asset<ItemScriptblObjectsOnline>>, 4> bySlot;
    std::map<int32_t, Asset<ItemScriptblObjectsOnline>> byId;
};

// Gathers the clothes in two passes, ordinary items first and then the pieces of seasonal styles,
// and sorts each slot by id.
Clothes LoadClothes() {
    Clothes clothes;
    auto items = Resources::LoadAll<ItemScriptblObjectsOnline>(kClothesFolder);
    // Their names come from the item definitions, which the connection joins only once it starts.
    ClientItemsBootstrap::SyncById(items);
    for (auto& item : items) {
        // The id 0 means nothing worn in Item and PickItem, so an item with that id could never be
        // told apart from an empty slot.
        if (!item || item->id == 0) continue;
        const auto slot = SlotOf(*item);
        if (!slot) continue;
        clothes.bySlot[IndexOf(*slot)].push_back(item);
        clothes.byId[item->id] = item;
    }
    // The items of seasonal styles have negative ids, and are worn only through looks.
    for (const auto& style : CharacterSeasonalStyles::All()) {
        // The slot of a seasonal piece comes from the style's field that holds it, not from its
        // sprites as in SlotOf.
        const std::pair<Slot, const LazyAsset<ItemScriptblObjectsOnline>*> pieces[] = {{Slot::Hat, &style->hat},
                                                                                       {Slot::Torso, &style->torso},
                                                                                       {Slot::Legs, &style->legs},
                                                                                       {Slot::Boots, &style->boots}};
        for (const auto& [slot, piece] : pieces) {
            const auto& item = piece->Get();
            // Accepts only negative ids, and an item shared by several styles is listed once, in
            // the slot where it was met first.
            if (!item || item->id >= 0 || clothes.byId.contains(item->id)) continue;
            clothes.bySlot[IndexOf(slot)].push_back(item);
            clothes.byId[item->id] = item;
        }
    }
    for (auto& list : clothes.bySlot) {
        // Puts seasonal pieces ahead of ordinary ones: ids 12, -3 and 5 become -3, 5, 12.
        std::ranges::stable_sort(list, std::less{}, [](const auto& item) { return item->id; });
    }
    return clothes;
}

/// The catalog's lists, kept with the running game whose resources they hold.
struct Catalog {
    std::optional<Clothes> clothes;
    std::array<std::optional<std::vector<Asset<Sprite>>>, 4> lists;
    std::optional<Asset<Sprite>> defaultHead;
    std::optional<Asset<Sprite>> femaleTorso;
};

Catalog& TheCatalog() {
    return Service<Catalog>();
}

const Clothes& TheClothes() {
    auto& clothes = TheCatalog().clothes;
    if (!clothes) clothes = LoadClothes();
    return *clothes;
}

}  // namespace

std::span<const NamedColor> SkinTones() {
    return kSkinTones;
}

std::span<const NamedColor> HairColors() {
    return kHairColors;
}

// Builds a grid of choices. For skin there are 5 brightness steps by 4 hues plus 4 further hues by
// 2, 28 in all; for hair 12 hues by 3 plus 5 greys, 41 in all.
std::vector<Color> Palette(bool skin) {
    std::vector<Color> colors;
    if (skin) {
        for (const float value : {1.0f, 0.85f, 0.7f, 0.55f, 0.4f}) {
            for (const float hue : {0.02f, 0.05f, 0.08f, 0.11f}) {
                // Darker tones get more saturation: 0.12 at brightness 1.0 and 0.27 at 0.4.
                colors.push_back(Color::FromHsv({hue, (1 - value) * 0.25f + 0.12f, value}));
            }
        }
        for (const float hue : {0.22f, 0.3f, 0.55f, 0.75f}) {
            for (const float value : {0.9f, 0.7f}) colors.push_back(Color::FromHsv({hue, 0.3f, value}));
        }
        return colors;
    }
    constexpr int kHues = 12;
    for (int step = 0; step < kHues; ++step) {
        for (const float value : {0.85f, 0.6f, 0.35f}) {
            // Steps 0 to 11 give hues from 0 up to 11/12. Hue 1 is left out because it is the same
            // colour as hue 0.
            colors.push_back(Color::FromHsv({static_cast<float>(step) / kHues, 0.75f, value}));
        }
    }
    for (const float grey : {1.0f, 0.75f, 0.5f, 0.25f, 0.08f}) colors.push_back({grey, grey, grey});
    return colors;
}

std::span<const FaceVariant> FaceVariantsByPart(FacePart part) {
    switch (part) {
        case FacePart::Eyes: return kEyes;
        case FacePart::Brows: return kBrows;
        case FacePart::Nose: return kNoses;
        case FacePart::Mouth: return kMouths;
    }
    return {};
}

int FaceVariantCount(FacePart part) {
    return static_cast<int>(FaceVariantsByPart(part).size());
}

// Clamps the index, so a look with a value outside the table still gets a name: for the six eye
// variants, 9 gives the last name and -1 the first.
std::string_view FaceVariantName(FacePart part, int index) {
    const auto variants = FaceVariantsByPart(part);
    return variants[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(variants.size()) - 1))].name;
}

std::string_view FaceReset(FacePart part) {
    return kFaceReset[IndexOf(part)];
}

std::span<const FaceSample> FaceSamples() {
    return kFaceSamples;
}

std::string_view Folder(HeadPart part) {
    return kFolders[IndexOf(part)];
}

// Loads the folder on the first call and keeps the result, even an empty one. The reference points
// into the Catalog, so callers needn't copy the list.
const std::vector<Asset<Sprite>>& List(HeadPart part) {
    auto& list = TheCatalog().lists[IndexOf(part)];
    if (!list) list = LoadList(part);
    return *list;
}

// Compares whole names in the list. An empty name returns null before the list is touched, so it
// triggers no loading.
Asset<Sprite> Find(HeadPart part, std::string_view name) {
    if (name.empty()) return nullptr;
    for (const auto& sprite : List(part)) {
        if (sprite->Name() == name) return sprite;
    }
    return nullptr;
}

const Asset<Sprite>& DefaultHeadSprite() {
    return OnceProbed(TheCatalog().defaultHead, "Персонажи/Части/Головы/_Стандартная");
}

// Prefers the bald head from the list and falls back to the default head, which may itself be
// empty if its sprite is not found.
Asset<Sprite> BaseHeadSprite() {
    if (auto bald = Find(HeadPart::Head, "Лысая")) return bald;
    return DefaultHeadSprite();
}

const Asset<Sprite>& FemaleTorso() {
    return OnceProbed(TheCatalog().femaleTorso, "Персонажи/Тела/Женский торс");
}

const std::vector<Asset<ItemScriptblObjectsOnline>>& Items(Slot slot) {
    return TheClothes().bySlot[IndexOf(slot)];
}

// Finds ordinary items and, by their negative ids, seasonal pieces. Null means either nothing worn
// or an id that the loaded clothes don't contain.
Asset<ItemScriptblObjectsOnline> Item(int32_t id) {
    if (id == 0) return nullptr;
    const auto& byId = TheClothes().byId;
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : found->second;
}

std::string ItemName(const ItemScriptblObjectsOnline& item) {
    if (item.itemName.empty()) return item.name;
    // In the player's language, as the inventory names it.
    return ItemNaming::GetDisplayName(
        ItemDef{.itemName = item.itemName, .itemNameTranslations = item.itemInfo.itemNameTranslations});
}

// Returns the sprite's name, as a look stores it, or an empty string when the list is empty or the
// chance fails. An empty list returns before any draw, so it also shifts what a seeded generator
// yields for the parts after it.
std::string Pick(cinder::Random& random, const std::vector<Asset<Sprite>>& list, double chance) {
    if (list.empty()) return {};
    if (!(chance > random.NextDouble())) return {};
    return list[static_cast<size_t>(random.Next(static_cast<int>(list.size())))]->Name();
}

// The counterpart of Pick for clothes, with 0 for nothing. The slot's list includes seasonal
// pieces, so the id can be negative.
int32_t PickItem(cinder::Random& random, Slot slot, double chance) {
    const auto& list = Items(slot);
    if (list.empty()) return 0;
    if (!(chance > random.NextDouble())) return 0;
    return list[static_cast<size_t>(random.Next(static_cast<int>(list.size())))]->id;
}

// Uses the caller's generator, or one of its own when `rnd` is null. The draws are taken in a
// fixed order, so adding or moving one changes each later part of the look that a given seed
// produces.
CharacterLook Random(cinder::Random* rnd) {
    cinder::Random seeded;
    cinder::Random& random = rnd ? *rnd : seeded;
    CharacterLook look;
    look.female = random.NextDouble() < 0.5;
    look.skinColor = kSkinTones[static_cast<size_t>(random.Next(std::ssize(kSkinTones) - kUndrawnSkinTones))].color;
    look.hairColor = kHairColors[1 + static_cast<size_t>(random.Next(std::ssize(kHairColors) - 1))].color;
    // The two branches draw a different number of times, so the same seed leaves the generator in
    // a different state for the parts below depending on the sex drawn.
    if (look.female) {
        look.face = "Женское";
        look.hair = FemaleHair[static_cast<size_t>(random.Next(std::ssize(FemaleHair)))];
        look.beard.clear();
    } else {
        constexpr double kSunglassesChance = 0.15;
        constexpr double kBeardChance = 0.5;
        look.face = random.NextDouble() < kSunglassesChance ? "Тёмные очки" : "";
        look.hair = MaleHair[static_cast<size_t>(random.Next(std::ssize(MaleHair)))];
        look.beard = Pick(random, List(HeadPart::Beard), kBeardChance);
    }
    // The upper bound of Next is exclusive, so six eye variants give an index from 0 to 5, and a
    // variant added to a table takes part without a change here.
    look.eyes = random.Next(FaceVariantCount(FacePart::Eyes));
    look.brows = random.Next(FaceVariantCount(FacePart::Brows));
    look.nose = random.Next(FaceVariantCount(FacePart::Nose));
    look.mouth = random.Next(FaceVariantCount(FacePart::Mouth));
    look.hat = PickItem(random, Slot::Hat, 0.5);
    look.torso = PickItem(random, Slot::Torso, 0.95);
    look.legs = PickItem(random, Slot::Legs, 0.95);
    look.boots = PickItem(random, Slot::Boots, 0.9);
    return look;
}

}  // namespace cinder::CharacterParts
