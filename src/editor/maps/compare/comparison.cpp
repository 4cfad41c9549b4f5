// The "Diff" button: the source location found and read, the report of what the map changed, and its names.

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/localization_manager.h"
#include "editor/core/kit/kit_texts.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/maps/compare/map_editor_comparison.h"
#include "editor/maps/items/custom_item_storage.h"
#include "editor/maps/play/map_visit_hero.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

using KitTexts::Of;
using KitTexts::Plain;
using KitTexts::Text;

constexpr std::string_view kGameItemPrefix = "item:";

/// The resource's name without its folder.
std::string_view AssetName(std::string_view key) {
    // A key with no slash comes back whole, so "maps/forest" and "forest" both give "forest". The
    // result is a view into the key and lasts only as long as its text.
    const size_t slash = key.rfind('/');
    return slash == std::string_view::npos ? key : key.substr(slash + 1);
}

/// A share of pixels as a whole percentage, any change at all at least 1 %.
int Percent(float change) {
    // A share of 0.0625 gives 6 and 0.002 rounds to 0 and is raised to 1. A change of exactly 0
    // must be sorted out by the caller, or it would read as 1 % too.
    return std::max(1, static_cast<int>(std::nearbyint(change * 100)));
}

// No item and an item whose picture fails to decode give the same empty result, so ItemPixelChange
// needs one check for both.
std::optional<CustomItem::Pixels> PicturePixels(const std::optional<CustomItem>& item) {
    return item ? item->Decode() : std::nullopt;
}

}  // namespace

MapEditorComparison::MapEditorComparison(MapEditorController& editor) : _editor(editor) {}

MapEditorComparison::~MapEditorComparison() = default;

// The title stays empty unless a document is returned, since it is cleared first and filled only
// after the parse succeeds. A null result doesn't tell a map without a source from a source that
// could not be read; DiffClicked tells them apart by baseLocation.
MapEditorComparison::SourceMap MapEditorComparison::LoadOriginal(std::string& title) {
    title.clear();
    const std::string& wanted = _editor.Map().baseLocation;
    if (wanted.empty()) return nullptr;
    for (const MapEditorController::Location& location : _editor.LoadLocationsList()) {
        if (location.asset.empty() || AssetName(location.asset) != wanted) continue;
        // The first of that name decides, whatever it holds.
        const auto text = Resources::Read(EntryKind::Text, location.asset);
        auto map = text ? MapEditorMap::FromJson(text->bytes) : cinder::Result<MapEditorMap>(Fail("no resource"));
        if (!map) return nullptr;
        // The source is normalized before anyone compares with it, and then becomes const: the
        // window's callbacks share this one document and none of them can alter it.
        map->Normalize();
        title = location.title;
        return std::make_shared<const MapEditorMap>(std::move(*map));
    }
    return nullptr;
}

// Three cases are told apart here. With a readable source the two maps are compared; with no
// baseLocation the window opens without a diff; with a baseLocation that could not be loaded the
// user is asked first, and may still open the window for the map's contents and drawn items.
void MapEditorComparison::DiffClicked() {
    std::string title;
    SourceMap source = LoadOriginal(title);
    const MapEditorMap& map = _editor.Map();
    if (map.baseLocation.empty() || source) {
        SharedDiff diff;
        if (source) {
            // The editor's own records are handed to Compare, because without them it would copy
            // each object, and OutlinePlaced later looks a placed object up by its record's
            // address.
            const auto& objects = _editor.Objects();
            diff = std::make_shared<const MapEditorDiff>(
                MapEditorDiff::Compare(source.get(), &map, MapEditorDiff::Records(objects.begin(), objects.end())));
        }
        ShowDiffWindow(std::move(diff), source ? std::optional(title) : std::nullopt, std::move(source));
        return;
    }
    _editor.Ui()->Ask(Of("mapdiff.title"), Of("mapdiff.missing", map.baseLocation),
                      {{Of("mapdiff.items"), [this] { ShowDiffWindow(nullptr, std::nullopt, nullptr); }},
                       {Of("mapdiff.close"), nullptr}});
}

