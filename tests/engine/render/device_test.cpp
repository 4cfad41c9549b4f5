#include "engine/render/gl/device.h"

#include <array>
#include <vector>

#include "engine/render/resources/material.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "tests/support/render/render_test.h"

namespace cinder {
namespace {

constexpr int kScreen = 256;

/// A screen large enough for runs of a batch's triangles that are worth a call of their own.
class TwoPages : public RenderTest {
protected:
    TwoPages() { Screen::SetResolution(kScreen, kScreen, WindowMode::Windowed); }

    static std::array<Vertex, 4> Quad(Vec2 low, Vec2 size) {
        const auto corner = [&](float x, float y) {
            return Vertex{.position = Vec3(low + size * Vec2(x, y), 0), .color = {255, 255, 255, 200}, .uv = {x, y}};
        };
        return {corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
    }

    static int DrawCalls() { return Service<Window>().Device().FrameCounts().drawCalls; }
};

TEST_F(TwoPages, ARunOfOnePageLargeEnoughIsDrawnInACallOfItsOwnWithTheSamePicture) {
    // Text from a smooth page with bars of pixel art off the pixel grid over it, large and small, as a window's panels
    // and a name plate's bar are: the painter puts them all in one batch, which reads the bars as a second page.
    const Asset<Texture> smooth = Texture::Create("Text", 4, 4, {.filter = TextureFilter::Bilinear});
    smooth->Fill({40, 200, 90, 255});
    smooth->SetPixel(0, 0, {250, 250, 250, 255});
    smooth->SetPixel(3, 2, {10, 20, 250, 128});
    const Asset<Texture> bar = Art("RB GW")->GetTexture();
    const Asset<Material> apart = Material::Create("Apart", "Sprites/Default");
    struct Case {
        const char* name;
        const Material* material;
        size_t batches;
        int calls;
    };
    // The large text, the large bar, and then the small ones, which are not worth a call each and share one that
    // reads both pages. Drawn with a material of its own, each bar stands in a call of its own: the picture as it was.
    const std::array<Case, 2> cases{
        {{"as a second page", nullptr, 1, 3}, {"in calls of their own", apart.get(), 4, 4}}};
    std::vector<Bitmap> pictures;
    for (const Case& test : cases) {
        size_t batches = 0;
        Subscription subscription = Pipeline().DrawOverlays.Subscribe([&](Painter& painter) {
            painter.DrawQuads(Quad({10, 10}, {200, 100}), Mat4(1), {.texture = smooth.get()});
            painter.DrawQuads(Quad({20.25f, 30}, {150.5f, 121}), Mat4(1),
                              {.texture = bar.get(), .material = test.material});
            painter.DrawQuads(Quad({100, 140}, {30, 20}), Mat4(1), {.texture = smooth.get()});
            painter.DrawQuads(Quad({110.5f, 150.25f}, {30.5f, 7}), Mat4(1),
                              {.texture = bar.get(), .material = test.material});
            batches = painter.List().batches.size();
        });
        pictures.push_back(Draw().bitmap);
        EXPECT_EQ(batches, test.batches) << test.name;
        EXPECT_EQ(DrawCalls(), test.calls) << test.name;
        subscription.Cancel();
    }
    EXPECT_TRUE(pictures[0] == pictures[1]);
}

TEST_F(RenderTest, ATextureSentAheadIsSentOnceAndDrawsAsItsFirstDrawWouldHaveSentIt) {
    gl::Device& device = Service<Window>().Device();
    const Asset<Sprite> sent = Art("RG BW");
    const Asset<Sprite> drawn = Art("RG BW");
    EXPECT_TRUE(device.Send(*sent->GetTexture()));
    EXPECT_FALSE(device.Send(*sent->GetTexture()));

    Show(sent, {10, 10, 0});
    Show(drawn, {30, 10, 0});
    const Shot shot = Draw();
    EXPECT_EQ(shot.Sketch(10, 10, 2, 2), "RG BW");
    EXPECT_EQ(shot.Sketch(30, 10, 2, 2), "RG BW");
    // Drawn, the other one has its copy too.
    EXPECT_FALSE(device.Send(*drawn->GetTexture()));
}

TEST_F(RenderTest, ATextureSentInRowsOverSeveralCallsDrawsAsOneSentWhole) {
    gl::Device& device = Service<Window>().Device();
    // A picture painted whole, one painted only in its second and fourth rows, which are sent first, and one sent in
    // part, whose first draw sends the rest.
    const Asset<Sprite> whole = Art("RG BW GR WB RB");
    const Asset<Texture> changed = Texture::Create("Changed", 2, 5);
    changed->SetPixel(0, 1, {0, 0, 255, 255});
    changed->SetPixel(1, 3, {255, 0, 0, 255});
    const Asset<Sprite> blank = Sprite::Create(changed, {.pivot = Vec2(0), .pixelsPerUnit = 1});
    const Asset<Sprite> part = Art("RG BW GR WB RB");
    struct Case {
        const Texture& texture;
        std::vector<int> sent;
    };
    // Two rows at a time: the painted one's five, and the changed rows from the lowest, those beyond them with them.
    for (const Case& test : {Case{*whole->GetTexture(), {2, 2, 1, 0}}, Case{*changed, {2, 1, 0, 0}}}) {
        std::vector<int> sent;
        for (int call = 0; call < 4; ++call) sent.push_back(device.SendRows(test.texture, 2));
        EXPECT_EQ(sent, test.sent) << test.texture.Name();
        EXPECT_FALSE(device.Send(test.texture)) << test.texture.Name();
    }
    EXPECT_EQ(device.SendRows(*part->GetTexture(), 3), 3);

    Show(whole, {10, 10, 0});
    Show(blank, {20, 10, 0});
    Show(part, {30, 10, 0});
    const Shot shot = Draw();
    EXPECT_EQ(shot.Sketch(10, 10, 2, 5), "RG BW GR WB RB");
    EXPECT_EQ(shot.Sketch(20, 10, 2, 5), ".. .R .. B. ..");
    EXPECT_EQ(shot.Sketch(30, 10, 2, 5), "RG BW GR WB RB");
    EXPECT_FALSE(device.Send(*part->GetTexture()));
}

TEST_F(RenderTest, ACopyBetweenTargetsTakesItsAreaExactlyToItsCornerAndLeavesTheRest) {
    gl::Device& device = Service<Window>().Device();
    const Asset<Texture> from = Texture::CreateTarget("From", 8, 8, TextureFilter::Point);
    const Asset<Texture> to = Texture::CreateTarget("To", 8, 8, TextureFilter::Point);
    device.Clear(from.get(), Color::FromBytes({200, 40, 10, 255}));
    device.Clear(from.get(), colors::kGreen, {0, 0, 2, 8});
    device.Clear(from.get(), colors::kWhite, {0, 0, 1, 1});
    device.Clear(to.get(), colors::kBlue);
    // Columns 1 to 4 of rows 2 to 5 to the same place, and the lower left 2 by 2 (white, green, and green above) to
    // the upper right.
    device.Copy(*from, {1, 2, 5, 6}, *to, {1, 2});
    device.Copy(*from, {0, 0, 2, 2}, *to, {6, 6});
    device.Copy(*from, {6, 6, 6, 8}, *to, {0, 0});  // Empty: copies nothing.
    const Bitmap copied = device.Read(*to);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 1 && x < 5 && y >= 2 && y < 6;
            const bool moved = x >= 6 && y >= 6;
            Color32 expected{0, 0, 255, 255};
            if (inside) expected = x < 2 ? Color32{0, 255, 0, 255} : Color32{200, 40, 10, 255};
            if (moved) expected = x == 6 && y == 6 ? Color32{255, 255, 255, 255} : Color32{0, 255, 0, 255};
            // Read with row 0 at the top.
            const uint8_t* pixel = copied.At(x, 7 - y);
            EXPECT_EQ((Color32{pixel[0], pixel[1], pixel[2], pixel[3]}), expected) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace cinder
