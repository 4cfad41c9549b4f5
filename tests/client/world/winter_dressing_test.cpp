/*
 * Checks the seasonal dressing of two New Year locations, 40 (the village) and 41 (the forest),
 * and the pooled lights that burn at night. The first fixture loads a location's real content,
 * finds its decor component among the scene roots and inspects the generated tree by object name,
 * comparing it with the walk grid and with what the transparency query returns. The second builds
 * lights by hand and calls their evaluation directly with a camera, a time of day and a clock
 * value, so its results follow from a view of known size. Names, counts and positions here are
 * pinned to the content and change with it.
 */
#include <gmock/gmock.h>

#include "client/world/culling/spatial_hashing_manager_2d.h"
#include "client/world/depth/decor_transparency_zone.h"
#include "client/world/light/night_lamp_controller.h"
#include "client/world/light/seasonal_atmosphere_lights.h"
#include "client/world/outline.h"
#include "client/world/seasonal/new_year_blizzard.h"
#include "client/world/seasonal/new_year_scene_decor.h"
#include "engine/assets/pack/entry.h"
#include "engine/assets/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/light.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/scenes.h"
#include "shared/grid/walk_grid.h"
#include "shared/grid/walker.h"
#include "tests/support/locations/seasonal_content.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

// Each test enters its location itself, and may enter another later; the helpers then work on the
// scene that Enter returned.
class WinterDressing : public Play {
protected:
    /// The content of a New Year location, loaded as the game loads it into its carrier.
    Scene& Enter(int32_t index) {
        RunFrames();
        Object& eye = Object::Create("Camera");
        eye.SetTag(std::string(Camera::kMainTag));
        // The single-mode load below unloads the current scene, and the camera has to outlive it.
        eye.MakePersistent();
        eye.Add<Camera>().SetSize(7.5f);
        const auto content = MountSeasonalContent(index);
        EXPECT_TRUE(content);
        // Loading runs over several frames, so the scene is polled until it reports itself loaded.
        // The returned reference is good until the next single-mode load: a test that enters 40
        // and then 41 must fetch its objects anew.
        auto loading = Scenes::Load(*content, LoadMode::Single);
        EXPECT_TRUE(RunUntil([&] { return Scenes::Find(*content) && Scenes::Find(*content)->IsLoaded(); }, 30s));
        RunFrames(3);
        return *Scenes::Find(*content);
    }

    // Collects matches by prefix, inactive objects included. The visitor returns false to keep the
    // walk going after a match; returning true on a hit would break the counts.
    static std::vector<Object*> Named(Object& under, std::string_view prefix) {
        std::vector<Object*> found;
        under.VisitTree(Include::Inactive, [&](const Object& object) {
            if (object.Name().starts_with(prefix)) found.push_back(const_cast<Object*>(&object));
            return false;
        });
        return found;
    }

    // Looks at the roots alone, not their children, and takes the first decor found. It throws
    // when there is none, so callers can use the reference unchecked.
    static NewYearSceneDecor& DecorOf(Scene& scene) {
        for (Object& root : scene.Roots())
            if (auto* decor = root.Get<NewYearSceneDecor>()) return *decor;
        throw std::runtime_error("no dressing");
    }
};