// Builds the report from top to bottom: the comparison in one of three forms, then the drawn
// items, then the buttons. A diff must come with its source, because the names of removed objects
// and the old size and shore are read from it. The diff is a snapshot, while the map's own values
// are read anew at each call.
void MapEditorComparison::ShowDiffWindow(SharedDiff diff, std::optional<std::string> title, SourceMap source) {
    MapEditorUI& kit = *_editor.Ui();
    JournalWindowControls& view = kit.NativeModal("MapDiff");
    // The title is worked out when the text is shown, not here, so it can follow the language. It
    // captures copies, as the label may ask for it after this call has returned.
    const auto shown = [title = title.value_or(""), asset = _editor.Map().baseLocation] {
        return MapEditorController::LocationTitle(asset, title);
    };
    LocalizedText::Show(view.Part<Label>("Title"), title ? Of("mapdiff.title_with", shown) : Of("mapdiff.title"));
    Object& content = view.PartObject("Content");
    const auto line = [&](Text text, Color colour) {
        Label& label = view.AddRow(content).Part<Label>("Label");
        LocalizedText::Show(label, std::move(text));
        label.SetColor(colour);
    };
    // An empty key shows the names as they are; otherwise each name is put into the text of that
    // key. The mark is copied into a string because the row's text is a callback that may run
    // after the view it came from is gone.
    const auto listed = [&](std::string_view mark, const std::vector<std::string>& names, std::string_view key,
                            Color colour) {
        for (const std::string& name : names) {
            Text shown = key.empty() ? Plain(name) : Of(key, name);
            line([mark = std::string(mark), shown] { return mark + shown(); }, colour);
        }
    };
    const MapEditorMap& map = _editor.Map();
    const Color accent = MapEditorUI::PrimaryColor();
    const Color light = MapEditorUI::TextLight();
    if (diff && diff->HasChanges()) {
        line(Of("mapdiff.objects", diff->added.size(), diff->removed.size(), diff->moved.size(), diff->flipped.size(),
                diff->unchanged),
             accent);
        listed("  + ", GroupNames(diff->added, map), {}, DiffAdded);
        // Removed objects are named from the source document: the names of its NPCs and drawn
        // items are kept there, and the current map may no longer have them.
        listed("  − ", GroupNames(diff->removed, *source), {}, DiffRemoved);
        // The two ends of a move have the same key, as CompareObjects pairs only within a key, so
        // the new end is enough to name the object.
        MapEditorDiff::Records movedTo;
        for (const MapEditorDiff::Move& move : diff->moved) movedTo.push_back(move.to);
        listed("  ↔ ", GroupNames(movedTo, map), "mapdiff.moved", DiffMoved);
        listed("  ⇋ ", GroupNames(diff->flipped, map), "mapdiff.flipped", DiffFlipped);
        if (diff->PaintChanges() > 0) {
            line(Of("mapdiff.paint", diff->paintAdded.size(), diff->paintRemoved.size(), diff->paintReplaced.size()),
                 accent);
        }
        if (diff->sizeChanged) {
            // Sizes are shown without a fraction: 40.0 becomes "40".
            const auto side = [](float cells) { return fmt::format("{:.0f}", cells); };
            line(Of("mapdiff.size", side(source->sizeX), side(source->sizeY), side(map.sizeX), side(map.sizeY)), light);
        }
        if (diff->decalsRemoved > 0) line(Of("mapdiff.decals", diff->decalsRemoved), light);
        if (diff->groundChanged) line(Of("mapdiff.ground"), light);
        if (diff->shoreChanged) {
            // Only the two numbers are captured, so the callbacks translate the shore names afresh
            // and hold no pointer to either map.
            const int32_t before = source->shore;
            const int32_t after = map.shore;
            line(Of(
                     "mapdiff.shore", [before] { return ShoreName(before); }, [after] { return ShoreName(after); }),
                 light);
        }
        // The first text also serves a spawn point that the source did not have, since
        // spawnChanged is set whenever just one of the maps has one.
        if (diff->spawnChanged) line(Of(map.hasSpawn ? "mapdiff.spawn_moved" : "mapdiff.spawn_removed"), light);
    } else if (diff) {
        line(Of("mapdiff.same"), light);
    } else {
        // Reached without a diff, either for a map with no source or for one whose source could
        // not be loaded; baseLocation decides which is said.
        line(Of(map.baseLocation.empty() ? "mapdiff.scratch" : "mapdiff.no_original"), light);
        line(Of("mapdiff.contents", _editor.PlacedObjects().size(), map.npcs.size(), map.customItems.size()), light);
    }
    // Drawn items are reported in all three cases, as they are compared with the pictures they
    // were started from and not with the source map.
    if (!map.customItems.empty()) {
        // With five items of which two have a base, the line gets 3 and 2. The size is cast first
        // so that the subtraction is done on signed numbers.
        const auto based = std::ranges::count_if(map.customItems, &CustomItem::HasBase);
        line(Of("mapdiff.own_items", static_cast<long>(map.customItems.size()) - based, based), accent);
        for (const CustomItem& item : map.customItems) {
            if (!item.HasBase()) {
                const Text drawn = Of("mapdiff.item_new", item.name);
                line([drawn] { return "  ★ " + drawn(); }, DiffAdded);
                continue;
            }
            // A negative result means that there was nothing to compare with and must be tested
            // before Percent, which would turn -1 into 1 %. Exactly 0 means that no pixel counted
            // as changed.
            const float change = ItemPixelChange(item);
            Text detail = change < 0    ? Of("mapdiff.canvas_changed")
                          : change == 0 ? Of("mapdiff.picture_same")
                                        : Of("mapdiff.redrawn", Percent(change));
            const Text based = Of("mapdiff.item_based", item.name, item.baseName, std::move(detail));
            line([based] { return "  ✎ " + based(); }, DiffMoved);
        }
    }

    Button& show = view.Bind("Show", [this, diff, source] {
        _editor.Ui()->CloseModal();
        ShowDiffOverlay(*diff, source.get());
    });
    // The handler above dereferences the diff, so the button is active only for a diff that has
    // changes.
    show.Owner().SetActive(diff && diff->HasChanges());
    LocalizedText::Bind(view.Part<Label>("Show/Label"), _diffShown ? "mapdiff.refresh" : "mapdiff.show");
    Button& hide = view.Bind("Hide", [this] {
        _editor.Ui()->CloseModal();
        ClearDiffOverlay();
    });
    hide.Owner().SetActive(_diffShown);
    view.Bind("Close", [this] { _editor.Ui()->CloseModal(); });
    // The objects are named, counted and ordered in the player's language: the report is made again in a new one.
    LocalizationManager::OnLanguageChanged().Subscribe(
        view, [this, diff, title, source] { ShowDiffWindow(diff, title, source); });
}

