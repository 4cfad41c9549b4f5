// Painting a drawn decor's own cells on the map, and the overlay that shows the cells' kinds: in normal editing every
// claimed cell, while cell editing a checkerboard over the picture with the work cells and the anchor.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "editor/maps/items/custom_item_storage.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/still_world.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"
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
constexpr int kHighestSavedLow = 12;
constexpr int kLargestMask = 12;
constexpr int kMostCheckerRows = 118;
constexpr float kCellsAlpha = 0.42f;
constexpr float kSelectedCellsAlpha = 0.35f;
constexpr float kWorkAlpha = 0.6f;
constexpr Color kAnchorColor{0.3f, 1, 1, 1};
constexpr std::string_view kCancelled = "mapeditor.cells.cancelled";

}  // namespace

const std::array<MapEditorController::BrushInfo, 6> MapEditorController::Brushes{{
    {"Стена", MapEditorCatalog::Cell::Wall},
    {"Вода", MapEditorCatalog::Cell::Water},
    {"Простреливаемая", MapEditorCatalog::Cell::Shoot},
    {"Проходимая", MapEditorCatalog::Cell::Walkable},
    {"Без стройки", MapEditorCatalog::Cell::NoBuild},
    {"Ластик", MapEditorCatalog::Cell::Skip},
}};

Color MapEditorController::CellColor(Cell kind, float alpha) {
    switch (kind) {
        case Cell::Walkable: return {0.25f, 0.9f, 0.4f, alpha};
        case Cell::Wall: return {0.95f, 0.2f, 0.15f, alpha};
        case Cell::Water: return {0.2f, 0.55f, 1.0f, alpha};
        case Cell::Shoot: return {1.0f, 0.6f, 0.1f, alpha};
        case Cell::NoBuild: return {0.8f, 0.3f, 0.95f, alpha};
        default: return {1, 1, 1, alpha};
    }
}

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

bool MapEditorController::CellTargetIsCustom() const {
    return _cellTarget && CustomItem::IsKey(_cellTarget->data->k);
}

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
            if (index < entry.cells.size() && entry.cells[index] != 0)
                _cellWork[{column - entry.anchorX, row - entry.anchorY}] = static_cast<Cell>(entry.cells[index]);
        }
    }
    if (_cellTitle) LocalizedText::Show(*_cellTitle, KitTexts::Of("mapeditor.cells.title", entry.name));
    for (const Ref<Object>& control : _picControls) {
        if (control) control->SetActive(false);
    }
    _picOffsetBefore = entry.picOffset;
    RefreshPicOffsetText();
    SetBrush(_brush == Cell::Skip ? Cell::Wall : _brush);
    if (_ui->SelectionPanel) _ui->SelectionPanel->SetActive(false);
    if (_ui->Palette) _ui->Palette->SetActive(false);
    if (_cellPanel) _cellPanel->SetActive(true);
    RebuildCells();
    Toast([] { return L::T("mapeditor.cells.hint"); }, 5);
}

