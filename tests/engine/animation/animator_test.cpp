/*
 * Poses a small figure, one root with two parts, from controllers and clips written as XML, and
 * compares transforms, looks and state names with values worked out by hand. The fixture installs
 * animation and builds the figure; a test hands over its XML, sets parameters and moves time on.
 * Time moves either in engine frames, which obey the global time scale, or in direct steps of an
 * exact length. Clips that a controller refers to have to be mounted before it is built.
 */
#include "engine/animation/animator.h"

#include <gmock/gmock.h>

#include "engine/animation/animation_controller.h"
#include "engine/animation/clip_sampler.h"
#include "engine/animation/install.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/pack/sprite_record.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/time.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "tests/support/common/allocation_counter.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

Entry Document(std::string key, std::string text) {
    return {EntryKind::Xml, std::move(key), "test.xml", std::move(text)};
}

void Mount(std::vector<Entry> entries) {
    Service<AssetLibrary>().Mount("test", Pack::FromBytes(Pack::Build(std::move(entries))));
}

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        InstallAnimation(app);
        // A rest of 1 rather than 0 tells an offset from an absolute position: an animated x of 5
        // must put Arm at 6.
        arm.SetLocalPosition(Vec2(1, 0));
        RunFrames();
    }

    Animator& Animate(std::string controller) {
        auto& animator = figure.GetOrAdd<Animator>();
        // The key lies in Figures, so a clip written "./Gallop" is looked up as "Figures/Gallop".
        animator.SetController(AnimationController::FromEntry(Document("Figures/Controller", std::move(controller))));
        return animator;
    }

    static float Angle(const Object& object) { return DeltaAngle(0, ToEuler(object.LocalRotation()).z); }

    // Members are initialised in this order, before the constructor's body: Figure has to exist
    // when its parts take it as parent.
    Object& figure = Object::Create("Figure");
    Object& arm = Object::Create("Arm", &figure);
    Object& leg = Object::Create("Leg", &figure);
};

TEST_F(AnimatorTest, MovesPartsFromTheirRestAndLeavesTheOtherChannelsToCode) {
    // The state loops, so x reaches 100 pixels, or 2 units, halfway at 1 s and spends the other
    // second returning. Absent matches no object and is passed over. Leg takes Arm's curve a
    // quarter of the length later.
    Animator& animator = Animate(R"(<controller pixelsPerUnit="50"><layer><state length="2" ease="linear">
        <part name="Arm, Absent" x="0 100"/><part name="Leg" like="Arm" delay="0.25" angle="30"/>
    </state></layer></controller>)");
    RunFrames();
    arm.SetLocalScale({-1, 1, 1});
    RunFrames(24);
    // At 0.02 s a frame, 25 frames make 0.5 s, a quarter of the loop: 50 pixels, so 1 unit on top
    // of the rest.
    EXPECT_NEAR(arm.LocalPosition().x, 2, 1e-3f);
    EXPECT_NEAR(leg.LocalPosition().x, 0, 1e-3f);
    EXPECT_NEAR(Angle(leg), 30, 1e-3f);
    EXPECT_EQ(arm.LocalScale().x, -1);

    Time::SetScale(0);
    RunFrames(10);
    EXPECT_NEAR(arm.LocalPosition().x, 2, 1e-3f);
    animator.unscaledTime = true;
    animator.speed = 0.5f;
    RunFrames(25);
    // Half speed makes 0.25 s of these 25 frames, so the state stands at 0.75 s: 75 pixels, 1.5
    // units from the rest.
    EXPECT_NEAR(arm.LocalPosition().x, 2.5f, 1e-3f);
    EXPECT_EQ(CountAllocations([] { Animator::StepAll(); }), 0u);
}

TEST_F(AnimatorTest, PlaysTheFirstStateThatHolds) {
    // In a condition a space means "and", a comma separates accepted values, ! negates and |
    // separates alternatives.
    Animator& animator = Animate(R"(<controller bools="Calm Hurt" ints="Pose" floats="Pace=1"><layer>
        <state name="Emote" when="Pose=3,4 !Hurt"/><state name="Slow" when="Pace&lt;0.5 | Hurt"/>
        <state name="Busy" when="!Pose=0"/><state name="Idle" when="Calm"/>
    </layer></controller>)");
    const struct {
        std::string_view parameter;
        float value;
        std::string_view state;
    } steps[] = {{"Unknown", 1, ""},  {"Calm", 1, "Idle"},  {"Pose", 2, "Busy"}, {"Pose", 4, "Emote"},
                 {"Hurt", 1, "Slow"}, {"Hurt", 0, "Emote"}, {"Pose", 0, "Idle"}, {"Pace", 0.2f, "Slow"}};
    // Values carry over between steps. With Pose at 4, setting Hurt rules out Emote and fulfils
    // Slow's second alternative; clearing it brings back Emote, ahead of Busy, which holds too.
    for (const auto& [parameter, value, state] : steps) {
        animator.SetFloat(parameter, value);
        RunFrames();
        EXPECT_EQ(animator.StateName(), state) << parameter << " = " << value;
    }
    EXPECT_EQ(animator.Parameters().size(), 4u);
}

