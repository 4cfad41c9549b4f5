#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "client/maps/local_map_marker_info.h"
#include "client/maps/map_symbols.h"
#include "client/maps/mini_map_hud.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/templates/template.h"
#include "engine/ui/graphics/image.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// A sprite of 40 × 20 pixels, 0.4 × 0.2 units, around its middle.
Asset<Sprite> Icon(std::string name, float width = 40, float height = 20) {
    static const Asset<Texture> page = Texture::Create("Page", 64, 64);
    return std::make_shared<Sprite>(std::move(name), page, Rect{0, 0, width, height});
}

class MapMarkers : public Play {
protected:
    void SetUp() override { RunFrames(); }

    LocalMapMarkerInfo& Marker(Vec2 at, Asset<Sprite> sprite = {}) {
        Object& object = Object::Create("Marker");
        object.SetPosition(Vec3(at, 0));
        if (sprite) object.Add<SpriteRenderer>(std::move(sprite));
        return object.Add<LocalMapMarkerInfo>();
    }
};

/// Records what the map window is asked to show.
struct Window final : MarkerInfoWindow {
    bool globalOpen = false;
    bool playerJustClicked = false;
    std::string shown;
    bool IsGlobalMapOpen() const override { return globalOpen; }
    bool WasPlayerMarkerJustClicked() const override { return playerJustClicked; }
    void ShowMapMarkerInfo(std::string_view title, std::string_view region, std::string_view description) override {
        shown = std::string(title) + "|" + std::string(region) + "|" + std::string(description);
    }
    Asset<Template> MarkerPrefab() const override { return {}; }
};

TEST_F(MapMarkers, GridLinesFollowTheStepAndKeepToTheirCaps) {
    Camera& camera = Object::Create("Камера").Add<Camera>();
    camera.SetAspect(1);
    MiniMapGridGraphic& grid = Object::Create("Сетка").Add<MiniMapGridGraphic>();
    const auto verticals = [&](float left, float width, float step) {
        camera.SetSize(width / 2);
        camera.Owner().SetPosition({left + width / 2, width / 2, -10});
        grid.UpdateGrid(camera, {0, 0, 1, 1}, step, false);
        size_t count = 0;
        for (size_t i = 0; i + 1 < grid.points.size(); i += 2) {
            if (std::abs(grid.points[i].x - grid.points[i + 1].x) < 1e-4f) ++count;
        }
        return count;
    };
    EXPECT_EQ(verticals(1, 25, 10), 2);
    EXPECT_EQ(verticals(0, 25, 10), 3);
    EXPECT_EQ(verticals(0.5f, 2000, 10), 128) << "the first 128 vertical lines from the left";
    EXPECT_LE(grid.points.size(), 512);
}

TEST(MapSymbolRules, QuestAndExitSymbols) {
    EXPECT_EQ(MapSymbols::Quest(true, true, true), MapSymbol::TurnInAndAvailable);
    EXPECT_EQ(MapSymbols::Quest(true, true, false), MapSymbol::TurnIn);
    EXPECT_EQ(MapSymbols::Quest(false, true, true), MapSymbol::Progress);
    EXPECT_EQ(MapSymbols::Quest(false, false, false), MapSymbol::Available);

    const AtlasLocationBounds locations[] = {{"Forest", 0, 0, 100, 50}, {"Flat", 5, 5, 5, 5}};
    const struct {
        std::string_view scene;
        Vec2 at;
        MapSymbol symbol;
    } cases[] = {
        {"Forest", {50, 25}, MapSymbol::Passage},
        {"Forest", {2, 25}, MapSymbol::ExitLeft},
        {"Forest", {98, 25}, MapSymbol::ExitRight},
        {"Forest", {50, 1}, MapSymbol::ExitDown},
        {"Forest", {50, 49}, MapSymbol::ExitUp},
        // On a diagonal the horizontal exit wins.
        {"Forest", {0, 0}, MapSymbol::ExitLeft},
        {"Forest", {100, 50}, MapSymbol::ExitRight},
        // Beyond the bounds counts as on them.
        {"Forest", {-500, 25}, MapSymbol::ExitLeft},
        // Equal bounds read as the lower edge; the name is matched exactly.
        {"Flat", {5, 5}, MapSymbol::ExitLeft},
        {"forest", {2, 25}, MapSymbol::Passage},
        {"Nowhere", {2, 25}, MapSymbol::Passage},
    };
    for (const auto& each : cases)
        EXPECT_EQ(MapSymbols::ExitAt(locations, each.scene, each.at), each.symbol) << each.scene << " " << each.at.x;
    EXPECT_EQ(MapSymbols::ExitAt({}, "Forest", {2, 25}), MapSymbol::Passage);
}

TEST_F(MapMarkers, APickPrefersTheNearerPointOnATieAndReachesBeyondTheRadius) {
    // Both icons hold the point; the one whose middle is nearer wins.
    LocalMapMarkerInfo& wide = Marker({0.5f, 0}, Icon("Wide", 200, 20));
    LocalMapMarkerInfo& near = Marker({0.1f, 0}, Icon("Near"));
    LocalMapMarkerInfo* picked = nullptr;
    ASSERT_TRUE(LocalMapMarkerInfo::TryGetNearestMarker({0, 0}, 1, picked));
    EXPECT_EQ(picked, &near);
    EXPECT_EQ(wide.GetDistanceToHitAreaSqr({0, 0}, 1), 0);
    // Outside the padded icon the distance is to its edge, 0.1 + 0.2 from the middle; as a circle its radius is the
    // longer half, 0.2, and the padding.
    EXPECT_NEAR(near.GetDistanceToHitAreaSqr({0.1f, 1.4f}, 1), 1.1f * 1.1f, 1e-4);
    near.useRadiusHit = true;
    EXPECT_NEAR(near.GetDistanceToHitAreaSqr({0.1f, 1.4f}, 1), 1.0f, 1e-4);

    // Without an icon and without a radius the limit is the hit circle's too, so a pick reaches twice as far.
    wide.Owner().SetActive(false);
    near.Owner().SetActive(false);
    LocalMapMarkerInfo& bare = Marker({10, 0});
    bare.clickRadius = 0;
    EXPECT_TRUE(LocalMapMarkerInfo::TryGetNearestMarker({13.9f, 0}, 2, picked));
    EXPECT_EQ(picked, &bare);
    EXPECT_FALSE(LocalMapMarkerInfo::TryGetNearestMarker({14.1f, 0}, 2, picked));
    EXPECT_EQ(picked, nullptr);
    EXPECT_EQ(bare.GetMarkerSelectionPosition(), Vec3(10, 0, 0));
}

