#include <cmath>

#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/arms/player_support_arm.h"
#include "client/player/view/player_view.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/templates/template.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

TEST(SupportArmGeometry, SolvesTwoBonesOf032And036TowardsATarget) {
    const struct {
        Vec2 target;
        Vec2 wrist;
    } cases[] = {
        {{2, 0}, {0.68f, 0}},          // out of reach: straight towards it, stopped at 0.68
        {{0, 0}, {0, -0.0401f}},       // on the shoulder: down, folded as far as it goes
        {{0.3f, 0.4f}, {0.3f, 0.4f}},  // within reach: exactly there
        {{0, -0.01f}, {0, -0.0401f}},  // nearer than the fold: no closer
    };
    for (const auto& c : cases) {
        const auto joints = PlayerSupportArm::Solve({0, 0}, c.target);
        EXPECT_NEAR(joints.wrist.x, c.wrist.x, 1e-5f) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(joints.wrist.y, c.wrist.y, 1e-5f) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(Length(joints.elbow), 0.32f, 1e-5f);
        EXPECT_NEAR(Distance(joints.elbow, joints.wrist), 0.36f, 1e-4f);
    }
    // The elbow bends to the left of the way: above a way to the right. b = (0.25 - 0.0272) / 1, h = sqrt(0.1024 - b²).
    const auto bent = PlayerSupportArm::Solve({0, 0}, {0.5f, 0});
    EXPECT_NEAR(bent.elbow.x, 0.2228f, 1e-5f);
    EXPECT_NEAR(bent.elbow.y, std::sqrt(0.1024f - 0.2228f * 0.2228f), 1e-5f);
}

// The bones are siblings in the rig, each set at its centre: the upper arm 0.49 of the way from the shoulder to the
// elbow, the forearm 0.47 of the way from the elbow to the wrist, each turned along its segment from hanging down.
using SupportArmPlacement = EngineTest;

TEST_F(SupportArmPlacement, PlaceArmSetsEachBoneAtItsCentreAlongTheSolvedArm) {
    const struct {
        Vec2 shoulder;
        Vec2 target;
    } grips[] = {
        {{-0.06f, 1.52f}, {-0.5f, 1.3f}},    // a rifle's fore grip ahead of the chest
        {{0.04f, 1.52f}, {-0.25f, 1.1f}},    // a pistol held low
        {{-0.06f, 1.52f}, {-0.06f, 1.52f}},  // on the shoulder
        {{-0.17f, 0.19f}, {1.5f, 2}},        // far out of reach
        {{0, 0}, {0.1f, -0.66f}},            // nearly hanging
    };
    Object& rig = Object::Create("Тело");
    Object& upper = Object::Create("Правое плечо", &rig);
    Object& fore = Object::Create("Правое предплечие", &rig);
    upper.SetLocalPosition({5, 5, 0.25f});
    fore.SetLocalPosition({5, 5, -0.5f});
    for (const auto& grip : grips) {
        const auto [elbow, wrist] = PlayerSupportArm::Solve(grip.shoulder, grip.target);
        const Quat foreTurn = PlayerSupportArm::PlaceArm(upper, fore, grip.shoulder, elbow, wrist);
        const Vec2 upperAt = grip.shoulder + (elbow - grip.shoulder) * 0.49f;
        const Vec2 foreAt = elbow + (wrist - elbow) * 0.47f;
        EXPECT_NEAR(upper.LocalPosition().x, upperAt.x, 1e-5f);
        EXPECT_NEAR(upper.LocalPosition().y, upperAt.y, 1e-5f);
        EXPECT_NEAR(fore.LocalPosition().x, foreAt.x, 1e-5f);
        EXPECT_NEAR(fore.LocalPosition().y, foreAt.y, 1e-5f);
        EXPECT_EQ(upper.LocalPosition().z, 0.25f) << "the depth stays";
        EXPECT_EQ(fore.LocalPosition().z, -0.5f);
        // Turned from hanging straight down: the bone's own downward axis points along its segment.
        const Vec2 upperDown = Vec2(upper.LocalRotation() * Vec3(0, -1, 0));
        const Vec2 foreDown = Vec2(fore.LocalRotation() * Vec3(0, -1, 0));
        EXPECT_NEAR(Dot(upperDown, Normalized(elbow - grip.shoulder)), 1, 1e-4f);
        EXPECT_NEAR(Dot(foreDown, Normalized(wrist - elbow)), 1, 1e-4f);
        EXPECT_NEAR(std::abs(glm::dot(foreTurn, fore.LocalRotation())), 1, 1e-5f) << "returns the forearm's rotation";
    }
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

// Departs from the support arm in where the palm is: the middle of the hand's picture, not its pixel (3, 3), which on
// our hand is a fingertip; and in the shoulders, which stand where our torso has them.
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

    // The main hand comes forward by (-0.21, 0.075) in the rig from where the animator held it.
    PlayerSupportArm& pose = *view.SupportArm();
    const Object& mainHand = *view.Figure().weapon->Owner().Parent();
    const auto mainPalm = [&] {
        const Vec2 centre = PlayerSupportArm::PalmCenter(mainHand.Require<SpriteRenderer>().GetSprite().get());
        return Vec2(mainHand.LocalPosition() + mainHand.LocalRotation() * (mainHand.LocalScale() * Vec3(centre, 0)));
    };
    pose.RestorePose();
    const Vec2 held = mainPalm();
    pose.ApplyPose(Time::RealNow());
    EXPECT_NEAR(mainPalm().x - held.x, -0.21f, 1e-4f);
    EXPECT_NEAR(mainPalm().y - held.y, 0.075f, 1e-4f);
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
