// Painting a drawn decor's own cells on the map, and what the overlay of the cells' kinds (`CellOverlay`) shows: in
// normal editing every claimed cell, while cell editing a checkerboard over the picture with the work cells and the
// anchor, and nothing in a test walk or with the toggle off.

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "editor/maps/items/custom_item_storage.h"
#include "engine/scene/routines/waits.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

using namespace MapEditorTables;

/// A painted cell lies this far from the anchor at most, on each axis.
constexpr int kFarthestCell = 127;
/// Beyond these the saved mask would not load again: its anchor must stay within −12 … 24 of it.
constexpr int kLowestSavedCell = -24;
// The anchor's place inside a mask is minus the mask's lowest cell, so these limits are the
// loader's range with its sign turned: a lowest column of 12 puts the anchor at -12, one of -24
// puts it at 24.
constexpr int kHighestSavedLow = 12;
// Only fills in the number in the "too wide" message. SetCells decides whether a mask is refused,
// so the two must agree.
constexpr int kLargestMask = 12;
constexpr std::string_view kCancelled = "mapeditor.cells.cancelled";

}  // namespace

// The place in this table is the number in the panel's part names, "Brush0" to "Brush5", so
// reordering the rows gives each button another kind. Skip serves as the eraser: painting with it
// removes a cell from the work and never stores one.
const std::array<MapEditorController::BrushInfo, 6> MapEditorController::Brushes{{
    {"Стена", MapEditorCatalog::Cell::Wall},
    {"Вода", MapEditorCatalog::Cell::Water},
    {"Простреливаемая", MapEditorCatalog::Cell::Shoot},
    {"Проходимая", MapEditorCatalog::Cell::Walkable},
    {"Без стройки", MapEditorCatalog::Cell::NoBuild},
    {"Ластик", MapEditorCatalog::Cell::Skip},
}};

// Binds the panel's controls once and leaves it hidden until EnterCellEdit shows it. The button
// images are kept beside their kinds so that SetBrush can mark the chosen one.
void MapEditorController::BuildCellEditPanel(JournalWindowControls& workspace) {
    Object& panel = workspace.PartObject("CellEditor");
    _cellPanel = panel;
    _ui->CellPanel = panel;
    auto& view = panel.Require<JournalWindowControls>();
    _cellTitle = view.Part<Label>("Title");
    _brushButtons.clear();
    for (size_t index = 0; index < Brushes.size(); ++index) {
        const Cell kind = Brushes[index].kind;
        Button& button = view.Bind(fmt::format("Brush{}", index), [this, kind] { SetBrush(kind); });
        _brushButtons.emplace_back(&button.Owner().Require<Image>(), kind);
    }
    // Empties the working cells alone. The item keeps its own cells until a save, so Cancel after
    // Clear loses nothing.
    view.Bind("Clear", [this] {
        _cellWork.clear();
        RebuildCells();
    });
    _picOffsetText = view.Part<Label>("PictureOffset");
    _picControls = {&_picOffsetText->Owner(), &view.PartObject("PictureControls"), &view.PartObject("PictureReset")};
    view.Bind("Left", [this] { NudgePicture({-PicStep, 0}); });
    view.Bind("Up", [this] { NudgePicture({0, PicStep}); });
    view.Bind("Down", [this] { NudgePicture({0, -PicStep}); });
    view.Bind("Right", [this] { NudgePicture({PicStep, 0}); });
    view.Bind("PictureReset", [this] { SetPicOffset({0, 0}); });
    view.Bind("Save", [this] { SaveCellEdit(); });
    view.Bind("Cancel", [this] { ExitCellEdit(KitTexts::Of(kCancelled)); });
    panel.SetActive(false);
}

void MapEditorController::SetBrush(Cell kind) {
    _brush = kind;
    for (const auto& [image, each] : _brushButtons) {
        if (image) UiTheme::SetSelected(*image, each == kind, JournalPalette::Selected(), JournalPalette::Button());
    }
}

