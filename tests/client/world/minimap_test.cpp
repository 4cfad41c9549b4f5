#include <cmath>
#include <limits>

#include <gmock/gmock.h>

#include "client/combat/npcs/npc_client_registry.h"
#include "client/maps/camera_movment.h"
#include "client/maps/mini_map_hud.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/maps_outlet.h"
#include "client/outlets/missions_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "engine/assets/resources.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

class MiniMap : public Play {
protected:
    void EnterTheForest() { ASSERT_TRUE(EnterTheWorld()); }
};

TEST_F(MiniMap, TheSettingsAreMadeSafe) {
    RunFrames();
    const struct {
        float stored;
        float radius;
    } cases[] = {{std::numeric_limits<float>::quiet_NaN(), 40},
                 {std::numeric_limits<float>::infinity(), 40},
                 {10, 16},
                 {150, 100},
                 {55, 55}};
    for (const auto& each : cases) {
        Service<Preferences>().SetFloat("settings_minimap_radius", each.stored);
        MiniMapHud::ForgetPreferences();
        EXPECT_EQ(MiniMapHud::ViewRadius(), each.radius) << each.stored;
    }
    MiniMapHud::Configure(2, false, 40, false);
    EXPECT_EQ(MiniMapHud::MapShape(), MiniMapHud::Shape::Circle);
    MiniMapHud::Configure(1, true, 17, true);
    EXPECT_EQ(Service<Preferences>().GetInt("settings_minimap_shape"), 1);
    EXPECT_EQ(Service<Preferences>().GetInt("settings_minimap_grid"), 1);
    MiniMapHud::ForgetPreferences();
    EXPECT_EQ(MiniMapHud::MapShape(), MiniMapHud::Shape::Square);
    EXPECT_TRUE(MiniMapHud::GridEnabled());
}

TEST_F(MiniMap, MarkersKeepInsideItsShape) {
    RunFrames();
    MiniMapHud::Configure(1, false, 40, false);
    EXPECT_TRUE(MiniMapHud::ContainsMarker({50, -50}, 50));
    EXPECT_FALSE(MiniMapHud::ContainsMarker({50.5f, 0}, 50));
    EXPECT_EQ(MiniMapHud::EdgePosition({3, 1}, 60), Vec2(60, 20));
    EXPECT_EQ(MiniMapHud::EdgePosition({0, 0}, 60), Vec2(0, 60));
    MiniMapHud::Configure(0, false, 40, false);
    EXPECT_FALSE(MiniMapHud::ContainsMarker({40, -40}, 50));
    const Vec2 rim = MiniMapHud::EdgePosition({3, 4}, 50);
    EXPECT_NEAR(rim.x, 30, 1e-4);
    EXPECT_NEAR(rim.y, 40, 1e-4);
}

