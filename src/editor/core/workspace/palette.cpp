// The palette along the bottom of the workspace: its five sections, the Decor section's category tabs and kind chips,
// the recently placed entries, the creatures of the Mobs section, and the entries that the map's keys stand for.

#include <algorithm>
#include <charconv>
#include <ranges>

#include <fmt/format.h>

#include "client/combat/npcs/remote_npc_prefabs.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/localized.h"
#include "client/shell/localization/naming.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "engine/assets/resources.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"
#include "shared/catalogs/creatures/npc_catalog.h"

namespace cinder {
namespace {

using namespace MapEditorTables;

// Holds item keys joined by '|', the latest placed first; RecentKeys reads it and RememberRecent
// writes it.
constexpr std::string_view kRecentPreference = "MapEditor.Recent";
constexpr Color kAnyKindColor{0.95f, 0.95f, 0.92f, 1};

}  // namespace

// The order is shared by index with the buttons named Section0 to Section4 and with kHintKeys in
// RefreshSections, so a reordering must be made in all three.
const std::array<MapEditorController::SectionInfo, 5> MapEditorController::Sections{{
    {PaletteSection::Decor, "Декор", 150,
     "Постройки, мебель, природа. Нажмите плитку — объект появится в центре экрана"},
    {PaletteSection::Npc, "Персонажи", 190, "Мирные персонажи: внешность и диалоги настраиваются после установки"},
    {PaletteSection::Mobs, "Мобы", 140, "Враги и спавнеры — оживают в «Играть»"},
    {PaletteSection::Items, "Мои предметы", 230, "Свои рисунки: нарисуйте новый или скачайте из общего"},
    {PaletteSection::Ground, "Земля", 150,
     "Кисть: выберите покрытие и ведите по карте. Камера — правой кнопкой или двумя пальцами"},
}};

// Binds the fixed controls of the palette; the tabs, chips and tiles are filled in later by the
// Rebuild methods, which use the parts found here.
void MapEditorController::BuildPaletteRows(JournalWindowControls& view) {
    view.Bind("PaletteToggle", [this] { TogglePalette(); });
    _ui->PaletteToggleText = view.Part<Label>("PaletteToggle/Label");
    // A second build would otherwise append to the old buttons, and RefreshSections would pair
    // them with the wrong sections.
    _sectionButtons.clear();
    for (size_t index = 0; index < Sections.size(); ++index) {
        const PaletteSection section = Sections[index].section;
        _sectionButtons.emplace_back(
            &view.Bind(fmt::format("Section{}", index), [this, section] { SelectSection(section); }));
    }
    _sectionHint = view.Part<Label>("SectionHint");
    _subTabsRow = view.PartObject("Tabs");
    _ui->TabsContent = view.PartObject("TabsContent");
    // The open position, which PlacePalette measures from; it has to be read before a closed
    // palette is moved down.
    _paletteHome = view.Rect("Palette").AnchoredPosition();
}

void MapEditorController::BuildKindsRow(JournalWindowControls& view) {
    _ui->KindsRoot = view.PartObject("Kinds");
    _ui->KindsContent = view.PartObject("KindsContent");
}

// The section is not stored but derived. Paint mode wins over _category, which keeps its value
// underneath; whatever is not one of the three special categories, such as the empty one or the
// recent one, counts as Decor.
MapEditorController::PaletteSection MapEditorController::CurrentSection() const {
    if (_paintMode) return PaletteSection::Ground;
    if (_category == NpcCategory) return PaletteSection::Npc;
    if (_category == MobCategory) return PaletteSection::Mobs;
    if (_category == ItemsCategory) return PaletteSection::Items;
    return PaletteSection::Decor;
}

void MapEditorController::TogglePalette() {
    _paletteOpen = !_paletteOpen;
    PlacePalette();
    if (_ui->PaletteToggleText) _ui->PaletteToggleText->SetText(_paletteOpen ? "▼" : "▲");
}

void MapEditorController::PlacePalette() {
    if (!_workspaceView) return;
    UiRect& palette = _workspaceView->Rect("Palette");
    if (_paletteOpen) {
        palette.SetAnchoredPosition(_paletteHome);
        return;
    }
    // The palette fits its rows, which differ by section: a closed one is placed again once its height is known.
    Layout::Flush();
    // Only the row of sections stays in view: a palette 300 high with a 60 high row is lowered by
    // 240.
    const float hidden = palette.Size().y - _workspaceView->Rect("Sections").Size().y;
    palette.SetAnchoredPosition(_paletteHome + Vec2(0, -hidden));
}

// Opens a closed palette first, then switches mode or category. Ground leaves _category alone, so
// the category chosen before is still there beneath paint mode.
void MapEditorController::SelectSection(PaletteSection section) {
    if (!_paletteOpen) TogglePalette();
    if (section == PaletteSection::Ground) {
        // TogglePaintMode flips the mode, so it is called only when the mode differs from the one
        // wanted; choosing Ground twice must not leave it.
        if (!_paintMode) TogglePaintMode();
        return;
    }
    // Paint mode has to end before the rebuilds below, as they test it ahead of the category and
    // would fill the rows for painting.
    if (_paintMode) TogglePaintMode();
    switch (section) {
        case PaletteSection::Npc: _category = NpcCategory; break;
        case PaletteSection::Mobs: _category = MobCategory; break;
        case PaletteSection::Items: _category = ItemsCategory; break;
        // Decor returns to the tab last chosen in it, which a visit to Mobs or Items does not
        // overwrite.
        default: _category = _decorCategory; break;
    }
    RebuildTabs();
    RebuildItems();
}

// Brings the section buttons, the hint and the visibility of the rows in line with CurrentSection.
// It does nothing until BuildPaletteRows has found the tabs row.
void MapEditorController::RefreshSections() {
    if (!_subTabsRow) return;
    const PaletteSection current = CurrentSection();
    for (size_t index = 0; index < _sectionButtons.size(); ++index)
        MapEditorUI::SetTab(_sectionButtons[index].Get(), Sections[index].section == current);
    // The hints of the table, in the player's language.
    static constexpr std::array<std::string_view, 5> kHintKeys{"mapeditor.hint.decor", "mapeditor.hint.npc",
                                                               "mapeditor.hint.mobs", "mapeditor.hint.items",
                                                               "mapeditor.hint.ground"};
    for (size_t index = 0; index < Sections.size(); ++index) {
        if (Sections[index].section != current || !_sectionHint) continue;
        // The decor's hint tells how a tile is pressed, by a tap or a click.
        LocalizedText::Bind(*_sectionHint, current == PaletteSection::Decor ? KitTexts::ForPointer(kHintKeys[index])
                                                                            : std::string(kHintKeys[index]));
    }
    // Only Decor and Ground have tabs, for categories and for paint; the kind chips filter catalog
    // entries, so they show for Decor alone.
    _subTabsRow->SetActive(current == PaletteSection::Decor || current == PaletteSection::Ground);
    if (_ui->KindsRoot) _ui->KindsRoot->SetActive(current == PaletteSection::Decor);
    // Showing or hiding rows changes the palette's height, and with it how far a closed palette
    // must be lowered.
    if (!_paletteOpen) PlacePalette();
}

// Refills the tabs for the current section, refreshing the section buttons and the kind chips on
// the way. Tiles are not touched: callers that change the category call RebuildItems as well.
void MapEditorController::RebuildTabs() {
    MapEditorUI::Clear(*_ui->TabsContent);
    RefreshSections();
    RebuildKinds();
    if (_paintMode) {
        RebuildPaintTabs();
        return;
    }
    if (CurrentSection() != PaletteSection::Decor) return;
    // With nothing placed yet there is no recent tab; RememberRecent rebuilds the tabs when the
    // first key arrives.
    if (!RecentKeys().empty()) AddTab([] { return L::T("mapeditor.tab.recent"); }, std::string(RecentCategory));
    // The count is taken once, when the tab is made, while the text is a function, so that it can
    // be produced again in another language. The empty category stands for all entries.
    AddTab([count = CountItems("")] { return L::T("mapeditor.tab.all", count); }, "");
    for (const std::string& category : _cat->categories) {
        AddTab([this, category,
                count = CountItems(category)] { return fmt::format("{} ({})", ShownCategory(category), count); },
               category);
    }
}

void MapEditorController::AddTab(std::function<std::string()> label, const std::string& category) {
    Object& tab = UiPrefabLibrary::Create("MapTab", _ui->TabsContent.Get());
    tab.SetName("Tab " + (category.empty() ? std::string("Все") : category));
    auto& view = tab.Require<JournalWindowControls>();
    LocalizedText::Show(view.Part<Label>("Label"), std::move(label));
    MapEditorUI::SetTab(&tab.Require<Button>(), category == _category);
    // Both fields are set: _category selects what is shown now, and _decorCategory lets
    // SelectSection come back to it. The category is captured by value because the parameter is a
    // reference that may not outlive this call.
    tab.Require<Button>().OnClick.Subscribe(view, [this, category] {
        _decorCategory = category;
        _category = category;
        RebuildTabs();
        RebuildItems();
    });
    tab.SetActive(true);
}

std::string MapEditorController::ShownName(const Item& item) {
    return Localized::Pick(item.name, item.nameTranslations);
}

// A category without translations is shown under its own key.
std::string MapEditorController::ShownCategory(const std::string& category) const {
    const auto found = _cat->categoryTranslations.find(category);
    return found == _cat->categoryTranslations.end() ? category : Localized::Pick(category, found->second);
}

// Counts only entries that have a template, as RebuildItems shows no others: of 12 entries with 2
// lacking one, the tab reads 10. The kind filter is not applied, so the tab may promise more tiles
// than a filtered row holds.
int MapEditorController::CountItems(std::string_view category) {
    return static_cast<int>(std::ranges::count_if(_cat->items, [&](const Item& item) {
        return (category.empty() || item.category == category) && TemplateOf(item);
    }));
}

// Made again with each change of category or filter, as the chips carry counts for the category
// and the mark of the chosen kind. Outside Decor the old chips stay, hidden by RefreshSections.
void MapEditorController::RebuildKinds() {
    if (!_ui->KindsContent || CurrentSection() != PaletteSection::Decor) return;
    MapEditorUI::Clear(*_ui->KindsContent);
    AddKindChip(L::T("mapeditor.kind_any"), KindAny, kAnyKindColor);
    for (const Cell kind : KindOrder) {
        const auto style = MapEditorCatalog::KindStyle(kind);
        AddKindChip(L::T(style.nameKey), static_cast<int>(kind), style.color);
    }
    // The chip for entries without cells borrows the name and color of Cell::Skip, but filters by
    // KindNone.
    const auto none = MapEditorCatalog::KindStyle(Cell::Skip);
    AddKindChip(L::T(none.nameKey), KindNone, none.color);
}

void MapEditorController::AddKindChip(std::string_view name, int kind, Color color) {
    Object& chip = UiPrefabLibrary::Create("MapKindChip", _ui->KindsContent.Get());
    chip.SetName(fmt::format("Kind {}", kind));
    auto& view = chip.Require<JournalWindowControls>();
    view.Part<Label>("Label").SetText(fmt::format("{} ({})", name, CountKind(kind)));
    view.Part<Image>("Dot").SetColor(color);
    MapEditorUI::SetTab(&chip.Require<Button>(), kind == _kindFilter);
    chip.Require<Button>().OnClick.Subscribe(view, [this, kind] {
        // A press on the chosen chip drops the filter back to KindAny. The tabs need no rebuild,
        // since their counts ignore the kind.
        _kindFilter = _kindFilter == kind ? KindAny : kind;
        RebuildKinds();
        RebuildItems();
    });
    chip.SetActive(true);
}

namespace {

// KindAny and KindNone are settled first, so that only values made from a Cell reach the cast.
// CountKind and PassesKind share this test, which keeps a chip's number equal to the tiles it
// would show in a category tab.
bool PassesKindOf(const MapEditorCatalog::Item& item, int kind) {
    if (kind == MapEditorController::KindAny) return true;
    if (kind == MapEditorController::KindNone) return !item.HasCells();
    return item.Has(static_cast<MapEditorCatalog::Cell>(kind));
}

}  // namespace

// Counts for the chip's own kind, not the chosen filter. Each kind is tested by itself, so an
// entry that passes for two kinds is counted on both chips and the numbers need not add up to that
// of the any-kind chip.
int MapEditorController::CountKind(int kind) {
    // The Recent tab counts over the whole catalog, as the all-entries tab does.
    const bool whole = _category.empty() || _category == RecentCategory;
    return static_cast<int>(std::ranges::count_if(_cat->items, [&](const Item& item) {
        return (whole || item.category == _category) && PassesKindOf(item, kind) && TemplateOf(item);
    }));
}

bool MapEditorController::PassesKind(const Item& item) const {
    return PassesKindOf(item, _kindFilter);
}

// Replaces the tiles by the same precedence as CurrentSection: paint mode, then the three special
// categories, then the catalog filtered by category, template and kind.
void MapEditorController::RebuildItems() {
    Object& items = *_ui->ItemsContent;
    MapEditorUI::Clear(items);
    if (_paintMode) {
        RebuildPaintItems();
    } else if (_category == NpcCategory) {
        RebuildNpcItems();
    } else if (_category == MobCategory) {
        RebuildMobItems();
    } else if (_category == ItemsCategory) {
        RebuildCustomItems();
    } else {
        // The tile's press handler keeps the address of the item, so the argument must be the
        // catalog's own entry and never a temporary copy.
        const auto addTile = [&](const Item& item) {
            Button& tile = _ui->MakeTile(
                items, item.icon, ShownName(item), item.HasCells(), [this, entry = &item] { PlaceNew(*entry); }, &item);
            tile.Owner().SetName(item.key);
        };
        if (_category == RecentCategory) {
            // Tiles follow the stored order, latest first. A key that the catalog no longer knows,
            // or whose entry has no template, is passed over here but stays in the preference.
            for (const std::string& key : RecentKeys()) {
                const Item* item = _cat->Find(key);
                if (item && TemplateOf(*item) && PassesKind(*item)) addTile(*item);
            }
        } else {
            for (const Item& item : _cat->items) {
                if ((_category.empty() || item.category == _category) && TemplateOf(item) && PassesKind(item))
                    addTile(*_cat->Find(item.key));
            }
        }
    }
    // Any rebuild returns the row to its start, including one caused by a chip or by placing an
    // entry while the recent tab is open.
    if (_ui->ItemsScroll) _ui->ItemsScroll->SetNormalizedPosition(kAxisX, 0);
}

// Reads the list anew from the preference on each call. Empty pieces and repeats are dropped, the
// first of a repeated key winning: "a||b|a" gives a, b.
std::vector<std::string> MapEditorController::RecentKeys() {
    std::vector<std::string> keys;
    // The pieces below are views into this string, so it must be a named local that lasts through
    // the loop.
    const std::string stored = Service<Preferences>().GetString(kRecentPreference);
    for (const auto piece : std::views::split(std::string_view(stored), '|')) {
        std::string key(piece.begin(), piece.end());
        if (!key.empty() && std::ranges::find(keys, key) == keys.end()) keys.push_back(std::move(key));
    }
    return keys;
}

// Moves the key to the front instead of adding it twice: placing c with "a|b|c" stored gives
// "c|a|b". Beyond MaxRecent the oldest keys fall off the end.
void MapEditorController::RememberRecent(const Item& item) {
    std::vector<std::string> keys = RecentKeys();
    const bool wasEmpty = keys.empty();
    std::erase(keys, item.key);
    keys.insert(keys.begin(), item.key);
    if (keys.size() > MaxRecent) keys.resize(MaxRecent);
    std::string joined;
    for (const std::string& key : keys) joined += (joined.empty() ? "" : "|") + key;
    // Saved before the rebuilds, because they read the list back through RecentKeys.
    Service<Preferences>().SetString(kRecentPreference, joined);
    // The first key makes the recent tab appear, so the tabs are rebuilt; later ones only change
    // the order of its tiles, which matters just while that tab is showing.
    if (wasEmpty)
        RebuildTabs();
    else if (_category == RecentCategory && !_paintMode)
        RebuildItems();
}

// Sprites in _itemSprites are found by the item's address, so a copy of an item would miss its
// entry and fall back to the icon path. An item with neither gives null.
Asset<Sprite> MapEditorController::IconOf(const Item& item) const {
    if (const auto found = _itemSprites.find(&item); found != _itemSprites.end()) return found->second;
    return item.icon.empty() ? nullptr : Resources::Probe<Sprite>(item.icon);
}

void MapEditorController::RebuildMobItems() {
    Object& items = *_ui->ItemsContent;
    // The spawner borrows the picture of the creature of kind 1, and has none when that kind has
    // no item.
    const Item* first = MobItem(1);
    _ui->MakeTile(items, first ? IconOf(*first) : nullptr, L::T("mapeditor.spawner"), false, [this] { PlaceSpawner(); })
        .Owner()
        .SetName("Спавнер");
    int added = 0;
    for (const NpcCatalogEntry& record : NpcCatalog::All()) {
        const Item* entry = MobItem(record.kind);
        if (!entry) continue;
        // The palette is made again in a new language before the tiles of the old one hear of it.
        _mobItems[record.kind]->name = NpcNaming::GetDisplayName(&record);
        // Boss comes before aquatic, so a creature that is both is marked as a boss only. The view
        // points at literals, which lets the handlers below keep it by value.
        const std::string_view suffixKey = record.isBoss    ? "mapeditor.mob_boss"
                                           : record.aquatic ? "mapeditor.mob_aquatic"
                                                            : "";
        const auto suffix = [suffixKey] { return suffixKey.empty() ? std::string() : " " + L::T(suffixKey); };
        Object& tile =
            _ui->MakeTile(items, IconOf(*entry), entry->name + suffix(), false, [this, entry] { PlaceMob(*entry); })
                .Owner();
        tile.SetName(entry->key);
        // The creatures' names are in the player's language, and follow it.
        auto& view = tile.Require<JournalWindowControls>();
        // Renames the item along with its label. The handler keeps the kind and looks the record
        // up again, and checks the label before use; the item is held by plain pointer and must
        // outlive the subscription.
        LocalizationManager::OnLanguageChanged().Subscribe(
            view, [label = Ref(&view.Part<Label>("Label")), entry = _mobItems[record.kind].get(), kind = record.kind,
                   suffix] {
                entry->name = NpcNaming::GetDisplayName(NpcCatalog::Get(kind));
                if (label) label->SetText(entry->name + suffix());
            });
        ++added;
    }
    // Without a single creature tile a notice explains the gap; the spawner's tile stands beside
    // it.
    if (added == 0) {
        Object& notice = UiPrefabLibrary::Create("MapPaletteNotice", &items);
        notice.Require<JournalWindowControls>().Part<Label>("Label").SetText(L::T("mapeditor.no_mob_templates"));
        notice.SetActive(true);
    }
}

// Seeks a free place starting from the camera's position, snapped and then clamped to the map, and
// puts the creature there selected.
void MapEditorController::PlaceMob(const Item& item) {
    Vec2 place;
    if (!FindFree(nullptr, item, ClampToMap(SnapPoint(Vec2(_cam->Owner().Position()))), false, place)) {
        Toast([] { return L::T("mapeditor.no_free_place"); }, 2.5f);
        return;
    }
    // Taken after the search, so that a refused placement leaves no undo step, and before _objects
    // changes.
    PushUndo();
    // The list and the spawned object are given the same shared record.
    auto record = std::make_shared<MapEditorMap::Obj>(MapEditorMap::Obj{item.key, place.x, place.y, false});
    _objects.push_back(record);
    Select(&Spawn(record, item));
    RefreshTopBar();
    Toast([] { return L::T("mapeditor.mob_placed"); }, 4);
}

}  // namespace cinder
