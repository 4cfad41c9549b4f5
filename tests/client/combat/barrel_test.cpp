#include <cstdint>

#include <fmt/format.h>

#include "client/combat/attack/attack_button_handler.h"
#include "client/combat/barrels/barrel_client_registry.h"
#include "client/combat/barrels/barrel_view.h"
#include "client/combat/feedback/destroy_after_animation.h"
#include "client/combat/targeting/combat_geometry.h"
#include "client/combat/targeting/combat_target.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/fortification.h"
#include "shared/protocol/messages/player/combat.h"
#include "tests/client/combat/in_location.h"
#include "tools/standin/features/belongings.h"

namespace cinder {
namespace {

class Barrels : public Play {
protected:
    void SetUp() override {
        RunFrames();
        Object& root = Object::Create("Client");
        client = root.Add<TcpGameClient>();
        registry = root.Add<BarrelClientRegistry>();
        RunFrames();
    }

    static BarrelState State(int32_t id, int32_t health, bool exploded = false, int32_t kind = 0) {
        return {.id = id, .pos = {2, 3}, .health = health, .maxHealth = 100, .exploded = exploded, .kind = kind};
    }
    void Full(std::vector<BarrelState> items) { client->OnBarrelFullSnapshot.Raise({.items = std::move(items)}); }
    void Delta(std::vector<BarrelState> items) { client->OnBarrelDelta.Raise({.items = std::move(items)}); }

    std::string SpriteOf(int32_t id) const {
        const BarrelView* view = registry->FindBarrelById(id);
        return view ? "Objects/" + view->Owner().Get<SpriteRenderer>()->GetSprite()->Name() : "";
    }

    /// The explosions in the scene that remove themselves.
    static int Explosions() {
        int count = 0;
        for (const auto& scene : Scenes::All()) {
            for (Object& top : scene->Roots()) count += top.Get<DestroyAfterAnimation>() ? 1 : 0;
        }
        return count;
    }

    /// Whether this text rises over something now.
    static bool Rises(std::string_view text) {
        for (const auto& scene : Scenes::All()) {
            for (Object& top : scene->Roots()) {
                for (Label* label : top.FindAllInChildren<Label>()) {
                    if (label->Text() == text) return true;
                }
            }
        }
        return false;
    }