// Also false when nothing is being edited, which is what lets SaveCustomCells use the target
// without testing it.
bool MapEditorController::CellTargetIsCustom() const {
    return _cellTarget && CustomItem::IsKey(_cellTarget->data->k);
}

// Copies the selected drawn decor's mask into `_cellWork`, keyed by offset from its anchor, and
// swaps the usual panels for the cell panel. Strokes change that copy only. With no selection, a
// key that is not a custom one or an item the map lacks, nothing happens.
void MapEditorController::EnterCellEdit() {
    if (!_selected || !CustomItem::IsKey(_selected->data->k)) return;
    const CustomItem* drawn = _map.FindCustom(_selected->data->k);
    if (!drawn) return;
    if (drawn->IsItem()) {
        Toast([] { return L::T("mapeditor.cells.item_has_none"); }, 4);
        return;
    }
    _cellTarget = _selected;
    _cellWork.clear();
    const Item& entry = *_cellTarget->item;
    for (int row = 0; row < entry.h; ++row) {
        for (int column = 0; column < entry.w; ++column) {
            const size_t index = static_cast<size_t>(row * entry.w + column);
            // The mask is stored row by row; with a width of 3 and the anchor at column 1, row 0,
            // index 5 is row 1, column 2 and becomes the offset (1, 1). The size test covers a
            // mask shorter than width times height, and zero cells stay out of the work.
            if (index < entry.cells.size() && entry.cells[index] != 0)
                _cellWork[{column - entry.anchorX, row - entry.anchorY}] = static_cast<Cell>(entry.cells[index]);
        }
    }
    if (_cellTitle) LocalizedText::Show(*_cellTitle, KitTexts::Of("mapeditor.cells.title", entry.name));
    for (const Ref<Object>& control : _picControls) {
        if (control) control->SetActive(false);
    }
    // ExitCellEdit puts this offset back if the picture has been moved by then.
    _picOffsetBefore = entry.picOffset;
    RefreshPicOffsetText();
    // A session does not open with the eraser left from the last one; any other brush is kept. The
    // call also refreshes the highlight on the buttons.
    SetBrush(_brush == Cell::Skip ? Cell::Wall : _brush);
    if (_ui->SelectionPanel) _ui->SelectionPanel->SetActive(false);
    if (_ui->Palette) _ui->Palette->SetActive(false);
    if (_cellPanel) _cellPanel->SetActive(true);
    RebuildCells();
    Toast([] { return L::T("mapeditor.cells.hint"); }, 5);
}

// A stroke starts only with a press outside the interface, and the flag then lasts between calls,
// so a drag goes on painting until release. The release is handled last, so the cell under it is
// painted too.
void MapEditorController::CellEditPointer(Vec2 point, bool down, bool up, int pointerId) {
    if (down) _cellPainting = !MapEditorUI::PointerOverUI(pointerId);
    if (_cellPainting && _cellTarget) {
        const Vec2i cell = _cat->WorldToCell(ScreenToWorld(point));
        const Vec2i anchor = _cat->WorldToAnchor({_cellTarget->data->x, _cellTarget->data->y});
        const Vec2i d = cell - anchor;
        // Work cells are kept in the item's own axes, and an object with `f` set has them swapped
        // on the map: a cell 3 across and 1 up from the anchor is stored as (1, 3).
        // BuildCellEditMesh swaps them back for drawing.
        const std::pair<int, int> work = _cellTarget->data->f ? std::pair(d.y, d.x) : std::pair(d.x, d.y);
        if (_brush != Cell::Skip) {
            const auto found = _cellWork.find(work);
            // A pointer resting on a cell that already has this kind triggers no rebuild, and a
            // cell beyond the limit on either axis is ignored without ending the stroke.
            if ((found == _cellWork.end() || found->second != _brush) && std::abs(work.first) <= kFarthestCell &&
                std::abs(work.second) <= kFarthestCell) {
                _cellWork[work] = _brush;
                RebuildCells();
            }
        } else if (_cellWork.erase(work) > 0) {
            RebuildCells();
        }
    }
    if (up) _cellPainting = false;
}

