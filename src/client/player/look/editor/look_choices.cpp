/*
 * Works out what each tab of the appearance window offers for a given look. For picks the builder
 * that suits the tab, and the builder adds one tile per option, each with a full copy of the look
 * in which that option is already applied. Choosing a tile therefore means no more than taking
 * over its result. The builders receive the field to change as a pointer to member, so one
 * function serves several tabs. Nothing here changes the look passed in.
 */
#include "client/player/look/editor/look_choices.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/player/look/character_parts.h"
#include "client/player/look/character_rig.h"
#include "client/player/look/seasonal_character_style.h"
#include "client/player/view/doll/ui_rig_fit.h"
#include "client/shell/localization/l.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"

namespace cinder {
namespace {

using CharacterParts::FacePart;
using CharacterParts::HeadPart;
using CharacterParts::Slot;

/// Colours closer than this in every channel are one swatch, so a colour that went through the wire still finds it.
constexpr float kSameChannel = 0.004f;

// Made on the first call and then shared by the colour tiles. The texture is white, so the tile's
// tint appears unchanged.
const Asset<Sprite>& Swatch() {
    static const Asset<Sprite> swatch = Sprite::Create(Texture::White());
    return swatch;
}

// One step of an 8-bit channel is 1/255, about 0.0039, and still counts as the same; two steps,
// about 0.0078, do not. Alpha is compared only as zero or above zero, so 0.5 and 1 match but 0 and
// 1 do not.
bool SameSwatch(Color a, Color b) {
    return std::abs(a.r - b.r) < kSameChannel && std::abs(a.g - b.g) < kSameChannel &&
           std::abs(a.b - b.b) < kSameChannel && (a.a > 0) == (b.a > 0);
}

/// A choice's caption in the player's language: the texts name each choice by "look.part." and its own name, and one
/// without a text shows that name.
std::string PartCaption(std::string_view name) {
    // An empty name stays empty, which CreateTile takes as the sign of a colour swatch.
    if (name.empty()) return {};
    const std::string key = fmt::format("look.part.{}", name);
    std::string caption = L::T(key);
    // Getting the key itself back is taken to mean that there is no text for it, and the plain
    // name is used.
    return caption == key ? std::string(name) : caption;
}

using ColorField = Color CharacterLook::*;

// The named presets come first with captions, then the palette without them. A colour present in
// both gets two tiles, and both are marked when it is the current one.
void AddColors(LookChoices& choices, const CharacterLook& look, ColorField field,
               std::span<const CharacterParts::NamedColor> presets, const std::vector<Color>& palette) {
    const auto add = [&](std::string caption, Color color) {
        // Each tile starts from the untouched look, so choosing a colour keeps the other features.
        CharacterLook result = look;
        result.*field = color;
        choices.tiles.push_back({.caption = std::move(caption),
                                 .icon = Swatch(),
                                 .tint = color,
                                 .selected = SameSwatch(look.*field, color),
                                 .result = std::move(result)});
    };
    for (const auto& preset : presets) add(PartCaption(preset.name), preset.color);
    for (const Color color : palette) add({}, color);
}

using FeatureField = int32_t CharacterLook::*;

// The field stores the variant's index, from 0 to the count less one. A stored value outside that
// range leaves no tile marked.
void AddFeatures(LookChoices& choices, const CharacterLook& look, FacePart part, FeatureField field) {
    for (int variant = 0; variant < CharacterParts::FaceVariantCount(part); ++variant) {
        CharacterLook result = look;
        result.*field = variant;
        // The icon is drawn from a second copy with the face cleared, so the chosen result keeps
        // the face it was given.
        CharacterLook shown = result;
        shown.face.clear();
        choices.tiles.push_back({.caption = PartCaption(CharacterParts::FaceVariantName(part, variant)),
                                 .icon = CharacterRig::HeadPreview(&shown),
                                 .selected = look.*field == variant,
                                 .result = std::move(result)});
    }
}

using NameField = std::string CharacterLook::*;

void AddSprites(LookChoices& choices, const CharacterLook& look, HeadPart part, NameField field) {
    // An empty name means no hair or no beard. This tile comes first and is there even when the
    // list has no sprites.
    CharacterLook none = look;
    (none.*field).clear();
    choices.tiles.push_back(
        {.caption = L::T("look.none"), .selected = (look.*field).empty(), .result = std::move(none)});
    const auto& list = CharacterParts::List(part);
    // The "none" tile is then the only one, and the hint tells the player why.
    if (list.empty()) choices.hint = L::T("look.hint.no_art");
    for (const auto& sprite : list) {
        CharacterLook result = look;
        // Sprites are stored by name and not by position, so a change in the list's order does not
        // alter a saved look. A name that is no longer listed leaves no tile marked.
        result.*field = sprite->Name();
        choices.tiles.push_back({.caption = PartCaption(sprite->Name()),
                                 .icon = sprite,
                                 .selected = look.*field == sprite->Name(),
                                 .result = std::move(result)});
    }
}

using ItemField = int32_t CharacterLook::*;

// Works as AddSprites does, but stores an item id, with 0 for an empty slot.
void AddItems(LookChoices& choices, const CharacterLook& look, Slot slot, ItemField field) {
    CharacterLook none = look;
    none.*field = 0;
    choices.tiles.push_back({.caption = L::T("look.none"), .selected = look.*field == 0, .result = std::move(none)});
    for (const auto& item : CharacterParts::Items(slot)) {
        CharacterLook result = look;
        result.*field = item->id;
        // Hats take their picture from UiRigFit, the other slots use the item's own icon.
        choices.tiles.push_back(
            {.caption = PartCaption(CharacterParts::ItemName(*item)),
             .icon = slot == Slot::Hat ? UiRigFit::HeadSprite(item.get()) : Asset<Sprite>(item->icon.Get()),
             .selected = look.*field == item->id,
             .result = std::move(result)});
    }
}

/// Each sex shows the torso that it gives the bare figure.
void AddSexes(LookChoices& choices, const CharacterLook& look, const Asset<Sprite>& bareTorso) {
    const Asset<Sprite>& femaleTorso = CharacterParts::FemaleTorso();
    // False comes first, so the male tile stands before the female one.
    for (const bool female : {false, true}) {
        CharacterLook result = look;
        // The tile of the current sex returns the look unchanged. Going from male to female also
        // removes the beard, and going back does not restore it, since the result holds no memory
        // of it.
        if (look.female != female) {
            result.female = female;
            if (female) result.beard.clear();
        }
        // Without a female torso sprite both tiles show the bare torso.
        choices.tiles.push_back({.caption = L::T(female ? "look.sex.female" : "look.sex.male"),
                                 .icon = female && femaleTorso ? femaleTorso : bareTorso,
                                 .selected = look.female == female,
                                 .result = std::move(result)});
    }
}

}  // namespace

// A tab that sets no hint returns an empty one, which clears the hint line of the tab before.
// `bareTorso` matters to the Sex tab alone.
LookChoices LookChoices::For(LookTab tab, const CharacterLook& look, const Asset<Sprite>& bareTorso) {
    LookChoices choices;
    switch (tab) {
        case LookTab::Sex:
            choices.hint = L::T("look.hint.sex");
            AddSexes(choices, look, bareTorso);
            break;
        case LookTab::Skin:
            choices.hint = L::T("look.hint.skin");
            AddColors(choices, look, &CharacterLook::skinColor, CharacterParts::SkinTones(),
                      CharacterParts::Palette(true));
            break;
        case LookTab::Eyes: AddFeatures(choices, look, FacePart::Eyes, &CharacterLook::eyes); break;
        case LookTab::Brows: AddFeatures(choices, look, FacePart::Brows, &CharacterLook::brows); break;
        case LookTab::Nose: AddFeatures(choices, look, FacePart::Nose, &CharacterLook::nose); break;
        case LookTab::Mouth: AddFeatures(choices, look, FacePart::Mouth, &CharacterLook::mouth); break;
        case LookTab::Hair:
            AddSprites(choices, look, HeadPart::Hair, &CharacterLook::hair);
            // Checked after AddSprites, so this hint replaces the one about missing art. It
            // appears only for a hat id that is found among the items and is not a seasonal one.
            if (look.hat != 0 && CharacterParts::Item(look.hat) && !CharacterSeasonalStyles::IsHat(look.hat))
                choices.hint = L::T("look.hint.hair_under_hat");
            break;
        case LookTab::Beard: AddSprites(choices, look, HeadPart::Beard, &CharacterLook::beard); break;
        case LookTab::HairColor:
            choices.hint = L::T("look.hint.hair_color");
            AddColors(choices, look, &CharacterLook::hairColor, CharacterParts::HairColors(),
                      CharacterParts::Palette(false));
            break;
        case LookTab::Hat: AddItems(choices, look, Slot::Hat, &CharacterLook::hat); break;
        case LookTab::Torso: AddItems(choices, look, Slot::Torso, &CharacterLook::torso); break;
        case LookTab::Legs: AddItems(choices, look, Slot::Legs, &CharacterLook::legs); break;
        case LookTab::Boots: AddItems(choices, look, Slot::Boots, &CharacterLook::boots); break;
    }
    return choices;
}

}  // namespace cinder
