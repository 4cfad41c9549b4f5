// The player's own drawn items in the editor: the palette's "Мои предметы", their entries with a template and cells,
// placing them, the paint window's hand-offs, the base picker, the items manager and a sprite's pixels.

#include <algorithm>
#include <cmath>
#include <functional>

#include <fmt/format.h>

#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_shared_items.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "editor/maps/items/custom_item_storage.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

using KitTexts::Of;
namespace {

using namespace MapEditorTables;

// Bounds the distinct drawn items that a map keeps, not the placed objects: `PlaceCustom` checks
// it only for an item whose key the map doesn't hold yet.
constexpr size_t kMostDrawnItems = 40;
// Compared with `>` before an entry is added, so the look-up grows to 201 entries and the next new
// one empties it first.
constexpr size_t kMostCachedEntries = 200;
// Serves both as the texture's side and as its pixels per unit, so a glyph is one unit wide. The
// shapes in `Glyph` use fixed pixel positions that are centred for 24.
constexpr int kGlyphSide = 24;
constexpr Color32 kGlyphColor{255, 200, 60, 255};
constexpr Color kItemTagColor{0.4f, 1, 0.6f, 1};
constexpr Color kDecorTagColor{0.85f, 0.85f, 0.9f, 1};
/// Of a copy's name, before " (2)".
constexpr int kCopyNameLength = 26;

/// `CustomItemStorage`'s folders.
constexpr bool kOwn = false;
constexpr bool kDownloaded = true;

/// The key of the item's kind as the manager says it.
std::string_view KindKey(const CustomItem& item) {
    // `IsItem()` is asked first, so `fw` only tells the two kinds of decor apart.
    if (item.IsItem()) return "mapeditor.items.kind_item";
    return item.fw > 0 ? "mapeditor.items.kind_wall_decor" : "mapeditor.items.kind_decor";
}

}  // namespace

// Draws each glyph on first request and keeps it in one of three members. `made` is a reference to
// that member, so the assignment at the end fills the cache. Any kind below 0 counts as 0 and any
// above 1 as the list.
Asset<Sprite> MapEditorController::Glyph(int kind) {
    Asset<Sprite>& made = kind <= 0 ? _glyphNew : kind == 1 ? _glyphShared : _glyphList;
    if (made) return made;
    Asset<Texture> texture =
        Texture::Create(fmt::format("Значок {} (редактор карт)", std::clamp(kind, 0, 2)), kGlyphSide, kGlyphSide,
                        {.filter = TextureFilter::Point, .wrap = TextureWrap::Clamp});
    texture->Fill(Color32{0, 0, 0, 0});
    // Drops pixels outside the texture. Rows count from the bottom, which is why the arrow's point
    // has a smaller y than its shaft.
    const auto set = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < kGlyphSide && y < kGlyphSide) texture->SetPixel(x, y, kGlyphColor);
    };
    if (kind <= 0) {
        // Two bars, each 18 pixels long and 2 thick, cross at pixels 11 and 12. Pixels 3 to 20
        // leave a margin of 3 on either side of the 24.
        for (int i = 3; i <= 20; ++i) {
            set(i, 11);
            set(i, 12);
            set(11, i);
            set(12, i);
        }
    } else if (kind == 1) {
        // An arrow down into a tray: the head narrows to its point above the tray, a row of pixels apart from it.
        for (int y = 12; y <= 20; ++y)
            for (int x = 10; x <= 13; ++x) set(x, y);
        // Row 5 is the point, x 11 to 12; each row up adds a pixel on both sides, until row 11
        // spans x 5 to 18, right under the shaft that starts at row 12.
        for (int j = 0; j <= 6; ++j)
            for (int x = 11 - j; x <= 12 + j; ++x) set(x, 5 + j);
        for (int y = 2; y <= 3; ++y)
            for (int x = 4; x <= 19; ++x) set(x, y);
    } else {
        // Three bars on rows 5-6, 11-12 and 17-18, which leaves 5 empty rows both above and below.
        for (int i = 0; i <= 2; ++i)
            for (int x = 4; x <= 19; ++x) {
                set(x, 6 * i + 5);
                set(x, 6 * i + 6);
            }
    }
    made = Sprite::Create(texture, {.pivot = Vec2(0.5f), .pixelsPerUnit = kGlyphSide});
    return made;
}

