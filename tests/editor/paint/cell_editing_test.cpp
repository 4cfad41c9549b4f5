// Painting a drawn decor's own cells on the map: entering and leaving, the brushes, flipped objects, the limits of a
// mask, what saving writes into the item, and the overlay of the cells' kinds.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/core/document/custom_item.h"
#include "editor/maps/files/map_editor_storage.h"
#include "editor/maps/items/custom_item_storage.h"
#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

using Cell = MapEditorCatalog::Cell;

// Plays the editor on a 40 by 40 map. The tests place a drawn item, enter cell editing, paint
// through the pointer and then look at the work, the item and the overlay.
class CellEditing : public EditorPlay {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenEditor());
        Editor().ApplySettings(40, 40, 0, 1);
    }

    // Kind 0 is a decor, which can have cells, and kind 1 an item to pick up, which cannot. It has
    // a footprint of 2 by 1 and no cells of its own; the picture is a plain 4 by 4 square.
    static CustomItem Decor(std::string id, int kind = 0) {
        CustomItem item;
        item.id = std::move(id);
        item.name = "Шкаф";
        item.kind = kind;
        item.fw = 2;
        item.fh = 1;
        std::vector<uint8_t> rgba(4 * 4 * 4, 200);
        item.png = CustomItem::Encode(rgba, 4, 4);
        return item;
    }
    /// Places the item's object and selects it.
    MapEditorController::Placed& Place(const CustomItem& item) {
        // Relies on PlaceCustom leaving the new object selected. The result refers to the editor's
        // own object, so it is good only as long as the editor keeps that object.
        Editor().PlaceCustom(item);
        return *Editor().Selected();
    }
    /// A stroke of the brush over cells given from the object's anchor.
    void Paint(const MapEditorController::Placed& placed, std::initializer_list<Vec2i> offsets) {
        // Offsets count in cells as they are seen on the map, even for a flipped object. The
        // cell's data may then be stored under another offset.
        const Vec2i anchor = Editor().Catalog().WorldToAnchor({placed.data->x, placed.data->y});
        player.Hover(OnScreen(Editor().Catalog().CornerToWorld(Vec2(anchor))));
        bool first = true;
        Vec2 last(0);
        for (const Vec2i& offset : offsets) {
            // Half a cell is added to aim at the middle, since a corner belongs to four cells at
            // once. Cells between two points are not filled in: a stroke of (0, 0) and (12, 0)
            // paints two cells.
            last = OnScreen(Editor().Catalog().CornerToWorld(Vec2(anchor + offset) + 0.5f));
            Editor().CellEditPointer(last, first, false, -1);
            first = false;
        }
        // The stroke ends with a release at the last point; the first call of the loop was its
        // press.
        Editor().CellEditPointer(last, false, true, -1);
    }
};

TEST_F(CellEditing, AnItemHasNoCellsToPaintAndADecorStartsWithItsWallFootprint) {
    Place(Decor("apple", 1));
    Editor().EnterCellEdit();
    EXPECT_FALSE(Editor().CellEditing());
    EXPECT_TRUE(
        player.Sees("«Предмет» клеток не занимает — его подбирают. Клетки бывают у «Декора» (окно «Рисунок»)."));

    Place(Decor("shelf"));
    player.Click("Selection/CellEdit");
    ASSERT_TRUE(Editor().CellEditing());
    // The work starts from the footprint: 2 by 1 gives two wall cells, at columns 0 and 1. Less
    // the anchor's column 1, these are the offsets -1 and 0.
    EXPECT_EQ(Editor().CellWork().size(), 2u);
    EXPECT_EQ(Editor().CellWork().at({-1, 0}), Cell::Wall) << "fw 2 has its anchor at column 1";
    EXPECT_EQ(Editor().CellWork().at({0, 0}), Cell::Wall);
    EXPECT_EQ(player.Read("CellEditor/Title"), "Клетки: Шкаф");
    EXPECT_FALSE(player.Finds("MapEditorWorkspace/Palette"));
    EXPECT_FALSE(player.Finds("MapEditorWorkspace/Selection"));
    EXPECT_FALSE(player.Finds("CellEditor/PictureControls")) << "the picture's offset stays hidden";
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(Editor().CellEditing());
    EXPECT_TRUE(player.Sees("Правка клеток отменена"));
    EXPECT_TRUE(player.Finds("MapEditorWorkspace/Palette"));
    EXPECT_TRUE(player.Finds("MapEditorWorkspace/Selection"));
}

