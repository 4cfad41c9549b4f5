#include "client/player/view/arms/player_support_arm.h"
#include "client/player/view/effects/player_swim_visual.h"
#include "client/player/view/player_view.h"
#include "client/world/grids/client_grid_data.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "shared/grid/walk_grid.h"
#include "shared/protocol/messages/player/player_state.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// A pond east of x = 0 in the active scene.
void DigPond() {
    WalkGrid grid({.rotateZDegrees = 0}, {.min = {-20, -20}, .max = {20, 20}});
    for (int x = 0; x <= 20; ++x) {
        for (int y = -20; y <= 20; ++y) grid.Mark(CellKind::Water, {x, y});
    }
    const std::string scene = Scenes::Active().Name();
    ClientGridData::EnsureLoadedActiveScene();  // Its own grid, if any, then ours over it.
    ClientGridData::LoadBytes(grid.ToBytes(scene), scene);
}

class Swimming : public Play {
protected:
    PlayerView& Swimmer() {
        RunFrames(2);
        DigPond();
        auto& view = Instantiate(PlayerView::kTemplate).Require<PlayerView>();
        view.Init(5, "Пловец");
        view.SetLocal(true);
        view.SetWorldPosition({-5, 0});
        RunFrames(2);
        return view;
    }
    static PlayerSwimVisual& Visual(PlayerView& view) { return view.Owner().Require<PlayerSwimVisual>(); }
    static SpriteRenderer& Ripple(PlayerView& view) {
        return view.image_player->Part("Рябь (плавание)").Require<SpriteRenderer>();
    }
};

TEST_F(Swimming, TheBodySinksAtOnceInWaterAndComesBackInTheFrameItLeaves) {
    PlayerView& view = Swimmer();
    const Vec3 home = view.BodyHomeLocalPos();
    EXPECT_FALSE(PlayerSwimVisual::IsLocalSwimming());

    view.SetWorldPosition({5, 0});
    RunFrames(1);
    EXPECT_TRUE(PlayerSwimVisual::IsLocalSwimming());
    const float sink = Visual(view).Sink();
    EXPECT_LT(sink, -0.5f) << "down to the water line";
    EXPECT_NEAR(view.image_player->LocalPosition().y, home.y + sink, PlayerSwimVisual::BobAmp + 1e-4f) << "no fall";
    EXPECT_TRUE(Ripple(view).IsEnabled());
    EXPECT_TRUE(view.Figure()[BodyPart::LeftThigh]->IsForcedHidden()) << "legs under water";
    EXPECT_FALSE(view.Figure().head->IsForcedHidden());

    view.SetWorldPosition({-5, 0});
    RunFrames(1);
    EXPECT_FALSE(PlayerSwimVisual::IsLocalSwimming());
    EXPECT_EQ(Vec2(view.image_player->LocalPosition()), Vec2(home));  // Its depth is the sorting's.
    EXPECT_FALSE(Ripple(view).IsEnabled());
    EXPECT_FALSE(view.Figure()[BodyPart::LeftThigh]->IsForcedHidden());
}

TEST_F(Swimming, ASwimmerKeepsStrokingBrieflyAfterSlowingDown) {
    PlayerView& view = Swimmer();
    PlayerSwimVisual& visual = Visual(view);
    for (int frame = 0; frame < 20; ++frame) {
        view.SetWorldPosition({5 + frame * 0.05f, 0});  // 2.5 units a second
        RunFrames(1);
    }
    EXPECT_TRUE(visual.IsStroking());
    RunFrames(4);  // 0.08 s still
    EXPECT_TRUE(visual.IsStroking());
    RunFrames(20);
    EXPECT_FALSE(visual.IsStroking()) << "treading water";
}

