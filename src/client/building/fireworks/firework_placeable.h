#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/random.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine.h"

namespace cinder {

class Material;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
class Texture;
template <class T>
class TypeBuilder;

/// One firework show: a battery with a burning fuse, then shells that rise on spark trails and burst. Everything
/// random is drawn from one generator seeded by the launch, so every client plays the same show.
class FireworkPlaceable final : public Component {
public:
    enum class ShellStyle { Peony = 0, Ring = 1, Willow = 2 };

    static void Describe(TypeBuilder<FireworkPlaceable>& type);

    float fuseTime = 1.2f;
    int32_t shells = 5;
    float shellInterval = 0.8f;
    float riseTime = 1.0f;
    float minHeight = 5.5f;
    float maxHeight = 8.0f;
    float burstRadius = 3.0f;
    int32_t sparksPerBurst = 120;
    float burstLifetime = 2.4f;
    float willowLifetime = 3.6f;
    /// Empty for the top-most layer.
    std::string sortingLayerName;
    int32_t sortingOrder = 32000;

    static constexpr std::array<Color, 8> Palette = {
        Color{1, 0.25f, 0.25f, 1}, Color{1, 0.8f, 0.25f, 1},  Color{0.35f, 1, 0.4f, 1},  Color{0.35f, 0.75f, 1, 1},
        Color{0.75f, 0.4f, 1, 1},  Color{1, 0.45f, 0.85f, 1}, Color{0.95f, 0.95f, 1, 1}, Color{1, 0.55f, 0.15f, 1}};
    static constexpr Color Gold{1, 0.75f, 0.3f, 1};
    static constexpr Color TrailColor{1, 0.7f, 0.3f, 1};

    /// What a shell was drawn to be, in the order of launch: for tests and for anyone who wants to know.
    struct ShellPlan {
        ShellStyle style = ShellStyle::Peony;
        Vec3 target{0};
        Color a;
        Color b;
        int32_t burstSeed = 0;
    };

    void Init(int32_t seed);
    Vec3 LaunchOrigin() const;
    /// The spark lifetime of the shell's burst.
    float LaunchShell(Vec3 origin, int index, int total);
    struct Spark {
        Vec2 velocity{0};
        float size = 0;
        float lifetime = 0;
    };
    /// The sparks of a burst, drawn from its own seed.
    std::vector<Spark> BurstSparks(ShellStyle style, int32_t seed) const;
    const std::vector<ShellPlan>& Plans() const { return _plans; }

    static int32_t ResolveTopLayer(std::string_view layerName);
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }

    void OnStart() override;

private:
    Routine Show();
    Routine Rise(Vec3 from, Vec3 to, ShellStyle style, Color a, Color b, int32_t burstSeed);
    void Burst(Vec3 at, ShellStyle style, Color a, Color b, int32_t seed);
    ParticleSystem& CreateSystem(std::string name, Vec3 position, float duration, bool top);
    static void ConfigureFuse(ParticleSystem& system);
    static void ConfigureTrail(ParticleSystem& system);
    static void FadeOut(ParticleSystem& system);
    static void EnsureShared(const SpriteRenderer* battery);
    float LifetimeOf(ShellStyle style) const;

    static inline Asset<Texture> _dotTex;
    static inline Asset<Sprite> _dotSprite;
    static inline Asset<Material> _mat;

    std::optional<Random> _rng;
    Ref<SpriteRenderer> _battery;
    int32_t _sortingLayerId = 0;
    int32_t _topLayerId = 0;
    std::vector<ShellPlan> _plans;
};

}  // namespace cinder
