/*
 * Feeds small pieces to a Painter and checks both the number of batches that come of them and the
 * picture, since joining an earlier batch changes the order of drawing and may happen only where
 * no pixel shows it. Some tests fill a painter by hand between Begin and List. Others subscribe to
 * DrawOverlays, so that the next Draw runs their callback with a painter, and the count can be
 * read only after that Draw. The last test leaves batches aside and compares placed vertices bit
 * by bit.
 */
#include "engine/render/painter.h"

#include <array>
#include <cstring>
#include <random>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "tests/support/render/render_test.h"

namespace cinder {
namespace {

// One world unit is one pixel under this fixture's camera, and the lower left corner of the view
// is the origin, so positions in these tests read as pixels: a two by two sprite at x = 4 covers
// columns 4 and 5.
class Batching : public RenderTest {
protected:
    /// The batches of the renderers, drawn in this order.
    size_t BatchesOf(std::initializer_list<SpriteRenderer*> renderers) {
        // A painter filled by hand counts just the given renderers in just the given order, as the
        // sorting of the pipeline has no part in it. The caller has to pass them from back to
        // front, or the count belongs to another order than the picture from Draw.
        Painter painter;
        painter.Begin(camera->ViewFor({kSide, kSide}));
        for (SpriteRenderer* renderer : renderers) renderer->Draw(painter);
        return painter.List().batches.size();
    }

    // Pieces of one sprite share a texture and so a paint, while the two sprites have a texture
    // each. That is what keeps red and blue in separate batches below.
    Asset<Sprite> red = Art("RR RR");
    Asset<Sprite> blue = Art("BB BB");
};

TEST_F(Batching, APieceJoinsAnEarlierBatchOfItsPaintPastWhatItDoesNotOverlap) {
    // Drawn in the order of their depth: the one with the greatest z first.
    auto& first = Show(red, {0, 0, 3});
    auto& between = Show(blue, {4, 0, 2});
    auto& last = Show(red, {8, 0, 1});
    // The last red covers columns 8 and 9 and the blue 4 and 5, so the red may be drawn before the
    // blue unseen. It joins the first red, which leaves one red batch and one blue.
    EXPECT_EQ(BatchesOf({&first, &between, &last}), 2);
    EXPECT_EQ(Draw().Sketch(0, 0, 10, 2), "RR..BB..RR RR..BB..RR");
}

TEST_F(Batching, APieceStaysBehindWhatItOverlaps) {
    auto& first = Show(red, {0, 0, 3});
    auto& between = Show(blue, {1, 0, 2});
    auto& last = Show(red, {2, 0, 1});
    // The last red covers columns 2 and 3 and the blue 1 and 2. Moved into the first batch, the
    // red would lose column 2 to the blue, so it has to open a third batch, and the row reads R,
    // B, R, R.
    EXPECT_EQ(BatchesOf({&first, &between, &last}), 3);
    EXPECT_EQ(Draw().Sketch(0, 0, 4, 2), "RBRR RBRR");
}

TEST_F(Batching, APiecePassesABatchWhoseBoxItOverlapsButNoneOfItsPieces) {
    // The blue batch's box reaches from the lower left to the upper right, round the last red.
    auto& first = Show(red, {0, 0, 4});
    auto& right = Show(blue, {4, 0, 3});
    auto& up = Show(blue, {0, 4, 2});
    auto& last = Show(red, {4, 4, 1});
    // The two blues at (4, 0) and (0, 4) span a box from 0 to 6 both ways, and the last red at (4,
    // 4) lies inside it without touching either of them. A test against the batch's box alone
    // would give three batches here.
    EXPECT_EQ(BatchesOf({&first, &right, &up, &last}), 2);
    EXPECT_EQ(Draw().Sketch(0, 0, 6, 6), "BB..RR BB..RR ...... ...... RR..BB RR..BB");
}

TEST_F(Batching, PlainColourSharesTheCallsOfATextureThatNamesAPlainTexel) {
    // Blue, but for a white square in its first corner.
    const Asset<Texture> page = Texture::Create("Page", 4, 4, {.filter = TextureFilter::Bilinear});
    // White fills the texels 0 to 2 both ways, so the texel (1, 1) has white on all sides and
    // bilinear filtering around it finds no blue to mix in.
    page->Fill({0, 0, 255, 255});
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) page->SetPixel(x, y, {255, 255, 255, 255});
    }
    // All four corners carry the same texture coordinate, so the whole quad shows a single point
    // of the page.
    const auto quad = [](float left, Vec2 uv) {
        const auto corner = [&](float x, float y) { return Vertex{.position = {left + x, y, 0}, .uv = uv}; };
        return std::array{corner(0, 0), corner(0, 2), corner(2, 2), corner(2, 0)};
    };
    // 3.5 / 4 = 0.875 is the centre of the texel (3, 3), outside the white square, which ends at
    // 0.75. At a texel's centre bilinear filtering takes nothing from the neighbours, so the blue
    // is pure.
    const Vec2 blueTexel = Vec2(3.5f) / 4.0f;
    // The unnamed round has to come first, because the plain texel stays set on the page once it
    // is named.
    for (const bool named : {false, true}) {
        if (named) page->SetPlainTexel({1, 1});
        size_t batches = 0;
        Subscription subscription = Pipeline().DrawOverlays.Subscribe([&](Painter& painter) {
            painter.DrawQuads(quad(0, {}), Mat4(1), {.tint = colors::kRed});
            painter.DrawQuads(quad(4, blueTexel), Mat4(1), {.texture = page.get()});
            painter.DrawQuads(quad(8, {}), Mat4(1), {.tint = colors::kGreen});
            painter.DrawQuads(quad(12, blueTexel), Mat4(1), {.texture = page.get()});
            batches = painter.List().batches.size();
        });
        EXPECT_EQ(Draw().Sketch(0, 0, 14, 1), "RR..BB..GG..BB") << named;
        // None of the four quads overlap. Unnamed, the two tinted ones share a batch and the two
        // textured ones another. Once the page names a white texel, a plain colour can be drawn as
        // that texel times the tint, and all four fit into one.
        EXPECT_EQ(batches, named ? 1 : 2) << named;
        // Ends the callback before the count that it writes to goes out of scope, and keeps this
        // round's quads out of the next picture.
        subscription.Cancel();
    }
}

