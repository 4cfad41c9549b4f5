/*
 * Checks the shadows that sprites cast under a moving sun. Plain tests feed hours and names to the
 * static rules, which need no scene. The fixture's tests build an outdoor scene with a main camera
 * and add sprites. Most of them then drive the stages by hand: Scan collects the sources, Select
 * picks those that fit a budget, and Render turns the picked ones into one mesh. Each stage works
 * on what the stage before it left, so a test repeats just the stages whose input it has changed.
 */
#include <vector>

#include <gmock/gmock.h>

#include "client/world/depth/world_actor_depth.h"
#include "client/world/light/dynamic_world_shadows.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/shader.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/scenes.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

TEST(WorldShadowSun, SwingsFromMorningToEveningAndSleepsAtNight) {
    struct Case {
        float hour;
        Vec2 direction;
        float opacity;
    };
    // The expected x changes by about 0.1215 for each hour away from 13: four hours give 0.486,
    // six give 0.729, and it rests at 0.85. So 7 and 19 mirror each other, and hour 37 must equal
    // 13 because the day wraps at 24.
    const Case cases[] = {
        {5, {0.85f, 0.55f}, 0},   {7, {0.729f, 0.49f}, 0.212f},   {9, {0.486f, 0.382f}, 0.35f},
        {13, {0, 0.28f}, 0.35f},  {16, {-0.364f, 0.339f}, 0.35f}, {19, {-0.729f, 0.49f}, 0.212f},
        {23, {-0.85f, 0.55f}, 0}, {37, {0, 0.28f}, 0.35f},
    };
    for (const Case& test : cases) {
        // No case expects -1, so an opacity that SunDirection failed to write would show up as a
        // failure.
        float opacity = -1;
        const Vec2 direction = DynamicWorldShadows::SunDirection(test.hour, opacity);
        EXPECT_NEAR(direction.x, test.direction.x, 2e-3f) << test.hour;
        EXPECT_NEAR(direction.y, test.direction.y, 2e-3f) << test.hour;
        EXPECT_NEAR(opacity, test.opacity, 2e-3f) << test.hour;
    }
}

TEST(WorldShadowNames, FlatSceneryEffectsAndOldShadowsCastNothing) {
    for (const char* name : {"Пруд у дома", "Лужа", "Тропинка 3", "пол", "Пол лаборатории 2"})
        EXPECT_TRUE(DynamicWorldShadows::IsFlatSceneryName(name)) << name;
    for (const char* name : {"Тень", "Shadow (3)", "Lamp_Bulb_Glow", "Взрыв бочки", "Smoke trail", "Дым", "Молния"})
        EXPECT_TRUE(DynamicWorldShadows::IsEffectName(name)) << name;
    // Near misses: "Smokehouse" starts like "Smoke trail" and "Половик" like "пол", so a bare
    // prefix match would wrongly drop them from the casters.
    for (const char* name : {"Береза", "Smokehouse", "Половик"}) {
        EXPECT_FALSE(DynamicWorldShadows::IsEffectName(name)) << name;
        EXPECT_FALSE(DynamicWorldShadows::IsFlatSceneryName(name)) << name;
    }
}

TEST(WorldShadowScenes, AreTheOutdoorLocations) {
    for (const char* name : {"Online", "Online 2", "Online 10 S", "Home", "NewYear Wilds", "Pumpkin SafeZone"})
        EXPECT_TRUE(DynamicWorldShadows::SupportsScene(name)) << name;
    // The spacing counts, as "Online 2" is accepted above and "Online2" is not.
    for (const char* name : {"Online 4", "Online 4 S", "Online 7", "Online2", "Menu_Offline"})
        EXPECT_FALSE(DynamicWorldShadows::SupportsScene(name)) << name;
}

class WorldShadows : public Play {
protected:
    // Turns the static setting on before installing, so a test does not depend on the value an
    // earlier one left. The scene's name has to be one that SupportsScene accepts.
    DynamicWorldShadows& Street() {
        RunFrames();
        DynamicWorldShadows::SetEnabled(true);
        Scenes::SetActive(Scenes::CreateEmpty("Online 2"));
        Object& eye = Object::Create("Camera");
        eye.SetTag(std::string(Camera::kMainTag));
        eye.Add<Camera>().SetSize(10);
        return *DynamicWorldShadows::Install(Scenes::Active());
    }

    // Has no WorldActorDepth, so its shadow source counts as scenery and not as an actor.
    SpriteRenderer& House(Vec2 at, std::string_view layer = "Дома") {
        auto& house = Object::Create("Дом").Add<SpriteRenderer>(Sprite::Create(Texture::White()));
        house.Owner().SetPosition(Vec3(at, 0));
        house.SetSortingLayer(layer);
        return house;
    }
};

