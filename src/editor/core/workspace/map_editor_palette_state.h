#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "editor/core/document/map_editor_catalog.h"
#include "engine/assets/asset.h"
#include "engine/scene/object.h"

namespace cinder {

class Button;
class Label;
class Sprite;
struct ItemScriptblObjectsOnline;

/// What the editor's palette shows and the entries it makes for keys of no catalog item: NPCs, creatures, spawners
/// and drawn items.
struct MapEditorPaletteState {
    using Item = MapEditorCatalog::Item;

    /// The kind filter: no filter, entries without cells, else entries with a cell of that kind.
    static constexpr int KindAny = -1;
    static constexpr int KindNone = 0;

    /// What the palette shows: a Decor tab's category (all for empty), or the key of another section.
    std::string _category;
    /// The Decor tab chosen last.
    std::string _decorCategory;
    bool _paletteOpen = true;
    Vec2 _paletteHome{0};
    std::vector<Ref<Button>> _sectionButtons;
    Ref<Label> _sectionHint;
    Ref<Object> _subTabsRow;
    int _kindFilter = KindAny;
    /// The pictures of made entries whose icon is no resource: the drawn items'.
    std::map<const Item*, Asset<Sprite>> _itemSprites;
    /// Entries of drawn items by their fingerprint, and those the look-up forgot, which objects may still use.
    std::map<std::string, std::unique_ptr<Item>> _ciCache;
    std::vector<std::unique_ptr<Item>> _ciRetired;
    Ref<Object> _ciTemplates;
    std::optional<std::vector<Asset<ItemScriptblObjectsOnline>>> _gameItems;
    /// Made entries of the spawners, by id and first kind.
    std::map<std::string, std::unique_ptr<Item>, std::less<>> _spawnerItems;
    std::unique_ptr<Item> _npcItem;
    /// The creature entries by kind.
    std::map<int32_t, std::unique_ptr<Item>> _mobItems;
    static inline Asset<Sprite> _glyphNew;
    static inline Asset<Sprite> _glyphShared;
    static inline Asset<Sprite> _glyphList;
};

}  // namespace cinder
