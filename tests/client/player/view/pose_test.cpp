/*
 * Checks, without a scene or a view, the rules that turn a server state into what the animator and
 * the footsteps play. State, flags and weapon become a legs and a body value; that pair and the
 * visible speed give the playback speed, from which Footsteps takes its pitch and cadence.
 */
#include <gtest/gtest.h>

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/player/view/parts/footsteps.h"
#include "client/player/view/parts/player_pose.h"
#include "client/player/view/player_view.h"
#include "shared/catalogs/characters/body_state.h"

namespace cinder {
namespace {

ItemScriptblObjectsOnline Weapon(std::string name, bool ranged, bool reloadMotion = false) {
    ItemScriptblObjectsOnline item;
    item.name = std::move(name);
    item.itemInfo.dist_damage = ranged;
    if (reloadMotion) item.reloadMotion = LazyAsset<AnimationClip>("Анимации/Перезарядка");
    return item;
}

TEST(PlayerPose, ServerStatesBecomeAnimatorValues) {
    const auto rifle = Weapon("АК", true);
    const auto axe = Weapon("Топор", false);
    const auto knuckles = Weapon("Кастет", false);
    // The axe and the knuckles differ only in name, yet strike with 8 and 7. A shoot flag on an
    // idle state gives the same 4 as the Shoot state, while Downed overrides a melee flag.
    const struct {
        BodyState state;
        PlayerPose::Flags flags;
        const ItemScriptblObjectsOnline* weapon;
        int legs;
        int body;
    } cases[] = {
        {BodyState::Walk, {}, nullptr, 1, 1},
        {BodyState::Walk, {}, &rifle, 1, 3},
        {BodyState::Idle, {}, &axe, 1, 0},
        {BodyState::Idle, {.melee = true}, &axe, 1, 8},
        {BodyState::Idle, {.melee = true}, &knuckles, 1, 7},
        {BodyState::Melee, {}, &rifle, 1, 7},
        {BodyState::Shoot, {}, &rifle, 1, 4},
        {BodyState::Idle, {.shoot = true}, &rifle, 1, 4},
        {BodyState::Reload, {}, &rifle, 1, 5},
        {BodyState::Collect, {}, nullptr, 3, 6},
        {BodyState::Fishing, {}, nullptr, 0, 10},
        {BodyState::Sit, {}, &rifle, 4, 9},
        {BodyState::Downed, {.melee = true}, &rifle, 20, 20},
        {BodyState::EmoteSquat, {}, &rifle, 6, 12},
        {BodyState::EmoteWhirlwind, {}, nullptr, 23, 29},
    };
    for (const auto& c : cases) {
        const auto id = static_cast<int>(c.state);
        EXPECT_EQ(PlayerPose::ResolveLegs(c.state, 1), c.legs) << id;
        EXPECT_EQ(PlayerPose::ResolveBody(c.state, c.flags, c.weapon), c.body) << id;
    }
}

TEST(PlayerPose, ReloadPlaysOnTheArmOnlyWithAReloadMotion) {
    const auto plain = Weapon("Обрез", true);
    const auto gripped = Weapon("АК", true, true);
    // A gun with a reload motion keeps the ranged hold on the body during a reload, as the arm
    // plays the clip; other body values pass through unchanged.
    EXPECT_EQ(PlayerPose::AnimatedBody(PlayerView::BodyReloadAnim, &plain), PlayerView::BodyReloadAnim);
    EXPECT_EQ(PlayerPose::AnimatedBody(PlayerView::BodyReloadAnim, &gripped), PlayerView::BodyRangedHoldAnim);
    EXPECT_EQ(PlayerPose::AnimatedBody(PlayerView::BodyRangedShootAnim, &gripped), PlayerView::BodyRangedShootAnim);
}

TEST(PlayerPose, PlaybackFollowsTheVisibleSpeed) {
    const auto speedOf = [](AnimatorState state, float speed, bool riding) {
        return PlayerPose::AnimatorSpeed(state, speed, riding, {});
    };
    // The state is legs, then body. A speed of 0.05 still counts as standing, so playback stays at
    // 1.
    EXPECT_FLOAT_EQ(speedOf({1, 1}, 0.05f, false), 1);
    EXPECT_FLOAT_EQ(speedOf({1, 1}, 4, false), 0.85f);
    EXPECT_FLOAT_EQ(speedOf({1, 4}, 4, false), 1) << "shooting stands";
    EXPECT_FLOAT_EQ(speedOf({1, 1}, 4, true), 1) << "riding";
    EXPECT_FLOAT_EQ(speedOf({0, 1}, 4, false), 1);
}

TEST(Footsteps, KeepTimeWithTheWalk) {
    const Footsteps steps;
    // At an animator speed of 0.85 the cadence is 0.9 and the pitch 0.95 x [0.48, 0.52].
    EXPECT_FLOAT_EQ(steps.PitchFor(0.85f, 0.48f), 0.456f);
    EXPECT_FLOAT_EQ(steps.PitchFor(0.85f, 0.52f), 0.494f);
    // The wait is the shorter of the clip's playing time and the step: 0.3 / 0.456 = 0.66 s
    // against 1 / 0.9 = 1.11 s. A clip of no length takes the full step.
    EXPECT_NEAR(steps.Cadence(0.3f, 0.85f, 0.456f), 0.3f / 0.456f, 1e-5);
    EXPECT_NEAR(steps.Cadence(2, 0.85f, 0.456f), 1 / 0.9f, 1e-5) << "a long clip waits for the next step";
    EXPECT_NEAR(steps.Cadence(0, 0.85f, 0.456f), 1 / 0.9f, 1e-5);
}

}  // namespace
}  // namespace cinder