void MapEditorController::CellEditPointer(Vec2 point, bool down, bool up, int pointerId) {
    if (down) _cellPainting = !MapEditorUI::PointerOverUI(pointerId);
    if (_cellPainting && _cellTarget) {
        const Vec2i cell = _cat->WorldToCell(ScreenToWorld(point));
        const Vec2i anchor = _cat->WorldToAnchor({_cellTarget->data->x, _cellTarget->data->y});
        const Vec2i d = cell - anchor;
        const std::pair<int, int> work = _cellTarget->data->f ? std::pair(d.y, d.x) : std::pair(d.x, d.y);
        if (_brush != Cell::Skip) {
            const auto found = _cellWork.find(work);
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
        if (lowX < kLowestSavedCell || lowX > kHighestSavedLow || lowY < kLowestSavedCell || lowY > kHighestSavedLow) {
            Toast([] { return L::T("mapeditor.cells.too_far"); }, 4);
            return;
        }
    }
    PushUndo();
    _map.PutCustom(clone);
    if (CustomItemStorage::Find(clone.id, false)) (void)CustomItemStorage::Save(clone, false);
    const std::shared_ptr<MapEditorMap::Obj> record = _cellTarget->data;
    ExitCellEdit(work.empty() ? KitTexts::Of("mapeditor.cells.cleared", clone.name)
                              : KitTexts::Of("mapeditor.cells.saved", clone.name, work.size()));
    RebuildAll();
    SelectRecord(record);
    RebuildCustomItemsIfShown();
}

void MapEditorController::ExitCellEdit(std::optional<KitTexts::Text> toast) {
    if (!_cellTarget) return;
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
    if (_cellTarget->data->f) step.x = -step.x;
    SetPicOffset(_cellTarget->item->picOffset + step);
}

void MapEditorController::SetPicOffset(Vec2 offset) {
    if (!_cellTarget) return;
    const auto snap = [](float value) { return std::nearbyint(value / PicStep) * PicStep; };
    // The entry is the editor's own, made for the drawn item.
    Item& entry = const_cast<Item&>(*_cellTarget->item);
    entry.picOffset = Vec2(snap(offset.x), snap(offset.y));
    for (const auto& placed : _placed) {
        if (placed->item == &entry) ApplyTransform(*placed);
    }
    RefreshPicOffsetText();
}

void MapEditorController::RefreshPicOffsetText() {
    if (!_picOffsetText || !_cellTarget) return;
    const Vec2 offset = _cellTarget->item->picOffset;
    LocalizedText::Show(*_picOffsetText, glm::dot(offset, offset) < 1e-10f
                                             ? KitTexts::Of("mapeditor.cells.picture_unmoved")
                                             : KitTexts::Of("mapeditor.cells.picture_offset",
                                                            fmt::format("{:+.2f}, {:+.2f}", offset.x, offset.y)));
}

void MapEditorController::AddQuad(Vec2i cell, Color color) {
    const auto base = static_cast<uint32_t>(_verts.size());
    const Color32 bytes = color.ToBytes();
    for (const Vec2i& corner : {cell, cell + Vec2i(1, 0), cell + Vec2i(1, 1), cell + Vec2i(0, 1)}) {
        Vertex vertex;
        vertex.position = Vec3(_cat->CornerToWorld(Vec2(corner)), 0);
        vertex.color = bytes;
        _verts.push_back(vertex);
    }
    const Vec2i chunk = ChunkOf(cell);
    _vertBlocks.insert(_vertBlocks.end(), 4, CellKey{chunk.x, chunk.y});
    _tris.insert(_tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MapEditorController::ClearCellQuads() {
    _verts.clear();
    _tris.clear();
    _vertBlocks.clear();
}

size_t MapEditorController::CellQuadCount() const {
    size_t vertices = 0;
    for (const auto& [key, renderer] : _cellBlocks) {
        if (renderer) vertices += renderer->GetMesh()->Vertices().size();
    }
    return vertices / 4;
}

void MapEditorController::ApplyCellsMesh(const std::set<CellKey>* only) {
    // The cells of a large map run to hundreds of thousands of quads: in one mesh all of them would be drawn in every
    // frame, wherever the camera looks. Each block holds the triangles of its cells.
    struct Block {
        std::vector<Vertex> vertices;
        std::vector<uint32_t> triangles;
    };
    std::map<CellKey, Block> blocks;
    std::vector<std::pair<CellKey, uint32_t>> moved(_verts.size(), {{0, 0}, UINT32_MAX});
    for (size_t first = 0; first + 2 < _tris.size(); first += 3) {
        const CellKey key = _vertBlocks[_tris[first]];
        Block& block = blocks[key];
        for (size_t corner = first; corner < first + 3; ++corner) {
            auto& [owner, index] = moved[_tris[corner]];
            if (index == UINT32_MAX || owner != key) {
                owner = key;
                index = static_cast<uint32_t>(block.vertices.size());
                block.vertices.push_back(_verts[_tris[corner]]);
            }
            block.triangles.push_back(index);
        }
    }
    const bool shown = _cellsRenderer->IsEnabled();
    // The blocks are still: the still world's pictures hold them, and only the blocks whose cells changed are drawn
    // into them again. Under the editor's one white light of full strength their lit material draws as an unlit one.
    const auto emptied = [&](const CellKey& key) {
        const auto found = _cellBlocks.find(key);
        if (found == _cellBlocks.end() || !found->second || blocks.contains(key)) return;
        if (!found->second->GetMesh()->Vertices().empty())
            Service<StillWorld>().MarkStale(ChunkArea({key.first, key.second}));
        found->second->GetMesh()->Clear();
        found->second->SetEnabled(false);
    };
    if (only) {
        for (const CellKey& key : *only) emptied(key);
    } else {
        for (const auto& [key, renderer] : _cellBlocks) emptied(key);
    }
    for (auto& [key, block] : blocks) {
        Ref<MeshRenderer>& renderer = _cellBlocks[key];
        if (!renderer) {
            Object& holder =
                Object::Create(fmt::format("Клетки {} {}", key.first, key.second), &_cellsRenderer->Owner());
            auto& made = holder.Add<MeshRenderer>();
            made.CreateMesh(holder.Name());
            made.SetMaterial(Material::Lit());
            SetTopSorting(made, 30000);
            made.SetStill(true);
            renderer = made;
        }
        std::shared_ptr<Mesh> mesh = renderer->GetMesh();
        const auto sameVertex = [](const Vertex& a, const Vertex& b) {
            return a.position == b.position && a.color == b.color && a.uv == b.uv && a.uv2 == b.uv2;
        };
        if (!std::ranges::equal(mesh->Vertices(), block.vertices, sameVertex) ||
            !std::ranges::equal(mesh->Triangles(), block.triangles)) {
            mesh->Clear();
            mesh->SetVertices(block.vertices);
            mesh->SetTriangles(block.triangles);
            Service<StillWorld>().MarkStale(ChunkArea({key.first, key.second}));
        }
        renderer->SetEnabled(shown);
    }
}

void MapEditorController::RebuildCells() {
    if (RebuildCellsUnlessMapCells()) ShowMapCells(ComputeCells());
}

Routine MapEditorController::RebuildCellsSteps() {
    if (!RebuildCellsUnlessMapCells()) co_return;
    ComputeCells();
    co_await NextFrame();
    // Another call meanwhile has drawn the overlay as it is now.
    if (_cellsOverlayCurrent || !RebuildCellsUnlessMapCells()) co_return;
    ShowMapCells(_cellMap);
}

bool MapEditorController::RebuildCellsUnlessMapCells() {
    if (!_cellsRenderer) return false;
    ClearCellQuads();
    _cellsOverlayCurrent = false;
    if (TestMode()) {
        _cellsRenderer->SetEnabled(false);
        ApplyCellsMesh();
        return false;
    }
    if (CellEditing()) {
        _cellsRenderer->SetEnabled(true);
        BuildCellEditMesh();
        ApplyCellsMesh();
        return false;
    }
    _cellsRenderer->SetEnabled(ShowCells());
    if (!ShowCells()) {
        ApplyCellsMesh();
        return false;
    }
    return true;
}

void MapEditorController::ShowMapCells(const std::map<CellKey, Cell>& cells) {
    ClearCellQuads();
    for (const auto& [cell, kind] : cells) AddQuad({cell.first, cell.second}, CellColor(kind, kCellsAlpha));
    if (_selected) {
        // The selected object's own cells stand out over the rest.
        _tmpCells.clear();
        _cat->CollectCells(*_selected->item, {_selected->data->x, _selected->data->y}, _selected->data->f, _tmpCells);
        for (const auto& [cell, kind] : _tmpCells) AddQuad(cell, CellColor(kind, kSelectedCellsAlpha));
    }
    ApplyCellsMesh();
    _cellsOverlayCurrent = true;
    _cellsSelection = _selected;
}

void MapEditorController::RebuildCellsAt(const std::vector<Vec2i>& cells) {
    if (!_cellsRenderer) return;
    if (!_cellsOverlayCurrent || _cellsSelection != _selected || TestMode() || CellEditing() || !ShowCells())
        return RebuildCells();
    std::set<CellKey> touched;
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
        if (_walls.contains(key)) kind = Cell::Wall;
        if (kind)
            _cellMap[key] = *kind;
        else
            _cellMap.erase(key);
        const Vec2i chunk = ChunkOf(cell);
        touched.insert({chunk.x, chunk.y});
    }
    // Each block as the whole build lays it: its cells in the map's order, then the selected object's own.
    ClearCellQuads();
    if (_selected) {
        _tmpCells.clear();
        _cat->CollectCells(*_selected->item, {_selected->data->x, _selected->data->y}, _selected->data->f, _tmpCells);
    }
    for (const auto& [bx, by] : touched) {
        const int x0 = bx * ChunkSize;
        const int y0 = by * ChunkSize;
        for (int x = x0; x < x0 + ChunkSize; ++x) {
            for (auto at = _cellMap.lower_bound({x, y0});
                 at != _cellMap.end() && at->first.first == x && at->first.second < y0 + ChunkSize; ++at)
                AddQuad({x, at->first.second}, CellColor(at->second, kCellsAlpha));
        }
        if (!_selected) continue;
        for (const auto& [cell, kind] : _tmpCells) {
            if (ChunkOf(cell) == Vec2i(bx, by)) AddQuad(cell, CellColor(kind, kSelectedCellsAlpha));
        }
    }
    ApplyCellsMesh(&touched);
}

void MapEditorController::BuildCellEditMesh() {
    const Placed& target = *_cellTarget;
    const Vec2i anchor = _cat->WorldToAnchor({target.data->x, target.data->y});
    const Rect rect = target.WorldRect();
    Vec2 low(INFINITY);
    Vec2 high(-INFINITY);
    for (const Vec2& corner :
         {rect.Min(), rect.Max(), Vec2(rect.Min().x, rect.Max().y), Vec2(rect.Max().x, rect.Min().y)}) {
        const Vec2 grid = _cat->WorldToGridF(corner);
        low = glm::min(low, grid);
        high = glm::max(high, grid);
    }
    const int y0 = static_cast<int>(std::floor(low.y)) - 2;
    const int y1 =
        std::min(static_cast<int>(std::ceil(high.y)) + 2, static_cast<int>(std::floor(low.y)) + kMostCheckerRows);
    const int x0 = static_cast<int>(std::floor(low.x)) - 2;
    const int x1 =
        std::min(static_cast<int>(std::ceil(high.x)) + 2, static_cast<int>(std::floor(low.x)) + kMostCheckerRows);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            AddQuad({x, y}, (x + y) % 2 == 0 ? Color(1, 1, 1, 0.06f) : Color(0, 0, 0, 0.10f));
        }
    }
    for (const auto& [cell, kind] : _cellWork) {
        const Vec2i at = target.data->f ? Vec2i(cell.second, cell.first) : Vec2i(cell.first, cell.second);
        AddQuad(anchor + at, CellColor(kind, kWorkAlpha));
    }
    const Vec2 p = _cat->CornerToWorld(Vec2(anchor));
    const auto base = static_cast<uint32_t>(_verts.size());
    for (const Vec2& offset : {Vec2(0, -0.18f), Vec2(0.36f, 0), Vec2(0, 0.18f), Vec2(-0.36f, 0)}) {
        Vertex vertex;
        vertex.position = Vec3(p + offset, 0);
        vertex.color = kAnchorColor.ToBytes();
        _verts.push_back(vertex);
    }
    const Vec2i chunk = ChunkOf(_cat->WorldToCell(Vec2(_verts[base].position)));
    _vertBlocks.insert(_vertBlocks.end(), 4, CellKey{chunk.x, chunk.y});
    _tris.insert(_tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace cinder