// Called after changes to the library, so that the palette doesn't go on showing the old list.
// With another category open or in paint mode there are no such tiles to renew, and nothing is
// done.
void MapEditorController::RebuildCustomItemsIfShown() {
    if (_category == ItemsCategory && !_paintMode) RebuildItems();
}

// Only adds tiles to the content and clears none itself. The fixed actions come first, then own
// items, downloaded ones and those that the map carries.
void MapEditorController::RebuildCustomItems() {
    Object& items = *_ui->ItemsContent;
    // A fixed tile is found by its Russian name whatever the language of its label.
    const auto fixed = [&](int glyph, const std::string& name, std::string_view label, std::function<void()> action) {
        _ui->MakeTile(items, Glyph(glyph), L::T(label), true, std::move(action)).Owner().SetName(name);
    };
    fixed(0, "Нарисовать", "mapeditor.draw", [this] { NewCustomItem(); });
    fixed(1, "Из общего", "mapeditor.from_shared", [this] { OpenShared(); });
    fixed(2, "Управление", "mapeditor.items.manage", [this] { ShowItemsManager(); });
    // Shared by the three loops, so their order decides which version of an id gets the tile. An
    // item that is both in the player's library and on the map shows once, as the library has it,
    // and a click places that version.
    std::set<std::string> shown;
    for (const CustomItem& item : CustomItemStorage::List(kOwn)) AddCustomTile(&item, shown);
    for (const CustomItem& item : CustomItemStorage::List(kDownloaded)) AddCustomTile(&item, shown);
    for (const CustomItem& item : _map.customItems) AddCustomTile(&item, shown);
}

void MapEditorController::AddCustomTile(const CustomItem* item, std::set<std::string>& shown) {
    // `insert` both tests and records the id; `second` is false when an earlier list has already
    // brought it.
    if (!item || !shown.insert(item->id).second) return;
    const Asset<Sprite> sprite = item->GetSprite();
    if (!sprite) return;  // A damaged picture.
    // The action keeps its own copy of the item, because `item` points into a list that need not
    // live as long as the tile does.
    Button& tile =
        _ui->MakeTile(*_ui->ItemsContent, sprite, item->name, true, [this, copy = *item] { PlaceCustom(copy); });
    // The object is named by the item's key, since two items may have the same label.
    tile.Owner().SetName(item->Key());
    auto& tag = tile.Owner().Require<JournalWindowControls>().Part<Label>("Tag");
    tag.Owner().SetActive(true);
    if (item->IsItem()) {
        tag.SetText(L::T("mapeditor.items.tag_item"));
        tag.SetColor(kItemTagColor);
    } else {
        tag.SetText(L::T(item->fw > 0 ? "mapeditor.items.tag_wall_decor" : "mapeditor.items.tag_decor"));
        tag.SetColor(kDecorTagColor);
    }
}

void MapEditorController::OpenShared() {
    Service<MapEditorSharedItemsOutlet>().Open(*this, [this] { RebuildCustomItemsIfShown(); });
}

