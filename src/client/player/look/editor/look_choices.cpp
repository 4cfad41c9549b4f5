#include "client/player/look/editor/look_choices.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/player/look/character_parts.h"
#include "client/player/look/character_rig.h"
#include "client/player/look/seasonal_character_style.h"
#include "client/player/view/doll/ui_rig_fit.h"
#include "client/shell/localization/l.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"

namespace cinder {
namespace {

using CharacterParts::FacePart;
using CharacterParts::HeadPart;
using CharacterParts::Slot;

/// Colours closer than this in every channel are one swatch, so a colour that went through the wire still finds it.
constexpr float kSameChannel = 0.004f;
/// Keeps a hair style, beard or bust, framed by its own pixels, off the edges of the tile's box of 64.
constexpr float kPartInset = 6;

const Asset<Sprite>& Swatch() {
    static const Asset<Sprite> swatch = Sprite::Create(Texture::White());
    return swatch;
}

bool SameSwatch(Color a, Color b) {
    return std::abs(a.r - b.r) < kSameChannel && std::abs(a.g - b.g) < kSameChannel &&
           std::abs(a.b - b.b) < kSameChannel && (a.a > 0) == (b.a > 0);
}

/// A choice's caption in the player's language: the texts name each choice by "look.part." and its own name, and one
/// without a text shows that name.
std::string PartCaption(std::string_view name) {
    if (name.empty()) return {};
    const std::string key = fmt::format("look.part.{}", name);
    std::string caption = L::T(key);
    return caption == key ? std::string(name) : caption;
}

/// A hair style or beard stands on the figure's whole head frame, mostly empty: its icon is the same pixels framed by
/// the bounds of the opaque ones, so that each style fills its tile. Made once for each sprite.
Asset<Sprite> FramedIcon(const Asset<Sprite>& sprite) {
    static std::map<Asset<Sprite>, Asset<Sprite>> framed;
    if (const auto found = framed.find(sprite); found != framed.end()) return found->second;
    const Rect& area = sprite->Area();
    const Texture& texture = *sprite->GetTexture();
    const int left = static_cast<int>(area.x);
    const int bottom = static_cast<int>(area.y);
    const int right = left + static_cast<int>(area.width);
    const int top = bottom + static_cast<int>(area.height);
    int minX = right, minY = top, maxX = left - 1, maxY = bottom - 1;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            if (texture.Pixel(x, y).a == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    Asset<Sprite> icon = sprite;
    if (maxX >= minX && (minX > left || minY > bottom || maxX < right - 1 || maxY < top - 1)) {
        const Rect opaque = Rect::FromMinMax(Vec2(static_cast<float>(minX), static_cast<float>(minY)),
                                             Vec2(static_cast<float>(maxX + 1), static_cast<float>(maxY + 1)));
        icon = std::make_shared<Sprite>(sprite->Name(), sprite->GetTexture(), opaque,
                                        SpriteLayout{.pixelsPerUnit = sprite->PixelsPerUnit()});
    }
    return framed.emplace(sprite, std::move(icon)).first->second;
}

/// Hair and beards are painted dark, for the hair colour to lighten; their icons show them in light grey hair, clear
/// on a dark tile.
Asset<Sprite> StyleIcon(const Asset<Sprite>& sprite) {
    constexpr Color kIconHair{0.8f, 0.8f, 0.8f};
    const Asset<Sprite> grey = CharacterRig::RecolorLayer(sprite, kIconHair);
    return FramedIcon(grey ? grey : sprite);
}

/// The skin as the art draws it, which a skin tone multiplies: the head's skin pixel, or white without the head.
Color DrawnSkin() {
    const Asset<Sprite> head = CharacterParts::BaseHeadSprite();
    if (!head || !head->GetTexture()) return colors::kWhite;
    const auto sample = std::ranges::find(CharacterParts::FaceSamples(), 'S', &CharacterParts::FaceSample::letter);
    const Rect& area = head->Area();
    // Rows count from the top; the texture's from the bottom.
    const int x = static_cast<int>(area.x) + sample->column;
    const int y = static_cast<int>(area.y + area.height) - 1 - sample->row;
    return Color::FromBytes(head->GetTexture()->Pixel(x, y));
}

using ColorField = Color CharacterLook::*;

/// `drawn` is what the colour tints: a swatch shows the colour that the figure then wears.
void AddColors(LookChoices& choices, const CharacterLook& look, ColorField field,
               std::span<const CharacterParts::NamedColor> presets, const std::vector<Color>& palette,
               Color drawn = colors::kWhite) {
    const auto add = [&](std::string caption, Color color) {
        CharacterLook result = look;
        result.*field = color;
        choices.tiles.push_back({.caption = std::move(caption),
                                 .icon = Swatch(),
                                 .tint = {color.r * drawn.r, color.g * drawn.g, color.b * drawn.b, color.a},
                                 .selected = SameSwatch(look.*field, color),
                                 .result = std::move(result)});
    };
    for (const auto& preset : presets) add(PartCaption(preset.name), preset.color);
    for (const Color color : palette) add({}, color);
}

/// A feature is a few pixels of the head: its tile shows the square of the head around the pixels that the feature's
/// variants draw on, with this many more on each side, so that the variants can be told apart.
constexpr int kFeatureMargin = 2;

Asset<Sprite> FeatureIcon(const Asset<Sprite>& head, FacePart part) {
    if (!head || !head->GetTexture()) return head;
    const CharacterParts::FaceRegion region = CharacterParts::FeatureRegion(part);
    const Rect& area = head->Area();
    const int width = static_cast<int>(area.width);
    const int height = static_cast<int>(area.height);
    const int side = std::max(region.right - region.left, region.bottom - region.top) + 2 * kFeatureMargin;
    if (region.right <= region.left || side >= std::min(width, height)) return head;
    // The square is centred on the feature and moved inside the head where the feature lies near its edge.
    const int left = std::clamp((region.left + region.right - side) / 2, 0, width - side);
    const int top = std::clamp((region.top + region.bottom - side) / 2, 0, height - side);
    // Rows count from the top; the texture's from the bottom.
    const Rect window{area.x + static_cast<float>(left), area.y + static_cast<float>(height - top - side),
                      static_cast<float>(side), static_cast<float>(side)};
    return std::make_shared<Sprite>(head->Name(), head->GetTexture(), window,
                                    SpriteLayout{.pixelsPerUnit = head->PixelsPerUnit()});
}

using FeatureField = int32_t CharacterLook::*;

void AddFeatures(LookChoices& choices, const CharacterLook& look, FacePart part, FeatureField field) {
    for (int variant = 0; variant < CharacterParts::FaceVariantCount(part); ++variant) {
        CharacterLook result = look;
        result.*field = variant;
        CharacterLook shown = result;
        shown.face.clear();
        choices.tiles.push_back({.caption = PartCaption(CharacterParts::FaceVariantName(part, variant)),
                                 .icon = FeatureIcon(CharacterRig::HeadPreview(&shown), part),
                                 .selected = look.*field == variant,
                                 .result = std::move(result)});
    }
}

using NameField = std::string CharacterLook::*;

void AddSprites(LookChoices& choices, const CharacterLook& look, HeadPart part, NameField field) {
    CharacterLook none = look;
    (none.*field).clear();
    choices.tiles.push_back(
        {.caption = L::T("look.none"), .selected = (look.*field).empty(), .result = std::move(none)});
    const auto& list = CharacterParts::List(part);
    if (list.empty()) choices.hint = L::T("look.hint.no_art");
    for (const auto& sprite : list) {
        CharacterLook result = look;
        result.*field = sprite->Name();
        choices.tiles.push_back({.caption = PartCaption(sprite->Name()),
                                 .icon = StyleIcon(sprite),
                                 .iconInset = kPartInset,
                                 .selected = look.*field == sprite->Name(),
                                 .result = std::move(result)});
    }
}

using ItemField = int32_t CharacterLook::*;

void AddItems(LookChoices& choices, const CharacterLook& look, Slot slot, ItemField field) {
    choices.hint = L::T("look.hint.clothes");
    CharacterLook none = look;
    none.*field = 0;
    choices.tiles.push_back({.caption = L::T("look.none"), .selected = look.*field == 0, .result = std::move(none)});
    for (const auto& item : CharacterParts::Items(slot)) {
        CharacterLook result = look;
        result.*field = item->id;
        choices.tiles.push_back(
            {.caption = CharacterParts::ItemName(*item),
             .icon = slot == Slot::Hat ? UiRigFit::HeadSprite(item.get()) : Asset<Sprite>(item->icon.Get()),
             .selected = look.*field == item->id,
             .result = std::move(result)});
    }
}

/// A sex is told by a bust of a man or a woman: the bare torsos that the figure wears differ too little to read apart
/// in a tile.
void AddSexes(LookChoices& choices, const CharacterLook& look) {
    for (const bool female : {false, true}) {
        CharacterLook result = look;
        if (look.female != female) {
            result.female = female;
            if (female) result.beard.clear();
        }
        choices.tiles.push_back({.caption = L::T(female ? "look.sex.female" : "look.sex.male"),
                                 .icon = Resources::Probe<Sprite>(female ? "UI/Look/Female" : "UI/Look/Male"),
                                 .iconInset = kPartInset,
                                 .selected = look.female == female,
                                 .result = std::move(result)});
    }
}

}  // namespace

LookChoices LookChoices::For(LookTab tab, const CharacterLook& look) {
    LookChoices choices;
    switch (tab) {
        case LookTab::Sex:
            choices.hint = L::T("look.hint.sex");
            AddSexes(choices, look);
            break;
        case LookTab::Skin:
            choices.hint = L::T("look.hint.skin");
            AddColors(choices, look, &CharacterLook::skinColor, CharacterParts::SkinTones(),
                      CharacterParts::Palette(true), DrawnSkin());
            break;
        case LookTab::Eyes:
            choices.hint = L::T("look.hint.eyes");
            AddFeatures(choices, look, FacePart::Eyes, &CharacterLook::eyes);
            break;
        case LookTab::Brows:
            choices.hint = L::T("look.hint.brows");
            AddFeatures(choices, look, FacePart::Brows, &CharacterLook::brows);
            break;
        case LookTab::Nose:
            choices.hint = L::T("look.hint.nose");
            AddFeatures(choices, look, FacePart::Nose, &CharacterLook::nose);
            break;
        case LookTab::Mouth:
            choices.hint = L::T("look.hint.mouth");
            AddFeatures(choices, look, FacePart::Mouth, &CharacterLook::mouth);
            break;
        case LookTab::Hair:
            choices.hint = L::T("look.hint.hair");
            AddSprites(choices, look, HeadPart::Hair, &CharacterLook::hair);
            if (look.hat != 0 && CharacterParts::Item(look.hat) && !CharacterSeasonalStyles::IsHat(look.hat))
                choices.hint = L::T("look.hint.hair_under_hat");
            break;
        case LookTab::Beard:
            choices.hint = L::T("look.hint.beard");
            AddSprites(choices, look, HeadPart::Beard, &CharacterLook::beard);
            break;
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
