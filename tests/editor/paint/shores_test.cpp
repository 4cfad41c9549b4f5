// Beaches and stones along painted water, by the map's shore style.

#include <gtest/gtest.h>

#include "engine/input/key_code.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

// Checks the noise functions on their own, then the beaches and stones the editor draws along
// water. The editor tests choose a shore style, paint cells of terrain 0, which is water, and
// flush the chunks, since the questions about sand and stones are asked of chunks already rebuilt.
// A chunk is 32 cells wide. Sand may spill into a dry neighbour, while stones stay in the chunk
// that has the water.
TEST(ShoreNoise, TheHashIsUnsignedAndTheNoiseMeetsItAtWholePoints) {
    EXPECT_EQ(MapEditorController::Hash(0, 0), 0.f);
    for (const auto& [x, y] : {std::pair{3, 5}, {-1, 0}, {-7, -9}, {100000, -100000}}) {
        const float hash = MapEditorController::Hash(x, y);
        EXPECT_GE(hash, 0.f);
        EXPECT_LE(hash, 1.f);
        // At whole coordinates there is nothing to blend, so the noise must equal the hash, for
        // negative points too.
        EXPECT_FLOAT_EQ(MapEditorController::ValueNoise(static_cast<float>(x), static_cast<float>(y)), hash);
    }
    EXPECT_NE(MapEditorController::Hash(-1, 0), MapEditorController::Hash(1, 0));
}

class Shores : public EditorPlay {
protected:
    void SetUp() override { ASSERT_TRUE(OpenEditor()); }

    /// A pool at the chunk's edge, so that the chunk beside it holds only beach.
    void PaintPool(int shore) {
        Editor().ApplySettings(160, 160, 0, shore);
        player.Press(KeyCode::B);
        player.Click("ItemsContent/Вода");
        // Column 31 is the last of chunk (0, 0), so the pool touches chunk (1, 0) without painting
        // in it.
        for (int y = 3; y <= 5; ++y) Editor().SetPaint({31, y}, 0);
        Editor().SetPaint({30, 4}, 0);
        Editor().FlushChunks();
    }
};

TEST_F(Shores, EachStyleDrawsItsOwnPartsAndTheChunkBesideTheWaterGetsOnlyBeach) {
    // The style reads as two flags: 1 adds stones, 2 adds sand, and 3 is both.
    const struct {
        int shore;
        bool sand, stones;
    } styles[] = {{0, false, false}, {1, false, true}, {2, true, false}, {3, true, true}};
    for (const auto& [shore, sand, stones] : styles) {
        Editor().NewMap(false);
        PaintPool(shore);
        EXPECT_EQ(Editor().ChunkHasSand({0, 0}), sand) << shore;
        EXPECT_EQ(Editor().ChunkHasShore({0, 0}), stones) << shore;
        EXPECT_EQ(Editor().ChunkHasSand({1, 0}), sand) << "the dry chunk that the pool touches, " << shore;
        EXPECT_FALSE(Editor().ChunkHasShore({1, 0})) << "it has no water of its own, " << shore;
        // B toggles paint mode. Leaving it here lets the next PaintPool turn it on and not off.
        player.Press(KeyCode::B);
    }
}

TEST_F(Shores, AChunkGetsBeachFromWaterBeyondEachOfItsSidesAndCorners) {
    // One cell of water at an edge or a corner of chunk (0, 0), and the dry chunk beyond it.
    const struct {
        // Cells 0 and 31 are the chunk's outer ones, so each water cell borders the chunk named
        // beside it, diagonally in the last two cases.
        Vec2i water;
        Vec2i beyond;
    } cases[] = {{{31, 9}, {1, 0}}, {{0, 9}, {-1, 0}},  {{9, 31}, {0, 1}},
                 {{9, 0}, {0, -1}}, {{31, 31}, {1, 1}}, {{0, 0}, {-1, -1}}};
    for (const auto& [water, beyond] : cases) {
        Editor().NewMap(false);
        Editor().ApplySettings(160, 160, 0, 3);
        Editor().SetPaint(water, 0);
        Editor().FlushChunks();
        EXPECT_TRUE(Editor().ChunkHasSand(beyond)) << beyond.x << ", " << beyond.y;
        EXPECT_FALSE(Editor().ChunkHasShore(beyond)) << beyond.x << ", " << beyond.y;
        EXPECT_TRUE(Editor().ChunkHasShore({0, 0})) << beyond.x << ", " << beyond.y;
    }
}

TEST_F(Shores, ErasingThePoolTakesItsChunksAway) {
    PaintPool(3);
    // The one with the water and the dry one with only beach.
    ASSERT_EQ(Editor().ChunkCount(), 2u);
    for (int y = 3; y <= 5; ++y) Editor().SetPaint({31, y}, MapEditorController::EraserBrush);
    Editor().SetPaint({30, 4}, MapEditorController::EraserBrush);
    Editor().FlushChunks();
    EXPECT_EQ(Editor().ChunkCount(), 0u);
    const auto parts = [] {
        int count = 0;
        // Inactive objects are counted too, so a part merely hidden would not pass as gone.
        Editor().Owner().VisitTree(Include::Inactive, [&](const Object& object) {
            count += object.Name().starts_with("Песчаный берег") || object.Name().starts_with("Берег ") ? 1 : 0;
            return false;
        });
        return count;
    };
    EXPECT_TRUE(RunUntil([&] { return parts() == 0; })) << "the chunks' objects go at the end of the frame";
}

}  // namespace
}  // namespace cinder