TEST_F(Batching, PixelArtOffTheGridSharesTheCallOfASmoothPictureThatItOverlapsAsASecondPage) {
    // A name plate: text from a smooth page, the bar of pixel art over it, and the next plate's text over that bar.
    const Asset<Texture> smooth = Texture::Create("Text", 4, 4, {.filter = TextureFilter::Bilinear});
    smooth->Fill({40, 200, 90, 255});
    smooth->SetPixel(0, 0, {250, 250, 250, 255});
    const Asset<Texture> bar = Art("RB GW")->GetTexture();
    const Asset<Texture> other = Art("GG GG")->GetTexture();
    const Asset<Material> apart = Material::Create("Apart", "Sprites/Default");
    const auto quad = [](Vec2 low, Vec2 size) {
        const auto corner = [&](float x, float y) {
            // An alpha of 200 lets the lower quads shine through the upper ones, so a wrong order
            // among overlapping pieces changes the picture even where all of them cover a pixel.
            return Vertex{.position = Vec3(low + size * Vec2(x, y), 0), .color = {255, 255, 255, 200}, .uv = {x, y}};
        };
        return std::array{corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
    };
    struct Case {
        const char* name;
        const Texture* page;
        const Material* material;
        size_t batches;
    };
    // Drawn with a material of its own, the bar stands in a call of its own: the picture as it was.
    const std::array<Case, 3> cases{{
        {"as a second page", bar.get(), nullptr, 1},
        {"in a call of its own", bar.get(), apart.get(), 4},
        {"a second page besides the first", other.get(), nullptr, 2},
    }};
    std::vector<Bitmap> pictures;
    for (const Case& test : cases) {
        std::vector<size_t> batches;
        Subscription subscription = Pipeline().DrawOverlays.Subscribe([&](Painter& painter) {
            painter.DrawQuads(quad({1, 1}, {20, 6}), Mat4(1), {.texture = smooth.get()});
            // Two texels across 15 pixels and two across 3.5 make 7.5 by 1.75 pixels a texel,
            // which puts the bar off the pixel grid.
            painter.DrawQuads(quad({3.25f, 2}, {15, 3.5f}), Mat4(1), {.texture = bar.get(), .material = test.material});
            painter.DrawQuads(quad({10, 3}, {20, 6}), Mat4(1), {.texture = smooth.get()});
            painter.DrawQuads(quad({12.5f, 4}, {15, 3.5f}), Mat4(1), {.texture = test.page, .material = test.material});
            batches.push_back(painter.List().batches.size());
        });
        pictures.push_back(Draw().bitmap);
        EXPECT_EQ(batches.front(), test.batches) << test.name;
        subscription.Cancel();
    }
    // The comparison is exact: taking the bar from a second page must give the same bits as
    // drawing it in a call of its own. The third picture has another bar on top and has to differ,
    // which shows that the bars are seen at all.
    EXPECT_TRUE(pictures[0] == pictures[1]);
    EXPECT_FALSE(pictures[0] == pictures[2]);
}

TEST_F(Batching, AMaskLetGoOfAfterPiecesJoinedEarlierBatchesFreesJustItsOwnPixels) {
    const auto quad = [](float left, float width) {
        const auto corner = [&](float x, float y) {
            return Vertex{.position = {left + x * width, y * 2, 0}, .uv = {x, y}};
        };
        return std::array{corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
    };
    // PushMask takes a mesh with its indices, unlike DrawQuads, so the quad is given as two
    // triangles.
    const std::array<uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
    const Asset<Sprite> green = Art("GG GG");
    const Asset<Sprite> white = Art("WW WW");
    const auto paint = [](const Asset<Sprite>& sprite) { return Paint{.texture = sprite->GetTexture().get()}; };
    size_t batches = 0;
    Subscription subscription = Pipeline().DrawOverlays.Subscribe([&](Painter& painter) {
        painter.DrawQuads(quad(0, 2), Mat4(1), paint(red));
        painter.DrawQuads(quad(2, 2), Mat4(1), paint(blue));
        painter.DrawQuads(quad(4, 2), Mat4(1), paint(red));  // Joins the first red, past the blue.
        // Asked for on the way, the list is laid out, and what comes later joins it as well.
        EXPECT_EQ(painter.List().batches.size(), 2);
        // Columns 14 and 15 are clear of the blue at 2 and 3, so this red joins the first batch as
        // well, although the list was asked for in between.
        painter.DrawQuads(quad(14, 2), Mat4(1), paint(red));
        painter.PushMask(quad(8, 4), indices, Mat4(1), nullptr);
        painter.DrawQuads(quad(6, 8), Mat4(1), paint(green));
        painter.DrawQuads(quad(9, 1), Mat4(1), paint(blue));
        painter.DrawQuads(quad(11, 1), Mat4(1), paint(green));  // Joins the green inside the mask.
        painter.PopMask();
        // Only inside the second mask: the first one has let go of all of its pixels.
        painter.PushMask(quad(10, 4), indices, Mat4(1), nullptr);
        // This quad spans columns 6 to 15, though only 10 to 13 lie in the second mask. Had the
        // first mask kept its columns 8 and 9, white would show there in place of the green and
        // the blue.
        painter.DrawQuads(quad(6, 10), Mat4(1), paint(white));
        painter.PopMask();
        batches = painter.List().batches.size();
    });
    EXPECT_EQ(Draw().Sketch(0, 0, 16, 1), "RRBBRR..GBWWWWRR");
    // Five batches hold colour: red, blue, then green and blue inside the first mask, and white
    // inside the second. The two pushes and the two pops account for the other four.
    EXPECT_EQ(batches, 9);
    subscription.Cancel();
}

TEST_F(Batching, PixelArtOnAndOffThePixelGridSharesABatch) {
    auto& upright = Show(red, {0, 0, 2});
    auto& stretched = Show(red, {2, 0, 1});
    stretched.Owner().SetLocalScale(Vec3(1.5f, 1, 1));
    // The stretched sprite spreads two texels over three pixels, from column 2 to 4, so it is off
    // the grid while the upright one is on it. That difference alone must not split a batch.
    EXPECT_EQ(BatchesOf({&upright, &stretched}), 1);
    EXPECT_EQ(Draw().Sketch(0, 0, 6, 2), "RRRRR. RRRRR.");
}

TEST_F(Batching, APictureOfPixelArtIsOnThePixelGridOnlyWhereItAlreadyLiesThere) {
    const Asset<Texture> picture = Art("RG BW")->GetTexture();
    struct Case {
        const char* name;
        Vec2 corner;
        Vec2 size;
        Vec2 firstUv;
        Vec2 lastUv;
        bool onGrid;
    };
    const Vec2 texel = Vec2(1) / Vec2(picture->Size());
    // On the grid means that each texel covers a whole number of pixels, starting at a pixel's
    // edge. One texel over two by two pixels fits, and so does a flipped picture. The last case
    // has whole corners and the right size, but its coordinates run from 0.25 to 1.25, so the
    // texels' edges fall in the middle of pixels.
    const std::array<Case, 7> cases{{
        {"at its size", {3, 5}, Vec2(picture->Size()), {0, 0}, {1, 1}, true},
        {"at three times its size", {0, 0}, Vec2(picture->Size()) * 3.0f, {0, 0}, {1, 1}, true},
        {"flipped", {2, 2}, Vec2(picture->Size()) * 2.0f, {1, 0}, {0, 1}, true},
        {"a texel of it, twice as large", {4, 4}, {2, 2}, {0, 0}, texel, true},
        {"between two pixels", {0.5f, 0}, Vec2(picture->Size()), {0, 0}, {1, 1}, false},
        {"stretched", {0, 0}, Vec2(picture->Size()) * Vec2(1.5f, 1), {0, 0}, {1, 1}, false},
        {"from the middle of a texel", {0, 0}, Vec2(picture->Size()), texel / 2.0f, Vec2(1) + texel / 2.0f, false},
    }};
    for (const Case& shown : cases) {
        const auto at = [&](float x, float y) {
            return Vertex{.position = Vec3(shown.corner + shown.size * Vec2(x, y), 0),
                          .uv = glm::mix(shown.firstUv, shown.lastUv, Vec2(x, y))};
        };
        const std::array<Vertex, 4> corners{at(0, 0), at(0, 1), at(1, 1), at(1, 0)};
        const std::array<uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
        Painter painter;
        painter.Begin(camera->ViewFor({kSide, kSide}));
        painter.Draw(corners, indices, Mat4(1), {.texture = picture.get()});
        // An assertion that ends the test, because the next line reads the first batch, which an
        // empty list does not have.
        ASSERT_EQ(painter.List().batches.size(), 1) << shown.name;
        EXPECT_EQ(painter.List().batches.front().state.onPixelGrid, shown.onGrid) << shown.name;
    }
}

TEST_F(Batching, AClipKeepsEveryPixelThatItsAreaTouches) {
    const auto row = [](float left, float width) {
        const auto corner = [&](float x, float y) { return Vertex{.position = {left + x * width, y, 0}}; };
        return std::array{corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
    };
    const struct {
        float left;
        float width;
        const char* shown;
    } cases[] = {
        {1.6f, 2.8f, ".RRRR."},    // Its edges lie inside the second and the fifth pixel.
        {2, 2, "..RR.."},          // On the pixels' edges.
        {1.98f, 2.04f, "..RR.."},  // Beside them by what rounding leaves.
    };
    // The area is widened to whole pixels: 1.6 to 4.4 becomes 1 to 5, which is columns 1 to 4.
    // From 1.98 to 4.02 it overhangs by just 0.02 on either side, and that much is dropped, so
    // columns 1 and 4 stay empty.
    for (const auto& c : cases) {
        Subscription subscription = Pipeline().DrawOverlays.Subscribe([&](Painter& painter) {
            painter.PushClip({c.left, 0, c.width, 1});
            painter.DrawQuads(row(0, 6), Mat4(1), {.tint = colors::kRed});
            painter.PopClip();
        });
        EXPECT_EQ(Draw().Sketch(0, 0, 6, 1), c.shown) << c.left << " " << c.width;
        subscription.Cancel();
    }
}

TEST_F(Batching, ACutDrawsThePixelsOfAClipAndJoinsTheBatchesOfItsPaint) {
    // A tilted picture that fills the view, so that every edge of the boxes crosses its triangles.
    const Asset<Texture> picture = Texture::Create("Checks", 4, 4, {.filter = TextureFilter::Bilinear});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            picture->SetPixel(x, y, {static_cast<uint8_t>(60 * x), static_cast<uint8_t>(60 * y), 200, 255});
        }
    }
    const Vec2 centre(kSide / 2.0f);
    const auto corner = [&](Vec2 uv) {
        // The picture is 64 × 1.3 = 83.2 pixels wide. The factors 0.8 and 0.6 are a cosine and a
        // sine, as their squares add up to 1, so the next line turns it without changing its size.
        const Vec2 along = (uv - 0.5f) * float{kSide} * 1.3f;
        const Vec2 turned(along.x * 0.8f - along.y * 0.6f, along.x * 0.6f + along.y * 0.8f);
        return Vertex{.position = Vec3(centre + turned, 0), .color = {255, 220, 180, 200}, .uv = uv};
    };
    const std::array corners{corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})};
    // The tiles of the still world are cut so: side by side, and one apart from the others.
    const std::array boxes{PixelBox{0, 0, 29, 64}, PixelBox{29, 0, 64, 40}, PixelBox{37, 45, 60, 61}};
    const auto drawn = [&](bool cut) {
        size_t batches = 0;
        Subscription subscription = Pipeline().DrawOverlays.Subscribe([&](Painter& painter) {
            for (const PixelBox& box : boxes) {
                if (cut) {
                    painter.PushCut(box);
                } else {
                    const Rect area = Rect::FromMinMax(Vec2(box.left, box.bottom), Vec2(box.right, box.top));
                    painter.PushClip(area);
                }
                painter.DrawQuads(corners, Mat4(1), {.texture = picture.get()});
                // Each push is undone before the next box, so the areas do not nest and every box
                // is drawn on its own.
                cut ? painter.PopCut() : painter.PopClip();
            }
            batches = painter.List().batches.size();
        });
        const Shot shot = Draw();
        subscription.Cancel();
        return std::pair(shot, batches);
    };
    const auto [clipped, clippedBatches] = drawn(false);
    const auto [cut, cutBatches] = drawn(true);
    // A clip is a state that a batch has to keep to, so three clips make three batches. Cut pieces
    // need no such state, and as the boxes do not overlap they all share one.
    EXPECT_EQ(clippedBatches, boxes.size());
    EXPECT_EQ(cutBatches, 1);
    EXPECT_EQ(cut.bitmap, clipped.bitmap);
    // The centre lies in the second box. Without this check two blank pictures would pass as
    // equal.
    EXPECT_NE(cut.At(kSide / 2, kSide / 2), cut.At(62, 62));  // Outside every box.
}