TEST_F(WinterDressing, TheVillageIsBuiltWithItsTrailsLanternsGateSnowAndFire) {
    Scene& village = Enter(40);
    NewYearSceneDecor& decor = DecorOf(village);
    ASSERT_TRUE(decor.safeZone);
    Object& built = *decor.Generated();

    // The garlands are a mesh too, so trails are told apart by their sorting layer.
    int trails = 0;
    for (const MeshRenderer* mesh : built.FindAllInChildren<MeshRenderer>())
        trails += mesh->SortingLayer() == "Дороги" ? 1 : 0;
    EXPECT_EQ(trails, 7);
    EXPECT_EQ(Named(built, "Trail_Lantern_").size(), 9u);
    EXPECT_EQ(Named(built, "Palisade_").size(), 4u);
    ASSERT_EQ(Named(built, "Open_Winter_Gate").size(), 1u);
    EXPECT_EQ(Named(built, "Festival_Garlands").size(), 1u);
    EXPECT_EQ(Named(built, "ContinuousSnow").size(), 1u);

    Object* chief = Named(built, "North_Chief_Lodge").at(0);
    EXPECT_EQ(chief->Position(), Vec3(-270, 235, -2));
    const auto& lodge = chief->Require<SpriteRenderer>();
    EXPECT_EQ(lodge.SortingLayer(), "Дома");
    EXPECT_EQ(lodge.SortingOrder(), 10);
    EXPECT_TRUE(Named(built, "West_Wood_Store").at(0)->Require<SpriteRenderer>().FlipX());

    const auto& snow = Named(built, "Winter_Weather").at(0)->Require<NewYearBlizzard>();
    EXPECT_TRUE(snow.safeZone);
    // The limit is on the two particle layers together: moving particles from one to the other
    // keeps the sum at 220.
    EXPECT_EQ(snow.Fine()->settings.maxParticles + snow.Near()->settings.maxParticles, 220);

    Object* fire = Named(built, "Warming_Fire_Light").at(0);
    EXPECT_EQ(fire->Position(), Vec3(-281, 210.6f, -2));
    EXPECT_NE(fire->Require<NewYearWarmLight>().Flame(), nullptr);

    // The lamps of the village know its lanterns.
    NightLampController* lamps = nullptr;
    for (Object& root : village.Roots())
        if (auto* found = root.Get<NightLampController>()) lamps = found;
    ASSERT_NE(lamps, nullptr);
    // One winter fixture for each of the 9 trail lanterns counted above; adding a lantern without
    // registering it with the lamps would fail here.
    EXPECT_EQ(std::ranges::count_if(lamps->Fixtures(), &NightLampController::Fixture::winter), 9);
}

TEST_F(WinterDressing, TheForestHasItsHuntersCampAndNoVillage) {
    Scene& forest = Enter(41);
    NewYearSceneDecor& decor = DecorOf(forest);
    EXPECT_FALSE(decor.safeZone);
    Object& built = *decor.Generated();
    EXPECT_EQ(Named(built, "Trail_Lantern_").size(), 10u);
    EXPECT_EQ(Named(built, "Palisade_").size(), 2u);
    EXPECT_EQ(Named(built, "Grove_").size(), 22u);
    EXPECT_TRUE(Named(built, "North_Chief_Lodge").empty());
    EXPECT_EQ(Named(built, "Warming_Fire_Light").at(0)->Position(), Vec3(-194, -91.5f, -2));
    // The forest's decor is no safe zone, and the blizzard it makes must carry the same setting.
    EXPECT_FALSE(Named(built, "Winter_Weather").at(0)->Require<NewYearBlizzard>().safeZone);
}

// Covers firs from the whole scene, both those the dressing builds and those that were there
// before.
TEST_F(WinterDressing, NoFirStandsInFrontOfAPlayerArrivingAtTheEntry) {
    for (const int32_t index : {40, 41}) {
        Scene& scene = Enter(index);
        std::optional<Vec2> entry;
        for (Object& root : scene.Roots())
            if (root.Name() == "Вход") entry = root.Position2D();
        ASSERT_TRUE(entry) << index;
        // The middle of a player standing there.
        const Vec2 body = *entry + Vec2(0, 0.6f);
        for (Object& root : scene.Roots()) {
            for (const SpriteRenderer* fir : root.FindAllInChildren<SpriteRenderer>()) {
                const std::string& name = fir->Owner().Name();
                const auto isFir = [&](std::string_view word) { return name.find(word) != std::string::npos; };
                // Firs are recognised by any of three words in their names; other sprites may
                // overlap the entry freely.
                if (!isFir("Fir") && !isFir("Ель") && !isFir("Ёлочка")) continue;
                const Bounds drawn = fir->WorldBounds();
                // A fir hides the player when its drawn box holds the middle of his body and it is
                // rooted lower than the entry, which puts it in front. With the entry at (0, 0)
                // the body is at (0, 0.6): a fir rooted at y = -1 and drawn from x -1 to 1 and y
                // -1 to 3 fails, while one rooted above the entry stands behind him and passes.
                const bool covers = drawn.min.x < body.x && drawn.max.x > body.x && drawn.min.y < body.y &&
                                    drawn.max.y > body.y && fir->Owner().Position2D().y < entry->y;
                EXPECT_FALSE(covers) << index << ": " << fir->Owner().Path();
            }
        }
    }
}

