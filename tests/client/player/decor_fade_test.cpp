#include <algorithm>

#include "client/world/depth/decor_transparency_zone.h"
#include "client/world/grids/client_grid_data.h"
#include "client/world/outline.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "shared/protocol/messages/player/player_state.h"
#include "tests/client/player/logged_in.h"

namespace cinder {
namespace {

/// Beyond the scan's circle, wherever on the player it lies.
constexpr float kFarEnough = 1.5f;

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

    /// A birch of the forest that hides a player just behind it, and no other tree comes near that place.
    SpriteRenderer* LoneTree() {
        const std::vector<SpriteRenderer*> trees = Trees();
        for (SpriteRenderer* tree : trees) {
            if (tree->Owner().Name() != "Береза") continue;
            const Vec2 behind = tree->Owner().Position2D() + Vec2(0, 1);
            const bool alone = std::ranges::none_of(trees, [&](SpriteRenderer* other) {
                const Rect box = Flattened(other->WorldBounds());
                return other != tree && LengthSquared(box.ClosestPoint(behind) - behind) < kFarEnough * kFarEnough;
            });
            if (alone) return tree;
        }
        return nullptr;
    }

    /// The trees of the forest that can hide a player.
    std::vector<SpriteRenderer*> Trees() {
        std::vector<SpriteRenderer*> trees;
        Scenes::Active().VisitObjects(Include::ActiveOnly, [&](Object& object) {
            if (object.Get<DecorTransparencyZone>() && object.Get<SpriteRenderer>())
                trees.push_back(object.Get<SpriteRenderer>());
            return false;
        });
        return trees;
    }

    /// Those of `trees` that stand in front of `at` and whose sprites cover it.
    static std::vector<SpriteRenderer*> Covering(const std::vector<SpriteRenderer*>& trees, Vec2 at) {
        std::vector<SpriteRenderer*> covering;
        for (SpriteRenderer* tree : trees) {
            if (tree->Owner().Position2D().y < at.y && Flattened(tree->WorldBounds()).Contains(at))
                covering.push_back(tree);
        }
        return covering;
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

TEST_F(DecorFade, WhatAPlayerCannotWalkThroughTurnsSeeThroughAsTreesDo) {
    for (const std::string_view name : {"Легковушка 2", "Остановка", "Стог сена 1"}) {
        SpriteRenderer* found = nullptr;
        Scenes::Active().VisitObjects(Include::Inactive, [&](Object& object) {
            if (object.Name() != name) return false;
            found = object.Get<SpriteRenderer>();
            return true;
        });
        ASSERT_NE(found, nullptr) << name;
        StandAt(found->Owner().Position2D() + Vec2(0, 0.5f));
        EXPECT_LT(found->GetColor().a, 1) << name;
    }
}

TEST_F(DecorFade, APlayerBehindSeveralTreesIsAsClearAsBehindOne) {
    const std::vector<SpriteRenderer*> trees = Trees();
    const WalkGrid& grid = *ClientGridData::Grid();
    // The place on the map just behind a tree where the most crowns overlap.
    Vec2 thicket;
    size_t most = 0;
    for (SpriteRenderer* tree : trees) {
        const Vec2 behind = tree->Owner().Position2D() + Vec2(0, 0.6f);
        if (!grid.IsWalkable(grid.Frame().WorldToGrid(behind), false)) continue;
        if (const size_t count = Covering(trees, behind).size(); count > most) {
            most = count;
            thicket = behind;
        }
    }
    ASSERT_GE(most, 3u);

    StandAt(thicket);
    float seen = 1;  // What of the player shows through all the crowns.
    for (SpriteRenderer* tree : Covering(trees, thicket)) {
        EXPECT_LT(tree->GetColor().a, 1) << tree->Owner().Name();
        seen *= 1 - tree->GetColor().a;
    }
    EXPECT_GE(seen, 0.8f - 1e-4f);

    // Alone again, a tree fades as before.
    SpriteRenderer* tree = LoneTree();
    ASSERT_NE(tree, nullptr);
    StandAt(tree->Owner().Position2D() + Vec2(0, 1));
    EXPECT_FLOAT_EQ(tree->GetColor().a, 0.2f);
}

TEST_F(DecorFade, TreesBeyondTheEdgeOfTheMapTurnSeeThroughOverAPlayerAtTheEdge) {
    const WalkGrid& grid = *ClientGridData::Grid();
    const auto onTheMap = [&](Vec2 at) { return grid.Extent().Contains(grid.Frame().WorldToGrid(at)); };
    // A tree outside the map whose crown reaches over a place on it, just behind the tree.
    SpriteRenderer* outside = nullptr;
    Vec2 edge;
    Scenes::Active().VisitObjects(Include::ActiveOnly, [&](Object& object) {
        auto* sprite = object.Get<SpriteRenderer>();
        if (!sprite || object.Name() != "Ель" || onTheMap(object.Position2D())) return false;
        const Rect box = Flattened(sprite->WorldBounds());
        for (float y = object.Position2D().y + 0.5f; y < box.Top(); y += 0.5f) {
            const Vec2 at(object.Position2D().x, y);
            if (!onTheMap(at) || !grid.IsWalkable(grid.Frame().WorldToGrid(at), false)) continue;
            outside = sprite;
            edge = at;
            return true;
        }
        return false;
    });
    ASSERT_NE(outside, nullptr);

    StandAt(edge);
    EXPECT_LT(outside->GetColor().a, 1);
}

}  // namespace
}  // namespace cinder
