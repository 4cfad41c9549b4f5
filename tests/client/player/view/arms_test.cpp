#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/arms/player_support_arm.h"
#include "client/player/view/figure/arm.h"
#include "client/player/view/player_view.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/templates/template.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

TEST(Arm, SolvesTwoBonesTowardsATarget) {
    constexpr float kUpper = 0.32f;
    constexpr float kForearm = 0.36f;
    const struct {
        Vec2 target;
        Vec2 wrist;
    } cases[] = {
        {{2, 0}, {0.68f, 0}},          // out of reach: straight towards it
        {{0, 0}, {0, -0.0401f}},       // on the shoulder: down, folded as far as it goes
        {{0.3f, 0.4f}, {0.3f, 0.4f}},  // within reach: exactly there
        {{0, -0.01f}, {0, -0.0401f}},  // nearer than the fold: no closer
    };
    for (const auto& c : cases) {
        const auto joints = Arm::Solve({0, 0}, c.target, kUpper, kForearm);
        EXPECT_NEAR(joints.wrist.x, c.wrist.x, 1e-5f) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(joints.wrist.y, c.wrist.y, 1e-5f) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(Length(joints.elbow), kUpper, 1e-5f);
        EXPECT_NEAR(Distance(joints.elbow, joints.wrist), kForearm, 1e-4f);
    }
    // The elbow bends to the left of the way: above a way to the right.
    EXPECT_GT(Arm::Solve({0, 0}, {0.5f, 0}, kUpper, kForearm).elbow.y, 0);
}

class SupportArm : public Play {
protected:
    PlayerView& Holding(std::string_view gun) {
        Instantiate(TcpGameClient::kRootTemplate);
        RunFrames(2);
        auto& view = Instantiate(PlayerView::kTemplate).Require<PlayerView>();
        view.Init(3, "Стрелок");
        view.SetWepon(gun);
        RunFrames(3);
        return view;
    }

    static Vec3 SupportPalm(const PlayerView& view) {
        const SpriteRenderer& hand = *view.Figure().rightHand;
        return hand.Owner().LocalToWorld(Vec3(PlayerSupportArm::PalmCenter(hand.GetSprite().get()), 0));
    }

    static Vec3 Grip(const PlayerView& view) {
        const SpriteRenderer& weapon = *view.Figure().weapon;
        const Vec2 grip = PlayerSupportArm::FromPivot(*weapon.GetSprite(), view.ItemWepon()->supportGripPixel);
        return weapon.Owner().LocalToWorld(Vec3(grip, 0));
    }
};

// Departs from the support arm's placement, whose upper arm and forearm are siblings in the rig, each sitting 0.49 and
// 0.47 of the way along its bone, 0.32 and 0.36 long, with the palm at the hand picture's pixel (3, 3): the figure's
// arm hangs from joint to joint, each bone pivoting where it meets the one before, as its clips turn it, so the
// bones keep their lengths and turn about their joints, and the palm is the middle of the hand's picture.
TEST_F(SupportArm, ARifleIsHeldByItsForeGrip) {
    PlayerView& view = Holding("АК-47");
    const PlayerSupportArm* arm = view.SupportArm();
    ASSERT_TRUE(arm && arm->IsEnabled());
    EXPECT_FALSE(arm->HandsAreTogether());
    EXPECT_TRUE(view.UseRangedSupportPose());
    EXPECT_LT(Distance(Vec2(SupportPalm(view)), Vec2(Grip(view))), 0.01f);
    EXPECT_EQ(view.Figure().rightHand->SortingOrder(), view.Figure().weapon->SortingOrder() + 2);

    // An axe needs no second hand, and the animator has the arm back.
    view.SetWepon("Топор");
    EXPECT_FALSE(arm->IsEnabled());
    RunFrames(2);
    EXPECT_GT(Distance(Vec2(SupportPalm(view)), Vec2(Grip(view))), 0.05f);
}

TEST_F(SupportArm, APistolIsHeldWithBothHandsTogether) {
    PlayerView& view = Holding("Пистолет ПМ");
    const PlayerSupportArm* arm = view.SupportArm();
    ASSERT_TRUE(arm);
    EXPECT_TRUE(arm->HandsAreTogether());
    EXPECT_EQ(view.Figure()[BodyPart::RightForearm]->SortingOrder(), view.Figure().weapon->SortingOrder());
    EXPECT_LT(Distance(Vec2(SupportPalm(view)), Vec2(Grip(view))), 0.01f);
}

TEST_F(SupportArm, AReloadPlaysTheGunsClipUntilItsTimeIsUp) {
    PlayerView& view = Holding("АК-47");
    PlayerSupportArm& arm = *view.SupportArm();
    view.BeginReloadPose("АК-47", 2, Time::RealNow());
    EXPECT_TRUE(arm.IsReloading());
    RunFor(1s);
    EXPECT_GT(Distance(Vec2(SupportPalm(view)), Vec2(Grip(view))), 0.05f) << "the hand has gone for the magazine";
    RunFor(1.5s);
    EXPECT_FALSE(arm.IsReloading());
    EXPECT_LT(Distance(Vec2(SupportPalm(view)), Vec2(Grip(view))), 0.01f);

    view.BeginReloadPose("АК-47", 2, Time::RealNow());
    view.SetWepon("Автомат «Ветеран»");
    EXPECT_FALSE(arm.IsReloading()) << "another gun ends the reload";
    view.BeginReloadPose("Пистолет ПМ", 2, Time::RealNow());
    EXPECT_FALSE(arm.IsReloading()) << "not the gun in hand";
}

}  // namespace
}  // namespace cinder