// The players walk by the location's grid, here and on the server alike; what the dressing builds solid stands on cells
// of it that stop them, and its gate lets them through.
TEST_F(WinterDressing, WhatItBuildsSolidStopsAWalkerAndItsGateLetsHimThrough) {
    for (const int32_t index : {40, 41}) {
        SCOPED_TRACE(index);
        Scene& scene = Enter(index);
        // The grid is found by the scene's name, so this also requires that the location has a
        // baked grid under that key.
        const auto bytes = Resources::Read(EntryKind::Binary, "BaseGrids/" + std::string(KeyName(scene.Name())));
        ASSERT_TRUE(bytes);
        const WalkGrid grid = WalkGrid::FromBytes(AsBytes(bytes->bytes)).value();
        const Walker walker{grid};
        Object& built = *DecorOf(scene).Generated();

        const auto colliders = built.FindAllInChildren<BoxCollider>(Include::Inactive);
        // A lower bound, so that the loop below cannot pass by finding nothing to check.
        EXPECT_GE(colliders.size(), index == 40 ? 17u : 11u) << "the solid props, the palisade and the gate's posts";
        for (const BoxCollider* collider : colliders) {
            // Along the middle of its base, as finely as cells can follow it.
            const Rect base = collider->Bounds();
            std::vector<Vec2> points;
            // Steps 0.35 along the base and stays 0.35 inside both ends. A base from 0 to 1.4
            // gives 0.35, 0.7 and 1.05; the small slack keeps the last point when the sums round
            // up.
            for (float x = base.x + 0.35f; x <= base.Right() - 0.35f + 1e-3f; x += 0.35f)
                points.emplace_back(x, base.Center().y);
            // A base narrower than 0.7 yields no point in the loop, so its centre stands in and
            // even a thin post is checked.
            if (points.empty()) points.push_back(base.Center());
            for (const Vec2& point : points) {
                EXPECT_FALSE(walker.IsWalkableCell(grid.Frame().WorldToGrid(point)))
                    << collider->Owner().Path() << " at " << point.x << " " << point.y;
            }
        }

        // Straight through the gate, between its posts, where nothing of the location stands in it; and not through
        // the palisade beside it.
        const Vec2 gate = Named(built, "Open_Winter_Gate").at(0)->Position2D();
        // Three parallel crossings, from 2 below the gate to 2 above it, ask for an opening at
        // least 1.2 wide.
        for (const float across : {-0.6f, 0.0f, 0.6f}) {
            EXPECT_TRUE(walker.IsLineWalkable(gate + Vec2(across, -2), gate + Vec2(across, 2))) << across;
        }
        for (const float along : {-7.0f, -4.5f, 4.5f, 7.0f}) {
            // In the forest, which has two palisade pieces against the village's four, the outer
            // crossings at 7 are left out and those at 4.5 remain.
            if (index == 41 && std::abs(along) > 5) continue;
            EXPECT_FALSE(walker.IsLineWalkable(gate + Vec2(along, -2), gate + Vec2(along, 2))) << along;
        }
    }
}

