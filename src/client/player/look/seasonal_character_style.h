#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/color.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "engine/assets/lazy_asset.h"
#include "shared/catalogs/characters/character_look.h"

namespace cinder {

class Sprite;

/// A ready-made outfit of a seasonal event: a face that replaces the head, hair, and clothes with negative ids.
/// An XML resource in "Персонажи/СезонныеОбразы" whose attributes are these fields.
struct SeasonalCharacterStyle {
    static constexpr EntryKind kKind = EntryKind::Xml;
    static Asset<SeasonalCharacterStyle> FromEntry(Entry entry);

    /// The style's look; with `clothes`, wearing its items.
    CharacterLook Look(bool clothes) const;

    std::string key;  ///< Orders the styles.
    std::string title;
    std::string face;
    std::string hair;
    std::string beard;
    bool female = false;
    Color hairColor = colors::kWhite;
    LazyAsset<ItemScriptblObjectsOnline> hat;
    LazyAsset<ItemScriptblObjectsOnline> torso;
    LazyAsset<ItemScriptblObjectsOnline> legs;
    LazyAsset<ItemScriptblObjectsOnline> boots;
    LazyAsset<Sprite> bootLeftCalf;  ///< On the left shin while these boots are worn.
    LazyAsset<Sprite> bootRightCalf;

    static void Fields(auto& field, auto& self) {
        field("key", self.key);
        field("title", self.title);
        field("face", self.face);
        field("hair", self.hair);
        field("beard", self.beard);
        field("female", self.female);
        field("hairColor", self.hairColor);
        field("hat", self.hat);
        field("torso", self.torso);
        field("legs", self.legs);
        field("boots", self.boots);
        field("bootLeftCalf", self.bootLeftCalf);
        field("bootRightCalf", self.bootRightCalf);
    }
};

/// All seasonal styles, loaded once, and what they say about faces, hats and boots.
namespace CharacterSeasonalStyles {

inline constexpr std::string_view kFolder = "Персонажи/СезонныеОбразы";

/// By key.
std::span<const Asset<SeasonalCharacterStyle>> All();
/// A face that replaces the whole head: "Эвент " and the event's name.
bool IsFace(std::string_view name);
/// The style that owns the item with this id, or null.
const SeasonalCharacterStyle* Find(int32_t id);
bool IsHat(int32_t id);
/// Null unless the id is that of a style's boots.
Asset<Sprite> BootCalf(int32_t id, bool left);

}  // namespace CharacterSeasonalStyles
}  // namespace cinder
