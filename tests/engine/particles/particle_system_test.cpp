/*
 * Runs one particle emitter through frames or direct Simulate calls and checks the number, motion
 * and drawing of its particles. The fixture holds the system and a reference to its settings, so a
 * test edits them in place between steps. Where playOnEnable is off, a test emits one particle by
 * hand and steps it alone.
 */
#include "engine/particles/particle_system.h"

#include "engine/particles/install.h"
#include "engine/scene/types/described.h"
#include "tests/support/render/render_test.h"

namespace cinder {
namespace {

class Particles : public RenderTest {
protected:
    Particles() { InstallParticles(app); }

    int Count() const { return static_cast<int>(system.Particles().size()); }
    const Particle& First() const { return system.Particles().front(); }

    // Created before the constructor body runs InstallParticles, because members are initialised
    // first; settings refers into it and so must follow it.
    ParticleSystem& system = Object::Create("Emitter").Add<ParticleSystem>();
    ParticleSettings& settings = system.settings;
};

TEST_F(Particles, AreBornAtTheRateWithinTheirRangesAndTheBudget) {
    settings.rate = 100;
    settings.shape = EmitterShape::Box;
    settings.shapeCenter = {10, 0};
    settings.boxSize = {4, 2};
    settings.size = {2, 3};
    RunFor(1s);
    EXPECT_NEAR(Count(), 100, 3);
    for (const Particle& particle : system.Particles()) {
        EXPECT_TRUE(Rect(8, -1, 4, 2).Contains(particle.position));
        EXPECT_NEAR(particle.size, 2.5f, 0.5f);
    }

    settings.maxParticles = 120;
    RunFor(1s);
    EXPECT_EQ(Count(), 120);
}

TEST_F(Particles, OutliveAStopButNotAClear) {
    settings.lifetime = 1;
    RunFor(1s);
    system.Stop();
    // Half a lifetime after the stop, only the younger half is left, and the system still counts
    // as playing until the last one dies.
    RunFor(0.5s);
    EXPECT_NEAR(Count(), 5, 1);
    EXPECT_TRUE(system.IsPlaying());
    RunFor(0.6s);
    EXPECT_FALSE(system.IsPlaying());

    system.Play();
    RunFor(0.5s);
    system.Clear();
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(system.IsEmitting());
}

TEST_F(Particles, EmitForTheirDurationOnlyUnlessLooping) {
    settings.loop = false;
    settings.duration = 0.55f;
    RunFor(2s);
    EXPECT_EQ(Count(), 5);
    EXPECT_FALSE(system.IsEmitting());
}

TEST_F(Particles, PrewarmToTheSteadyStateAgainAfterReactivation) {
    settings.prewarm = true;
    settings.rate = 100;
    settings.lifetime = 2;
    RunFrames();
    // Rate times lifetime is the steady state, 100 * 2 = 200, reached here without two seconds of
    // frames.
    EXPECT_NEAR(Count(), 200, 3);

    system.Owner().SetActive(false);
    EXPECT_EQ(Count(), 0);
    system.Owner().SetActive(true);
    RunFrames();
    EXPECT_NEAR(Count(), 200, 3);
}

TEST_F(Particles, FeelGravityDragAndAWindThatCanChange) {
    settings.playOnEnable = false;
    settings.gravity = 1;
    system.Emit({.velocity = Vec2(10, 0)});
    system.Simulate(0.5f);
    EXPECT_NEAR(First().velocity.y, -4.905f, 0.001f);

    settings.gravity = 0;
    settings.drag = 2;
    settings.velocityX = -1;
    system.Simulate(0.5f);
    // Drag 2 over 0.5 s scales the speed by 1 / e; the wind of -1 comes on top and isn't slowed:
    // 10 / e - 1 = 2.68.
    EXPECT_NEAR(First().motion.x, 10 / std::numbers::e_v<float> - 1, 0.001f);
    EXPECT_EQ(Count(), 1);
}

TEST_F(Particles, LeaveAnEvenTrailInWorldSpace) {
    settings.space = ParticleSpace::World;
    settings.rate = 4;
    system.Simulate(0);
    system.Owner().SetPosition(Vec2(8, 0));
    system.Simulate(1);
    ASSERT_EQ(Count(), 4);
    // Four births in one second while the emitter goes from 0 to 8 fall 2 apart, at 2, 4, 6 and 8.
    for (int index = 0; index < 4; ++index) EXPECT_FLOAT_EQ(system.Particles()[index].position.x, 2.0f * (index + 1));
}

TEST_F(Particles, AreDrawnWithTheirColourAndSizeOverLifeAndMoveWithALocalEmitter) {
    settings.playOnEnable = false;
    settings.colorOverLife = {.colorKeys = {{0, colors::kWhite}, {0.5f, colors::kRed}}};
    settings.sizeOverLife = {1, 3};
    system.Emit({.size = 2, .lifetime = 2});
    system.Simulate(1);
    system.Owner().SetPosition(Vec2(10, 10));
    // At half its life the particle is red and twice its size of 2, so it covers x from 8 to 12.
    EXPECT_EQ(Draw().Sketch(7, 10, 6, 1), ".RRRR.");
}

TEST_F(Particles, TrailBehindThemWhenStretched) {
    settings.stretched = true;
    settings.lengthScale = 1;
    settings.velocityScale = 0.5f;
    system.Emit({.position = Vec2(10, 10), .velocity = Vec2(6, 0), .size = 2});
    // The length is 2 * 1 + 6 * 0.5 = 5, reaching back from the front at x = 11 to 6.
    EXPECT_EQ(Draw().Sketch(5, 10, 7, 2), "....... .WWWWW.");
}

TEST_F(Particles, KeepAuthoredSettingsInAClone) {
    SetField(system, "settings.lifetime.to", Json("9"));
    EXPECT_EQ(system.Owner().Clone().Require<ParticleSystem>().settings.lifetime.to, 9);
}

}  // namespace
}  // namespace cinder
