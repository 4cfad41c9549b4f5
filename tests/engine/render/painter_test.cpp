#include "engine/render/painter.h"

#include "tests/support/render/render_test.h"

namespace cinder {
namespace {

class Batching : public RenderTest {
protected:
    /// The batches of the renderers, drawn in this order.
    size_t BatchesOf(std::initializer_list<SpriteRenderer*> renderers) {
        Painter painter;
        painter.Begin(camera->ViewFor({kSide, kSide}));
        for (SpriteRenderer* renderer : renderers) renderer->Draw(painter);
        return painter.List().batches.size();
    }

    Asset<Sprite> red = Art("RR RR");
    Asset<Sprite> blue = Art("BB BB");
};

TEST_F(Batching, APieceJoinsAnEarlierBatchOfItsPaintPastWhatItDoesNotOverlap) {
    // Drawn in the order of their depth: the one with the greatest z first.
    auto& first = Show(red, {0, 0, 3});
    auto& between = Show(blue, {4, 0, 2});
    auto& last = Show(red, {8, 0, 1});
    EXPECT_EQ(BatchesOf({&first, &between, &last}), 2);
    EXPECT_EQ(Draw().Sketch(0, 0, 10, 2), "RR..BB..RR RR..BB..RR");
}

TEST_F(Batching, APieceStaysBehindWhatItOverlaps) {
    auto& first = Show(red, {0, 0, 3});
    auto& between = Show(blue, {1, 0, 2});
    auto& last = Show(red, {2, 0, 1});
    EXPECT_EQ(BatchesOf({&first, &between, &last}), 3);
    EXPECT_EQ(Draw().Sketch(0, 0, 4, 2), "RBRR RBRR");
}

TEST_F(Batching, PixelArtOnAndOffThePixelGridSharesABatch) {
    auto& upright = Show(red, {0, 0, 2});
    auto& stretched = Show(red, {2, 0, 1});
    stretched.Owner().SetLocalScale(Vec3(1.5f, 1, 1));
    EXPECT_EQ(BatchesOf({&upright, &stretched}), 1);
    EXPECT_EQ(Draw().Sketch(0, 0, 6, 2), "RRRRR. RRRRR.");
}

}  // namespace
}  // namespace cinder
