#include "client/world/depth/decor_transparency_zone.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "shared/protocol/messages/player/player_state.h"
#include "tests/client/player/logged_in.h"

namespace cinder {
namespace {

/// The local player in the birch forest, put by the server beside its trees.
class DecorFade : public LoggedIn {
protected:
    void StandAt(Vec2 at) {
        server.Client().character->position = at;
        server.Client().Send(PlayerDeltaMsg{
            .items =
                std::vector{PlayerStateNet{.connectionId = server.Client().Id(), .x = at.x, .y = at.y, .alive = true}},
            .serverTime = server.Now().count()});
        RunFor(0.5s);
    }

    /// A tree of the forest that can hide a player, away from the others.
    SpriteRenderer* LoneTree() {
        SpriteRenderer* found = nullptr;
        Scenes::Active().VisitObjects(Include::ActiveOnly, [&](Object& object) {
            if (!object.Get<DecorTransparencyZone>() || object.Name() != "Береза") return false;
            auto* renderer = object.Get<SpriteRenderer>();
            if (!renderer || renderer->GetColor().a != 1) return false;
            found = renderer;
            return true;
        });
        return found;
    }
};

TEST_F(DecorFade, ATreeTurnsSeeThroughWhileItHidesThePlayerAndNotWhileHeStandsInFront) {
    SpriteRenderer* tree = LoneTree();
    ASSERT_NE(tree, nullptr);
    const Vec2 foot = tree->Owner().Position2D();

    StandAt(foot + Vec2(0, 1));
    EXPECT_FLOAT_EQ(tree->GetColor().a, 0.2f);

    StandAt(foot - Vec2(0, 1));
    EXPECT_FLOAT_EQ(tree->GetColor().a, 1);

    StandAt(foot + Vec2(0, 1));
    EXPECT_FLOAT_EQ(tree->GetColor().a, 0.2f);
    StandAt(foot + Vec2(12, 1));
    EXPECT_FLOAT_EQ(tree->GetColor().a, 1);
}

}  // namespace
}  // namespace cinder