// Counts by display name and not by key, so different kinds that are shown under one name share a
// line. Four trees, one crate and one bush give the tree with its count, then bush, then crate.
// With 30 names the list has 25 of them and a last line for the other 5. Null records are passed
// over.
std::vector<std::string> MapEditorComparison::GroupNames(std::span<const MapEditorDiff::Record> objects,
                                                         const MapEditorMap& owner) {
    std::map<std::string, int> counts;
    for (const MapEditorDiff::Record& object : objects) {
        if (object) ++counts[ObjectName(object->k, owner)];
    }
    std::vector<std::pair<std::string, int>> sorted(counts.begin(), counts.end());
    // Ties stay in the names' ordinal order, which the map already gives.
    std::ranges::stable_sort(sorted, std::greater{}, &std::pair<std::string, int>::second);
    std::vector<std::string> names;
    for (const auto& [name, count] : sorted) {
        if (names.size() == kMostNames) break;
        names.push_back(count == 1 ? name : L::T("mapdiff.count", name, count));
    }
    if (sorted.size() > kMostNames) names.push_back(L::T("mapdiff.more_kinds", sorted.size() - kMostNames));
    return names;
}

// The kind is read from the key, and the catalog is asked last, after the special keys. The owner
// must be the map that the object belongs to, because NPCs and drawn items are looked up in it.
// Where the name is missing, a general word for the kind is used, so the result can still be
// grouped.
std::string MapEditorComparison::ObjectName(std::string_view key, const MapEditorMap& owner) {
    if (MapEditorMap::IsNpcKey(key)) {
        const MapEditorMap::Npc* npc = owner.FindNpc(key);
        return npc && !npc->name.empty() ? L::T("mapdiff.npc_named", npc->name) : L::T("mapdiff.npc");
    }
    if (CustomItem::IsKey(key)) {
        const CustomItem* item = owner.FindCustom(key);
        return item ? L::T("mapdiff.own_named", item->name) : L::T("mapdiff.own");
    }
    if (MapEditorController::IsMobKey(key)) {
        const MapEditorCatalog::Item* creature = _editor.MobItem(MapEditorController::MobKindOf(key));
        return creature && !creature->name.empty() ? MapEditorController::ShownName(*creature) : L::T("mapdiff.mob");
    }
    if (MapEditorMap::IsSpawnerKey(key)) return L::T("mapdiff.spawner");
    if (const MapEditorCatalog::Item* item = _editor.Catalog().Find(key)) return MapEditorController::ShownName(*item);
    return L::T("mapdiff.unknown");
}

