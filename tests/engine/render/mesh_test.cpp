/*
 * Builds meshes and lines in world units, draws them and compares small areas of the picture with
 * sketches of one letter per pixel, the top row first and a dot where nothing was drawn. One test
 * skips the picture and hands its renderers straight to a painter to count batches.
 */
#include <array>

#include "engine/render/renderers/line_renderer.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "tests/support/render/render_test.h"

namespace cinder {
namespace {

using Meshes = RenderTest;

// Goes from the lower left corner up and round clockwise. All four vertices keep the same default
// uv, so a texture tints the whole block with a single colour.
void AddBlock(Mesh& mesh, Vec2 corner, Color color, size_t subMesh = 0) {
    const auto at = [&](float x, float y) { return Vertex{Vec3(corner + Vec2(x, y), 0), color.ToBytes()}; };
    mesh.AddQuad(at(0, 0), at(0, 1), at(1, 1), at(1, 0), subMesh);
}

TEST_F(Meshes, DrawEachSubMeshWithItsMaterialAndFollowRebuilds) {
    auto& renderer = Object::Create("Mesh").Add<MeshRenderer>();
    const auto blue = Material::Create("Blue", kUnlitShader);
    blue->SetMainTexture(Art("B")->GetTexture());
    renderer.SetSubMeshMaterials({nullptr, blue});
    Mesh& mesh = renderer.CreateMesh("Blocks");
    // Lies far from the sketched pixels, so the rebuilt mesh shows up only if nothing worked out
    // from these old vertices is still in use.
    AddBlock(mesh, {500, 0}, colors::kGreen);
    EXPECT_EQ(Draw().Sketch(0, 0, 3, 1), "...");

    mesh.Clear();
    AddBlock(mesh, {0, 0}, colors::kRed);
    // White vertices leave the texture's blue as it is, while the first sub-mesh, with no material
    // of its own, shows its plain vertex colour.
    AddBlock(mesh, {2, 0}, colors::kWhite, 1);
    EXPECT_EQ(Draw().Sketch(0, 0, 3, 1), "R.B");
}

TEST_F(Meshes, ReachVerticesBeyondSixteenBitsAndSkipBadIndices) {
    Mesh& mesh = Object::Create("Mesh").Add<MeshRenderer>().CreateMesh("Large");
    AddBlock(mesh, {0, 0}, colors::kRed);
    for (int count = 0; count < 70000; ++count) mesh.AddVertex({});
    // Its vertices come after more than 70000 others; cut to 16 bits, an index such as 70004 would
    // become 4468, one of the blank ones.
    AddBlock(mesh, {1, 0}, colors::kGreen);
    mesh.AddTriangle(0, 1, 900000, 1);
    EXPECT_EQ(Draw().Sketch(0, 0, 3, 1), "RG.");
}

TEST_F(Meshes, DrawPlainColourByteForByte) {
    constexpr std::array<Color32, 5> kColours{
        {{0, 1, 2, 255}, {127, 128, 129, 255}, {253, 254, 255, 255}, {17, 99, 240, 255}, {255, 255, 255, 255}}};
    Mesh& swatches = Object::Create("Mesh").Add<MeshRenderer>().CreateMesh("Swatches");
    for (int index = 0; index < static_cast<int>(kColours.size()); ++index) {
        AddBlock(swatches, {index, 0}, Color::FromBytes(kColours[index]));
    }

    const Shot shot = Draw();
    for (int index = 0; index < static_cast<int>(kColours.size()); ++index) {
        EXPECT_EQ(shot.At(index, 0), kColours[index]) << index;
    }
}

TEST_F(Meshes, ShareABatchWithSpritesOfTheSameTextureAndMaterial) {
    auto& sprite = Square(colors::kRed, {}, 8);
    const auto material = Material::Create("Shared", kUnlitShader);
    material->SetMainTexture(Texture::White());
    sprite.SetMaterial(material);
    auto& mesh = Object::Create("Mesh").Add<MeshRenderer>();
    mesh.SetMaterial(material);
    AddBlock(mesh.CreateMesh("Block"), {0, 0}, colors::kGreen);

    Painter painter;
    painter.Begin(camera->ViewFor({kSide, kSide}));
    sprite.Draw(painter);
    mesh.Draw(painter);
    // Drawn again after the mesh, so a batch broken on the way into the mesh or out of it would
    // raise the count.
    sprite.Draw(painter);
    EXPECT_EQ(painter.List().batches.size(), 1);
}

TEST_F(Meshes, LinesTaperAndRoundTheirEnds) {
    auto& line = Object::Create("Line").Add<LineRenderer>();
    line.Owner().SetPosition(Vec2(900, 900));
    // The repeated point makes a segment of no length, which must not spoil the start. The points
    // are in world space, so the owner's far position does not move them.
    line.SetPoints(std::array{Vec3(10, 10, 0), Vec3(10, 10, 0), Vec3(50, 10, 0)});
    line.EditStyle() = {.startWidth = 6, .endWidth = 2};
    // Half of the start width is 3, which fills rows 10 to 12 and leaves 13 empty; at the other
    // end half of 2 fills row 10 alone.
    EXPECT_EQ(Draw().Sketch(9, 10, 2, 4), ".. .W .W .W");
    EXPECT_EQ(Draw().Sketch(49, 10, 2, 2), ".. W.");

    line.EditStyle().capVertices = 8;
    EXPECT_EQ(Draw().Sketch(6, 10, 4, 3), "..WW .WWW .WWW");
}

TEST_F(Meshes, LoopedLinesCloseWithSquareCorners) {
    auto& line = Object::Create("Line").Add<LineRenderer>();
    // Half a unit puts the line's middle on pixel centres, so each side fills exactly one row or
    // column.
    line.Owner().SetPosition(Vec2(0.5f, 0.5f));
    line.SetUsesWorldSpace(false);
    line.SetPoints(std::array{Vec3(0, 0, 0), Vec3(3, 0, 0), Vec3(3, 2, 0), Vec3(0, 2, 0)});
    line.EditStyle().loop = true;
    line.SetColor(colors::kRed);
    EXPECT_EQ(Draw().Sketch(0, 0, 5, 3), "RRRR. R..R. RRRR.");
}

}  // namespace
}  // namespace cinder
