// The laboratory's wall panels: where they join, which way their tops face, their colours and their lazy building.

#include "editor/core/walls/lab_wall_thickness.h"

#include <gtest/gtest.h>

#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

/// Panels of 2 by 2 units with their pivots at their lower middle, built without a camera.
class LabWalls : public EngineTest {
protected:
    void SetUp() override { RunFrames(); }
    static Asset<Sprite> PanelSprite(std::string name = "laboratory_wall_a") {
        static const Asset<Texture> texture = Texture::Create("Panels", 200, 200);
        return std::make_shared<Sprite>(std::move(name), texture, Rect{0, 0, 200, 200},
                                        SpriteLayout{.pivot = {0.5f, 0}, .pixelsPerUnit = 100});
    }
    SpriteRenderer& Panel(Vec2 at, float turn = 0, Vec3 scale = Vec3(1)) {
        Object& object = Object::Create("Panel", &room);
        object.SetLocalPosition(Vec3(at, 0));
        object.SetLocalRotation(glm::angleAxis(glm::radians(turn), Vec3(0, 0, 1)));
        object.SetLocalScale(scale);
        auto& renderer = object.Add<SpriteRenderer>(PanelSprite());
        renderers.push_back(&renderer);
        return renderer;
    }
    LabWallThickness& Build(bool lazy = false) {
        auto& walls = room.GetOrAdd<LabWallThickness>();
        std::vector<Ref<SpriteRenderer>> list(renderers.begin(), renderers.end());
        walls.Configure(std::move(list), Material::Unlit());
        walls.Rebuild(lazy);
        return walls;
    }

    Object& room = Object::Create("Room");
    std::vector<SpriteRenderer*> renderers;
};

TEST_F(LabWalls, TellsPanelSpritesByTheirNames) {
    EXPECT_TRUE(LabWallThickness::IsPanelSprite(PanelSprite("Dungeons/Laboratory_Wall_b").get()));
    EXPECT_TRUE(LabWallThickness::IsPanelSprite(PanelSprite("Угол: Стена лаборатории").get()));
    EXPECT_TRUE(LabWallThickness::IsPanelSprite(PanelSprite("Стена 3 Online4S").get()));
    EXPECT_FALSE(LabWallThickness::IsPanelSprite(PanelSprite("Стена подземелья").get()));
    EXPECT_FALSE(LabWallThickness::IsPanelSprite(nullptr));
}

TEST_F(LabWalls, EndsWithinTheToleranceJoinAndLoseTheirEndFaces) {
    // Top corners 0.27 apart: the two ends meet at the midpoint.
    Panel({0, 0});
    Panel({2.27f, 0});
    LabWallThickness& walls = Build();
    const auto& ends = walls.Ends();
    ASSERT_EQ(ends.size(), 4u);
    EXPECT_EQ(ends[1]->joint, ends[2].get());
    EXPECT_NEAR(ends[1]->front.x, 1.135f, 1e-4);
    EXPECT_EQ(walls.Meshes().size(), 2u);
    // One end face, the lip and the top face: three quads on each panel.
    EXPECT_EQ(walls.Meshes()[0]->Vertices().size(), 12u);
    // A wall along x lies behind its panel.
    EXPECT_NEAR(ends[0]->floorNormal.x, 0, 1e-6);
    EXPECT_NEAR(ends[0]->floorNormal.y, 1, 1e-6);
    EXPECT_NEAR(ends[0]->outer.y, 2 + 0.5f, 1e-5);

    renderers.back()->Owner().SetLocalPosition(Vec3(2.29f, 0, 0));
    walls.Rebuild(false);
    EXPECT_FALSE(walls.Ends()[1]->joint);
    EXPECT_EQ(walls.Meshes()[0]->Vertices().size(), 16u);
}

TEST_F(LabWalls, ARightAngleIsMitred) {
    // The second panel runs from the first one's right top corner steeply down the screen, at a right angle on the
    // floor: their normals are (0, 1) and nearly (1, 0), so the outer corner lies at the front + (1, 0.5).
    Panel({0, 0});
    Panel({-0.995f, 0.99f}, -89.71f);
    const auto& ends = Build().Ends();
    ASSERT_EQ(ends.size(), 4u);
    ASSERT_EQ(ends[1]->joint, ends[2].get());
    const Vec2 mitre = ends[1]->outer - ends[1]->front;
    EXPECT_NEAR(mitre.x, 1, 0.01);
    EXPECT_NEAR(mitre.y, 0.5, 0.01);
}

TEST_F(LabWalls, AnUpsideDownPanelGetsTheUprightGeometryAndOneSeenEdgeOnNone) {
    Panel({0, 0});
    LabWallThickness& upright = Build();
    const Vec2 top = upright.Ends()[0]->top;
    renderers.back()->Owner().SetLocalScale(Vec3(1, -1, 1));
    renderers.back()->Owner().SetLocalPosition(Vec3(0, 2, 0));
    upright.Rebuild(false);
    EXPECT_EQ(upright.Ends()[0]->top, top);
    renderers.back()->Owner().SetLocalScale(Vec3(0.0002f, 1, 1));
    upright.Rebuild(false);
    EXPECT_TRUE(upright.Ends().empty());
    EXPECT_TRUE(upright.Meshes().empty());
}

TEST_F(LabWalls, OpacityRoundsHalfToEvenAndFollowsASinglePanel) {
    EXPECT_EQ(LabWallThickness::OpacityByte(0.5f), 128);
    EXPECT_EQ(LabWallThickness::OpacityByte(0.35f), 89);
    SpriteRenderer& panel = Panel({0, 0});
    LabWallThickness& walls = Build();
    panel.SetColor(Color{1, 1, 1, 0.5f});
    walls.SyncSinglePanelOpacity();
    for (const Vertex& vertex : walls.Meshes()[0]->Vertices()) EXPECT_EQ(vertex.color.a, 128);
    EXPECT_EQ(walls.Meshes()[0]->Vertices()[0].color.r, 79) << "the end face";
}

TEST_F(LabWalls, MoreThan128PanelsWaitForACamera) {
    for (int i = 0; i < 128; ++i) Panel({i * 3.0f, 0});
    EXPECT_EQ(Build(true).Meshes().size(), 128u);
    Panel({500, 0});
    LabWallThickness& walls = Build(true);
    EXPECT_TRUE(walls.Meshes().empty());
    EXPECT_GT(walls.PendingSectors(), 0u);
}

}  // namespace
}  // namespace cinder
