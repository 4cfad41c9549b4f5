#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "client/outlets/players_outlet.h"
#include "client/shell/settings/settings.h"
#include "client/world/depth/decor_transparency_zone.h"
#include "client/world/depth/world_actor_depth.h"
#include "client/world/grids/client_grid_data.h"
#include "client/world/outline.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/sorting/sorting_group.h"
#include "engine/scene/service.h"
#include "tests/client/player/logged_in.h"

namespace cinder {
namespace {

/// Beyond the scan's circle, wherever on the player it lies.
constexpr float kFarEnough = 1.5f;
/// Above his feet.
constexpr float kFigureMiddle = 1;

/// The local player in the birch forest, put by the server beside its trees.
class DecorFade : public LoggedIn {
protected:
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

    /// Those of `trees` that stand in front of a player at `at` and draw over the middle of his figure.
    std::vector<SpriteRenderer*> Covering(const std::vector<SpriteRenderer*>& trees, Vec2 at) {
        std::vector<SpriteRenderer*> covering;
        for (SpriteRenderer* tree : trees) {
            if (tree->Owner().Position2D().y < at.y && DrawsAt(*tree, at + Vec2(0, kFigureMiddle)))
                covering.push_back(tree);
        }
        return covering;
    }

    /// Whether the sprite's pixel at this point of the world is opaque.
    bool DrawsAt(const SpriteRenderer& renderer, Vec2 at) {
        const Sprite& sprite = *renderer.GetSprite();
        if (!Flattened(renderer.WorldBounds()).Contains(at)) return false;
        Vec2 local = at - renderer.Owner().Position2D();
        if (renderer.FlipX()) local.x = -local.x;
        const Vec2 fromCorner =
            local * sprite.PixelsPerUnit() + sprite.Pivot() * Vec2(sprite.Area().width, sprite.Area().height);
        auto [found, added] = _pixels.try_emplace(&sprite);
        if (added) found->second = sprite.ToBitmap();
        const Bitmap& pixels = found->second;
        const int x = static_cast<int>(fromCorner.x);
        const int y = pixels.height - 1 - static_cast<int>(fromCorner.y);
        return x >= 0 && y >= 0 && x < pixels.width && y < pixels.height && pixels.At(x, y)[3] > 0;
    }

    /// The scenery drawn in front of the local player over some point of his body, leaving out what he holds.
    std::vector<SpriteRenderer*> DrawnOverHim() {
        std::vector<Rect> body;
        const SortingGroup* group = nullptr;
        for (const SpriteRenderer* part : Service<PlayersOutlet>().LocalPlayer()->FindAllInChildren<SpriteRenderer>()) {
            if (!part->IsActiveAndEnabled() || !part->GetSprite() || part->Owner().Name().starts_with("Оружие"))
                continue;
            body.push_back(Flattened(part->WorldBounds()));
            if (!group) group = OutermostGroup(part->Owner());
        }
        std::vector<SpriteRenderer*> over;
        if (!group) return over;
        for (SpriteRenderer* tree : Trees()) {
            if (!WorldActorDepth::Occludes(tree, group->Owner().Position().z)) continue;
            if (std::ranges::any_of(body, [&](const Rect& part) {
                    return DrawsAt(*tree, part.Center()) || DrawsAt(*tree, part.Min() + part.Size() * 0.25f) ||
                           DrawsAt(*tree, part.Min() + part.Size() * 0.75f);
                }))
                over.push_back(tree);
        }
        return over;
    }

    /// The walkable place of the location where the most crowns are drawn over the middle of a figure.
    Vec2 Thickest() {
        const std::vector<SpriteRenderer*> trees = Trees();
        const WalkGrid& grid = *ClientGridData::Grid();
        Vec2 thickest;
        size_t most = 0;
        for (int y = grid.Extent().min.y; y <= grid.Extent().max.y; ++y) {
            for (int x = grid.Extent().min.x; x <= grid.Extent().max.x; ++x) {
                if (!grid.IsWalkable({x, y}, false)) continue;
                const Vec2 at = grid.Frame().GridToWorld({x, y});
                if (const size_t count = Covering(trees, at).size(); count > most) {
                    most = count;
                    thickest = at;
                }
            }
        }
        return thickest;
    }