TEST_F(WorldShadows, HousesCastAndTheSilhouetteLeansWithTheSun) {
    DynamicWorldShadows& shadows = Street();
    SpriteRenderer& house = House({0, 0});
    House({3, 0}, "Default");  // Decor of the default layer needs an art rule.
    shadows.Scan();
    ASSERT_EQ(shadows.Sources().size(), 1u);
    shadows.Select(128);
    shadows.Render({0.5f, 0.4f}, 0.35f, 4096);
    EXPECT_EQ(shadows.VisibleSpriteCount(), 1);
    EXPECT_EQ(shadows.VertexCount(), 4);

    const auto* atlas = Scenes::FindObject("DYNAMIC_WORLD_SHADOWS/Shadow atlas");
    ASSERT_NE(atlas, nullptr);
    const auto vertices = atlas->Require<MeshRenderer>().GetMesh()->Vertices();
    ASSERT_EQ(vertices.size(), 4u);
    // The sun's y is positive here, so the silhouette may stretch upwards only: no vertex may fall
    // below the sprite's lower edge.
    const float foot = house.WorldBounds().min.y;
    for (const Vertex& vertex : vertices) {
        // The opacity ends up in the vertex alpha as a byte: 0.35 × 255 = 89.25, stored as 89.
        EXPECT_EQ(vertex.color.a, 89);
        EXPECT_GE(vertex.position.y, foot - 1e-4f);
    }

    // Only Render runs again, so it has to read the sprite's current colour itself. The atlas
    // object stays and its renderer is switched off, which keeps the pointer taken above usable.
    house.SetColor(house.GetColor().WithAlpha(0.005f));
    shadows.Render({0.5f, 0.4f}, 0.35f, 4096);
    EXPECT_EQ(shadows.VisibleSpriteCount(), 0);
    EXPECT_FALSE(atlas->Require<MeshRenderer>().IsEnabled());
}

// A device that cannot draw the shadows' shader leaves them off in the scene, and the setting as the player chose it.
TEST_F(WorldShadows, ADeviceWithoutTheShaderDrawsNoneAndKeepsTheSetting) {
    RunFrames();
    // Rejected before Street installs the shadows, so they meet the unusable shader from their
    // first frame.
    Shader::Find(DynamicWorldShadows::kShader)->Reject("not on this device");
    EXPECT_TRUE(TakeError("not on this device"));
    DynamicWorldShadows& shadows = Street();
    House({0, 0});
    RunFrames(2);
    EXPECT_FALSE(shadows.IsEnabled());
    EXPECT_EQ(shadows.VisibleSpriteCount(), 0);
    EXPECT_EQ(Scenes::FindObject("DYNAMIC_WORLD_SHADOWS/Shadow atlas"), nullptr);
    // Street turned this static setting on; IsEnabled above belongs to the installed component,
    // and only that one may go off.
    EXPECT_TRUE(DynamicWorldShadows::ShadowsEnabled());
}

TEST_F(WorldShadows, AnOwnerIsTakenWholeOrNotAtAll) {
    DynamicWorldShadows& shadows = Street();
    Object& person = Object::Create("Путник");
    // Marks the root as an actor, which ties the three child sprites together as one owner.
    person.Add<WorldActorDepth>();
    for (int part = 0; part < 3; ++part)
        Object::Create("Часть", &person).Add<SpriteRenderer>(Sprite::Create(Texture::White()));
    House({2, 0});
    shadows.Scan();
    ASSERT_EQ(shadows.Sources().size(), 4u);
    shadows.Select(2);  // The three parts do not fit; the house does.
    ASSERT_EQ(shadows.Visible().size(), 1u);
    EXPECT_FALSE(shadows.Visible().front().actor);
    shadows.Select(4);  // The character comes first.
    ASSERT_EQ(shadows.Visible().size(), 4u);
    EXPECT_TRUE(shadows.Visible().front().actor);
}

// A swimmer's legs and body, hidden under the water, cast no shadow on it; his head and arms still do.
TEST_F(WorldShadows, WhatIsHiddenUnderTheWaterCastsNothing) {
    DynamicWorldShadows& shadows = Street();
    Object& swimmer = Object::Create("Пловец");
    swimmer.Add<WorldActorDepth>();
    std::vector<SpriteRenderer*> parts;
    for (int part = 0; part < 3; ++part)
        parts.push_back(&Object::Create("Часть", &swimmer).Add<SpriteRenderer>(Sprite::Create(Texture::White())));
    shadows.Scan();
    // Hidden after the scan, so the parts are already among the sources and the later stages must
    // leave them out without a new Scan.
    parts[1]->SetForcedHidden(true);
    parts[2]->SetForcedHidden(true);
    shadows.Select(128);
    shadows.Render({0.5f, 0.4f}, 0.35f, 4096);
    EXPECT_EQ(shadows.VisibleSpriteCount(), 1);
    parts[2]->SetForcedHidden(false);  // Out of the water again.
    shadows.Select(128);
    shadows.Render({0.5f, 0.4f}, 0.35f, 4096);
    EXPECT_EQ(shadows.VisibleSpriteCount(), 2);
}

}  // namespace
}  // namespace cinder