TEST_F(RenderTest, WhatTestsTheDepthShowsOnlyInFrontOfWhatSetItAndWhatIsPaintedAsAnotherTakesItsPaint) {
    // The shader sets the same depth of 0.5 for each pixel, whatever the quad's own depth is, so
    // the tested values below have a known mark to compare with.
    const Asset<Material> half = std::make_shared<Material>(
        "Half", Shader::Create("Half",
                               "#pragma blend opaque\nvec4 Shade() {\n    gl_FragDepth = 0.5;\n"
                               "    return vec4(0.0);\n}\n"));
    const auto quad = [](float left, float width) {
        const auto corner = [&](float x, float y) { return Vertex{.position = {left + x, y, 0}}; };
        return std::array{corner(0, 0), corner(0, 1), corner(width, 1), corner(width, 0)};
    };
    Subscription subscription = Pipeline().DrawOverlays.Subscribe([&](Painter& painter) {
        // The depth is set on the first four pixels, and nothing of the colour.
        painter.SetDepth(Depth::Written);
        painter.DrawQuads(quad(0, 4), Mat4(1), {.material = half.get()});
        painter.SetDepth(Depth::Tested, 0.25f);
        painter.DrawQuads(quad(0, 6), Mat4(1), {.tint = colors::kRed});
        painter.SetDepth(Depth::Tested, 0.75f);
        painter.DrawQuads(quad(2, 1), Mat4(1), {.tint = colors::kGreen});
        painter.SetDepth(Depth::Ignored);
        painter.PaintAs(Material::Unlit().get(), {0, 0, 255, 255});
        painter.DrawQuads(quad(8, 2), Mat4(1), {.tint = colors::kRed});
        painter.PaintAsGiven();
        painter.DrawQuads(quad(11, 1), Mat4(1), {.tint = colors::kRed});
    });
    // A greater depth is in front. Red at 0.25 loses to the 0.5 in columns 0 to 3 and shows only
    // in 4 and 5, where nothing was set. Green at 0.75 wins in column 2. The quad at 8 was given
    // red and comes out in the blue of PaintAs, until PaintAsGiven returns to the given tint for
    // column 11.
    EXPECT_EQ(Draw().Sketch(0, 0, 12, 1), "..G.RR..BB.R");
}