    /// How much of the local player's figure shows in the frame, through the scenery before him: what he changes of
    /// the picture, against what he changes of it with that scenery taken away.
    float ShareOfHimInSight() {
        std::vector<SpriteRenderer*> figure;
        const SortingGroup* group = nullptr;
        std::optional<Rect> drawn;
        for (SpriteRenderer* part : Service<PlayersOutlet>().LocalPlayer()->FindAllInChildren<SpriteRenderer>()) {
            if (!part->IsActiveAndEnabled() || !part->GetSprite()) continue;
            figure.push_back(part);
            if (!group) group = OutermostGroup(part->Owner());
            const Rect box = Flattened(part->WorldBounds());
            drawn = drawn ? drawn->Union(box) : box;
        }
        if (!group || !drawn) return 0;
        std::vector<SpriteRenderer*> before;
        for (SpriteRenderer* tree : Trees()) {
            if (Flattened(tree->WorldBounds()).Overlaps(*drawn) &&
                WorldActorDepth::Occludes(tree, group->Owner().Position().z))
                before.push_back(tree);
        }
        const auto show = [](const std::vector<SpriteRenderer*>& sprites, bool shown) {
            for (SpriteRenderer* sprite : sprites) sprite->SetEnabled(shown);
        };
        const auto changed = [](const Bitmap& with, const Bitmap& without) {
            double sum = 0;
            for (size_t at = 0; at < with.rgba.size(); ++at) {
                if (at % Bitmap::kChannels != 3) sum += std::abs(int{with.rgba[at]} - int{without.rgba[at]});
            }
            return sum;
        };
        RenderPipeline& pipeline = Service<RenderPipeline>();
        const Bitmap seen = pipeline.Capture();
        show(figure, false);
        const Bitmap unseen = pipeline.Capture();
        show(before, false);
        const Bitmap clearUnseen = pipeline.Capture();
        show(figure, true);
        const Bitmap clearSeen = pipeline.Capture();
        show(before, true);
        return static_cast<float>(changed(seen, unseen) / changed(clearSeen, clearUnseen));
    }

private:
    std::map<const Sprite*, Bitmap> _pixels;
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

// What a lamp post draws is its post and, at the top, its arm: a player beside the post stays in sight, under the arm
// too, and one behind it sees it turn see-through. On the side of the arm, the box on the post reaches out a little,
// and the hand that holds his gun as far again towards it.
TEST_F(DecorFade, ALampPostTurnsSeeThroughOverAPlayerBehindItAndNotBesideIt) {
    constexpr int32_t kCamp = 10;
    ASSERT_NO_FATAL_FAILURE(GoTo(kCamp, 0s));
    SpriteRenderer* post = nullptr;
    Scenes::Active().VisitObjects(Include::Inactive, [&](Object& object) {
        if (object.Name() != "Фонарный столб") return false;
        post = object.Get<SpriteRenderer>();
        return true;
    });
    ASSERT_NE(post, nullptr);
    const Vec2 foot = post->Owner().Position2D();
    const float arm = post->FlipX() ? 1 : -1;  // The side that its arm reaches out to.

    for (const Vec2& beside :
         {Vec2(arm * 1.0f, 0.3f), Vec2(-arm * 0.9f, 0.3f), Vec2(arm * 0.6f, 0.1f), Vec2(arm * 1.2f, 1.5f)}) {
        StandAt(foot + beside);
        EXPECT_EQ(post->GetColor().a, 1) << beside.x << " " << beside.y;
    }
    StandAt(foot + Vec2(0, 0.5f));
    EXPECT_FLOAT_EQ(post->GetColor().a, 0.2f);
}

TEST_F(DecorFade, EachTreeThatHidesThePlayerFadesAsOneAloneDoes) {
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
    for (SpriteRenderer* tree : Covering(trees, thicket))
        EXPECT_FLOAT_EQ(tree->GetColor().a, 0.2f) << tree->Owner().Name();

    // Alone again, a tree fades as before.
    SpriteRenderer* tree = LoneTree();
    ASSERT_NE(tree, nullptr);
    StandAt(tree->Owner().Position2D() + Vec2(0, 1));
    EXPECT_FLOAT_EQ(tree->GetColor().a, 0.2f);
}

// Each crown before the player turns as see-through as one alone does, and still dims him a little: deep in a forest,
// where the trees of its edge stand shoulder to shoulder, fifteen of them over him left a twentieth of him in sight.
// Where more than five would stand over the middle of his figure, trees of the scatter before him give way to a bush,
// which leaves him a third of his figure at the least, 0.8 for each; his head or his feet stand clear of others. In the
// birch forest and in the oak forest, where the most stand over him, a quarter of him still shows in the picture. The
// golden route of his mission is turned off in the settings: it runs from his feet, under his shadow or over his
// boots, and what it draws there would be judged as him.
TEST_F(DecorFade, APlayerInTheThickestOfTheForestStaysInSight) {
    constexpr int32_t kOakForest = 7;
    Settings::kMissionPathLine.Store(false);
    for (const int32_t forest : {0, kOakForest}) {
        if (forest) ASSERT_NO_FATAL_FAILURE(GoTo(forest));
        SCOPED_TRACE(forest);
        StandAt(Thickest());
        EXPECT_GT(ShareOfHimInSight(), 0.25f);
    }
}

// A crown whose edge comes within reach of the player beside it may be drawn over his arm and the hand that holds his
// gun, which reaches out beyond the scan's circle on the side that he faces: it turns see-through as one over his
// middle does. So the oak's by the lone wolf's home east of the camp, and the spruces' and the birch's a little behind
// him and about two units to his right.
TEST_F(DecorFade, ACrownBesideThePlayerTurnsSeeThroughWhereItCoversHisArm) {
    const struct {
        Vec2 at;
        std::string_view tree;
    } cases[] = {{{920.0f, 49.6f}, "Дуб"}, {{929.8f, 23.35f}, "Ель 2"}, {{928.4f, 19.85f}, "Береза 2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tree);
        StandAt(c.at);
        const std::vector<SpriteRenderer*> over = DrawnOverHim();
        EXPECT_TRUE(std::ranges::any_of(over, [&](SpriteRenderer* tree) { return tree->Owner().Name() == c.tree; }));
        for (SpriteRenderer* tree : over) {
            EXPECT_LT(tree->GetColor().a, 1)
                << tree->Owner().Name() << " at " << tree->Owner().Position().x << " " << tree->Owner().Position().y;
        }
    }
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