// Everything that can refuse the item is checked before `PushUndo`, so a refusal leaves the map as
// it was and adds no undo step. After that the item's copy goes into the map, then the object's
// record, then the scene follows.
void MapEditorController::PlaceCustom(const CustomItem& item) {
    const CustomItem* existing = _map.FindCustom(item.Key());
    // A map that already has 40 drawn items still takes more objects of those 40, and a changed
    // version of one of them; only a 41st item is refused.
    if (!existing && _map.customItems.size() >= kMostDrawnItems) {
        Toast([] { return L::T("mapeditor.items.too_many", kMostDrawnItems); }, 4);
        return;
    }
    const Item* entry = CustomCatalogItem(&item);
    if (!entry) {
        Toast([] { return L::T("mapeditor.items.damaged"); }, 2.5f);
        return;
    }
    Vec2 place;
    // The search starts from the camera's position, snapped and clamped to the map, so that the
    // new object turns up near what the player is looking at. `place` is used only when the search
    // succeeds.
    if (!FindFree(nullptr, *entry, ClampToMap(SnapPoint(Vec2(_cam->Owner().Position()))), false, place)) {
        Toast([] { return L::T("mapeditor.no_free_place"); }, 2.5f);
        return;
    }
    // Must be worked out before `PutCustom`, as `existing` points into the map's own list, which
    // that call changes. An item new to the map counts as the same: no earlier object could be
    // showing another version of it.
    const bool same = !existing || ToJson(*existing) == ToJson(item);
    // Has to come before the map and `_objects` are changed, so that the undo step holds the state
    // without the new object.
    PushUndo();
    _map.PutCustom(item);
    // The record is shared between `_objects` and the placed object, and its address is what
    // `SelectRecord` looks for.
    auto record = std::make_shared<MapEditorMap::Obj>(MapEditorMap::Obj{item.Key(), place.x, place.y, false});
    _objects.push_back(record);
    // With an unchanged copy, spawning the one new object is enough. Otherwise the full rebuild
    // makes it along with the others, so spawning it here too would show it twice.
    if (same) {
        Select(&Spawn(record, *entry));
    } else {
        // The map's copy changed: every object of the item takes the new one.
        RebuildAll();
        SelectRecord(record);
    }
    RebuildCells();
    RefreshTopBar();
    Toast([key = item.IsItem() ? "mapeditor.toast.item_placed" : "mapeditor.toast.drag"] { return L::T(key); }, 2.5f);
}

// Compares the records' addresses, not keys or positions, so two objects of the same item are told
// apart. It finds an object again after `RebuildAll` has replaced the scene's objects, and clears
// the selection if none holds the record.
void MapEditorController::SelectRecord(const std::shared_ptr<MapEditorMap::Obj>& record) {
    for (const auto& placed : _placed) {
        if (placed->data == record) {
            Select(placed.get());
            return;
        }
    }
    Select(nullptr);
}

// Turns a drawn item into a catalog entry, so that placing and spawning treat it like a built-in
// one. The look-up goes by a fingerprint of the picture, sizes, cells and name: an edited item
// therefore gets a new entry, while the old one remains for objects already made from it. Returns
// null when there is no item or its picture is empty or can't be read.
const MapEditorController::Item* MapEditorController::CustomCatalogItem(const CustomItem* item) {
    if (!item || item->png.empty()) return nullptr;
    // The name is part of it, so that a renamed item shows its new name.
    const std::string fingerprint = fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", item->Key(), item->png.size(),
                                                std::hash<std::string>{}(item->png), item->units, item->fw, item->fh,
                                                item->cells, item->cw, item->cax, item->cay, item->name);
    // A cached entry counts only while its template object is alive; otherwise the entry and the
    // template are both made anew.
    if (const auto found = _ciCache.find(fingerprint); found != _ciCache.end() && TemplateOf(*found->second))
        return found->second.get();
    const Asset<Sprite> sprite = item->GetSprite();
    if (!sprite) return nullptr;
    // The holder is made on first use and is inactive, which keeps the templates under it from
    // being drawn on the map.
    if (!_ciTemplates) {
        Object& holder = Object::Create("Шаблоны предметов", &Owner());
        holder.SetActive(false);
        _ciTemplates = holder;
    }
    Object& made = Object::Create("Предмет: " + item->name, _ciTemplates.Get());
    made.Add<SpriteRenderer>(sprite).SetSorting(DepthLayer, 0);

    auto entry = std::make_unique<Item>();
    entry->key = item->Key();
    entry->name = item->name;
    // Decor with cells of its own takes its size and anchor from them. Failing that, a positive
    // `fw` by `fh` becomes a solid block of wall cells. With neither, the entry keeps the defaults
    // of `Item`.
    if (!item->IsItem() && item->HasCells()) {
        entry->w = item->cw;
        entry->h = item->ch;
        entry->anchorX = item->cax;
        entry->anchorY = item->cay;
        // The grid's size comes from `cw` and `ch`, not from the string's length. `max` stops a
        // negative product from turning into a huge `size_t`.
        entry->cells.assign(static_cast<size_t>(std::max(0, item->cw * item->ch)), 0);
        // Each character is a digit for a cell kind, so '2' is stored as 2. A string shorter than
        // the grid leaves the rest 0, and a longer one is cut: for 3 by 2 cells, "0110" fills the
        // first four and the last two stay 0.
        for (size_t index = 0; index < entry->cells.size() && index < item->cells.size(); ++index)
            entry->cells[index] = static_cast<uint8_t>(item->cells[index] - '0');
    } else if (item->fw > 0 && item->fh > 0) {
        entry->w = item->fw;
        entry->h = item->fh;
        // Whole-number halves: a width of 3 gives anchor 1, the middle cell, and a width of 4
        // gives 2, the later of the two middle ones.
        entry->anchorX = item->fw / 2;
        entry->anchorY = item->fh / 2;
        entry->cells.assign(static_cast<size_t>(item->fw * item->fh), static_cast<uint8_t>(Cell::Wall));
    }
    // Both tables are keyed by the entry's address. The entry is held by `unique_ptr`, so it can
    // move into the cache, and later into `_ciRetired`, without that address changing.
    _templates[entry.get()] = made;
    _itemSprites[entry.get()] = sprite;
    // The look-up is emptied as a whole, not by age. Items still in use simply get a new entry the
    // next time they are asked for.
    if (_ciCache.size() > kMostCachedEntries) {
        // Objects in the scene may still stand for the entries that go from the look-up.
        for (auto& [key, old] : _ciCache) _ciRetired.push_back(std::move(old));
        _ciCache.clear();
    }
    // Taken before the move below, which leaves `entry` empty.
    const Item* result = entry.get();
    _ciCache[fingerprint] = std::move(entry);
    return result;
}