void MapEditorController::SaveCellEdit() {
    if (CellTargetIsCustom()) SaveCustomCells();
}

// Tries the new mask on a clone and touches the map only after the checks pass. A refused mask
// leaves the session open with the work intact, so the user can correct it; a missing item ends
// the session.
void MapEditorController::SaveCustomCells() {
    const CustomItem* drawn = _map.FindCustom(_cellTarget->data->k);
    if (!drawn) {
        ExitCellEdit(KitTexts::Of("mapeditor.cells.item_missing"));
        return;
    }
    CustomItem::CellWork work;
    for (const auto& [cell, kind] : _cellWork) work[cell] = static_cast<uint8_t>(kind);
    CustomItem clone = drawn->Clone();
    clone.SetCells(work);
    // A mask that SetCells refuses shows up as a clone without cells. Empty work gives the same
    // result legitimately, as it means clearing the mask, so it is let through.
    if (!work.empty() && !clone.HasCells()) {
        Toast([] { return L::T("mapeditor.cells.too_wide", kLargestMask); }, 4);
        return;
    }
    if (!work.empty()) {
        // A mask whose lowest cell lies this far from the anchor is cleared when the map loads again.
        int lowX = work.begin()->first.first;
        int lowY = work.begin()->first.second;
        for (const auto& [cell, kind] : work) {
            lowX = std::min(lowX, cell.first);
            lowY = std::min(lowY, cell.second);
        }
        // Painting reaches much further than saving: work whose leftmost column is 13 can be
        // painted, but is refused here because 13 is above 12.
        if (lowX < kLowestSavedCell || lowX > kHighestSavedLow || lowY < kLowestSavedCell || lowY > kHighestSavedLow) {
            Toast([] { return L::T("mapeditor.cells.too_far"); }, 4);
            return;
        }
    }
    // The undo step has to be taken before PutCustom, or it would already hold the new mask.
    PushUndo();
    _map.PutCustom(clone);
    // Updates the stored copy only where the storage already has this item; one known to the map
    // alone is not added to it.
    if (CustomItemStorage::Find(clone.id, false)) (void)CustomItemStorage::Save(clone, false);
    // Taken now because ExitCellEdit drops the target; SelectRecord uses it after the rebuild to
    // select the same object again.
    const std::shared_ptr<MapEditorMap::Obj> record = _cellTarget->data;
    ExitCellEdit(work.empty() ? KitTexts::Of("mapeditor.cells.cleared", clone.name)
                              : KitTexts::Of("mapeditor.cells.saved", clone.name, work.size()));
    RebuildAll();
    SelectRecord(record);
    RebuildCustomItemsIfShown();
}

// Shared end of saving and cancelling; without a target it returns before any toast.
void MapEditorController::ExitCellEdit(std::optional<KitTexts::Text> toast) {
    if (!_cellTarget) return;
    // Must come before the target is dropped, since SetPicOffset does nothing without one.
    if (_cellTarget->item->picOffset != _picOffsetBefore) SetPicOffset(_picOffsetBefore);
    _cellTarget = nullptr;
    _cellPainting = false;
    if (_cellPanel) _cellPanel->SetActive(false);
    if (_ui->Palette) _ui->Palette->SetActive(true);
    if (_ui->SelectionPanel) _ui->SelectionPanel->SetActive(_selected != nullptr);
    RebuildCells();
    if (toast) Toast(std::move(*toast), 2.5f);
}

void MapEditorController::NudgePicture(Vec2 step) {
    if (!_cellTarget) return;
    // With `f` set the horizontal step changes sign, so Left adds PicStep to the stored x instead
    // of taking it away.
    if (_cellTarget->data->f) step.x = -step.x;
    SetPicOffset(_cellTarget->item->picOffset + step);
}