// A number outside the table gives "?", and the negative check comes first because the cast would
// turn a negative number into a huge index.
std::string MapEditorComparison::ShoreName(int32_t shore) {
    if (shore < 0 || static_cast<size_t>(shore) >= MapEditorMap::ShoreNames.size()) return "?";
    return L::T(MapEditorController::ShoreKey(static_cast<size_t>(shore)));
}

// Finds the base picture by the form of baseKey: a drawn item, a game item with the "item:"
// prefix, or else a catalog entry with an icon. The item's own picture is decoded first, as
// nothing can be compared without it.
float MapEditorComparison::ItemPixelChange(const CustomItem& item) {
    const auto own = item.Decode();
    if (!own) return -1;
    std::optional<CustomItem::Pixels> base;
    const std::string& key = item.baseKey;
    if (CustomItem::IsKey(key)) {
        // The copy embedded in the map goes before the stored files. If it is there but does not
        // decode, the storage is not tried and the result is -1.
        if (const CustomItem* embedded = _editor.Map().FindCustom(key)) {
            base = embedded->Decode();
        } else if (const auto id = CustomItem::IdOfKey(key)) {
            // An id that no item may have finds no file.
            auto stored = CustomItemStorage::Find(*id, false);
            if (!stored) stored = CustomItemStorage::Find(*id, true);
            base = PicturePixels(stored);
        }
    } else if (key.starts_with(kGameItemPrefix)) {
        // The prefix is cut off before the search, so "item:rope" is looked up as "rope".
        if (const ItemAsset game = MapVisitHero::FindItem(key.substr(kGameItemPrefix.size())))
            base = MapEditorController::SpriteToPixels(game->icon.Get());
    } else if (const MapEditorCatalog::Item* entry = _editor.Catalog().Find(key); entry && !entry->icon.empty()) {
        base = MapEditorController::SpriteToPixels(Resources::Probe<Sprite>(entry->icon));
    }
    if (!base) return -1;
    return MapEditorDiff::PixelChange(&base->rgba, base->width, base->height, &own->rgba, own->width, own->height);
}

}  // namespace cinder