// The one way into the paint window for new items, library items and the map's copies; they differ
// only in what `done` and `cancel` do. The window asks for a base picture through `pickBase`, and
// the picker answers with either the pixels or a step back.
void MapEditorController::OpenItemEditor(const CustomItem& item, std::function<void(CustomItem)> done,
                                         std::function<void()> cancel) {
    CustomItemEditorOptions options;
    options.done = std::move(done);
    options.cancel = std::move(cancel);
    options.pickBase = [this](CustomItemEditorOptions::Picked onPicked, std::function<void()> onBack) {
        ShowBasePicker(std::move(onPicked), std::move(onBack));
    };
    Service<CustomItemEditorOutlet>().Open(*_ui, item, std::move(options));
}

// The item gets its id here but is stored only once the paint window calls `done`. It goes to the
// library and not onto the map: the player places it from its palette tile.
void MapEditorController::NewCustomItem() {
    CustomItem item;
    item.id = CustomItem::NewId();
    // The default name becomes part of the item's data, so it stays in the language in use at this
    // moment, unlike the toasts, which are given as functions.
    item.name = L::T("mapeditor.items.default_name");
    item.kind = 0;
    item.w = 32;
    item.h = 32;
    item.units = 2;
    OpenItemEditor(item, [this](const CustomItem& result) {
        // No toast on failure, because `SaveToLibrary` has then already put up its own window. The
        // null callback means that nothing follows its "Ок".
        if (SaveToLibrary(result, nullptr))
            Toast([name = result.name] { return L::T("mapeditor.items.saved", name); }, 4);
    });
}

// Returns false once the error window is up, and a caller must then stop and leave what comes next
// to `afterError`, which runs from the button. On success `afterError` is never called, and the
// caller goes on by itself.
bool MapEditorController::SaveToLibrary(const CustomItem& item, std::function<void()> afterError) {
    const Result<void> saved = CustomItemStorage::Save(item, kOwn);
    if (!saved) {
        // The next window waits for "Ок", so that the failure is seen.
        _ui->Ask(Of("mapeditor.error"), Of("mapeditor.items.save_failed", KitTexts::Failure(saved.error())),
                 {{Of("mapeditor.ok"), std::move(afterError)}});
        return false;
    }
    RebuildCustomItemsIfShown();
    return true;
}

