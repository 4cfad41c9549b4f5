#include <gtest/gtest.h>

#include "client/world/culling/chank.h"
#include "client/world/culling/spatial_hashing_manager_2d.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

class ChunkCulling : public Play {
protected:
    void SetUp() override {
        RunFrames();
        Scenes::SetActive(Scenes::CreateEmpty("Culled"));
    }

    static Object& Chunk(Vec2 at) {
        Object& chunk = Object::Create("Chunk");
        chunk.SetPosition(Vec3(at, 0));
        return chunk;
    }
};

// The older culling switches the chunks of the scene's list by their distance, and passes over one that is gone.
TEST_F(ChunkCulling, TheOlderCullingSwitchesChunksByDistanceAndSkipsOnesThatAreGone) {
    Object& near = Chunk({30, 0});
    Object& far = Chunk({90, 0});
    Object& gone = Chunk({10, 0});
    Object& storage = Object::Create("Менеджер чанков");
    storage.Add<ManagerChank>().chunkObjects = {near, gone, far};
    gone.DestroyNow();

    Object::Create("Player").Add<Chank>();
    RunFrames(2);
    EXPECT_TRUE(near.IsActiveSelf());
    EXPECT_FALSE(far.IsActiveSelf());
}

// With cells of 10 and a range of 80, a chunk is on when its cell's centre lies within the range of the player.
TEST_F(ChunkCulling, ChunksAreOnWhoseCellsCentreIsWithinRangeOfThePlayer) {
    const struct {
        Vec2 at;
        bool on;
    } cases[] = {
        {{75, 35}, true},   // The centre of cell (7, 3) is 76.2 from him.
        {{82, 4}, true},    // That of cell (8, 0) is exactly 80.
        {{85, 35}, false},  // That of cell (8, 3) is 85.4.
        {{-85, 5}, false},  // That of cell (-9, 0) is 90.
    };
    std::vector<Object*> chunks;
    for (const auto& each : cases) {
        chunks.push_back(&Chunk(each.at));
        chunks.back()->SetTag(std::string(SpatialHashingManager2D::kChunkTag));
    }
    Object& player = Object::Create("Player");
    player.SetPosition({5, 5, 0});
    auto& manager = Object::Create("Culling").Add<SpatialHashingManager2D>();
    RunFrames(2);
    manager.BindPlayer(&player);
    for (size_t index = 0; index < std::size(cases); ++index)
        EXPECT_EQ(chunks[index]->IsActiveSelf(), cases[index].on) << cases[index].at.x << " " << cases[index].at.y;
}

}  // namespace
}  // namespace cinder