// As the houses that a plan places: a player who stands behind a building of the village, where its picture covers him,
// sees through it; one in front of it does not.
TEST_F(WinterDressing, ItsBuildingsTurnSeeThroughOverAPlayerBehindThemAndNotInFront) {
    Scene& village = Enter(40);
    const auto bytes = Resources::Read(EntryKind::Binary, "BaseGrids/" + std::string(KeyName(village.Name())));
    ASSERT_TRUE(bytes);
    const WalkGrid grid = WalkGrid::FromBytes(AsBytes(bytes->bytes)).value();
    const Walker walker{grid};
    const auto walkable = [&](Vec2 at) { return walker.IsWalkableCell(grid.Frame().WorldToGrid(at)); };
    // The first place of a box, row by row from the bottom, where a player can stand.
    const auto standing = [&](const Rect& area) -> std::optional<Vec2> {
        for (float y = area.y; y <= area.Top(); y += 0.25f)
            for (float x = area.x; x <= area.Right(); x += 0.25f)
                if (walkable({x, y})) return Vec2(x, y);
        return std::nullopt;
    };

    std::vector<Ref<SpriteRenderer>> faded;
    // Tells whether the query at that place lists this very renderer, compared by address. The
    // list is shared by all calls, so the check in front of a building relies on the query
    // starting it afresh.
    const auto fades = [&](const SpriteRenderer& building, Vec2 at) {
        DecorTransparencyZone::Query(at, 0.5f, 0, faded);
        return std::ranges::find(faded, &building, &Ref<SpriteRenderer>::Get) != faded.end();
    };
    Object& landmarks = *Named(*DecorOf(village).Generated(), "Village_Landmarks").at(0);
    int seen = 0;
    for (Object& each : landmarks.Children()) {
        Object* building = &each;
        const auto* base = building->Get<BoxCollider>();
        // A child without a box has no base to stand behind, and the gate is meant to be walked
        // through.
        if (!base || building->Name() == "Open_Winter_Gate") continue;
        SCOPED_TRACE(building->Name());
        const auto& picture = building->Require<SpriteRenderer>();
        const Rect drawn = Flattened(picture.WorldBounds());
        const Rect foot = base->Bounds();
        // The part of the picture above the base, drawn in by 0.3 on each side. A picture from (0,
        // 0) to (6, 8) on a base whose top is at 2 is searched from (0.3, 2.3) to (5.7, 7.7).
        const auto behind = standing(Rect::FromMinMax({drawn.x + 0.3f, foot.Top() + 0.3f}, drawn.Max() - Vec2(0.3f)));
        ASSERT_TRUE(behind);
        EXPECT_TRUE(fades(picture, *behind)) << behind->x << " " << behind->y;
        // It sorts above him wherever he stands, so in front of it he must stand clear of what it draws: lower than
        // his figure reaches up.
        const auto before = standing(Rect::FromMinMax({drawn.x, drawn.y - 4}, {drawn.Right(), drawn.y - 2.2f}));
        ASSERT_TRUE(before);
        EXPECT_FALSE(fades(picture, *before)) << before->x << " " << before->y;
        ++seen;
    }
    // Six single buildings and four palisade pieces make 10. The exact count shows when a building
    // has lost its box and was silently skipped above.
    EXPECT_EQ(seen, 10)
        << "the lodge, the stall, the store, the festival fir, the pavilion, the shrine and the palisade";
}

// The dressing moves the scene's street posts onto the village's streets: each is sorted, shaded and faded where it
// then stands, not where the plan had put it.
TEST_F(WinterDressing, TheStreetPostsSortAndFadeWhereTheyAreMovedTo) {
    Scene& village = Enter(40);
    // The camera stays in one place while posts all over the village are read, so the roots are
    // taken out of culling first.
    for (Object& root : village.Roots()) SpatialHashingManager2D::ExcludeFromAll(root);
    RunFrames();
    std::vector<Ref<SpriteRenderer>> faded;
    // The third value is the player's depth, a hundredth of his feet's y, on the same scale as a
    // post's z. For a post at y = 100, z is 1; a player at 100.5 has 1.005 and so stands behind
    // it.
    const auto fades = [&](const SpriteRenderer& post, Vec2 feet) {
        DecorTransparencyZone::Query(feet + Vec2(0, 0.15f), 0.5f, feet.y * 0.01f, faded);
        return std::ranges::find(faded, &post, &Ref<SpriteRenderer>::Get) != faded.end();
    };
    int seen = 0;
    for (Object& root : village.Roots()) {
        for (Object* post : Named(root, "Фонарный столб")) {
            const auto& picture = post->Require<SpriteRenderer>();
            const Vec2 foot = post->Position2D();
            SCOPED_TRACE(fmt::format("{} {}", foot.x, foot.y));
            EXPECT_NEAR(post->Position().z, foot.y * 0.01f, 1e-4f);
            // A post may be mirrored when it is moved, and its shadow has to be mirrored with it.
            for (const SpriteRenderer* shadow : post->FindAllInChildren<SpriteRenderer>(Include::Inactive))
                EXPECT_EQ(shadow->FlipX(), picture.FlipX());
            EXPECT_TRUE(fades(picture, foot + Vec2(0, 0.5f)));
            // On the side of its arm, the box on the post and the hand that holds his gun reach out towards each other.
            const float arm = picture.FlipX() ? 1 : -1;
            // For an unflipped post at x = 10 these two places are x = 9, under the arm, and x =
            // 10.9, on the other side. Both are slightly behind the post and must still leave it
            // solid.
            EXPECT_FALSE(fades(picture, foot + Vec2(arm * 1.0f, 0.3f)));
            EXPECT_FALSE(fades(picture, foot + Vec2(-arm * 0.9f, 0.3f)));
            ++seen;
        }
    }
    EXPECT_EQ(seen, 11);
}

