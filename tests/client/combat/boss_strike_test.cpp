/*
 * Raises boss strike warnings on a client's event and checks the telegraphs they put in the scene:
 * size, tilt, fill, colours and end. The fixture creates the client, and its helpers send a
 * warning and collect the telegraphs now showing. The last test skips the event and plays a
 * telegraph directly on a creature, which it then follows.
 */
#include "client/combat/warnings/bomber_telegraph.h"
#include "client/combat/warnings/boss_strike_client.h"
#include "client/net/tcp_game_client.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

class BossStrikes : public Play {
protected:
    void SetUp() override {
        RunFrames();
        client = Object::Create("Client").Add<TcpGameClient>();
        RunFrames();
    }

    void Warn(float x, float radius, float delay) {
        client->OnBossStrikeWarning.Raise(BossStrikeWarningMsg{.x = x, .y = 2, .radius = radius, .delay = delay});
    }

    // Looks at root objects only and skips inactive ones, so a telegraph that has been switched
    // off counts as gone, just like a destroyed one.
    static std::vector<BomberTelegraph*> Telegraphs() {
        std::vector<BomberTelegraph*> found;
        for (const auto& scene : Scenes::All()) {
            for (Object& top : scene->Roots()) {
                if (auto* telegraph = top.Get<BomberTelegraph>(); telegraph && top.IsActive())
                    found.push_back(telegraph);
            }
        }
        return found;
    }

    Ref<TcpGameClient> client;
};

TEST_F(BossStrikes, AWarningFillsItsRingAndLandsWhenItsTimeIsUp) {
    Warn(5, 4, 2);
    // A radius of 0 and a negative delay still have to show a telegraph for the first frame.
    Warn(6, 0, -1);
    RunFrames();
    auto telegraphs = Telegraphs();
    ASSERT_EQ(telegraphs.size(), 2u);
    const Object& ring = telegraphs[0]->Owner().Part("Ring");
    // The scale is the diameter: radius 4 gives 8.
    EXPECT_EQ(ring.LocalScale(), Vec3(8, 8, 1));
    // Lying on the floor, the ring is 8 units wide and 4 high on the screen.
    EXPECT_NEAR(telegraphs[0]->Owner().LocalToWorldVector(Vec3(0, 1, 0)).y, 0.5f, 1e-5f);
    EXPECT_EQ(telegraphs[0]->Owner().Position(), Vec3(5, 2, 0));

    RunFor(1s);
    ASSERT_EQ(Telegraphs().size(), 1u);  // The one without a delay has landed.
    // The fill grows with elapsed time: 1 s of 2 s is half of the ring's 8, so 4, with 0.2 of
    // slack for frame steps.
    EXPECT_NEAR(telegraphs[0]->Owner().Part("Fill").LocalScale().x, 4, 0.2f);
    RunFor(1.05s);
    EXPECT_TRUE(Telegraphs().empty());
}

// A red ring that pulses between 65 % and all of its alpha of 0.9, over an orange disc of alpha 0.35.
TEST_F(BossStrikes, TheRingPulsesRedOverAnOrangeDisc) {
    Warn(5, 4, 2);
    RunFrames();
    ASSERT_EQ(Telegraphs().size(), 1u);
    const Object& telegraph = Telegraphs()[0]->Owner();
    EXPECT_EQ(telegraph.Part("Fill").Get<SpriteRenderer>()->GetColor(), Color(1, 0.3f, 0.1f, 0.35f));
    // Both start at the opposite end of the range, so the first sample replaces them.
    float faintest = 1;
    float strongest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        const Color ring = telegraph.Part("Ring").Get<SpriteRenderer>()->GetColor();
        EXPECT_EQ(ring.WithAlpha(1), Color(1, 0.25f, 0.15f, 1));
        faintest = std::min(faintest, ring.a);
        strongest = std::max(strongest, ring.a);
        RunFrames();
    }
    EXPECT_GE(faintest, 0.65f * 0.9f - 1e-4f);
    // The pulse has to come near both ends: 0.65 * 0.9 = 0.585 is the floor and 0.9 the ceiling,
    // so a constant alpha fails one of these checks.
    EXPECT_LT(faintest, 0.65f);
    EXPECT_LE(strongest, 0.9f + 1e-4f);
    EXPECT_GT(strongest, 0.85f);
}

TEST_F(BossStrikes, AChangeOfSceneCallsOffWhatIsPending) {
    Warn(5, 4, 2);
    RunFrames();
    ASSERT_EQ(Telegraphs().size(), 1u);
    Scenes::Load(0, LoadMode::Single);
    // Runs past the 2 s delay, so a strike carried over the load would have had time to land.
    RunFor(2.5s);
    EXPECT_TRUE(Telegraphs().empty());
}

TEST_F(BossStrikes, AFollowingWarningStopsWhenItsCreatureGoes) {
    Object& bomber = Object::Create("Bomber");
    BomberTelegraph& telegraph = BomberTelegraph::Create();
    telegraph.Play(bomber, 3.5f, 0.8f);
    // Well past the 0.8 s fill time: a telegraph that follows a creature stays full, at 2 * 3.5 =
    // 7, instead of landing.
    RunFor(1.5s);
    EXPECT_TRUE(telegraph.IsPlaying());
    EXPECT_EQ(telegraph.Owner().Part("Fill").LocalScale(), Vec3(7, 7, 1));
    bomber.SetActive(false);
    RunFrames();
    EXPECT_FALSE(telegraph.IsPlaying());
    EXPECT_FALSE(telegraph.Owner().IsActiveSelf());
}

}  // namespace
}  // namespace cinder
