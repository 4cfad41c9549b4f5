// The workspace's window: the top bar, the tools, the palette and the selection panel.

#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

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
    _ui->Title = view.Part<Label>("Title");
    view.Bind("ZoomIn", [this] { ZoomStep(0.8f); });
    view.Bind("ZoomOut", [this] { ZoomStep(1.25f); });
    view.Bind("Center", [this] { CenterCamera(); });
    _ui->CellsButton = view.Bind("Cells", [this] { ToggleCells(); });
    _ui->CellsToggleText = view.Part<Label>("Cells/Label");
    _ui->SnapButton = view.Bind("Snap", [this] { ToggleSnap(); });
    _ui->SnapToggleText = view.Part<Label>("Snap/Label");
    _ui->SpawnButton = view.Bind("Spawn", [this] { ToggleSpawnMode(); });
    _ui->Palette = view.PartObject("Palette");
    _ui->TabsContent = view.PartObject("TabsContent");
    _ui->ItemsContent = view.PartObject("ItemsContent");
    _ui->SelectionPanel = view.PartObject("Selection");
    _ui->SelectionTitle = view.Part<Label>("SelectionTitle");
    _ui->SpawnerButton = view.Bind("Spawner", [this] { EditSelectedSpawner(); });
    view.Bind("Flip", [this] { FlipSelected(); });
    view.Bind("Duplicate", [this] { DuplicateSelected(); });
    view.Bind("Delete", [this] { DeleteSelected(); });
    view.Bind("Done", [this] { Select(nullptr); });
    _ui->SelectionPanel->SetActive(false);
    workspace.SetActive(true);
    BuildPalette();
}

void MapEditorController::BuildPalette() {
    Object& tabs = *_ui->TabsContent;
    MapEditorUI::Clear(tabs);
    std::vector<std::string> categories = _cat->categories;
    categories.emplace_back(MapEditorTables::MobCategory);
    for (const std::string& category : categories) {
        Object& tab = UiPrefabLibrary::Create("MapPaletteTab", &tabs);
        tab.SetName("Tab " + category);
        auto& view = tab.Require<JournalWindowControls>();
        view.Part<Label>("Label").SetText(category);
        tab.Require<Button>().OnClick.Subscribe(view, [this, category] { ShowCategory(category); });
        tab.SetActive(true);
    }
    ShowCategory(_category.empty() ? categories.front() : _category);
}

void MapEditorController::ShowCategory(const std::string& category) {
    _category = category;
    Object& tabs = *_ui->TabsContent;
    for (const Object& tab : tabs.Children()) MapEditorUI::SetTab(tab.Get<Button>(), tab.Name() == "Tab " + category);
    Object& items = *_ui->ItemsContent;
    MapEditorUI::Clear(items);
    if (category == MapEditorTables::MobCategory) {
        Button& tile = _ui->MakeTile(items, _cat->MobIconOf(1), "Спавнер", false, [this] { PlaceSpawner(); });
        tile.Owner().SetName("Спавнер");
        return;
    }
    for (const MapEditorCatalog::Item& item : _cat->items) {
        if (item.category != category) continue;
        const MapEditorCatalog::Item* entry = _cat->Find(item.key);
        Button& tile = _ui->MakeTile(
            items, item.icon, item.name, item.HasCells(),
            [this, entry] {
                if (entry) PlaceNew(*entry);
            },
            item.HasCells() ? &item : nullptr);
        tile.Owner().SetName(item.key);
    }
}

}  // namespace cinder
