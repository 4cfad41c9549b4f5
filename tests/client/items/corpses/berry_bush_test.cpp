#include "client/items/corpses/berry_bush_client_registry.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "tests/client/items/corpses/remains_test.h"

namespace cinder {
namespace {

class Bushes : public Remains {
protected:
    void Full(std::optional<std::vector<BushState>> items) {
        server.Client().Send(BushFullSnapshotMsg{.serverTime = 1, .items = std::move(items)});
        RunFrames(2);
    }
    void Delta(std::vector<BushState> items) {
        server.Client().Send(BushDeltaMsg{.serverTime = 1, .items = std::move(items)});
        RunFrames(2);
    }
    std::string SpriteOf(int32_t id) const {
        const BushView* view = bushes->Find(id);
        const Sprite* sprite = view ? view->spriteRenderer->GetSprite().get() : nullptr;
        return sprite ? sprite->Name() : "";
    }
};

TEST_F(Bushes, ABushShowsItsBerriesAndLeavesWhenTheServerSaysItIsGone) {
    Full(std::vector<BushState>{{.id = 1, .pos = {2, 1}, .hasBerries = true}, {.id = 2, .pos = {4, 1}}});
    EXPECT_EQ(SpriteOf(1), "С ягодами");
    EXPECT_EQ(SpriteOf(2), "Без ягод");
    EXPECT_TRUE(bushes->Find(1)->HasBerries());

    BushView* picked = bushes->Find(1);
    Delta({{.id = 1, .pos = {2.5f, 1}, .hasBerries = false, .nextRespawnAt = 40}, {.id = 3, .pos = {6, 1}}});
    EXPECT_EQ(bushes->Find(1), picked);
    EXPECT_EQ(SpriteOf(1), "Без ягод");
    EXPECT_EQ(picked->Owner().Position2D(), Vec2(2.5f, 1));
    EXPECT_TRUE(bushes->Find(3));

    Delta({{.id = 2, .nextRespawnAt = -1}, {.id = 9, .nextRespawnAt = -1}});
    EXPECT_FALSE(bushes->Find(2));
    EXPECT_TRUE(bushes->Find(1) && bushes->Find(3));
}

TEST_F(Bushes, ASnapshotWithoutLiveBushesClearsThemAll) {
    const std::vector<BushState> two{{.id = 1, .hasBerries = true}, {.id = 2, .pos = {3, 0}}};
    for (const auto& emptying :
         {std::optional<std::vector<BushState>>(std::vector<BushState>{}), std::optional<std::vector<BushState>>(),
          std::optional(std::vector<BushState>{{.id = 1, .nextRespawnAt = -1}})}) {
        Full(two);
        ASSERT_TRUE(bushes->Find(1) && bushes->Find(2));
        Full(emptying);
        EXPECT_FALSE(bushes->Find(1) || bushes->Find(2));
    }
}

TEST_F(Bushes, ASwitchedOffRegistryLeavesNoBushesBehind) {
    Full(std::vector<BushState>{{.id = 1, .hasBerries = true}, {.id = 2, .pos = {3, 0}}});
    ASSERT_TRUE(bushes->Find(1) && bushes->Find(2));
    bushes->SetEnabled(false);
    RunFrames(1);
    EXPECT_TRUE(bushes->Views().empty());
    bushes->SetEnabled(true);
    Full(std::vector<BushState>{{.id = 2, .pos = {3, 0}}});
    EXPECT_FALSE(bushes->Find(1));
    EXPECT_TRUE(bushes->Find(2));
}

TEST_F(Bushes, ARefusedHarvestIsOnlyLogged) {
    Full(std::vector<BushState>{{.id = 1, .hasBerries = true}});
    server.Client().Send(BushHarvestResponseMsg{.ok = false, .error = "Ягоды ещё не созрели"});
    RunFrames(2);
    EXPECT_EQ(TakeWarnings(), std::vector<std::string>{"[Bush] Harvest failed: Ягоды ещё не созрели"});
    EXPECT_EQ(SpriteOf(1), "С ягодами");
}

}  // namespace
}  // namespace cinder