    Ref<TcpGameClient> client;
    Ref<BarrelClientRegistry> registry;
};

TEST_F(Barrels, HitsShowTheirDamageAndTheDamagedLookBelowHalfHealth) {
    Full({State(1, 100), State(2, 100, false, BarrelClientRegistry::PoisonKind)});
    RunFrames();
    ASSERT_TRUE(registry->FindBarrelById(1) && registry->FindBarrelById(2));
    EXPECT_EQ(registry->FindBarrelById(1)->Owner().Position2D(), Vec2(2, 3));
    EXPECT_EQ(SpriteOf(1), "Objects/Красная бочка");
    EXPECT_EQ(SpriteOf(2), "Objects/Зеленая бочка");
    EXPECT_FALSE(Rises("-30"));  // The first state never shows one.

    Delta({State(1, 70)});
    RunFrames();
    EXPECT_TRUE(Rises("-30"));

    // Below half the barrel is holed, at half it looks as it woke, and at nothing it keeps its last look.
    for (const auto& [health, sprite] :
         std::vector<std::pair<int32_t, std::string>>{{49, "Objects/Красная бочка (пробитая)"},
                                                      {50, "Objects/Красная бочка"},
                                                      {49, "Objects/Красная бочка (пробитая)"},
                                                      {0, "Objects/Красная бочка (пробитая)"}}) {
        Delta({State(1, health)});
        EXPECT_EQ(SpriteOf(1), sprite) << health;
    }

    // A fall from the top of 32 bits to their bottom shows its whole size.
    Delta({State(1, INT32_MAX)});
    Delta({State(1, INT32_MIN)});
    RunFrames();
    EXPECT_TRUE(Rises("-4294967295"));
}

TEST_F(Barrels, AnExplodedBarrelBlowsUpAndGoes) {
    Full({State(1, 100)});
    RunFrames();
    const Ref<BarrelView> view = registry->FindBarrelById(1);
    Delta({State(1, 0, true)});
    EXPECT_EQ(registry->FindBarrelById(1), nullptr);
    RunFrames();
    EXPECT_FALSE(view);
    EXPECT_EQ(Explosions(), 1);
    RunFor(1.5s);
    EXPECT_EQ(Explosions(), 0);  // Once its animation has played.

    // One first seen exploded is made, blows up and goes at once.
    Delta({State(7, 0, true)});
    EXPECT_EQ(registry->FindBarrelById(7), nullptr);
    RunFrames();
    EXPECT_EQ(Explosions(), 1);
}

TEST_F(Barrels, AFullListKeepsOnlyTheBarrelsItNames) {
    Full({State(1, 100), State(2, 100), State(3, 100)});
    Full({State(2, 100)});
    EXPECT_FALSE(registry->FindBarrelById(1));
    EXPECT_TRUE(registry->FindBarrelById(2));
    client->OnBarrelDespawn.Raise({.ids = std::vector{2}});
    EXPECT_FALSE(registry->FindBarrelById(2));
    Full({State(4, 100)});
    Full({});
    EXPECT_FALSE(registry->FindBarrelById(4));
}

TEST_F(Barrels, AnAimRayFindsABarrel) {
    Full({State(1, 100)});
    RunFrames(2);
    BarrelView* view = registry->FindBarrelById(1);
    ASSERT_TRUE(view);
    CombatTarget target{.Kind = CombatTargetKind::Barrel, .BarrelView = view};
    EXPECT_EQ(target.Position(), Vec2(2, 3));
    EXPECT_EQ(AttackButtonHandler::GetCombatTargetCenter(&target), Vec2(2, 3));
    std::vector<CombatGeometry::Hit> hits;
    ASSERT_EQ(CombatGeometry::Raycast({-2, 3.3f}, {1, 0}, 10, hits), 1);
    EXPECT_EQ(hits[0].owner.Get(), view);
    view->TriggerExplosionVfx();
    EXPECT_TRUE(view->IsExploded());
    EXPECT_FALSE(view->Owner().Get<SpriteRenderer>()->IsEnabled());
}

/// In the first location, where the stand-in keeps its barrels.
class BarrelsInLocation : public InLocation {
protected:
    /// The nearest barrel, which no other stands in front of, once the barrels and the player are there, with
    /// everything in sight within the gun's reach.
    BarrelView& NearestBarrel() {
        EXPECT_TRUE(RunUntil([] {
            return BarrelClientRegistry::Instance && !BarrelClientRegistry::Instance->Views().empty() &&
                   PlayerClientRegistry::Instance->LocalInput();
        }));
        PlayerClientRegistry::Instance->SetDistAtak(1000);
        BarrelView* nearest = nullptr;
        BarrelClientRegistry::Instance->ForEachView([&](int32_t, BarrelView& view) {
            if (!nearest ||
                Distance(view.Owner().Position2D(), Here()) < Distance(nearest->Owner().Position2D(), Here()))
                nearest = &view;
        });
        return *nearest;
    }

    static std::string AddressOf(const BarrelView& barrel) {
        const Vec2 at = barrel.Owner().Position2D() + Vec2(0, 0.4f);
        return fmt::format("world:{},{}", at.x, at.y);
    }
};

TEST_F(BarrelsInLocation, AimingAtABarrelShootsItUntilItBlowsUp) {
    const BarrelView& target = NearestBarrel();
    ASSERT_FALSE(HasFailure());
    const int32_t id = target.Id;
    player.MouseDown(AddressOf(target));
    ASSERT_TRUE(RunUntil([&] { return !BarrelClientRegistry::Instance->FindBarrelById(id); }, 30s));
    player.MouseUp();
    const auto hits = server.Received<ApplyDamageToBarrelRequestMsg>();
    // Each hit takes off what the weapon in hand does to a creature, of 100 health.
    const int32_t blow = standin::HandDamage(server, *server.Client().character);
    ASSERT_GT(blow, 0);
    ASSERT_EQ(std::ssize(hits), (100 + blow - 1) / blow);
    EXPECT_EQ(hits[0].barrelId, id);
}

TEST_F(BarrelsInLocation, AClickOnABarrelShootsItOnce) {
    // A press let go in the next frame: the shot goes where the cursor aimed, not to the nearest creature.
    const BarrelView& target = NearestBarrel();
    ASSERT_FALSE(HasFailure());
    const int32_t id = target.Id;
    player.Click(AddressOf(target));
    RunFor(1s);
    const auto hits = server.Received<ApplyDamageToBarrelRequestMsg>();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].barrelId, id);
    EXPECT_TRUE(server.Received<ApplyDamageToTargetRequestMsg>().empty()) << "no creature was shot instead";
}

}  // namespace
}  // namespace cinder