TEST_F(MiniMap, ItShowsTheLocationsMapAroundThePlayer) {
    EnterTheForest();
    ASSERT_TRUE(RunUntil([] { return MiniMapHud::IsShowing(); }, 5s));
    for (const std::string& warning : log.TakeWarnings())
        EXPECT_THAT(warning, testing::Not(testing::HasSubstr("Map Camera")));

    // The map's camera is bound to the forest's map picture, and the minimap's copy renders it.
    const CameraMovment& mover = *CameraMovment::Instatnce;
    ASSERT_TRUE(mover.hasMapBounds);
    ASSERT_TRUE(mover.mapRenderer);
    EXPECT_EQ(mover.mapRenderer->Owner().GetScene(), &Scenes::Active());
    EXPECT_FALSE(mover.cameraMap->IsEnabled());
    Object& minimap = player.Find("Миникарта");
    const auto* surface = minimap.FindInChildren<MiniMapSurface>();
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(surface->GetTexture());
    EXPECT_TRUE(surface->circular);
    // The camera's picture is square, and so is the surface that shows it, in the middle of the wider panel: a round
    // minimap is a circle and the world is not squashed, where the surface filled the panel and drew an oval.
    const Rect shown = surface->GetRect().ScreenArea();
    EXPECT_NEAR(shown.height, shown.width, 1) << "the minimap's picture is not square on the screen";
    ASSERT_TRUE(minimap.Parent());
    const Rect panel = minimap.Parent()->Require<UiRect>().ScreenArea();
    EXPECT_NEAR(shown.Center().x, panel.Center().x, 1) << "the square stands off the panel's middle";
    // Its backing and its rim take the shape, the rim in the theme's accent.
    const Image& rim = *minimap.FindDeep("Rim")->Get<Image>();
    const Image& backing = *minimap.FindDeep("Content")->Get<Image>();
    EXPECT_EQ(rim.GetSprite(), Resources::Probe<Sprite>("Maps/MiniMap/CircleRim"));
    EXPECT_EQ(backing.GetSprite(), Resources::Probe<Sprite>("Maps/MiniMap/CircleMask"));
    EXPECT_EQ(rim.GetColor(), MiniMapHud::RimColor());
    MiniMapHud::Configure(1, false, 40, false);
    RunFrames(2);
    EXPECT_EQ(rim.GetSprite(), Resources::Probe<Sprite>("Maps/MiniMap/SquareRim"));
    EXPECT_EQ(backing.GetSprite(), Resources::Probe<Sprite>("Maps/MiniMap/SquareMask"));
    EXPECT_FALSE(surface->circular);
    MiniMapHud::Configure(0, false, 40, false);
    RunFrames(2);

    // The first dot is the player's own. The framing keeps the view within the location's plan, and so moves it off
    // the player near an edge, but never by more than 80 % of the radius from the middle.
    Object* dot = minimap.FindDeep("Markers/Точка");
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->IsActive());
    const Vec2 at = dot->Get<Image>()->GetRect().AnchoredPosition();
    const float half = minimap.FindDeep("Markers")->Get<UiRect>()->Size().x / 2;
    EXPECT_LE(glm::length(at), 0.8f * half + 1);

    // Its buttons zoom it, and the radius is kept.
    player.Click(*minimap.FindDeep("ZoomIn"));
    EXPECT_FLOAT_EQ(MiniMapHud::ViewRadius(), 32);
    EXPECT_FLOAT_EQ(Service<Preferences>().GetFloat("settings_minimap_radius"), 32);
    player.Click(*minimap.FindDeep("ZoomOut")).Click(*minimap.FindDeep("ZoomOut"));
    EXPECT_FLOAT_EQ(MiniMapHud::ViewRadius(), 50);

    // Living creatures in view are dots of their own.
    ASSERT_TRUE(
        RunUntil([] { return NpcClientRegistry::Instance && !NpcClientRegistry::Instance->Views().empty(); }, 10s));
    RunFor(0.2s);
    int dots = 0;
    for (const Image* each : minimap.FindAllInChildren<Image>())
        if (each->Owner().Name() == "Точка") ++dots;
    EXPECT_GT(dots, 1);

    // Within a render, the camera follows the player, as far as the plan lets it.
    const Vec2 start = server.Client().character->position;
    player.Hold(KeyCode::W, 1s);
    RunFor(0.2s);
    const Camera* camera = nullptr;
    for (Object& root : Scenes::Persistent().Roots())
        if (root.Name() == "Камера миникарты") camera = root.Get<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(server.Client().character->position, start);
    const Vec2 seen(camera->Owner().Position());
    const Vec2 player(server.Client().character->position);
    EXPECT_LE(glm::distance(seen, player), 0.8f * camera->Size() + 1.5f);
}

TEST_F(MiniMap, OnAPhoneEachZoomButtonIsAFingertipWideAndClearOfTheOther) {
    Service<Platform>().isMobile = true;
    EnterTheForest();
    ASSERT_TRUE(RunUntil([] { return MiniMapHud::IsShowing(); }, 5s));
    Object& minimap = player.Find("Миникарта");
    const Rect in = minimap.FindDeep("ZoomIn")->Require<UiRect>().ScreenArea();
    const Rect out = minimap.FindDeep("ZoomOut")->Require<UiRect>().ScreenArea();
    for (const Rect& button : {in, out}) {
        EXPECT_GE(button.width, 32);
        EXPECT_GE(button.height, 32);
    }
    EXPECT_GE(std::max(out.y - (in.y + in.height), in.y - (out.y + out.height)), 8) << "the buttons touch";

    player.Tap(*minimap.FindDeep("ZoomIn"));
    EXPECT_FLOAT_EQ(MiniMapHud::ViewRadius(), 32);
    player.Tap(*minimap.FindDeep("ZoomOut"));
    EXPECT_FLOAT_EQ(MiniMapHud::ViewRadius(), 40);
}

struct Navigation final : MissionsOutlet {
    std::optional<Vec3> CurrentWorldTarget() const override { return target; }
    std::optional<Vec3> target;
};

