/*
 * Builds small bodies by hand and checks that the glow recolours the head and whatever hangs from
 * it, leaves the other parts alone and restores the colours when switched off.
 */
#include "client/combat/npcs/pomeha_head_glow.h"

#include <gtest/gtest.h>

#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

// The channels all differ and alpha is below 1, so a glow that overwrote alpha with 1 would be
// noticed.
constexpr Color kSkin{0.8f, 0.7f, 0.6f, 0.5f};

class HeadGlow : public EngineTest {
protected:
    SpriteRenderer& AddPart(Object& parent, std::string name) {
        auto& renderer = Object::Create(std::move(name), &parent).Add<SpriteRenderer>();
        renderer.SetColor(kSkin);
        return renderer;
    }
};

TEST_F(HeadGlow, TheHeadCyclesItsColoursWhileOnAndGetsThemBackWhenOff) {
    Object& body = Object::Create("Помеха");
    Object& torso = Object::Create("Торс", &body);
    SpriteRenderer& head = AddPart(torso, "Голова");
    SpriteRenderer& eye = AddPart(head.Owner(), "Глаз");
    SpriteRenderer& arm = AddPart(torso, "Рука");
    auto& glow = body.Add<PomehaHeadGlow>();

    glow.SetActive(true);
    RunFor(0.2s);
    const Color lit = head.GetColor();
    EXPECT_NE(lit.r, kSkin.r);
    EXPECT_FLOAT_EQ(lit.a, kSkin.a);
    // The eye is a child of the head and shares its colour, while the arm is the head's sibling
    // and keeps its own.
    EXPECT_EQ(eye.GetColor().r, lit.r);
    EXPECT_EQ(arm.GetColor().r, kSkin.r);
    RunFor(0.2s);
    EXPECT_NE(head.GetColor().r, lit.r);

    glow.SetActive(false);
    // No frame runs after switching off, so SetActive itself has to put the colours back.
    EXPECT_EQ(head.GetColor().r, kSkin.r);
    EXPECT_EQ(eye.GetColor().g, kSkin.g);
}

TEST_F(HeadGlow, AHeadElsewhereIsFoundByItsName) {
    Object& body = Object::Create("Помеха");
    SpriteRenderer& head = AddPart(Object::Create("Верх", &body), "Голова");
    auto& glow = body.Add<PomehaHeadGlow>();
    glow.SetActive(true);
    RunFor(0.2s);
    EXPECT_NE(head.GetColor().r, kSkin.r);
}

}  // namespace
}  // namespace cinder