void MapEditorController::SetPicOffset(Vec2 offset) {
    if (!_cellTarget) return;
    // Rounds to whole steps, so repeated nudges do not pile up floating-point error: 2.6 steps
    // become 3.
    const auto snap = [](float value) { return std::nearbyint(value / PicStep) * PicStep; };
    // The entry is the editor's own, made for the drawn item.
    Item& entry = const_cast<Item&>(*_cellTarget->item);
    entry.picOffset = Vec2(snap(offset.x), snap(offset.y));
    // The offset belongs to the catalogue entry, not to one object, so every placed object that
    // shares the entry is moved with it.
    for (const auto& placed : _placed) {
        if (placed->item == &entry) ApplyTransform(*placed);
    }
    RefreshPicOffsetText();
}

void MapEditorController::RefreshPicOffsetText() {
    if (!_picOffsetText || !_cellTarget) return;
    const Vec2 offset = _cellTarget->item->picOffset;
    // The squared length is compared, so an offset shorter than 0.00001 counts as unmoved.
    LocalizedText::Show(*_picOffsetText, glm::dot(offset, offset) < 1e-10f
                                             ? KitTexts::Of("mapeditor.cells.picture_unmoved")
                                             : KitTexts::Of("mapeditor.cells.picture_offset",
                                                            fmt::format("{:+.2f}, {:+.2f}", offset.x, offset.y)));
}

void MapEditorController::RebuildCells() {
    if (RebuildCellsUnlessMapCells()) _cellOverlay->ShowMapCells(ComputeCells(), _selected);
}

// Does the work of RebuildCells over two frames, computing the cells in one and laying them in the
// next, so that neither frame bears both costs.
Routine MapEditorController::RebuildCellsSteps() {
    if (!RebuildCellsUnlessMapCells()) co_return;
    ComputeCells();
    co_await NextFrame();
    // Another call meanwhile has drawn the overlay as it is now.
    if (_cellOverlay->Current() || !RebuildCellsUnlessMapCells()) co_return;
    _cellOverlay->ShowMapCells(_cellMap, _selected);
}

// Returns true only when the caller still has to lay the map's cells; otherwise the overlay has
// been dealt with or is gone. The order of the tests is the precedence: a test walk hides even
// cell editing, and cell editing shows even with the toggle off.
bool MapEditorController::RebuildCellsUnlessMapCells() {
    if (!_cellOverlay || !_cellOverlay->Alive()) return false;
    if (TestMode()) {
        _cellOverlay->Hide();
        return false;
    }
    if (CellEditing()) {
        _cellOverlay->ShowCellEdit(*_cellTarget, _cellWork);
        return false;
    }
    if (!ShowCells()) {
        _cellOverlay->Hide();
        return false;
    }
    _cellOverlay->BeginMapCells();
    return true;
}

// Patches `_cellMap` and the blocks for a few cells instead of computing the whole map. That is
// valid only while the overlay holds the map's cells with the same selection, so any other state
// falls back to RebuildCells.
void MapEditorController::RebuildCellsAt(const std::vector<Vec2i>& cells) {
    if (!_cellOverlay || !_cellOverlay->Alive()) return;
    if (!_cellOverlay->CurrentWith(_selected) || TestMode() || CellEditing() || !ShowCells()) return RebuildCells();
    for (const Vec2i& cell : cells) {
        const CellKey key{cell.x, cell.y};
        std::optional<Cell> kind;
        if (const auto claimed = _claimedCells.find(key); claimed != _claimedCells.end()) {
            kind = claimed->second;
        } else if (const int terrain = PaintAt(cell); terrain >= 0) {
            // Paint never replaces what objects claim.
            if (const Cell painted = _terrains[static_cast<size_t>(terrain)].cell; painted != Cell::Skip)
                kind = painted;
        }
        // Walls win over claims, and claims over paint: a cell claimed as water that also has a
        // wall shows as a wall.
        if (_walls.contains(key)) kind = Cell::Wall;
        if (kind)
            _cellMap[key] = *kind;
        else
            _cellMap.erase(key);
    }
    _cellOverlay->ShowMapCellsAt(cells, _cellMap, _selected);
}

}  // namespace cinder
