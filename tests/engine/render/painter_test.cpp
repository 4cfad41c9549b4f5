#include "engine/render/painter.h"

#include <array>
#include <vector>

#include "engine/render/resources/material.h"
#include "tests/support/render/render_test.h"

namespace cinder {
namespace {

class Batching : public RenderTest {
protected:
    /// The batches of the renderers, drawn in this order.
    size_t BatchesOf(const std::vector<SpriteRenderer*>& renderers) {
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
    between.SetMaterial(Material::Create("Other", kLitShader));
    auto& last = Show(red, {8, 0, 1});
    EXPECT_EQ(BatchesOf({&first, &between, &last}), 2);
    EXPECT_EQ(Draw().Sketch(0, 0, 10, 2), "RR..BB..RR RR..BB..RR");
}

TEST_F(Batching, APieceStaysBehindWhatItOverlaps) {
    auto& first = Show(red, {0, 0, 3});
    auto& between = Show(blue, {1, 0, 2});
    between.SetMaterial(Material::Create("Other", kLitShader));
    auto& last = Show(red, {2, 0, 1});
    EXPECT_EQ(BatchesOf({&first, &between, &last}), 3);
    EXPECT_EQ(Draw().Sketch(0, 0, 4, 2), "RBRR RBRR");
}

TEST_F(Batching, PiecesOfSeveralTexturesShareABatchInTheirOrder) {
    auto& first = Show(red, {0, 0, 5});
    auto& over = Show(blue, {1, 0, 4});
    auto& stretched = Show(blue, {4, 0, 3});
    stretched.Owner().SetLocalScale(Vec3(1.5f, 1, 1));
    auto& plain = Square(colors::kGreen, {6, 0, 2}, 2);
    auto& last = Show(red, {2, 0, 1});
    EXPECT_EQ(BatchesOf({&first, &over, &stretched, &plain, &last}), 1);
    EXPECT_EQ(Draw().Sketch(0, 0, 9, 2), "RBRRBBGG. RBRRBBGG.");
}

TEST_F(Batching, ABatchTakesAFewTexturesOnlyForThePlainShaders) {
    std::vector<SpriteRenderer*> shown;
    for (int index = 0; index <= kBatchTextures; ++index) {
        shown.push_back(&Show(Art(index % 2 == 0 ? "RR RR" : "BB BB"), {index * 2.0f, 0, -index * 1.0f}));
    }
    EXPECT_EQ(BatchesOf(shown), 2);
    EXPECT_EQ(Draw().Sketch(0, 0, 10, 1), "RRBBRRBBRR");

    const auto swap =
        std::make_shared<Material>("Swap", Shader::Create("Swap", "vec4 Shade() { return MainTexture(vUv); }"));
    for (SpriteRenderer* renderer : shown) renderer->SetMaterial(swap);
    EXPECT_EQ(BatchesOf(shown), shown.size());
}

TEST_F(Batching, ALargePieceKeepsToCallsOfItsOwnTexture) {
    auto& small = Show(red, {0, 0, 3});
    auto& large = Square(colors::kBlue, {0, 4, 2}, 50);
    auto& over = Show(blue, {4, 4, 1});
    EXPECT_EQ(BatchesOf({&small, &large, &over}), 3);
    EXPECT_EQ(BatchesOf({&small, &over}), 1);
}

TEST_F(Batching, PixelArtOnAndOffThePixelGridSharesABatch) {
    auto& upright = Show(red, {0, 0, 2});
    auto& stretched = Show(red, {2, 0, 1});
    stretched.Owner().SetLocalScale(Vec3(1.5f, 1, 1));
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
        ASSERT_EQ(painter.List().batches.size(), 1) << shown.name;
        EXPECT_EQ(painter.List().batches.front().state.OnPixelGrid(), shown.onGrid) << shown.name;
    }
}

}  // namespace
}  // namespace cinder