// Without a copy on the map there is nothing to replace, and it returns before `PushUndo` so as
// not to leave an empty undo step. Otherwise all objects are rebuilt, since any of them may show
// the item.
void MapEditorController::UpdateOnMap(const CustomItem& item) {
    if (!_map.FindCustom(item.Key())) return;
    PushUndo();
    _map.PutCustom(item);
    RebuildAll();
}

// Edits the copy that the map carries, which can differ from the library's version under the same
// id. Catalog objects, whose keys are not those of drawn items, are passed over.
void MapEditorController::EditSelectedItem() {
    if (!_selected || !CustomItem::IsKey(_selected->data->k)) return;
    const CustomItem* copy = _map.FindCustom(_selected->data->k);
    if (!copy) return;
    // The id and the record are kept by value: by the time the window is done, `copy` may no
    // longer point at the item and the selection may be another object.
    OpenItemEditor(*copy, [this, id = copy->id, record = _selected->data](CustomItem result) {
        // The edited item must keep its id, as the placed objects refer to it by the key. With
        // another id, `PutCustom` would not replace the copy they use.
        result.id = id;
        // The player's library follows the edit only if it has this item already; one that merely
        // came with the map is not added to it. The map's copy is replaced whatever this save
        // returns.
        if (CustomItemStorage::Find(id, kOwn)) (void)CustomItemStorage::Save(result, kOwn);
        PushUndo();
        _map.PutCustom(result);
        RebuildAll();
        // The rebuild replaces the object that was selected, so the selection is restored through
        // its record.
        SelectRecord(record);
        RebuildCustomItemsIfShown();
    });
}

// The order of the tests matters: a weapon that also has `armore` above 0 stays with the weapons.
// Of the rest, either armour or a worn image, head or body, makes an item clothes.
std::string MapEditorController::GameItemGroup(const ItemScriptblObjectsOnline& item) {
    if (item.itemInfo.itemType == ItemTypeOnline::Wepon) return std::string(BaseWeapons);
    if (item.itemInfo.armore > 0 || item.image_head || item.image_body) return std::string(BaseClothes);
    return std::string(BaseOtherItems);
}

// Opens at the catalog's first category, or at the player's own items when the catalog has none.
void MapEditorController::ShowBasePicker(CustomItemEditorOptions::Picked onPicked, std::function<void()> onBack) {
    ShowBasePicker(_cat->categories.empty() ? std::string(BaseMine) : _cat->categories.front(), std::move(onPicked),
                   std::move(onBack));
}

