// The workspace's window: the top bar, the tools, the palette and the selection panel.

#include <algorithm>
#include <ranges>

#include <fmt/format.h>

#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr std::string_view kRecentPreference = "MapEditor.Recent";

}  // namespace

void MapEditorController::BuildUi() {
    _ui = std::make_unique<MapEditorUI>(Owner());
    Object& workspace = UiPrefabLibrary::Create("MapEditorWorkspace", _ui->Root());
    auto& view = workspace.Require<JournalWindowControls>();
    _workspaceView = view;
    view.Bind("Menu", [this] { AskExit(); });
    view.Bind("Maps", [this] { ShowMaps(false); });
    view.Bind("Save", [this] { SaveClicked(); });
    view.Bind("Share", [this] { ShareClicked(); });
    _ui->UndoButton = view.Bind("Undo", [this] { Undo(); });
    _ui->RedoButton = view.Bind("Redo", [this] { Redo(); });
    view.Bind("Settings", [this] { ShowSettings(); });
    view.Bind("Test", [this] { EnterTestMode(); });
    view.Bind("Play", [this] { PlayAsCharacterClicked(); });
    view.Bind("Generate", [this] { OpenWorldGenerator(); });
    view.Bind("Diff", [this] { DiffClicked(); });
    view.Bind("Base", [this] { BaseTerrainClicked(); });
    view.PartObject("Compare").SetActive(_compare != nullptr);
    _ui->Title = view.Part<Label>("Title");
    view.Bind("ZoomIn", [this] { ZoomStep(0.8f); });
    view.Bind("ZoomOut", [this] { ZoomStep(1.25f); });
    view.Bind("Center", [this] { CenterCamera(); });
    _ui->CellsButton = view.Bind("Cells", [this] { ToggleCells(); });
    _ui->CellsToggleText = view.Part<Label>("Cells/Label");
    _ui->SnapButton = view.Bind("Snap", [this] { ToggleSnap(); });
    _ui->SnapToggleText = view.Part<Label>("Snap/Label");
    _ui->SpawnButton = view.Bind("Spawn", [this] { ToggleSpawnMode(); });
    _ui->PaintButton = view.Bind("Paint", [this] { TogglePaintMode(); });
    _ui->GridLinesButton = view.Bind("GridLines", [this] { ToggleGridLines(); });
    _ui->MarksButton = view.Bind("Marks", [this] { ToggleMarks(); });
    _ui->FadeButton = view.Bind("Fade", [this] { ToggleFade(); });
    _ui->Palette = view.PartObject("Palette");
    _ui->TabsContent = view.PartObject("TabsContent");
    _ui->ItemsContent = view.PartObject("ItemsContent");
    _ui->SelectionPanel = view.PartObject("Selection");
    _ui->SelectionTitle = view.Part<Label>("SelectionTitle");
    _ui->SpawnerButton = view.Bind("Spawner", [this] { EditSelectedSpawner(); });
    _ui->LookButton = view.Bind("Look", [this] { EditSelectedLook(); });
    view.Bind("Flip", [this] { FlipSelected(); });
    view.Bind("Duplicate", [this] { DuplicateSelected(); });
    view.Bind("Delete", [this] { DeleteSelected(); });
    view.Bind("Done", [this] { Select(nullptr); });
    _ui->SelectionPanel->SetActive(false);
    workspace.SetActive(true);
    _ui->ItemsScroll = view.Part<ScrollView>("Items");
    RebuildTabs();
    RebuildItems();
}

std::vector<std::string> MapEditorController::RecentKeys() {
    std::vector<std::string> keys;
    const std::string stored = Service<Preferences>().GetString(kRecentPreference);
    for (const auto piece : std::views::split(std::string_view(stored), '|')) {
        std::string key(piece.begin(), piece.end());
        if (!key.empty() && std::ranges::find(keys, key) == keys.end()) keys.push_back(std::move(key));
    }
    return keys;
}

void MapEditorController::RememberRecent(const Item& item) {
    std::vector<std::string> keys = RecentKeys();
    const bool wasEmpty = keys.empty();
    std::erase(keys, item.key);
    keys.insert(keys.begin(), item.key);
    if (keys.size() > MapEditorTables::MaxRecent) keys.resize(MapEditorTables::MaxRecent);
    std::string joined;
    for (const std::string& key : keys) joined += (joined.empty() ? "" : "|") + key;
    Service<Preferences>().SetString(kRecentPreference, joined);
    if (_paintMode) return;  // The palette shows brushes.
    if (wasEmpty)
        RebuildTabs();
    else if (_category == MapEditorTables::RecentCategory)
        RebuildItems();
}

void MapEditorController::RebuildTabs() {
    Object& tabs = *_ui->TabsContent;
    MapEditorUI::Clear(tabs);
    const auto count = [this](std::string_view category) {
        return std::ranges::count_if(_cat->items, [&](const Item& item) {
            return (category.empty() || item.category == category) && TemplateOf(item);
        });
    };
    const auto addTab = [&](const std::string& category, const std::string& label) {
        Object& tab = UiPrefabLibrary::Create("MapTab", &tabs);
        tab.SetName("Tab " + (category.empty() ? std::string("Все") : category));
        auto& view = tab.Require<JournalWindowControls>();
        view.Part<Label>("Label").SetText(label);
        MapEditorUI::SetTab(&tab.Require<Button>(), category == _category);
        tab.Require<Button>().OnClick.Subscribe(view, [this, category] { ShowCategory(category); });
        tab.SetActive(true);
    };
    if (!RecentKeys().empty()) addTab(std::string(MapEditorTables::RecentCategory), "Недавние");
    addTab("", fmt::format("Все ({})", count("")));
    for (const std::string& category : _cat->categories)
        addTab(category, fmt::format("{} ({})", category, count(category)));
    addTab(std::string(MapEditorTables::MobCategory), std::string(MapEditorTables::MobCategory));
    addTab(std::string(MapEditorTables::NpcCategory), std::string(MapEditorTables::NpcCategory));
}

void MapEditorController::ShowCategory(const std::string& category) {
    _category = category;
    RebuildTabs();
    RebuildItems();
}

void MapEditorController::RebuildItems() {
    Object& items = *_ui->ItemsContent;
    MapEditorUI::Clear(items);
    if (_category == MapEditorTables::NpcCategory) {
        RebuildNpcItems();
    } else if (_category == MapEditorTables::MobCategory) {
        Button& tile = _ui->MakeTile(items, _cat->MobIconOf(1), "Спавнер", false, [this] { PlaceSpawner(); });
        tile.Owner().SetName("Спавнер");
    } else {
        const auto addTile = [&](const Item& item) {
            Button& tile = _ui->MakeTile(
                items, item.icon, item.name, item.HasCells(), [this, entry = &item] { PlaceNew(*entry); }, &item);
            tile.Owner().SetName(item.key);
        };
        if (_category == MapEditorTables::RecentCategory) {
            for (const std::string& key : RecentKeys()) {
                const Item* item = _cat->Find(key);
                if (item && TemplateOf(*item)) addTile(*item);
            }
        } else {
            for (const Item& item : _cat->items) {
                if ((_category.empty() || item.category == _category) && TemplateOf(item))
                    addTile(*_cat->Find(item.key));
            }
        }
    }
    if (_ui->ItemsScroll) _ui->ItemsScroll->SetNormalizedPosition(kAxisX, 0);
}

}  // namespace cinder