// Departs from the stroke and tread poses, which turn each arm bone about its own origin and set a treading forearm's
// origin at (±0.15, y): our bones are held by their middles, so the arm turns about its shoulder and elbow instead, and
// a treading forearm hangs from an elbow at that point, as before the arms stood beside the torso.
TEST_F(Swimming, AnArmStrokesAndTreadsFromItsJointsWithTheHandOnTheWrist) {
    PlayerView& view = Swimmer();
    const Object& upper = view.Figure()[BodyPart::LeftUpperArm]->Owner();
    const Object& fore = view.Figure()[BodyPart::LeftForearm]->Owner();
    const Object& hand = view.Figure().leftHand->Owner();
    const Object& torso = view.Figure()[BodyPart::Torso]->Owner();
    // A bone's joint is 0.49 (upper arm) or 0.47 (forearm) of its length above its middle, along the bone.
    const auto joint = [](const Object& bone, float above) {
        return Vec2(bone.LocalPosition() + bone.LocalRotation() * Vec3(0, above, 0));
    };
    const auto wrist = [&] { return joint(fore, -0.36f * 0.53f); };
    const auto palm = [&] {
        const auto* sprite = view.Figure().leftHand->GetSprite().get();
        return Vec2(hand.LocalPosition() + hand.LocalRotation() * Vec3(PlayerSupportArm::PalmCenter(sprite), 0));
    };
    // The torso sways as it strokes, and carries the shoulder.
    const auto shoulder = [&] {
        return Vec2(torso.LocalPosition() + torso.LocalRotation() * PlayerSupportArm::MainShoulderInTorso);
    };

    bool stroked = false;
    for (int frame = 0; frame < 30; ++frame) {
        view.SetWorldPosition({5 + frame * 0.05f, 0});
        RunFrames(1);
        if (!Visual(view).IsStroking() || view.Figure()[BodyPart::LeftUpperArm]->IsForcedHidden()) continue;
        stroked = true;
        EXPECT_LT(Distance(joint(upper, 0.32f * 0.49f), shoulder()), 1e-4f) << "the arm stays on its shoulder";
        EXPECT_LT(Distance(joint(upper, -0.32f * 0.51f), joint(fore, 0.36f * 0.47f)), 1e-4f) << "and its elbow";
        EXPECT_LT(Distance(palm(), wrist()), 1e-4f);
    }
    EXPECT_TRUE(stroked);
    RunFrames(40);
    ASSERT_FALSE(Visual(view).IsStroking());
    EXPECT_NEAR(joint(fore, 0.36f * 0.47f).x, 0.15f, 1e-4f) << "the treading elbow";
    EXPECT_LT(Distance(palm(), wrist()), 1e-4f);
}

TEST_F(Swimming, NobodySwimsOnAVehicle) {
    PlayerView& view = Swimmer();
    view.SetMountedByBike(true, {5, 0});
    RunFrames(2);
    EXPECT_FALSE(PlayerSwimVisual::IsLocalSwimming());
    EXPECT_FALSE(Visual(view).InWater());
}

// Knocked down in the water, whatever health his plate still shows, he lies as he would on land: the body is not sunk
// to a swimmer's water line under the lying pose, and the plate hangs just over him as it does there. He swims again
// once he is up.
TEST_F(Swimming, ADownedSwimmerLiesAsOnLandWithHisPlateJustOverHim) {
    PlayerView& view = Swimmer();
    const Vec3 home = view.BodyHomeLocalPos();
    const Object& plate = view.uiCanvas->Owner();
    view.ApplyVisual(PlayerStateNet{.connectionId = 5, .legs = 20, .body = 20});
    RunFrames(60);
    const Vec3 lyingOnLand = plate.LocalPosition();
    view.ApplyVisual(PlayerStateNet{.connectionId = 5});
    RunFrames(10);

    view.SetWorldPosition({5, 0});
    RunFrames(10);
    ASSERT_TRUE(Visual(view).InWater());
    view.ApplyVisual(PlayerStateNet{.connectionId = 5, .legs = 20, .body = 20});
    RunFrames(60);
    EXPECT_FALSE(Visual(view).InWater());
    EXPECT_EQ(Vec2(view.image_player->LocalPosition()), Vec2(home)) << "not sunk";
    EXPECT_FALSE(view.Figure()[BodyPart::LeftThigh]->IsForcedHidden());
    EXPECT_FALSE(Ripple(view).IsEnabled());
    EXPECT_NEAR(plate.LocalPosition().y, lyingOnLand.y, 1e-4f);

    view.ApplyVisual(PlayerStateNet{.connectionId = 5});
    RunFrames(2);
    EXPECT_TRUE(Visual(view).InWater()) << "up again, he swims";
}

}  // namespace
}  // namespace cinder