// Builds the picker for one category. Choosing a tab calls this again with the other category and
// the same callbacks, so no state has to be kept between two tabs.
void MapEditorController::ShowBasePicker(const std::string& category, CustomItemEditorOptions::Picked onPicked,
                                         std::function<void()> onBack) {
    JournalWindowControls& view = _ui->NativeModal("MapBasePicker");
    // Many tiles and tabs need the callbacks, so they share one instance of each. A tab passes on
    // copies, which leaves the ones held here whole.
    auto picked = std::make_shared<CustomItemEditorOptions::Picked>(std::move(onPicked));
    auto back = std::make_shared<std::function<void()>>(std::move(onBack));
    Object& tabs = view.PartObject("TabsContent");
    // The picker's own groups and the catalog's categories are named in the player's language, as the palette's are.
    const auto tab = [&](const std::string& key, std::function<std::string()> caption) {
        Object& made = UiPrefabLibrary::Create("MapTab", &tabs);
        made.SetName("Tab " + key);
        auto& tabView = made.Require<JournalWindowControls>();
        LocalizedText::Show(tabView.Part<Label>("Label"), std::move(caption));
        MapEditorUI::SetTab(&made.Require<Button>(), key == category);
        made.Require<Button>().OnClick.Subscribe(tabView,
                                                 [this, key, picked, back] { ShowBasePicker(key, *picked, *back); });
        made.SetActive(true);
    };
    tab(std::string(BaseMine), [] { return L::T("mapeditor.base.mine"); });
    tab(std::string(BaseWeapons), [] { return L::T("mapeditor.base.weapons"); });
    tab(std::string(BaseClothes), [] { return L::T("mapeditor.base.clothes"); });
    tab(std::string(BaseOtherItems), [] { return L::T("mapeditor.base.other"); });
    for (const std::string& each : _cat->categories) tab(each, [this, each] { return ShownCategory(each); });

    Object& content = view.PartObject("Content");
    // Counts the tiles really made, after all skips, to decide at the end whether the "Empty" note
    // shows.
    int made = 0;
    // A tile goes by its label, and one of the catalog's by its object's key, whatever the language.
    const auto tile = [&](Asset<Sprite> icon, const std::string& label, std::function<void()> action,
                          const std::string& name = {}) {
        _ui->MakeTile(content, std::move(icon), label, true, std::move(action))
            .Owner()
            .SetName(name.empty() ? label : name);
        ++made;
    };
    // A sprite's picture, or the toast when it cannot be read; the picker stays open then.
    const auto takeSprite = [this, picked](const Asset<Sprite>& sprite, const std::string& key,
                                           const std::string& name) {
        // The pixels are read on the click, not while the list is built, so only the chosen sprite
        // costs the work.
        std::optional<CustomItem::Pixels> pixels = SpriteToPixels(sprite);
        if (!pixels) {
            Toast([] { return L::T("mapeditor.items.picture_failed"); }, 2.5f);
            return;
        }
        // The picker closes before the callback runs; in the other order, `CloseModal` could close
        // a window that the callback had just opened.
        _ui->CloseModal();
        if (*picked) (*picked)(std::move(*pixels), key, name);
    };
    if (category == BaseMine) {
        std::set<std::string> seen;
        // The same order and the same rule for repeated ids as in the palette: own, then
        // downloaded, then the map's.
        const auto add = [&](const CustomItem& item) {
            if (!seen.insert(item.id).second) return;
            const Asset<Sprite> sprite = item.GetSprite();
            if (!sprite) return;
            tile(sprite, item.name, [this, item, picked] {
                // A drawn item gives its pixels by decoding its own picture, without the way
                // through a sprite that the other groups take.
                std::optional<CustomItem::Pixels> pixels = item.Decode();
                if (!pixels) {
                    Toast([] { return L::T("mapeditor.items.damaged"); }, 2.5f);
                    return;
                }
                _ui->CloseModal();
                if (*picked) (*picked)(std::move(*pixels), item.Key(), item.name);
            });
        };
        for (const CustomItem& item : CustomItemStorage::List(kOwn)) add(item);
        for (const CustomItem& item : CustomItemStorage::List(kDownloaded)) add(item);
        for (const CustomItem& item : _map.customItems) add(item);
    } else if (category == BaseWeapons || category == BaseClothes || category == BaseOtherItems) {
        // Entries are gathered first and made into tiles later, because they have to be sorted by
        // the name that the player sees.
        struct Entry {
            std::string name;
            Asset<ItemScriptblObjectsOnline> item;
            Asset<Sprite> icon;
        };
        std::vector<Entry> entries;
        for (const Asset<ItemScriptblObjectsOnline>& item : GameItems()) {
            if (!item) continue;
            Asset<Sprite> icon = item->icon.Get();
            if (!icon || GameItemGroup(*item) != category) continue;
            entries.push_back({ItemNaming::GetDisplayName(item->itemInfo), item, std::move(icon)});
        }
        // Case is ignored, and items whose names compare equal keep the order of `GameItems`.
        std::ranges::stable_sort(entries,
                                 [](const Entry& a, const Entry& b) { return CollateIgnoreCase(a.name, b.name) < 0; });
        for (const Entry& entry : entries) {
            tile(entry.icon, entry.name, [takeSprite, entry] {
                // The prefix marks the key as a game item's; catalog objects below pass their key
                // bare.
                takeSprite(entry.icon, std::string(GameItemBasePrefix) + entry.item->ItemKey(), entry.name);
            });
        }
    } else {
        for (const Item& item : _cat->items) {
            // An object without an icon, or whose icon isn't found among the resources, gets no
            // tile, as there would be no picture to start from.
            if (item.category != category || item.icon.empty()) continue;
            const Asset<Sprite> icon = Resources::Probe<Sprite>(item.icon);
            if (!icon) continue;
            // The label is the name in the player's language, while the paint window is handed the
            // catalog's own `name`.
            tile(
                icon, ShownName(item),
                [takeSprite, icon, key = item.key, name = item.name] { takeSprite(icon, key, name); }, item.key);
        }
    }
    view.PartObject("Empty").SetActive(made == 0);
    view.Bind("Back", [this, back] {
        _ui->CloseModal();
        if (*back) (*back)();
    });
}