TEST_F(AnimatorTest, StatesCanFinishLeadOnAndFollowOthers) {
    // Search stands after the unconditional Idle, so it is reached through Kneel's "then", not by
    // its place in the list.
    Animator& animator = Animate(R"(<controller ints="Do"><layer>
        <state name="Die" when="Do=9" length="0.7" loop="false"/>
        <state name="Strike" when="Do=1" finish="true"/>
        <state name="Kneel" when="Do=2" loop="false" then="Search"/>
        <state name="Rise" from="Kneel, Search" loop="false"/>
        <state name="Idle"/>
        <state name="Search"/>
    </layer></controller>)");
    const struct {
        int action;
        Seconds wait;
        std::string_view state;
    } steps[] = {{1, 0.1s, "Strike"}, {0, 0.7s, "Strike"}, {0, 0.4s, "Idle"},   {2, 0.8s, "Kneel"},  {2, 3s, "Search"},
                 {0, 0.8s, "Rise"},   {0, 0.4s, "Idle"},   {1, 1.2s, "Strike"}, {0, 0.4s, "Strike"}, {9, 0.1s, "Die"}};
    // The times fit a pass of 1 s: Strike, dropped at 0.1 s, still shows at 0.8 s and is gone by
    // 1.2 s. The second time it is dropped during its second pass and shows at 1.6 s, until Die
    // cuts in without waiting.
    for (const auto& [action, wait, state] : steps) {
        animator.SetInt("Do", action);
        RunFor(wait);
        EXPECT_EQ(animator.StateName(), state) << Time::Now();
    }
    EXPECT_FLOAT_EQ(animator.StateLength(), 0.7f);
}

TEST_F(AnimatorTest, ALaterLayerFadesInOverOnlyItsOwnChannelsWithoutAJump) {
    Animator& animator = Animate(R"(<controller ints="Hands">
        <layer><state><part name="Arm, Leg" angle="10"/></state></layer>
        <layer fade="1">
          <state when="Hands=1"><part name="Arm" angle="50"/></state>
          <state when="Hands=2"><part name="Arm" angle="-70"/></state>
        </layer></controller>)");
    animator.Step(0);
    const struct {
        int hands;
        float seconds, angle;
    } steps[] = {{1, 0.5f, 30}, {2, 0, 30}, {2, 0.5f, -20}, {2, 1, -70}, {0, 0.5f, -30}, {0, 0.5f, 10}};
    // A fade starts from the angle on show: halfway from 10 to 50 is 30, and from there halfway to
    // -70 is -20. With Hands at 0 the upper layer has no state and fades back to the 10 below it.
    for (const auto& [hands, seconds, angle] : steps) {
        animator.SetInt("Hands", hands);
        animator.Step(seconds);
        EXPECT_NEAR(Angle(arm), angle, 1e-2f);
        EXPECT_NEAR(Angle(leg), 10, 1e-2f);
    }
}

TEST_F(AnimatorTest, BlendsClipsOfDifferentLengthsInStep) {
    Mount({Document("Figures/Gallop", R"(<clip length="1"><part name="Leg" y="0 4"/></clip>)")});
    Animator& animator = Animate(R"(<controller floats="Gait=0.5 Rate=2"><layer><state blend="Gait" speed="Rate">
        <motion at="0" length="3"><part name="Leg" y="0 2"/></motion><motion at="1" clip="./Gallop"/>
    </state></layer></controller>)");
    // At Gait 0.5 the lengths 3 and 1 mix to 2 s. Rate 2 turns the step into 1 s, half the loop,
    // where the curves peak at 2 and 4; their mean is 3.
    animator.Step(0.5f);
    for (const auto& [gait, height] : {std::pair(0.5f, 3.0f), {-1, 2}, {1, 4}, {7, 4}}) {
        animator.SetFloat("Gait", gait);
        // A step of 0 poses again at the same moment, so only the weights change; a Gait beyond
        // the motions takes the nearest one.
        animator.Step(0);
        EXPECT_NEAR(leg.LocalPosition().y, height, 1e-4f) << gait;
    }
}

TEST_F(AnimatorTest, BonesJoinSiblings) {
    Object& hand = Object::Create("Hand", &figure);
    hand.SetLocalPosition(Vec2(1, -2));
    Animator& animator = Animate(R"(<controller>
        <bone name="All"><bone name="Arm" pivot="0 1"><bone name="Hand" pivot="0 1"/></bone></bone>
        <layer><state><part name="All" y="10"/><part name="Arm, Hand" angle="90"/></state></layer></controller>)");
    animator.Step(0);
    // Arm turns about (1, 1) to (2, 1), and All lifts it by 10. Hand's pivot is carried from (1,
    // -1) to (3, 1); turned by 180 in all, Hand lands 1 above that, before the same lift.
    EXPECT_LT(Distance(arm.Position2D(), {2, 11}), 1e-4f);
    EXPECT_LT(Distance(hand.Position2D(), {3, 12}), 1e-4f);
    EXPECT_NEAR(std::abs(Angle(hand)), 180, 1e-2f);
}

