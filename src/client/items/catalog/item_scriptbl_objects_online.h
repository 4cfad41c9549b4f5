#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/math.h"
#include "engine/assets/lazy_asset.h"
#include "shared/catalogs/items/item_def.h"

namespace cinder {

struct AnimationClip;
class AudioClip;
class Sprite;
class Template;

/// The resource folder of the item assets, and the resource with the items' definitions.
inline constexpr std::string_view DefaultItemsResourcesFolder = "Items/Assets";
inline constexpr std::string_view kItemDefinitionsResource = "items";

/// How one item looks and sounds: an XML resource whose attributes are these fields. `ClientItemsBootstrap` gives it
/// the definition with its id.
struct ItemScriptblObjectsOnline {
    static constexpr EntryKind kKind = EntryKind::Xml;
    static Asset<ItemScriptblObjectsOnline> FromEntry(Entry entry);

    /// The text by which the server names the item.
    const std::string& ItemKey() const;
    /// What is placed in the world for it, if anything.
    Asset<Template> ResolvedItemPrefab() const;

    std::string name;  ///< Of the resource, without its folder.
    int32_t id = 0;
    std::string itemName;
    ItemDef itemInfo;

    LazyAsset<Template> ItemPrefab;
    std::string npcPrefabPath;  ///< Serves when there is no `ItemPrefab`.
    LazyAsset<Sprite> icon;

    bool itemPoverhTela = false;  ///< The leg pieces are drawn over the body ("poverh tela").
    // The pieces put on a character's body parts while it is worn; the last is a weapon in the hand.
    LazyAsset<Sprite> image_head;
    LazyAsset<Sprite> image_body;
    LazyAsset<Sprite> image_body_lp;
    LazyAsset<Sprite> image_body_pp;
    LazyAsset<Sprite> image_body_lpp;
    LazyAsset<Sprite> image_body_ppp;
    LazyAsset<Sprite> image_body_t;
    LazyAsset<Sprite> image_body_ll;
    LazyAsset<Sprite> image_body_pl;
    LazyAsset<Sprite> image_body_lg;
    LazyAsset<Sprite> image_body_pg;
    LazyAsset<Sprite> image_body_lb;
    LazyAsset<Sprite> image_body_pb;
    LazyAsset<Sprite> image_body_w;

    Vec2 heldSpriteOffsetPixels{};
    Vec2 supportGripPixel{};  ///< Where the supporting hand holds the weapon.
    LazyAsset<AnimationClip> reloadMotion;
    Vec2 reloadContactPixel{};
    LazyAsset<AudioClip> audioClip;    ///< The shot.
    LazyAsset<AudioClip> audioClip_2;  ///< The reload.

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("itemName", self.itemName);
        field("ItemPrefab", self.ItemPrefab);
        field("npcPrefabPath", self.npcPrefabPath);
        field("icon", self.icon);
        field("itemPoverhTela", self.itemPoverhTela);
        field("image_head", self.image_head);
        field("image_body", self.image_body);
        field("image_body_lp", self.image_body_lp);
        field("image_body_pp", self.image_body_pp);
        field("image_body_lpp", self.image_body_lpp);
        field("image_body_ppp", self.image_body_ppp);
        field("image_body_t", self.image_body_t);
        field("image_body_ll", self.image_body_ll);
        field("image_body_pl", self.image_body_pl);
        field("image_body_lg", self.image_body_lg);
        field("image_body_pg", self.image_body_pg);
        field("image_body_lb", self.image_body_lb);
        field("image_body_pb", self.image_body_pb);
        field("image_body_w", self.image_body_w);
        field("heldSpriteOffsetPixels", self.heldSpriteOffsetPixels);
        field("supportGripPixel", self.supportGripPixel);
        field("reloadMotion", self.reloadMotion);
        field("reloadContactPixel", self.reloadContactPixel);
        field("audioClip", self.audioClip);
        field("audioClip_2", self.audioClip_2);
    }
};

using ItemAsset = Asset<ItemScriptblObjectsOnline>;

namespace ItemNaming {

/// The item's name in the player's language; empty for none.
std::string GetDisplayName(const ItemAsset& item);
/// The same, but the key that the item was looked up by serves for one that was not found.
std::string GetDisplayName(const ItemAsset& item, std::string_view key);

}  // namespace ItemNaming
}  // namespace cinder
