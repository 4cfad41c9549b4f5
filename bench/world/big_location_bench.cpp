#include <filesystem>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "client/world/culling/spatial_hashing_manager_2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/resources/texture.h"
#include "engine/render/window.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

/// The largest location, by the number of its objects.
constexpr int32_t kLargest = 3;
/// Half the height of the follow camera's view, in world units.
constexpr float kViewSize = 7.5f;

/// A frame of the birch forest at its entry, seen by a camera that the chunk culler follows.
class Location {
public:
    explicit Location(bool onlyNearChunks) {
        Scenes::Load(kLargest, LoadMode::Single);
        while (!Scenes::Find(kLargest) || !Scenes::Find(kLargest)->IsLoaded()) _game.RunFrame();
        Scene& scene = *Scenes::Find(kLargest);

        Object* entry = nullptr;
        for (Object& root : scene.Roots()) {
            if (root.Name() == "Вход") entry = &root;
        }
        Object& eye = Object::Create("Camera");
        eye.SetTag(std::string(Camera::kMainTag));
        eye.SetPosition(Vec3(Vec2(entry->Position()), -100));
        eye.Add<Camera>().SetSize(kViewSize);
        SpatialHashingManager2D::FindForScene(scene)->BindPlayer(&eye);
        for (int frame = 0; frame < 3; ++frame) _game.RunFrame();

        // What lies beyond the culling distance is off; the limit has none of it at all.
        if (onlyNearChunks) {
            std::vector<Object*> far;
            scene.VisitObjects(Include::Inactive, [&](const Object& object) {
                if (object.Tag() == SpatialHashingManager2D::kChunkTag && !object.IsActiveSelf()) {
                    far.push_back(const_cast<Object*>(&object));
                }
                return false;
            });
            for (Object* chunk : far) chunk->Destroy();
            _game.RunFrame();
        }
        DrawFrame();
    }

    void DrawFrame() {
        _game.RunFrame();
        Service<RenderPipeline>().DrawScreen(*_screen);
        glFinish();
    }

private:
    Game _game{{.dataFolder = std::filesystem::temp_directory_path() / "cinderbarrow-bench",
                .isolated = true,
                .clock = std::make_shared<SimulatedClock>()}};
    Asset<Texture> _screen = Texture::CreateTarget("Screen", Window::kDefaultSize.x, Window::kDefaultSize.y);
};

void Frames(benchmark::State& state, bool onlyNearChunks) {
    Location location(onlyNearChunks);
    for (auto _ : state) location.DrawFrame();
}

// In real time, because the software renderer works on threads of its own.
BENCHMARK_CAPTURE(Frames, , false)->Name("BigLocation/ours")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frames, , true)->Name("BigLocation/limit")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cinder