class Placing : public RenderTest {};

TEST_F(Placing, VerticesPlacedTogetherLieWhereEachOnePlacedAloneLies) {
    // The painter places a mesh's vertices four at a time, and the rest one by one: every vertex must come out the
    // same to the last bit either way, its colour tinted or painted as another alike.
    std::mt19937 random(59);
    const auto any = [&](float reach) { return std::uniform_real_distribution<float>(-reach, reach)(random); };
    const auto byte = [&] { return static_cast<uint8_t>(random() % 256); };
    for (int round = 0; round < 60; ++round) {
        // Seen from far off, turned and scaled, and placed far off, turned and scaled.
        const View view{.size = {640, 360},
                        .eye = {any(5000), any(5000), any(50)},
                        .eyePixel = {any(400), any(300)},
                        .right = {any(40), any(40), any(1)},
                        .up = {any(40), any(40), any(1)}};
        const Mat4 toWorld = glm::translate(Mat4(1), Vec3(any(5000), any(5000), any(10))) *
                             glm::rotate(Mat4(1), any(3), glm::normalize(Vec3(any(1), any(1), 1))) *
                             glm::scale(Mat4(1), Vec3(any(3), any(3), any(3)));
        // Sizes run from 1 to 13, which covers meshes with no full group of four as well as one to
        // three groups with every possible rest. Sixty rounds bring each size at least four times.
        std::vector<Vertex> mesh(1 + round % 13);
        for (Vertex& vertex : mesh) {
            vertex = {.position = {any(100), any(100), any(2)},
                      .color = {byte(), byte(), byte(), byte()},
                      .uv = {any(1), any(1)},
                      .uv2 = {any(1), any(1)}};
        }
        // The tint's channels reach from 0 to 2, so some products pass the top of a colour byte,
        // and both ways have to treat these alike too.
        const Paint paint{.tint = round % 3 == 0 ? colors::kWhite : Color{any(1) + 1, any(1) + 1, any(1) + 1, 0.5f}};
        const auto begin = [&](Painter& painter) {
            painter.Begin(view);
            painter.SetDepth(Depth::Tested, 0.25f);
            if (round % 5 == 4) painter.PaintAs(Material::Unlit().get(), {1, 2, 3, 4});
        };

        Painter together;
        begin(together);
        const auto last = static_cast<uint32_t>(mesh.size() - 1);
        // The indices name the first and the last vertex, and the whole range between them is
        // placed, as the size check below confirms. An index repeated three times, as in the loop,
        // places a single vertex.
        together.Draw(mesh, std::array{0u, last, 0u}, toWorld, paint);
        const auto& placed = together.List().vertices;
        ASSERT_EQ(placed.size(), mesh.size());
        for (uint32_t index = 0; index <= last; ++index) {
            Painter alone;
            begin(alone);
            alone.Draw(mesh, std::array{index, index, index}, toWorld, paint);
            ASSERT_EQ(alone.List().vertices.size(), 1);
            const Vertex& expected = alone.List().vertices.front();
            // Comparing bytes is stricter than comparing floats: 0 and -0 count as different here.
            EXPECT_EQ(std::memcmp(&placed[index], &expected, sizeof(Vertex)), 0)
                << "round " << round << ", vertex " << index << " of " << mesh.size() << ": "
                << placed[index].position.x << ", " << placed[index].position.y << " against " << expected.position.x
                << ", " << expected.position.y;
        }
    }
}

}  // namespace
}  // namespace cinder
