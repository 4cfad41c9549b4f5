#include <iostream>
#include <optional>

#include <fmt/format.h>

#include "client/startup/loading/scene_loader.h"
#include "client/world/culling/spatial_hashing_manager_2d.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/light.h"
#include "engine/scene/application.h"
#include "engine/scene/layers.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/catalogs/locations/location_scenes.h"
#include "tests/gallery/gallery.h"
#include "tests/support/locations/seasonal_content.h"

namespace cinder {
namespace {

/// Pixel art is drawn at twice its size at the entry, as the follow camera shows it.
constexpr float kEntryCameraSize = 7.5f;

class LocationGallery : public Gallery {
protected:
    /// Whatever the game's clock says, so that the pictures can be compared.
    static void ShowInDaylight() {
        const Ref<SceneLoader>& screen = SceneLoader::Instatnce;
        if (Light* light = screen && screen->lightObj ? screen->lightObj->Get<Light>() : nullptr) light->intensity = 1;
    }

    void Shoot(std::string_view view) {
        const auto file = drive::Session::BuildFolder() / "gallery/windows" / fmt::format("Locations-{}.png", view);
        RunFrames(3);
        ShowInDaylight();
        player.Shot(file);
        std::cout << file.string() << '\n';
    }

    void Look(int32_t index) {
        const auto content = MountSeasonalContent(index);
        auto loading = content ? Scenes::Load(*content, LoadMode::Single) : Scenes::Load(index, LoadMode::Single);
        const auto find = [&] { return content ? Scenes::Find(*content) : Scenes::Find(index); };
        ASSERT_TRUE(RunUntil([&] { return find() && find()->IsLoaded(); }));
        Scene& scene = *find();
        Object* entry = nullptr;
        Bounds ground;
        bool hasGround = false;
        for (Object& root : scene.Roots()) {
            if (root.Name() == "Вход") entry = &root;
            if (!root.Name().starts_with("Земля ")) continue;
            const Vec3 corner = root.Position();
            if (!hasGround) ground = Bounds{corner, corner};
            ground.Include(corner);
            hasGround = true;
        }
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(hasGround);

        Object& eye = Object::Create("Camera");
        eye.SetTag(std::string(Camera::kMainTag));
        auto& camera = eye.Add<Camera>();
        camera.SetBackground(Color(0.1f, 0.12f, 0.1f, 1));
        camera.SetCullingMask(Layers::kAll & ~Layers::MaskOf({"MiniMap"}));
        if (auto* culler = SpatialHashingManager2D::FindForScene(scene)) culler->BindPlayer(&eye);

        const Vec2 centre(ground.Center());
        eye.SetPosition(Vec3(centre.x, centre.y + 5, -100));
        camera.SetSize(std::max(ground.Size().y, ground.Size().x / 1.78f) / 2 + 8);
        Shoot(fmt::format("{:02}-above", index));

        eye.SetPosition(Vec3(Vec2(entry->Position()), -100));
        camera.SetSize(kEntryCameraSize);
        Shoot(fmt::format("{:02}-entry", index));
    }
};

TEST_P(LocationGallery, SeasonalByDayAndNight) {
    struct Spot {
        int32_t index;
        std::optional<Vec2> at;  ///< Else the entry.
        std::string_view view;
    };
    for (const Spot& spot : {Spot{40, Vec2(-270, 216), "40-village"}, Spot{40, Vec2(-272, 207), "40-gate"},
                             Spot{41, Vec2(-192, -98), "41-camp"}, Spot{58, std::nullopt, "58-pumpkins"},
                             Spot{42, std::nullopt, "42-haven"}}) {
        const auto content = MountSeasonalContent(spot.index);
        ASSERT_TRUE(content);
        // The load itself must finish: when the same scene is shown twice, the first copy is still there until the
        // second replaces it, and with it the camera.
        auto loading = Scenes::Load(*content, LoadMode::Single);
        ASSERT_TRUE(RunUntil([&] { return loading.IsDone(); }));
        ASSERT_TRUE(loading.Succeeded() && Scenes::Find(*content) && Scenes::Find(*content)->IsLoaded());
        Object& eye = Object::Create("Camera");
        eye.SetTag(std::string(Camera::kMainTag));
        auto& camera = eye.Add<Camera>();
        camera.SetBackground(Color(0.05f, 0.06f, 0.08f, 1));
        camera.SetCullingMask(Layers::kAll & ~Layers::MaskOf({"MiniMap"}));
        Vec2 at = spot.at.value_or(Vec2(0));
        if (!spot.at)
            for (Object& root : Scenes::Find(*content)->Roots())
                if (root.Name() == "Вход") at = Vec2(root.Position());
        eye.SetPosition(Vec3(at, -100));
        camera.SetSize(kEntryCameraSize * 1.6f);
        if (auto* culler = SpatialHashingManager2D::FindForScene(*Scenes::Find(*content))) culler->BindPlayer(&eye);
        for (const float ambient : {1.0f, 0.15f}) {
            RunFor(1s);
            const Ref<SceneLoader>& screen = SceneLoader::Instatnce;
            if (Light* light = screen && screen->lightObj ? screen->lightObj->Get<Light>() : nullptr)
                light->intensity = ambient;
            RunFor(1s);
            const auto file = drive::Session::BuildFolder() / "gallery/windows" /
                              fmt::format("Seasonal-{}-{}.png", spot.view, ambient < 0.5f ? "night" : "day");
            player.Shot(file);
            std::cout << file.string() << '\n';
        }
    }
}

// A location is built a part a frame, while the clock stands still: a busy machine runs more frames in which no time
// passes, as while a web request is answered, and the world must come up at the same time of the game all the same,
// or the pictures after it draw its creatures and its notices a frame apart.
TEST_P(LocationGallery, ALocationIsBuiltWhileTheClockStandsStill) {
    RunFrames(2);
    const Clock& clock = *App().GetClock();
    const Seconds began = clock.Elapsed();
    auto loading = Scenes::Load(10, LoadMode::Single);
    ASSERT_TRUE(RunUntil([&] { return loading.IsDone(); }));
    ASSERT_TRUE(loading.Succeeded());
    EXPECT_LE(clock.Elapsed() - began, 2 * drive::Session::kFrame);
}

TEST_P(LocationGallery, Locations) {
    for (const auto& location : LocationScenes::All()) Look(location.index);
}

INSTANTIATE_TEST_SUITE_P(, LocationGallery, testing::Values(std::string_view("ru")),
                         [](const auto& language) { return std::string(language.param); });

}  // namespace
}  // namespace cinder