// The garland's bulbs hang on the festival fir: when the fir turns see-through over a player behind it, so do they.
TEST_F(WinterDressing, TheGarlandFadesWithTheFestivalFir) {
    Scene& village = Enter(40);
    Object& generated = *DecorOf(village).Generated();
    auto& fir = Named(generated, "Central_Festival_Tree").at(0)->Require<SpriteRenderer>();
    const auto& garland = Named(generated, "Festival_Garlands").at(0)->Require<MeshRenderer>();
    // Gathers the alpha of all the garland's vertices, since its fade is carried by vertex colours
    // in the mesh. The mesh is fetched anew each time.
    const auto alphas = [&] {
        std::vector<int> found;
        for (const Vertex& vertex : garland.GetMesh()->Vertices()) found.push_back(vertex.color.a);
        return found;
    };
    ASSERT_THAT(alphas(), testing::Each(255));

    // As the player's fade sets it.
    const Vec2 foot = fir.Owner().Position2D();
    std::vector<Ref<SpriteRenderer>> faded;
    // First makes sure that a player 1.5 above the fir's foot would fade it at all. The query
    // merely lists renderers, so the alpha is then set by hand.
    DecorTransparencyZone::Query(foot + Vec2(0, 1.5f), 0.5f, 0, faded);
    ASSERT_THAT(faded, testing::Contains(testing::Property(&Ref<SpriteRenderer>::Get, &fir)));
    fir.SetColor(fir.GetColor().WithAlpha(0.2f));
    RunFrames();
    // The alpha is stored in eight bits: 0.2 * 255 = 51. The garland follows the fir's colour when
    // frames run, so the check has to wait for them.
    EXPECT_THAT(alphas(), testing::Each(51));
    fir.SetColor(fir.GetColor().WithAlpha(1));
    RunFrames();
    EXPECT_THAT(alphas(), testing::Each(255));
}

