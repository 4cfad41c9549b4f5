#include <array>

#include "engine/render/renderers/light.h"
#include "tests/support/render/render_test.h"

namespace cinder {
namespace {

class Shading : public RenderTest {
protected:
    static Asset<Material> MaterialOf(std::string source) {
        return std::make_shared<Material>("Test", Shader::Create("Test shader", std::move(source)));
    }
};

TEST_F(Shading, LightsAddUpOnLitMaterialsOnly) {
    Square(colors::kGray, {}, kSide);
    Square(colors::kWhite, {0, 0, -1}, 2).SetMaterial(Material::Unlit());
    EXPECT_THAT(Draw().At(32, 32), IsAbout(colors::kGray));

    auto& night = Object::Create("Night").Add<Light>();
    night.kind = LightKind::Global;
    night.intensity = 0.2f;
    // Light scales linear values, so a fifth of it leaves a stored grey of 0.5 at 0.5 × 0.2^(1/2.2).
    constexpr float kDim = 0.24f;
    EXPECT_THAT(Draw().At(32, 32), IsAbout({kDim, kDim, kDim}));

    auto& lamp = Object::Create("Lamp").Add<Light>();
    lamp.Owner().SetPosition(Vec2(20.5f, 40.5f));
    lamp.color = colors::kRed;
    lamp.innerRadius = 4;
    lamp.outerRadius = 20;
    const Shot lit = Draw();
    EXPECT_THAT(lit.At(23, 40), IsAbout({0.543f, kDim, kDim}));
    // Halfway from the inner radius to the outer one the light has fallen to a quarter, not a half: a lamp lights a
    // pool under it instead of a wash as wide as its reach. 0.5 × (0.2 + 0.25)^(1/2.2).
    EXPECT_THAT(lit.At(20, 28), IsAbout({0.348f, kDim, kDim}));
    EXPECT_THAT(lit.At(41, 40), IsAbout({kDim, kDim, kDim}));
    EXPECT_THAT(lit.At(0, 0), IsAbout(colors::kWhite));

    night.Owner().SetLayer(3);
    lamp.Owner().SetLayer(3);
    camera->SetCullingMask(1);
    EXPECT_THAT(Draw().At(23, 40), IsAbout(colors::kGray));
}

// The ambient light is encoded once a vertex for both, so that a shade function's pixels are a plain sprite's, to the
// bit, however the light and the colour round.
TEST_F(Shading, ALitShadeFunctionTakesTheAmbientLightAsALitSpriteDoes) {
    auto& square = Square(Color(0.5f, 0.8f, 0.3f, 1), {}, kSide);
    Square(Color(0.1f, 0.35f, 0.9f, 1), {0, 0, -1}, kSide / 3);
    auto& dusk = Object::Create("Dusk").Add<Light>();
    dusk.kind = LightKind::Global;
    dusk.color = Color(1, 0.7f, 0.45f, 1);
    dusk.intensity = 0.37f;
    const Shot plain = Draw();
    square.SetMaterial(MaterialOf("#pragma lit\nvec4 Shade() { return MainTexture(vUv) * vColor; }"));
    const Shot shaded = Draw();
    EXPECT_TRUE(shaded.bitmap == plain.bitmap);
    // 0.37 × (1, 0.7, 0.45), each to the power 1/2.2.
    EXPECT_THAT(shaded.At(32, 32), IsAbout({0.5f * 0.6365f, 0.8f * 0.5410f, 0.3f * 0.4430f}));
}

TEST_F(Shading, TakesAUniformFromTheNearestPlaceThatSetsIt) {
    auto& square = Square(colors::kWhite, {}, 8);
    const auto material = MaterialOf(R"(
#pragma default _Paint 1 0 0 1
uniform vec4 _Paint;
vec4 Shade() { return _Paint; })");
    square.SetMaterial(material);
    const auto shown = [] { return Draw().Sketch(0, 0, 1, 1); };
    EXPECT_EQ(shown(), "R");
    ShaderProperties::Globals().SetColor("_Paint", colors::kGreen);
    EXPECT_EQ(shown(), "G");
    material->SetColor("_Paint", colors::kBlue);
    material->Copy()->SetColor("_Paint", colors::kRed);
    EXPECT_EQ(shown(), "B");
    square.Properties().SetColor("_Paint", colors::kWhite);
    EXPECT_EQ(shown(), "W");
}

TEST_F(Shading, SeesWorldPositionsArraysAndFurtherTextures) {
    const auto material = MaterialOf(R"(
uniform vec4 _Circles[64];
uniform float _Count;
uniform sampler2D _Ink;
vec4 Shade() {
    for (int i = 0; i < int(_Count); ++i) {
        if (distance(vWorld, _Circles[i].xy) < _Circles[i].z) return Sample(_Ink, vec2(0.5));
    }
    return vec4(0.0);
})");
    material->SetVectors("_Circles", std::array{Vec4(101, 0.5f, 1, 0), Vec4(105, 0.5f, 1, 0)});
    material->SetFloat("_Count", 2);
    material->SetTexture("_Ink", Art("G")->GetTexture());
    Square(colors::kWhite, {100, 0, 0}, 8).SetMaterial(material);
    camera->Owner().SetPosition(Vec2(132, 32));
    EXPECT_EQ(Draw().Sketch(0, 0, 7, 1), "GG..GG.");
}

TEST_F(Shading, CanAddToWhatIsBehind) {
    Square(colors::kRed, {}, 8);
    const auto glow = MaterialOf("#pragma blend additive");
    glow->SetTint(colors::kGreen.WithAlpha(0.5f));
    Square(colors::kWhite, {}, 8).SetMaterial(glow);
    EXPECT_THAT(Draw().At(0, 0), IsAbout({1, 0.5f, 0}));
}

TEST_F(Shading, NamesABrokenShaderOnceAndDrawsTheRest) {
    const auto broken = MaterialOf("vec4 Shade() { return nonsense; }");
    Square(colors::kRed, {}, 8).SetMaterial(broken);
    Square(colors::kGreen, {1, 0, 0}, 8);

    EXPECT_EQ(Draw().Sketch(0, 0, 2, 1), ".G");
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("\"Test shader\"")));
    EXPECT_FALSE(broken->GetShader()->IsSupported());
    Draw();
    EXPECT_FALSE(Material::Create("Missing", "No/Such/Shader"));
}

}  // namespace
}  // namespace cinder