TEST_F(CellEditing, SavedCellsGoIntoTheItemSoEveryObjectOfItTakesThemMirroredWhenFlipped) {
    const CustomItem shelf = Decor("shelf");
    ASSERT_TRUE(CustomItemStorage::Save(shelf, false));
    Place(shelf);
    // Moves the view before the second object is placed, so that the two do not stand on the same
    // spot.
    Editor().EditorCamera()->Owner().SetPosition(Vec3(Editor().Catalog().CornerToWorld(Vec2(6, 0)), -200));
    // Keeps hold of the object's data, not of the placed object, so that identity can still be
    // checked after the save.
    const std::shared_ptr<MapEditorMap::Obj> flipped = Place(shelf).data;
    Editor().FlipSelected();
    Editor().EnterCellEdit();
    // Clearing removes the walls that the footprint gave, which leaves exactly the two painted
    // cells to be saved.
    player.Click("CellEditor/Clear");
    player.Click("CellEditor/Brush1");  // Water.
    Paint(*Editor().Selected(), {{1, 0}, {2, 0}});
    EXPECT_EQ(Editor().CellWork().at({0, 1}), Cell::Water) << "a flipped object's offset is stored swapped";
    EXPECT_EQ(Editor().CellWork().at({0, 2}), Cell::Water);
    // Taken after painting and before the save, so the check shows that saving is a single step to
    // undo.
    const size_t steps = Editor().UndoCount();
    player.Click("CellEditor/Save");
    EXPECT_FALSE(Editor().CellEditing());
    EXPECT_TRUE(player.Sees("Клетки «Шкаф» сохранены в рисунок (2 шт.)"));
    EXPECT_EQ(Editor().UndoCount(), steps + 1);
    const CustomItem& saved = *Editor().Map().FindCustom("ci:shelf");
    EXPECT_TRUE(saved.HasCells());
    EXPECT_EQ(saved.fw, 0) << "own cells replace the footprint";
    EXPECT_EQ(saved.fh, 0);
    EXPECT_EQ(CustomItemStorage::Find("shelf", false)->cells, saved.cells) << "the own library's copy too";
    ASSERT_NE(Editor().Selected(), nullptr);
    EXPECT_EQ(Editor().Selected()->data, flipped) << "the edited object stays selected";
    // The same after the map is saved and opened again.
    MapEditorMap map = Editor().Map();
    map.name = "шкафы";
    ASSERT_TRUE(MapEditorStorage::Save(map));
    Editor().OpenMap("шкафы", false);
    ASSERT_EQ(Editor().PlacedObjects().size(), 2u);
    for (const auto& placed : Editor().PlacedObjects()) {
        std::vector<MapEditorCatalog::PlacedCell> cells;
        Editor().Catalog().CollectCells(*placed->item, {placed->data->x, placed->data->y}, placed->data->f, cells);
        const Vec2i anchor = Editor().Catalog().WorldToAnchor({placed->data->x, placed->data->y});
        // The cell painted at (1, 0) on the flipped object is stored as (0, 1). Read back, the
        // flipped object swaps it to (1, 0) again, while the unflipped one takes (0, 1) as it
        // stands.
        const Vec2i first = placed->data->f ? Vec2i(1, 0) : Vec2i(0, 1);
        EXPECT_TRUE(std::ranges::any_of(cells, [&](const auto& cell) { return cell.cell == anchor + first; }))
            << (placed->data->f ? "where it was painted" : "the unflipped one swapped");
    }
}