TEST_F(WinterDressing, ItsBuildersSnapPropsCloseLoopsAndKeepFirsOffEarlierTrails) {
    Scene& forest = Enter(41);
    NewYearSceneDecor& decor = DecorOf(forest);
    Object& group = decor.Group(*decor.Generated(), "Probe");

    // Values go to the nearest step, as with a step of 0.04: 0.01 is a quarter of it and falls to
    // 0, 0.03 is three quarters and rises to 0.04.
    EXPECT_EQ(NewYearSceneDecor::Snap(0.01), 0);
    EXPECT_NEAR(NewYearSceneDecor::Snap(0.03), 0.04, 1e-9);
    // The prop snaps both coordinates itself, so callers may pass unrounded ones: (0.03, 0.01)
    // lands on (0.04, 0).
    SpriteRenderer* sign = decor.Prop(group, "Decor/Sign", "Probe_Sign", 0.03, 0.01, true, true);
    ASSERT_NE(sign, nullptr);
    EXPECT_NEAR(sign->Owner().LocalPosition().x, 0.04f, 1e-6f);
    EXPECT_EQ(sign->Owner().LocalPosition().y, 0);
    EXPECT_TRUE(sign->FlipX());

    // The last point repeats the first, which marks the trail as closed. It has no ends, so all
    // its vertices carry one fixed value instead of a distance.
    const std::vector<Vec2> loop{{500, 500}, {504, 500}, {504, 504}, {500, 500}};
    const MeshRenderer* closed = decor.Trail("Probe_Loop", 2, loop);
    ASSERT_NE(closed, nullptr);
    for (const Vertex& vertex : closed->GetMesh()->Vertices()) EXPECT_EQ(vertex.uv.y, 10);
    // On an open trail the second texture coordinate is the distance to the nearer end. This one
    // is 10 long, so it runs from 0 up to about 5 in the middle and back to 0.
    const std::vector<Vec2> open{{600, 500}, {610, 500}};
    const auto vertices = decor.Trail("Probe_Open", 2, open)->GetMesh()->Vertices();
    EXPECT_EQ(vertices.front().uv.y, 0);
    EXPECT_EQ(vertices.back().uv.y, 0);
    EXPECT_NEAR(vertices[vertices.size() / 2].uv.y, 5, 0.5f);

    // A trail runs along y = 700 from x = 700 to 710: a point 2.4 from it is too near, one 2.6 away is not.
    const std::vector<Vec2> path{{700, 700}, {710, 700}};
    // Routes become known as trails are laid: the same point is free before the call and too near
    // after it. Firs must therefore be placed after the trails they should avoid.
    EXPECT_FALSE(decor.NearRoute({705, 702.4f}, 2.5f));
    decor.Trail("Probe_Path", 2, path);
    EXPECT_TRUE(decor.NearRoute({705, 702.4f}, 2.5f));
    EXPECT_FALSE(decor.NearRoute({705, 702.6f}, 2.5f));
    // Beyond the trail's end the distance is taken to the end point itself: from (711, 701) to
    // (710, 700) it is about 1.41, within 2.5.
    EXPECT_TRUE(decor.NearRoute({711, 701}, 2.5f));
}

TEST_F(WinterDressing, ASceneAlreadyDressedIsLeftAlone) {
    RunFrames();
    Object& holder = Object::Create("Убранство");
    // The holder is switched off while it is put together, so that the decor wakes with the
    // generated child already in place. Added to an active holder before that child, it would find
    // nothing and build.
    holder.SetActive(false);
    Object::Create(std::string(NewYearSceneDecor::kGeneratedName), &holder);
    auto& decor = holder.Add<NewYearSceneDecor>();
    holder.SetActive(true);
    EXPECT_EQ(decor.Generated(), nullptr);
    // The one child is the one made here; a second would mean that the scene was dressed twice.
    EXPECT_EQ(holder.ChildCount(), 1);
}

class AtmosphereLights : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        RunFrames();
        Object& eye = Object::Create("Camera");
        eye.SetPosition(Vec3(0, 0, -10));
        // A size of 5 is half the view's height, and the aspect of 1.6 makes its half-width 8. The
        // tests below count their distances from that 8.
        camera = eye.Add<Camera>();
        camera->SetSize(5);
        camera->SetAspect(1.6f);
    }

    Ref<Camera> camera;
};

TEST_F(AtmosphereLights, TheEightNearestFixturesInViewAreLitAtNight) {
    auto& lights = Object::Create("Тыквы").Add<HalloweenAtmosphere>();
    // Twelve fixtures from x = -5.5 to 5.5, all in view, compete for eight lights. Indices 2 to 9
    // lie within 3.5 of the centre and win; the next nearest, at 4.5, stay dark.
    for (int i = 0; i < 12; ++i)
        lights.fixtures.push_back(
            {.position = Vec2(static_cast<float>(i) - 5.5f, 0), .color = colors::kWhite, .radius = 2});
    lights.Evaluate(camera.Get(), 0.15f, 0);
    EXPECT_EQ(lights.ActiveLights(), 8);
    std::vector<int> chosen(lights.Chosen().begin(), lights.Chosen().end());
    // Which pool light serves which fixture is left open, so the indices are sorted before they
    // are compared.
    std::ranges::sort(chosen);
    EXPECT_THAT(chosen, testing::ElementsAre(2, 3, 4, 5, 6, 7, 8, 9));
    const Light& first = *lights.PoolLight(0);
    EXPECT_TRUE(first.IsEnabled());
    // The flicker is shifted by the fixture's index, so neighbours do not pulse together. With the
    // clock at 0 the index alone is left inside the sine.
    EXPECT_NEAR(first.intensity, 0.8f + 0.06f * std::sin(static_cast<float>(lights.Chosen()[0])), 1e-5f);
    EXPECT_EQ(first.Owner().Name(), "Halloween_Pooled_Light_0");

    // By day, and without a camera, none burns.
    lights.Evaluate(camera.Get(), 0.75f, 1);
    EXPECT_EQ(lights.ActiveLights(), 0);
    lights.Evaluate(nullptr, 0, 1);
    EXPECT_EQ(lights.ActiveLights(), 0);
    // Pool lights are switched off and kept, not destroyed, so the reference taken above still
    // holds.
    EXPECT_FALSE(first.IsEnabled());
}