TEST_F(MiniMap, TheMissionTargetIsAnIconInsideOrAnArrowOnTheRimTowardsIt) {
    EnterTheForest();
    ASSERT_TRUE(RunUntil([] { return MiniMapHud::IsShowing(); }, 5s));
    Navigation& navigation = ProvideService<MissionsOutlet, Navigation>();
    Object& minimap = player.Find("Миникарта");
    Object& icon = *minimap.FindDeep("Markers/Target");
    Object& arrow = *minimap.FindDeep("Markers/TargetArrow");
    // The view's middle, which the framing keeps within the location's plan rather than on the player.
    const Camera* camera = nullptr;
    for (Object& root : Scenes::Persistent().Roots())
        if (root.Name() == "Камера миникарты") camera = root.Get<Camera>();
    ASSERT_NE(camera, nullptr);
    const Vec3 here(Vec2(camera->Owner().Position()),
                    PlayerClientRegistry::Instance->LocalInput()->Owner().Position().z);
    const auto after = [&](std::optional<Vec3> target) {
        navigation.target = target;
        RunFor(0.2s);
    };

    EXPECT_TRUE(icon.Require<Image>().GetSprite());
    EXPECT_TRUE(arrow.Require<Image>().GetSprite());
    after(std::nullopt);
    EXPECT_FALSE(icon.IsActiveSelf());
    EXPECT_FALSE(arrow.IsActiveSelf());

    // A few steps east of the middle: the icon, right of it.
    after(here + Vec3(5, 0, 0));
    ASSERT_TRUE(icon.IsActiveSelf());
    EXPECT_FALSE(arrow.IsActiveSelf());
    const Vec2 at = icon.Require<UiRect>().AnchoredPosition();
    EXPECT_GT(at.x, 1);
    EXPECT_NEAR(at.y, 0, 1);

    // Far to the north, beyond the view: the arrow on the rim above the middle, pointing up; far west, pointing west.
    after(here + Vec3(0, 500, 0));
    EXPECT_FALSE(icon.IsActiveSelf());
    ASSERT_TRUE(arrow.IsActiveSelf());
    const float half = minimap.FindDeep("Markers")->Require<UiRect>().Size().x / 2;
    const Vec2 rim = arrow.Require<UiRect>().AnchoredPosition();
    EXPECT_NEAR(rim.x, 0, 0.5f);
    EXPECT_NEAR(rim.y, half - 0.75f * 40, 0.5f);
    EXPECT_NEAR(glm::angle(arrow.LocalRotation()), 0, 1e-3);
    after(here + Vec3(-500, 0, 0));
    EXPECT_LT(arrow.Require<UiRect>().AnchoredPosition().x, -1);
    EXPECT_NEAR(glm::degrees(glm::angle(arrow.LocalRotation())), 90, 0.1);
}

struct BigMap final : MapsOutlet {
    bool HasMapWindow() const override { return true; }
    bool IsMapOpen() const override { return open; }
    void OpenMap() override {
        open = true;
        ++opened;
    }
    bool open = false;
    int opened = 0;
};

TEST_F(MiniMap, ATapOpensTheBigMapWhileThereIsOneAndItKeepsOutOfItsWay) {
    EnterTheForest();
    ASSERT_TRUE(RunUntil([] { return MiniMapHud::IsShowing(); }, 5s));
    Object& minimap = player.Find("Миникарта");
    const auto& surface = minimap.FindDeep("Surface")->Require<MiniMapSurface>();
    // The HUD has its map window, so the picture takes taps; a stand-in for the window counts them here.
    EXPECT_TRUE(surface.IsHitTarget());

    BigMap& map = ProvideService<MapsOutlet, BigMap>();
    RunFrames(2);
    ASSERT_TRUE(surface.IsHitTarget());
    player.Click(surface.Owner());
    EXPECT_EQ(map.opened, 1);
    RunFrames(2);
    EXPECT_FALSE(MiniMapHud::IsShowing());
    EXPECT_FALSE(minimap.FindDeep("Content")->IsActiveSelf());

    map.open = false;
    RunFrames(2);
    EXPECT_TRUE(MiniMapHud::IsShowing());
    // Its zoom buttons still take their own taps.
    player.Click(*minimap.FindDeep("ZoomIn"));
    EXPECT_EQ(map.opened, 1);
    EXPECT_FLOAT_EQ(MiniMapHud::ViewRadius(), 32);
}

}  // namespace
}  // namespace cinder