TEST_F(CellEditing, AMaskOfThirteenColumnsOrFarFromTheAnchorIsRefusedAndTheWorkStays) {
    MapEditorController::Placed& placed = Place(Decor("wide"));
    Editor().EnterCellEdit();
    player.Click("CellEditor/Clear");
    // Columns 0 to 12 make 13, one too many. The width runs from the first to the last painted
    // column, so the empty ones between them count too.
    Paint(placed, {{0, 0}, {12, 0}});
    player.Click("CellEditor/Save");
    EXPECT_TRUE(Editor().CellEditing());
    EXPECT_TRUE(player.Sees("Слишком широко: не больше 12×12 клеток"));
    EXPECT_EQ(Editor().CellWork().size(), 2u);

    // Departs from saving whatever fits in 12 by 12: a mask whose lowest cell lies beyond 12 of the anchor would be
    // cleared when the map loads again, so it is refused.
    player.Click("CellEditor/Clear");
    // Only two columns wide, so the width passes, but the lowest lies 13 from the anchor.
    Paint(placed, {{13, 0}, {14, 0}});
    player.Click("CellEditor/Save");
    EXPECT_TRUE(Editor().CellEditing());
    EXPECT_TRUE(player.Sees("Клетки слишком далеко от точки установки — подвиньте их ближе к ней"));
    EXPECT_FALSE(Editor().Map().FindCustom("ci:wide")->HasCells());

    player.Click("CellEditor/Clear");
    // Columns 0 to 11 are exactly 12, and the lowest is the anchor itself, so both limits are met.
    Paint(placed, {{0, 0}, {11, 0}});
    player.Click("CellEditor/Save");
    EXPECT_FALSE(Editor().CellEditing()) << "12 columns fit";
    EXPECT_EQ(Editor().Map().FindCustom("ci:wide")->cw, 12);
}

TEST_F(CellEditing, NoCellsGiveTheFootprintBackAndTheEraserIsNotKeptAcrossEntries) {
    Place(Decor("shelf"));
    Editor().EnterCellEdit();
    // The fifth brush is the eraser. Had it been kept, the first stroke after entering again would
    // erase instead of paint.
    player.Click("CellEditor/Brush5");
    EXPECT_EQ(Editor().Brush(), Cell::Skip);
    player.Click("CellEditor/Cancel");
    Editor().EnterCellEdit();
    EXPECT_EQ(Editor().Brush(), Cell::Wall);
    // Saving with no cells at all is allowed and means that the item has none of its own. The
    // footprint then stays at 2, where a save with cells would set it to 0.
    player.Click("CellEditor/Clear").Click("CellEditor/Save");
    EXPECT_TRUE(player.Sees("«Шкаф»: своих клеток больше нет (снова действует «Занимает клеток»)"));
    const CustomItem& saved = *Editor().Map().FindCustom("ci:shelf");
    EXPECT_FALSE(saved.HasCells());
    EXPECT_EQ(saved.fw, 2);
}

TEST_F(CellEditing, TheOverlayDrawsTheSelectionTwiceAndShowsCellEditingWhateverTheToggle) {
    Place(Decor("shelf"));
    EXPECT_EQ(Editor().CellQuadCount(), 4u) << "two cells, and the selected object's two again";
    Editor().ToggleCells();
    EXPECT_EQ(Editor().CellQuadCount(), 0u);
    // The toggle is off at this point, yet cell editing draws its own quads. On leaving, the count
    // falls back to 0, so entering did not switch the toggle on.
    Editor().EnterCellEdit();
    EXPECT_GT(Editor().CellQuadCount(), 2u) << "the checkerboard, the work and the anchor";
    Editor().ExitCellEdit(std::nullopt);
    EXPECT_EQ(Editor().CellQuadCount(), 0u);
    // The second toggle, which leaves the overlay as the test found it.
    Editor().ToggleCells();
}