TEST_F(AnimatorTest, CloningAndRebindingInMidMovementKeepTheTrueRest) {
    Animator& animator =
        Animate(R"(<controller><layer><state><part name="Arm, Tail" x="0 5"/></state></layer></controller>)");
    animator.Step(0.5f);
    Object& clone = figure.Clone();
    // The clone was made while Arm stood at 6; taking that copied position for the rest would show
    // here.
    clone.Require<Animator>().Step(0);
    EXPECT_EQ(clone.Part("Arm").LocalPosition().x, 1);
    EXPECT_EQ(arm.LocalPosition().x, 6);

    const Object& tail = Object::Create("Tail", &leg);
    // Binding again finds Tail and starts the state over. Reading Arm's rest from its present pose
    // of 6 would put it at 11 after the next step.
    animator.Rebind();
    animator.Step(0.5f);
    EXPECT_EQ(arm.LocalPosition().x, 6);
    EXPECT_EQ(tail.LocalPosition().x, 5);
    arm.DestroyNow();
    RunFrames();
}

TEST_F(AnimatorTest, BorrowsTheLookOfSpritesAndImagesAndGivesItBack) {
    const std::string sprite = SpriteRecord{.page = "Page", .width = 1, .height = 1}.Encode();
    Mount({{EntryKind::Page, "Page", "", PageRecord{Bitmap(1, 1)}.Encode()},
           {EntryKind::Sprite, "Fire/10", "", sprite},
           {EntryKind::Sprite, "Fire/9", "", sprite}});
    auto& renderer = arm.Add<SpriteRenderer>();
    auto& image = leg.Add<Image>();
    Animator& animator = Animate(R"(<controller bools="Lit=1"><layer fade="0"><state when="Lit">
        <part name="Arm, Leg" sprite="Fire" color="#F00" alpha="0.5" order="2" y="1" visible="1 0.9:0"/>
    </state></layer></controller>)");
    animator.unitLength = 100;
    animator.Step(0.1f);
    // Frames go by number, not as text, which would put 10 before 9.
    EXPECT_EQ(renderer.GetSprite()->Name(), "9");
    // A colour set in mid-animation becomes the new base: the animated red multiplies it, and it
    // is what comes back at the end.
    renderer.SetColor({0.5f, 1, 1});
    animator.Step(0.85f);
    EXPECT_EQ(image.GetSprite()->Name(), "10");
    EXPECT_EQ(renderer.GetColor(), (Color{0.5f, 0, 0, 0.5f}));
    EXPECT_EQ(image.GetColor(), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(renderer.SortingOrder(), 2);
    EXPECT_EQ(leg.Require<UiRect>().AnchoredPosition().y, 100);
    EXPECT_FALSE(arm.IsActive());

    animator.SetBool("Lit", false);
    animator.Step(0);
    EXPECT_EQ(renderer.GetSprite(), nullptr);
    EXPECT_EQ(renderer.GetColor(), (Color{0.5f, 1, 1}));
    EXPECT_EQ(renderer.SortingOrder(), 0);
    EXPECT_TRUE(arm.IsActive());
}

TEST_F(AnimatorTest, ASamplerShowsAnyMomentInAnyOrder) {
    const auto clip = AnimationClip::FromEntry(Document(
        "Reload", R"(<clip length="2" loop="false" ease="linear"><part name="Arm" x="0 2" z="0 40"/></clip>)"));
    {
        ClipSampler sampler(clip, figure);
        // Past its 2 s the clip holds its end, the rest plus (2, 0, 40); 0.5 s is a quarter of the
        // way.
        sampler.Sample(5);
        EXPECT_EQ(arm.LocalPosition(), Vec3(3, 0, 40));
        sampler.Sample(0.5f);
        EXPECT_EQ(arm.LocalPosition(), Vec3(1.5f, 0, 10));
    }
    EXPECT_EQ(arm.LocalPosition(), Vec3(1, 0, 0));
}

TEST_F(AnimatorTest, AMistakeNamesItsLine) {
    const std::pair<std::string, std::string> cases[] = {
        {R"(<state when="Runing"/>)", "no parameter 'Runing'"},
        {R"(<state then="Nowhere"/>)", "no state 'Nowhere'"},
        {R"(<state clip="./Walk"/>)", "no clip 'Figures/Walk'"},
        {R"(<state length="0"/>)", "above 0"},
        {R"(<state><part name="Arm" angel="3"/></state>)", "'angel'"},
        {R"(<state><part name="Arm" x="0.5:1 0.2:2"/></state>)", "must rise"},
        {R"(<state><part name="Arm" x="1,5"/></state>)", "not a number"},
        {R"(<state><part name="Arm" frame="0"/></state>)", "no frame"},
        {R"(<state><part name="Arm" like="Leg"/></state>)", "earlier part"},
    };
    for (const auto& [state, problem] : cases) {
        EXPECT_THAT([&] { Animate("<controller><layer>\n" + state + "</layer></controller>"); },
                    testing::ThrowsMessage<std::runtime_error>(
                        testing::AllOf(testing::StartsWith("test.xml:2"), testing::HasSubstr(problem))));
    }
}

}  // namespace
}  // namespace cinder
