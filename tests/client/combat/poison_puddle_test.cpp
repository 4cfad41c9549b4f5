/*
 * Checks how a poison puddle looks and how long it lives, first on a view set up by hand and then
 * through the network client's spawn event. In both cases the outcome is read from the active
 * scene's root objects, so a puddle that is destroyed or unloaded drops out of the result.
 */
#include "client/combat/puddles/poison_puddle_client.h"
#include "client/combat/puddles/poison_puddle_view.h"
#include "client/net/tcp_game_client.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

class Puddles : public Play {
protected:
    void SetUp() override {
        RunFrames();
        client = Object::Create("Client").Add<TcpGameClient>();
        RunFrames();
    }

    static std::vector<Object*> Lying() {
        // Only roots are examined, so a puddle parented to another object would not be found. The
        // order of the roots is kept, and the second test relies on it to tell its two puddles
        // apart.
        std::vector<Object*> found;
        for (Object& top : Scenes::Active().Roots()) {
            if (top.Get<PoisonPuddleView>()) found.push_back(&top);
        }
        return found;
    }

    Ref<TcpGameClient> client;
};

TEST_F(Puddles, APuddleLiesAsWideAsItsDiameterAndFadesBeforeItEnds) {
    PoisonPuddleView& view = Object::Create("Лужа").Add<PoisonPuddleView>();
    view.Init(2, 1, std::nullopt);
    const SpriteRenderer& renderer = *view.Owner().Get<SpriteRenderer>();
    EXPECT_EQ(renderer.GetSprite(), PoisonPuddleView::GetFallbackSprite());
    EXPECT_FLOAT_EQ(view.Owner().LocalScale().x, 4);
    // Laid on the floor by 60 degrees, whichever way it is turned about itself: half as high as wide.
    EXPECT_NEAR(std::abs(view.Owner().LocalToWorldVector(Vec3(0, 0, 1)).y), std::sin(60 * kDegreesToRadians), 1e-3f);
    EXPECT_EQ(renderer.GetColor().a, 0);
    RunFor(0.25s);
    // At a quarter of a second of a one-second puddle it is already fading out: (1 - 0.25) / 1.2.
    EXPECT_NEAR(renderer.GetColor().a, 0.75f * 0.625f, 0.03f);
    // 0.25 + 0.8 = 1.05 seconds have now passed, just over the lifetime of 1 given to Init.
    RunFor(0.8s);
    EXPECT_FALSE(Lying().size());
}

TEST_F(Puddles, TheServersPuddlesAreDrawnAcidInItsTintAndGoWithTheScene) {
    client->OnPoisonPuddleSpawn.Raise({.x = 3, .y = 1, .radius = 1.5f, .lifetime = 8});
    client->OnPoisonPuddleSpawn.Raise(
        {.x = -3, .y = 1, .radius = 1, .lifetime = 8, .kind = PoisonPuddleClient::AcidKind});
    RunFor(0.5s);
    auto puddles = Lying();
    ASSERT_EQ(puddles.size(), 2u);
    EXPECT_EQ(puddles[0]->Position2D(), Vec2(3, 1));
    // The sprite's own width times the scale gives the drawn width: twice the radius of 1.5 is 3.
    EXPECT_NEAR(puddles[0]->Get<SpriteRenderer>()->Size().x * puddles[0]->LocalScale().x, 3, 0.2f);
    EXPECT_EQ(puddles[1]->Name(), "Кислотная лужа");
    EXPECT_EQ(puddles[1]->Get<SpriteRenderer>()->GetColor(), PoisonPuddleClient::AcidTint);
    Scenes::Load(0, LoadMode::Single);
    RunFrames(3);
    EXPECT_TRUE(Lying().empty());
}

}  // namespace
}  // namespace cinder
