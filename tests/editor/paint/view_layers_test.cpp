// Grid lines, marks and faded objects, kept across runs, and the objects that fade around the brush.

#include <gtest/gtest.h>

#include "editor/core/walls/lab_wall_thickness.h"
#include "engine/input/key_code.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/mesh.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

// Checks the three switches of the view: grid lines, marks and faded objects. Lines and marks are
// measured by the number of quads in the overlay, and fading by the alpha of a placed object's
// picture. The switches outlive the editor, so one test closes it and opens it again. Fading has
// two sources, the switch and the nearness of the brush, which must not add up.
class ViewLayers : public EditorPlay {
protected:
    void SetUp() override { ASSERT_TRUE(OpenEditor()); }

    static float Alpha(const MapEditorController::Placed& placed) {
        return placed.go->FindAllInChildren<SpriteRenderer>(Include::Inactive).front()->GetColor().a;
    }
};

TEST_F(ViewLayers, GridLinesSpanTheMapWithEveryTenthBrighterAndHalvesGoToTheEvenSide) {
    player.Click("Layers/GridLines");
    EXPECT_TRUE(player.Sees("Сетка клеток на всю карту: каждая 10-я линия ярче"));
    EXPECT_EQ(Editor().OverlayQuadCount(), 2u * 161u) << "lines -80 to 80 each way on a map of 160";
    // Half of 161 is 80.5, which goes to the even 80: lines -80 to 80, or 161. Half of 163 is
    // 81.5, which goes to 82 and gives 165. A side of 20 gives -10 to 10, or 21.
    const struct {
        int side;
        size_t lines;
    } sizes[] = {{161, 161}, {163, 165}, {20, 21}};
    for (const auto& [side, lines] : sizes) {
        Editor().ApplySettings(side, side, 0, 1);
        EXPECT_EQ(Editor().OverlayQuadCount(), 2 * lines) << side;
    }
    player.Click("Layers/Marks");
    EXPECT_EQ(Editor().OverlayQuadCount(), 2 * 21u + 2 + 5) << "two axes and five marks on top";
    player.Click("Layers/GridLines");
    // Two axes and five marks are left.
    EXPECT_EQ(Editor().OverlayQuadCount(), 7u);
    player.Click("Layers/Marks");
    EXPECT_EQ(Editor().OverlayQuadCount(), 0u);
}

TEST_F(ViewLayers, TheSwitchesAreKeptAcrossRunsAndFadedObjectsShowAtAThirdOfTheirAlphaOnce) {
    PlaceFromPalette("Дома", "Сарай");
    player.Click("Layers/GridLines").Click("Layers/Marks").Click("Layers/Fade");
    EXPECT_TRUE(player.Sees("Объекты полупрозрачные — видно, что под ними. Кисть красит за ними."));
    EXPECT_FLOAT_EQ(Alpha(*Editor().PlacedObjects().back()), 0.35f);

    Editor().ExitToMenu();
    // The old editor must be gone before another is opened, or the checks could read the old one.
    ASSERT_TRUE(RunUntil([] { return !MapEditorController::Instance; }));
    ASSERT_TRUE(OpenEditor());
    EXPECT_TRUE(MapEditorController::ShowGridLines() && MapEditorController::ShowMarks());
    // The marks alone are 7 quads, so a count above 300 needs the grid as well.
    EXPECT_GT(Editor().OverlayQuadCount(), 300u);
    PlaceFromPalette("Дома", "Сарай");
    const MapEditorController::Placed& shed = *Editor().PlacedObjects().back();
    EXPECT_FLOAT_EQ(Alpha(shed), 0.35f);

    // The brush fades what is near it too, without fading twice.
    player.Press(KeyCode::B);
    player.Hover(OnScreen(shed));
    RunFrames(2);
    // Fading twice would give 0.35 * 0.35, about 0.12.
    EXPECT_FLOAT_EQ(Alpha(shed), 0.35f);
    player.Click("Layers/Fade");
    EXPECT_TRUE(player.Sees("Объекты непрозрачные"));
    player.Hover(OnScreen(shed));
    RunFrames(2);
    EXPECT_FLOAT_EQ(Alpha(shed), 0.35f) << "near the brush";
    // Far enough aside for the brush to let go of the shed.
    player.Hover(OnScreen(shed) + Vec2(600, 0));
    RunFrames(2);
    EXPECT_FLOAT_EQ(Alpha(shed), 1.f) << "restored once the brush has gone";
}

// An object whose template carries a laboratory wall panel keeps its thickness faded with it, and lays it again when
// it is mirrored.
TEST_F(ViewLayers, AWallPanelOfAPlacedObjectFadesWithItAndIsLaidAgainWhenMirrored) {
    PlaceFromPalette("Дома", "Сарай");
    // The panel goes on the template, so that the duplicate made next is built with it.
    Object& source = *Editor().TemplateOf(*Editor().PlacedObjects().back()->item);
    SpriteRenderer* picture = source.FindAllInChildren<SpriteRenderer>(Include::Inactive).front();
    source.Add<LabWallThickness>().Configure({picture}, Material::Unlit());
    player.Press(KeyCode::LeftControl, KeyCode::D);
    const MapEditorController::Placed& copy = *Editor().PlacedObjects().back();
    // FlipSelected below acts on the selection, so the copy must be the selected object.
    ASSERT_EQ(Editor().Selected(), &copy);
    ASSERT_TRUE(copy.wall);
    ASSERT_EQ(copy.wall->Meshes().size(), 1u);

    player.Click("Layers/Fade");
    ASSERT_FLOAT_EQ(Alpha(copy), 0.35f);
    // 0.35 of 255 is 89.25, stored as 89.
    for (const Vertex& vertex : copy.wall->Meshes()[0]->Vertices()) EXPECT_EQ(vertex.color.a, 89);

    // The reference turns false once its object is destroyed, which tells a rebuilt panel from a
    // kept one.
    const Ref<Object> before = copy.wall->Parts()[0];
    Editor().FlipSelected();
    RunFrames(2);
    EXPECT_FALSE(before) << "the mirrored panel's thickness is laid again";
    ASSERT_EQ(copy.wall->Meshes().size(), 1u);
    // The new mesh must be faded again, as it does not come from the old one.
    for (const Vertex& vertex : copy.wall->Meshes()[0]->Vertices()) EXPECT_EQ(vertex.color.a, 89);
}

}  // namespace
}  // namespace cinder