// A large map's cells would otherwise be drawn whole in every frame, wherever the camera looks.
// Departs from the overlay's line material: the blocks, and the overlay's own renderer that switches them, are still
// and of the lit sprites' material, so that the still world's pictures hold them; under the editor's one white light
// of full strength they draw as the unlit line material would.
TEST_F(CellEditing, TheOverlayIsDrawnInBlocksOfTheGroundsChunksThatFollowItsToggle) {
    Editor().ApplySettings(200, 200, 0, 1);
    Place(Decor("near"));
    // Takes the view far away before the second object is placed, so that the two fall into
    // different blocks.
    Editor().PanBy({80, 0});
    Place(Decor("far"));
    // Counts the blocks that are switched on and their vertices. The overlay's own object is
    // checked for stillness and material like the others but is left out of the count. Inactive
    // objects are visited too, and the visitor returns false so that the walk goes on to the end.
    const auto blocks = [] {
        std::vector<const MeshRenderer*> shown;
        size_t vertices = 0;
        Scenes::FindObject("Клетки")->VisitTree(Include::Inactive, [&](const Object& object) {
            const auto* block = object.Get<MeshRenderer>();
            if (block) {
                EXPECT_TRUE(block->IsStill()) << object.Name();
                EXPECT_EQ(block->GetMaterial().get(), Material::Lit().get()) << object.Name();
            }
            if (object.Name() != "Клетки" && block && block->IsEnabled()) {
                shown.push_back(block);
                vertices += block->GetMesh()->Vertices().size();
            }
            return false;
        });
        return std::pair(shown.size(), vertices);
    };
    const auto [count, vertices] = blocks();
    EXPECT_GE(count, 2u) << "the two objects lie far apart";
    // A quad has four corners. A quad missing from the blocks, or held by two of them, would make
    // the sums differ.
    EXPECT_EQ(vertices, 4 * Editor().CellQuadCount()) << "every quad in one block";
    Editor().ToggleCells();
    EXPECT_EQ(blocks().first, 0u);
    Editor().ToggleCells();
    // Switching off and on again must bring back the same number of blocks and vertices, not a
    // second set beside the first.
    EXPECT_EQ(blocks(), std::pair(count, vertices));
}

// A stroke of water or walls redraws only the overlay's blocks about it, from what objects claim as the last whole
// build found it: the blocks then hold what a whole build gives.
TEST_F(CellEditing, AStrokeRedrawsTheOverlaysBlocksAboutItAsAWholeBuildDraws) {
    Editor().ApplySettings(200, 200, 0, 1);
    Place(Decor("near"));
    // A selected object's cells are drawn a second time, so nothing is left selected while the
    // meshes are compared.
    Editor().Select(nullptr);
    // Collects the corner positions of each block that is switched on, under the block's name. The
    // map makes the order of the walk irrelevant, but within a block the order of the vertices
    // counts as well.
    const auto meshes = [] {
        std::map<std::string, std::vector<Vec3>> shown;
        Scenes::FindObject("Клетки")->VisitTree(Include::Inactive, [&](const Object& object) {
            const auto* block = object.Get<MeshRenderer>();
            if (object.Name() != "Клетки" && block && block->IsEnabled()) {
                auto& points = shown[object.Name()];
                for (const Vertex& vertex : block->GetMesh()->Vertices()) points.push_back(vertex.position);
            }
            return false;
        });
        return shown;
    };
    player.Press(KeyCode::B);
    const auto water = static_cast<int>(std::ranges::find(Editor().Terrains(), "Вода", &MapEditorTerrain::name) -
                                        Editor().Terrains().begin());
    // All three strokes take the same path, and the order matters: the eraser comes last so that
    // it has water and walls to take away.
    for (const int brush : {water, MapEditorController::WallBrush, MapEditorController::EraserBrush}) {
        Editor().SelectPaintBrush(brush);
        Editor().SetPaintSize(9);
        const MapEditorCatalog& catalog = Editor().Catalog();
        const Camera& camera = *Editor().EditorCamera();
        // The press and the release lie 80 cells apart, so the stroke runs through a long strip of
        // the map and not through one spot.
        Editor().PaintPointer(camera.WorldToScreen(catalog.CornerToWorld(-40, 1)), true, false, 0);
        Editor().PaintPointer(camera.WorldToScreen(catalog.CornerToWorld(40, -1)), false, true, 0);
        // Has to be taken before RebuildCells, which draws everything anew; afterwards a whole
        // build would only be compared with itself.
        const auto stroked = meshes();
        // Two empty results would be equal too and prove nothing.
        EXPECT_FALSE(stroked.empty());
        Editor().RebuildCells();
        EXPECT_EQ(meshes(), stroked) << "brush " << brush;
    }
}

}  // namespace
}  // namespace cinder
