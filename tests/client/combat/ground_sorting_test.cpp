#include "client/combat/barrels/barrel_client_registry.h"
#include "client/combat/barrels/barrel_view.h"
#include "client/combat/puddles/poison_puddle_view.h"
#include "client/combat/warnings/bomber_telegraph.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/world/depth/transparency_manager.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/sorting/sorting_group.h"
#include "engine/scene/object.h"
#include "shared/protocol/messages/player/player_state.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/client/combat/in_location.h"

namespace cinder {
namespace {

/// Where a renderer or a group comes in the drawing: by layer, then order, then depth, the smaller z in front.
struct Place {
    int layer;
    int order;
    float z;

    explicit Place(const Sorted& sorted, const Object& object)
        : layer(SortingLayers::RankOf(sorted.SortingLayerId())), order(sorted.SortingOrder()), z(object.Position().z) {}

    bool IsInFrontOf(const Place& other) const {
        if (layer != other.layer) return layer > other.layer;
        if (order != other.order) return order > other.order;
        return z < other.z;
    }
};

Place PlaceOf(const SpriteRenderer& sprite) {
    return Place(sprite, sprite.Owner());
}

/// The figure of the local player, beside the barrels that the first location keeps by its road.
class GroundSorting : public InLocation {
protected:
    void SetUp() override {
        InLocation::SetUp();
        ASSERT_TRUE(RunUntil(
            [] {
                return PlayerClientRegistry::Instance && PlayerClientRegistry::Instance->LocalView() &&
                       BarrelClientRegistry::Instance && !BarrelClientRegistry::Instance->Views().empty();
            },
            30s));
        RunFor(0.5s);
    }

    static Place Figure() {
        const SortingGroup& group =
            *PlayerClientRegistry::Instance->LocalView()->Owner().Get<TransparencyManager>()->sorGrop;
        return Place(group, group.Owner());
    }

    void StandAt(Vec2 at) {
        server.Client().character->position = at;
        server.Client().Send(PlayerDeltaMsg{
            .items =
                std::vector{PlayerStateNet{.connectionId = server.Client().Id(), .x = at.x, .y = at.y, .alive = true}},
            .serverTime = server.Now().count()});
        RunFor(0.5s);
    }
};

TEST_F(GroundSorting, ABarrelHidesAPlayerBehindItAndNotOneInFront) {
    const BarrelView& barrel = *BarrelClientRegistry::Instance->Views().begin()->second;
    const SpriteRenderer& sprite = *barrel.Owner().Get<SpriteRenderer>();
    const Vec2 foot = barrel.Owner().Position2D();

    StandAt(foot - Vec2(0, 0.4f));
    EXPECT_TRUE(Figure().IsInFrontOf(PlaceOf(sprite)));
    StandAt(foot + Vec2(0, 0.4f));
    EXPECT_TRUE(PlaceOf(sprite).IsInFrontOf(Figure()));
}

TEST_F(GroundSorting, WarningsAndPuddlesOnTheGroundLieUnderThePlayerWhoStandsInThem) {
    const Vec2 here = PlayerClientRegistry::Instance->LocalView()->Owner().Position2D();
    TcpGameClient::Instatnce->OnBossStrikeWarning.Raise(
        BossStrikeWarningMsg{.x = here.x, .y = here.y, .radius = 2, .delay = 3});
    PoisonPuddleView& puddle = Object::Create("Лужа").Add<PoisonPuddleView>();
    puddle.Owner().SetPosition(Vec3(here, 0));
    puddle.Init(2, 3, std::nullopt);
    RunFrames();

    std::vector<const SpriteRenderer*> ground{puddle.Owner().Get<SpriteRenderer>()};
    for (const auto& scene : Scenes::All()) {
        for (Object& top : scene->Roots()) {
            if (!top.Get<BomberTelegraph>()) continue;
            ground.push_back(top.Part("Ring").Get<SpriteRenderer>());
            ground.push_back(top.Part("Fill").Get<SpriteRenderer>());
        }
    }
    ASSERT_EQ(ground.size(), 3u);
    for (const SpriteRenderer* lying : ground)
        EXPECT_TRUE(Figure().IsInFrontOf(PlaceOf(*lying))) << lying->Owner().Name();
}

}  // namespace
}  // namespace cinder