TEST_F(MapMarkers, AuthoredPassagesHideAndComeBackAsTheyWere) {
    LocalMapMarkerInfo& marker = Marker({0, 0}, Icon("Переход_вниз"));
    auto& icon = *marker.Owner().Get<SpriteRenderer>();
    Object& child = Object::Create("Tint", &marker.Owner());
    auto& hiddenBefore = child.Add<SpriteRenderer>(Icon("Shade"));
    hiddenBefore.SetForcedHidden(true);
    RunFrames(2);
    EXPECT_TRUE(marker.IsAuthoredNavigation());
    EXPECT_TRUE(icon.IsForcedHidden());
    LocalMapMarkerInfo* picked = nullptr;
    EXPECT_FALSE(LocalMapMarkerInfo::TryGetNearestMarker({0, 0}, 1, picked));

    // A normal symbol brings back exactly what was shown before.
    ASSERT_TRUE(marker.TrySetMarkerIconSprite(Icon("Camp")));
    RunFrames(2);
    EXPECT_FALSE(marker.IsAuthoredNavigation());
    EXPECT_FALSE(icon.IsForcedHidden());
    EXPECT_TRUE(hiddenBefore.IsForcedHidden());
    EXPECT_TRUE(LocalMapMarkerInfo::TryGetNearestMarker({0, 0}, 1, picked));
}

TEST_F(MapMarkers, IconsFitTheMapBoxInTheirProportions) {
    LocalMapMarkerInfo& marker = Marker({0, 0}, Icon("Tall", 20, 40));
    marker.FitToMap({2, 2});
    const Bounds bounds = marker.Owner().Get<SpriteRenderer>()->WorldBounds();
    EXPECT_NEAR(bounds.Size().x, 1, 1e-4);
    EXPECT_NEAR(bounds.Size().y, 2, 1e-4);
    // Fitting again keeps the size, whatever the scale is now. It departs from recomputing the scale each time: one
    // that would differ by rounding alone stays exactly as it was, so that a still map gives the same picture.
    for (int again = 0; again < 3; ++again) {
        const Vec3 fitted = marker.Owner().LocalScale();
        marker.FitToMap({2, 2});
        EXPECT_EQ(marker.Owner().LocalScale(), fitted);
    }
    EXPECT_NEAR(marker.Owner().Get<SpriteRenderer>()->WorldBounds().Size().y, 2, 1e-4);
    marker.FitToMap({2, 2.0001f});
    EXPECT_NEAR(marker.Owner().Get<SpriteRenderer>()->WorldBounds().Size().y, 2.0001f, 1e-5);
    // A marker without any icon keeps its scale and takes neither sprite nor colour.
    LocalMapMarkerInfo& bare = Marker({5, 5});
    bare.FitToMap({3, 3});
    EXPECT_EQ(bare.Owner().LocalScale(), Vec3(1));
    EXPECT_FALSE(bare.TrySetMarkerIconSprite(Icon("Any")));
    EXPECT_FALSE(marker.TrySetMarkerIconSprite({}));
    EXPECT_FALSE(marker.TrySetMarkerIconColor(colors::kWhite)) << "only an authored icon is tinted";
}

TEST_F(MapMarkers, AClickShowsTheTextsUnlessTheWorldPageIsOpen) {
    Window window;
    LocalMapMarkerInfo::window = &window;
    LocalMapMarkerInfo& marker = Marker({0, 0}, Icon("Boss"));
    marker.SetInfo("Title", std::nullopt, "About");
    EXPECT_EQ(marker.markerRegion, "");
    marker.ShowInfo();
    EXPECT_EQ(window.shown, "Title||About");
    window.shown.clear();
    window.globalOpen = true;
    marker.ShowInfo();
    window.globalOpen = false;
    window.playerJustClicked = true;
    marker.ShowInfo();
    EXPECT_EQ(window.shown, "");
    LocalMapMarkerInfo::window = nullptr;
}

TEST_F(MapMarkers, SymbolSpritesAreLoadedByRoleAndReplaceAuthoredQuestIcons) {
    ASSERT_TRUE(MapSymbols::Get(MapSymbol::Available));
    EXPECT_EQ(MapSymbols::Get(MapSymbol::Available), MapSymbols::Get(MapSymbol::Available));
    LocalMapMarkerInfo& marker = Marker({0, 0}, Icon("Восклицательный знак 2"));
    RunFrames(2);
    EXPECT_EQ(marker.Owner().Get<SpriteRenderer>()->GetSprite(), MapSymbols::Get(MapSymbol::Available));
    LocalMapMarkerInfo& other = Marker({0, 0}, Icon("Дерево"));
    RunFrames(2);
    EXPECT_EQ(other.Owner().Get<SpriteRenderer>()->GetSprite()->Name(), "Дерево");
}

}  // namespace
}  // namespace cinder