TEST_F(AtmosphereLights, AFixtureOutsideTheViewIsLitOnlyWhenItsRadiusReachesIn) {
    auto& lights = Object::Create("Свечи").Add<ValentineAtmosphere>();
    // The view reaches x = 8: the first light reaches in to 7.5, the second only to 11.
    lights.fixtures.push_back({.position = Vec2(10, 0), .color = colors::kWhite, .radius = 2.5f});
    lights.fixtures.push_back({.position = Vec2(20, 0), .color = colors::kWhite, .radius = 9});
    lights.Evaluate(camera.Get(), 0, 0);
    EXPECT_EQ(lights.ActiveLights(), 1);
    EXPECT_EQ(lights.Chosen()[0], 0);
    // Now 20 - 12.5 = 7.5 lies inside the edge at 8, so the far fixture is lit too.
    lights.fixtures[1].radius = 12.5f;
    lights.Evaluate(camera.Get(), 0, 0);
    EXPECT_EQ(lights.ActiveLights(), 2);
    // 10.6 - 2.5 = 8.1 is just outside the view. The first fixture drops out, and the chosen list
    // closes up with index 1 at its front.
    lights.fixtures[0].position.x = 10.6f;
    lights.Evaluate(camera.Get(), 0, 0);
    EXPECT_EQ(lights.ActiveLights(), 1);
    EXPECT_EQ(lights.Chosen()[0], 1);
}

TEST_F(AtmosphereLights, AnEmptyListMakesItsPoolAndNeverLightsIt) {
    Object& holder = Object::Create("Огни");
    auto& lights = holder.Add<SeasonalPropLights>();
    // The pool is made in full when the component is added, before any fixture is known, so
    // fixtures can be filled in later.
    EXPECT_EQ(holder.ChildCount(), SeasonalAtmosphereLights::Budget);
    EXPECT_EQ(holder.Child(7).Name(), "Seasonal_Pooled_Light_7");
    lights.Evaluate(camera.Get(), 0, 0);
    EXPECT_EQ(lights.ActiveLights(), 0);
}

TEST_F(AtmosphereLights, AWarmFireBurnsAtNightNearTheView) {
    Object& fire = Object::Create("Warming_Fire_Light");
    fire.SetPosition(Vec3(12, 0, -2));
    auto& warm = fire.Add<NewYearWarmLight>();
    ASSERT_NE(warm.Flame(), nullptr);
    EXPECT_EQ(warm.Flame()->outerRadius, NewYearWarmLight::Radius);
    warm.UpdateLighting(camera.Get(), 0, 3);  // The view reaches 8, widened by 4.5.
    EXPECT_TRUE(warm.Flame()->IsEnabled());
    // The intensity flickers, so a range is checked and not one value.
    EXPECT_GT(warm.Flame()->intensity, 0.9f);
    EXPECT_LT(warm.Flame()->intensity, 1.2f);
    // At 0.8 it is day, and the fire goes out though it is still near enough.
    warm.UpdateLighting(camera.Get(), 0.8f, 3);
    EXPECT_FALSE(warm.Flame()->IsEnabled());
    // The widened view ends at 8 + 4.5 = 12.5: the fire burned at 12, and at 13 it is dark even at
    // night.
    fire.SetPosition(Vec3(13, 0, -2));
    warm.UpdateLighting(camera.Get(), 0, 3);
    EXPECT_FALSE(warm.Flame()->IsEnabled());
}

}  // namespace
}  // namespace cinder