// Loads the assets on the first call and returns the same list afterwards. Nothing here changes it
// later, so the reference stays good between calls.
const std::vector<Asset<ItemScriptblObjectsOnline>>& MapEditorController::GameItems() {
    if (!_gameItems) {
        _gameItems.emplace();
        auto assets = Resources::LoadAll<ItemScriptblObjectsOnline>(DefaultItemsResourcesFolder);
        // The assets name their items only once they are tied to the definitions.
        ClientItemsBootstrap::SyncById(assets);
        std::set<std::string, std::less<>> keys;
        for (auto& asset : assets) {
            // Drops nulls and keeps the first asset of each key: keys a, a, b leave two assets.
            if (asset && keys.insert(asset->ItemKey()).second) _gameItems->push_back(std::move(asset));
        }
    }
    return *_gameItems;
}

// Shows the library as it is at the moment of opening, so the actions that change it open the
// manager again instead of altering its lines. Items that exist only on the map have no line here.
void MapEditorController::ShowItemsManager() {
    JournalWindowControls& view = _ui->NativeModal("MapItemsManager");
    const std::vector<CustomItem> own = CustomItemStorage::List(kOwn);
    const std::vector<CustomItem> downloaded = CustomItemStorage::List(kDownloaded);
    view.PartObject("Empty").SetActive(own.empty() && downloaded.empty());
    Object& content = view.PartObject("Content");
    for (const CustomItem& item : own) ManagerLine(view, content, item, false);
    for (const CustomItem& item : downloaded) ManagerLine(view, content, item, true);
    view.Bind("Draw", [this] {
        // The manager closes first, so that the paint window isn't the one to be closed.
        _ui->CloseModal();
        NewCustomItem();
    });
    view.Bind("Shared", [this] {
        _ui->CloseModal();
        OpenShared();
    });
    view.Bind("Close", [this] { _ui->CloseModal(); });
}

