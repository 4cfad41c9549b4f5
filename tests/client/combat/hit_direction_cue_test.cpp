/*
 * Sends damage messages to a HUD cue in an empty meadow and checks where its glow lies, which
 * sprite it wears and how it fades. The fixture wires the cue's container, image and four sprites
 * by hand. A test first lists the creatures with Full and then raises a hit with Bitten, because
 * the cue chooses its attacker from the creatures known by then. What the player would see is read
 * back from the glow's own rect, sprite and tint.
 */
#include "client/combat/indicators/hit_direction_cue.h"

#include <cmath>

#include "client/combat/npcs/npc_client_registry.h"
#include "client/net/tcp_game_client.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/client/combat/meadow.h"

namespace cinder {
namespace {

NpcState Creature(int32_t id, Vec2 pos, bool attacking, std::string name = "Волк") {
    return {.id = id,
            .pos = pos,
            .kind = 1,
            .displayName = std::move(name),
            .alive = true,
            .hpMax = 100,
            .hp = 100,
            .attack = attacking};
}

/// The meadow, with the glow on a HUD of its own.
class HitCue : public Meadow {
protected:
    void SetUp() override {
        Object& hud = LayOutTheMeadow();
        cue = hud.Add<HitDirectionCue>();
        UiRect& edge = UiRect::Create("Edge", &hud);
        // Anchored to both corners with no size added, the edge fills the canvas, so half its area
        // is the way from the middle to a side.
        edge.SetAnchors(Vec2(0), Vec2(1));
        edge.SetSizeDelta(Vec2(0));
        UiRect& glow = UiRect::Create("Glow", &edge.Owner());
        cue->container = &edge;
        cue->glow = &glow.Owner().Add<Image>();
        cue->top = Resources::Load<Sprite>("UI/EnemyEdge/Удар/Сверху");
        cue->bottom = Resources::Load<Sprite>("UI/EnemyEdge/Удар/Снизу");
        cue->left = Resources::Load<Sprite>("UI/EnemyEdge/Удар/Слева");
        cue->right = Resources::Load<Sprite>("UI/EnemyEdge/Удар/Справа");
        RunFrames();
    }

    void Bitten(std::string by = "Волк") {
        client->OnPlayerDamage.Raise(PlayerDamageMsg{.damage = 7, .nameDamag = std::move(by)});
        RunFrames(1);
    }
    bool Shows() const { return cue->glow->Owner().IsActive() && cue->glow->Tint().a > 0; }
    /// Where the middle of the glow's bright side lies.
    Vec2 Where() const {
        const UiRect& rect = cue->glow->GetRect();
        // The anchored position is that of the rect's pivot, so the gap between the two pivots,
        // scaled by the size, leads on to the sprite's pivot. With a rect pivot of 0.5, a sprite
        // pivot of 0 and a height of 4, that is 2 units down.
        return rect.AnchoredPosition() + (cue->glow->GetSprite()->Pivot() - rect.Pivot()) * rect.Size();
    }

    Ref<HitDirectionCue> cue;
};

TEST_F(HitCue, ABiteFromOutOfViewGlowsAtTheEdgeTowardsTheBiterAndFades) {
    Full({Creature(1, {0, -12}, true)});
    Bitten();
    ASSERT_TRUE(Shows());
    const Vec2 half = cue->container->Area().Size() / 2.0f;
    EXPECT_NEAR(Where().x, 0, 0.5f);
    EXPECT_NEAR(Where().y, -half.y, 0.5f) << "on the bottom edge, below which the wolf stands";
    EXPECT_EQ(cue->glow->GetSprite(), cue->bottom) << "brightest along that edge";
    EXPECT_GT(cue->Strength(), 0.9f);

    // The three waits end at 0.35, 0.70 and 1.05 of the fade time: still whole, about half gone,
    // and just past the end.
    RunFor(Seconds(cue->fadeSeconds * 0.35f));
    EXPECT_EQ(cue->glow->Tint().a, 1) << "whole for a glance";
    RunFor(Seconds(cue->fadeSeconds * 0.35f));
    EXPECT_TRUE(Shows());
    EXPECT_NEAR(cue->glow->Tint().a, 0.5f, 0.1f) << "then fading";
    RunFor(Seconds(cue->fadeSeconds * 0.35f));
    EXPECT_FALSE(Shows());
}

TEST_F(HitCue, NoGlowForWhatTheCameraShowsOrWhatCannotBeTold) {
    const struct {
        const char* what;
        std::vector<NpcState> creatures;
        std::string by;
    } cases[] = {
        {"a biter on the screen", {Creature(1, {3, 2}, true)}, "Волк"},
        {"no creature attacks", {Creature(1, {0, -12}, false)}, "Волк"},
        {"the only one attacking is too far to have bitten", {Creature(1, {0, -60}, true)}, "Волк"},
        {"no creature at all", {}, "Волк"},
    };
    for (const auto& [what, creatures, by] : cases) {
        Full(creatures);
        Bitten(by);
        EXPECT_FALSE(Shows()) << what;
    }
}

TEST_F(HitCue, TheAttackerOfTheNameThatTheServerGivesCountsBeforeANearerOne) {
    // The bear is 16 units from the middle and the wolf 9, so nearness alone would pick the wolf.
    Full({Creature(1, {16, 0}, true, "Медведь"), Creature(2, {0, 9}, true, "Волк")});
    Bitten("Медведь");
    ASSERT_TRUE(Shows());
    EXPECT_GT(Where().x, 0) << "towards the bear on the right, not the nearer wolf above";
    EXPECT_NEAR(Where().y, 0, 0.5f);
    EXPECT_EQ(cue->glow->GetSprite(), cue->right);
    // No new list is sent: the same two still attack, and the changed name alone moves the glow
    // from the right to the top.
    Bitten("Кто-то ещё");
    EXPECT_NEAR(Where().x, 0, 0.5f) << "without a name of theirs, the nearest attacker";
    EXPECT_GT(Where().y, 0);
    EXPECT_EQ(cue->glow->GetSprite(), cue->top);
}

}  // namespace
}  // namespace cinder
