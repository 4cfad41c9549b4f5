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

// Creates the window from the "MapEditorWorkspace" template under the kit's root and ties its
// parts to this controller by name, so each string here has to match a part of the template. Every
// handler captures the bare controller pointer, so the window must not outlive the controller.
void MapEditorController::BuildUI() {
    _ui = std::make_unique<MapEditorUI>(Owner());
    Object& workspace = UiPrefabLibrary::Create("MapEditorWorkspace", _ui->Root());
    auto& view = workspace.Require<JournalWindowControls>();
    _workspaceView = view;
    view.Bind("Menu", [this] { AskExit(); });
    view.Bind("Maps", [this] { ShowMaps(false); });
    view.Bind("Save", [this] { SaveClicked(); });
    view.Bind("Share", [this] { ShareClicked(); });
    // The buttons and labels that go into _ui are there for other methods to reach after this one
    // ends; the rest only need their handler.
    _ui->UndoButton = view.Bind("Undo", [this] { Undo(); });
    _ui->RedoButton = view.Bind("Redo", [this] { Redo(); });
    view.Bind("Settings", [this] { ShowSettings(); });
    view.Bind("Test", [this] { EnterTestMode(); });
    view.Bind("Play", [this] { PlayAsCharacterClicked(); });
    view.Bind("Generate", [this] { OpenWorldGenerator(); });
    view.Bind("Diff", [this] { DiffClicked(); });
    view.Bind("Base", [this] { BaseTerrainClicked(); });
    // Evaluated once, while the window is built: a comparison set later does not show the button
    // through this line.
    view.PartObject("Compare").SetActive(_compare != nullptr);
    _ui->Title = view.Part<Label>("Title");
    // The two factors are reciprocals, 0.8 × 1.25 = 1, so as multipliers a step in and a step out
    // cancel.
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
    _ui->GridLinesText = view.Part<Label>("GridLines/Label");
    _ui->MarksText = view.Part<Label>("Marks/Label");
    _ui->FadeText = view.Part<Label>("Fade/Label");
    _ui->Palette = view.PartObject("Palette");
    BuildPaletteRows(view);
    BuildKindsRow(view);
    _ui->ItemsContent = view.PartObject("ItemsContent");
    _ui->SelectionPanel = view.PartObject("Selection");
    _ui->SelectionTitle = view.Part<Label>("SelectionTitle");
    _ui->SpawnerButton = view.Bind("Spawner", [this] { EditSelectedSpawner(); });
    _ui->LookButton = view.Bind("Look", [this] { EditSelectedLook(); });
    _ui->DialogButton = view.Bind("Dialogue", [this] { _dialogues.EditSelectedDialogue(); });
    _ui->ItemEditButton = view.Bind("ItemEdit", [this] { EditSelectedItem(); });
    _ui->CellEditButton = view.Bind("CellEdit", [this] { EnterCellEdit(); });
    view.Bind("Flip", [this] { FlipSelected(); });
    view.Bind("Duplicate", [this] { DuplicateSelected(); });
    view.Bind("Delete", [this] { DeleteSelected(); });
    view.Bind("Done", [this] { Select(nullptr); });
    // The selection panel starts hidden although its buttons are already bound.
    _ui->SelectionPanel->SetActive(false);
    BuildCellEditPanel(view);
    workspace.SetActive(true);
    _ui->ItemsScroll = view.Part<ScrollView>("Items");
    // The tabs and items are filled last, once the content holder, the scroll view and the other
    // parts in _ui are set; the fresh _ui made above starts without them.
    RebuildTabs();
    RebuildItems();
}

}  // namespace cinder