// Each action keeps a copy of the item, because the lists that `ShowItemsManager` walks are gone
// by the time a button is pressed.
void MapEditorController::ManagerLine(JournalWindowControls& view, Object& content, const CustomItem& item,
                                      bool downloaded) {
    JournalWindowControls& row = view.AddRow(content);
    row.Owner().SetName(item.id);
    auto& icon = row.Part<Image>("Icon");
    const Asset<Sprite> sprite = item.GetSprite();
    icon.SetSprite(sprite);
    // A damaged picture only hides the icon. The line stays, unlike the palette's tile, so the
    // item can still be deleted from here.
    icon.Owner().SetActive(sprite != nullptr);
    row.Part<Label>("Name").SetText(item.name);
    // The text is a function, so the kind is translated whenever it is called. Capturing the
    // `string_view` of the key is fine, since `KindKey` returns literals, which live as long as
    // the program.
    LocalizedText::Show(row.Part<Label>("Info"), [kind = KindKey(item), w = item.w, h = item.h, downloaded] {
        return fmt::format("{} · {}×{}{}", L::T(kind), w, h,
                           downloaded ? " · " + L::T("mapeditor.items.downloaded") : std::string());
    });
    row.Caption("Edit/Label", downloaded ? "mapeditor.edit_copy" : "mapeditor.edit");
    // An own item is edited in place. A downloaded one is left as it is: the player gets a copy
    // under a new id and edits that.
    row.Bind("Edit", [this, item, downloaded] {
        if (!downloaded) {
            EditLibraryItem(&item);
            return;
        }
        // A failed copy's error stays until "Ок"; the copy's paint window opens after it.
        auto copy = std::make_shared<CustomItem>();
        // The error callback is created before `CopyToMine` has returned the copy, so both sides
        // hold it through a `shared_ptr` that is filled in afterwards. The paint window opens
        // either now or after "Ок", never both.
        bool failed = false;
        *copy = CopyToMine(item, false, [this, copy] { EditLibraryItem(copy.get()); }, &failed);
        if (!failed) EditLibraryItem(copy.get());
    });
    // Only the player's own items can be published; for a downloaded one the button is hidden and
    // left unbound.
    row.PartObject("Publish").SetActive(!downloaded);
    if (!downloaded) {
        row.Bind("Publish", [this, item] {
            // The outcome passed to the last callback is ignored: the manager comes back either
            // way.
            Service<MapEditorSharedItemsOutlet>().Publish(
                *this, item, [this] { RebuildCustomItemsIfShown(); }, [this](bool) { ShowItemsManager(); });
        });
    }
    row.Bind("Copy", [this, item] {
        bool failed = false;
        CopyToMine(item, true, [this] { ShowItemsManager(); }, &failed);
        // After a failure the manager must wait for the error window, whose "Ок" opens it through
        // the callback above.
        if (!failed) ShowItemsManager();
    });
    row.Bind("Delete", [this, item, downloaded] { AskDeleteItem(item, downloaded); });
}

// Every way out leads back to the manager: after saving, after cancelling, and after "Ок" on a
// failed save.
void MapEditorController::EditLibraryItem(const CustomItem* item) {
    if (!item) return;
    OpenItemEditor(
        *item,
        [this](const CustomItem& result) {
            // The library is saved first and the map follows only on success, so a failed save
            // doesn't leave the map with a version that the library lacks.
            if (!SaveToLibrary(result, [this] { ShowItemsManager(); })) return;
            UpdateOnMap(result);
            ShowItemsManager();
        },
        [this] { ShowItemsManager(); });
}

// Returns the copy even when saving failed, so that the caller can still open it for editing;
// `failed`, which may be null, tells the two cases apart. `afterError` runs only from the error
// window.
CustomItem MapEditorController::CopyToMine(const CustomItem& source, bool notify, std::function<void()> afterError,
                                           bool* failed) {
    CustomItem copy = source.Clone();
    copy.id = CustomItem::NewId();
    // The name is cut before the suffix is added, so 26 plus the 4 of " (2)" gives 30 at most. The
    // suffix doesn't count up: a copy of "A (2)" is called "A (2) (2)".
    copy.name = Utf16Left(source.name, kCopyNameLength) + " (2)";
    const Result<void> saved = CustomItemStorage::Save(copy, kOwn);
    if (failed) *failed = !saved;
    if (saved) {
        if (notify) Toast([name = copy.name] { return L::T("mapeditor.items.copied", name); }, 2.5f);
        RebuildCustomItemsIfShown();
    } else {
        _ui->Ask(Of("mapeditor.error"), Of("mapeditor.items.copy_failed", KitTexts::Failure(saved.error())),
                 {{Of("mapeditor.ok"), std::move(afterError)}});
    }
    return copy;
}

// Deletes from the one folder that the line came from. A copy on the map is not touched, so placed
// objects remain, and the palette goes on showing the item from the map's list. Both answers lead
// back to the manager.
void MapEditorController::AskDeleteItem(const CustomItem& item, bool downloaded) {
    _ui->Ask(Of("mapeditor.items.delete_title"), Of("mapeditor.items.delete_question", item.name),
             {{Of("mapeditor.delete"),
               [this, id = item.id, downloaded] {
                   CustomItemStorage::Delete(id, downloaded);
                   RebuildCustomItemsIfShown();
                   ShowItemsManager();
               }},
              {Of("mapeditor.cancel"), [this] { ShowItemsManager(); }}});
}

}  // namespace cinder
