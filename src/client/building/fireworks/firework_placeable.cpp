/*
 * Plays one firework from fuse to last spark. `Init` may give a seed; `OnStart` builds the shared
 * spark picture and starts `Show`, which burns the fuse, launches the shells at intervals, fades
 * the battery and destroys the owner. Each shell runs its own `Rise` routine, which ends in a
 * `Burst`. Random choices come from the seed in a fixed order, and a burst gets a seed of its own,
 * so its sparks do not depend on how the routines interleave.
 */
#include "client/building/fireworks/firework_placeable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/particles/particle_system.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/render/sorting/sorting_layers.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

constexpr int kSparkTextureSide = 32;
// The middle of pixel indices 0 to 31, so the spark is symmetric.
constexpr float kSparkCentre = 15.5f;
constexpr int kMaxParticles = 500;
constexpr float kMaxScreenSize = 5;
constexpr Color kFuseFrom{1, 0.9f, 0.4f, 1};
constexpr Color kFuseTo{1, 0.5f, 0.1f, 1};
constexpr Color kRocket{1, 0.95f, 0.8f, 1};
constexpr Color kWillowEnd{1, 0.55f, 0.2f, 1};
constexpr float kRocketScale = 0.22f;
// `Rise` cuts the rocket's sorting order to this, the largest 16-bit value.
constexpr int kTopOrder = std::numeric_limits<int16_t>::max();

/// What sets the styles' bursts apart.
struct StyleLook {
    // Used twice in a burst: as a factor of the sparks' starting speed and as the drag that slows
    // them.
    float speed;
    float gravity;
    // The share of a spark's life after which it begins to fade.
    float opaqueUntil;
    float endSize;
    float stretch;
};

StyleLook LookOf(FireworkPlaceable::ShellStyle style) {
    if (style == FireworkPlaceable::ShellStyle::Willow) return {2.4f, 0.28f, 0.45f, 0.5f, 0.12f};
    return {1.8f, 0.12f, 0.6f, 0.25f, 0.07f};
}

int SparkCount(FireworkPlaceable::ShellStyle style, int sparksPerBurst) {
    if (style != FireworkPlaceable::ShellStyle::Willow) return sparksPerBurst;
    // A willow gets four fifths of the sparks: 60 become 48.
    return RoundToInt(static_cast<double>(sparksPerBurst) * 0.8);
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void FireworkPlaceable::Describe(TypeBuilder<FireworkPlaceable>& type) {
    type.Field("fuseTime", &FireworkPlaceable::fuseTime);
    type.Field("shells", &FireworkPlaceable::shells);
    type.Field("shellInterval", &FireworkPlaceable::shellInterval);
    type.Field("riseTime", &FireworkPlaceable::riseTime);
    type.Field("minHeight", &FireworkPlaceable::minHeight);
    type.Field("maxHeight", &FireworkPlaceable::maxHeight);
    type.Field("burstRadius", &FireworkPlaceable::burstRadius);
    type.Field("sparksPerBurst", &FireworkPlaceable::sparksPerBurst);
    type.Field("burstLifetime", &FireworkPlaceable::burstLifetime);
    type.Field("willowLifetime", &FireworkPlaceable::willowLifetime);
    type.Field("sortingLayerName", &FireworkPlaceable::sortingLayerName);
    type.Field("sortingOrder", &FireworkPlaceable::sortingOrder);
}

// Has to come before `OnStart` to decide the show; the shells draw from this generator in turn.
void FireworkPlaceable::Init(int32_t seed) {
    _rng.emplace(seed);
}

int32_t FireworkPlaceable::ResolveTopLayer(std::string_view layerName) {
    // The name is turned into an id and back, and counts as a real layer only if the same name
    // returns. Otherwise the show goes on the topmost layer.
    if (!layerName.empty() && SortingLayers::NameOf(SortingLayers::IdOf(layerName)) == layerName) {
        return SortingLayers::IdOf(layerName);
    }
    return SortingLayers::Top();
}

void FireworkPlaceable::EnsureShared(const SpriteRenderer* battery) {
    if (_dotTex) return;
    std::vector<Color32> pixels(kSparkTextureSide * kSparkTextureSide);
    for (int i = 0; i < kSparkTextureSide; ++i) {
        for (int j = 0; j < kSparkTextureSide; ++j) {
            const float d =
                Length(Vec2(static_cast<float>(j), static_cast<float>(i)) - Vec2(kSparkCentre)) / kSparkCentre;
            // Two falloffs are added: a bright core that is gone at d = 1/2.2, about 0.45 of the
            // radius, and a wide soft glow. The centre is fully opaque; at d = 0.5 the core gives
            // 0 and the glow 0.8 * 0.25 = 0.2. In the corners d exceeds 1 and both are cut to 0.
            const float c = Clamp01(1 - 2.2f * d);
            const float e = Clamp01(1 - d);
            const float alpha = Clamp01(c + 0.8f * e * e);
            pixels[i * kSparkTextureSide + j] = {255, 255, 255, static_cast<uint8_t>(alpha * 255)};
        }
    }
    _dotTex = Texture::Create("FireworkSpark", kSparkTextureSide, kSparkTextureSide,
                              {.filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp});
    _dotTex->SetPixels(pixels);
    // As many pixels per unit as the texture has, so the sprite is one unit wide and an object's
    // scale is its size.
    _dotSprite = Sprite::Create(_dotTex, {.pivot = Vec2(0.5f), .pixelsPerUnit = kSparkTextureSide});
    const Asset<Material>& source = battery && battery->HasMaterial() ? battery->GetMaterial() : Material::Unlit();
    // Without a shader `_mat` stays empty, which is why its users test it before setting it.
    if (!source || !source->GetShader()) return;
    _mat = std::make_shared<Material>("FireworkSpark", source->GetShader());
    _mat->SetMainTexture(_dotTex);
}

void FireworkPlaceable::OnStart() {
    if (!_rng) _rng.emplace(Random().Next());
    if (SpriteRenderer* battery = Owner().Get<SpriteRenderer>()) _battery = *battery;
    _sortingLayerId = _battery ? _battery->SortingLayerId() : 0;
    _topLayerId = ResolveTopLayer(sortingLayerName);
    EnsureShared(_battery.Get());
    // The object's own particle system is silenced and emptied, since the show is drawn by systems
    // created here.
    if (ParticleSystem* own = Owner().Get<ParticleSystem>()) {
        own->Stop();
        own->Clear();
        own->SetEnabled(false);
    }
    StartRoutine(Show());
}

// Gives a stopped, empty system on a child object that emits nothing by itself: its rate is 0
// until the caller configures it or emits by hand. The caller also has to play it. A duration of 0
// keeps the default one.
ParticleSystem& FireworkPlaceable::CreateSystem(std::string name, Vec3 position, float duration, bool top) {
    Object& holder = Object::Create(std::move(name), &Owner());
    holder.SetPosition(position);
    ParticleSystem& system = holder.Add<ParticleSystem>();
    ParticleSettings& settings = system.settings;
    settings.playOnEnable = false;
    settings.loop = false;
    if (duration > 0) settings.duration = duration;
    // World space leaves emitted sparks where they are when the emitter moves on, which is what
    // draws a trail behind the rocket.
    settings.space = ParticleSpace::World;
    settings.speed = 0;
    settings.lifetime = 1;
    settings.maxParticles = kMaxParticles;
    settings.rate = 0;
    settings.shape = EmitterShape::Point;
    settings.maxScreenSize = kMaxScreenSize;
    if (_mat) system.SetMaterial(_mat);
    if (top) {
        system.SetSortingLayerId(_topLayerId);
        system.SetSortingOrder(sortingOrder);
    } else {
        system.SetSortingLayerId(_sortingLayerId);
        // Systems that are not on top, such as the fuse, are drawn one step above the battery on
        // its own layer.
        system.SetSortingOrder(_battery ? _battery->SortingOrder() + 1 : 0);
    }
    system.Stop();
    system.Clear();
    return system;
}

void FireworkPlaceable::FadeOut(ParticleSystem& system) {
    system.settings.colorOverLife = {.colorKeys = {{0, colors::kWhite}, {1, colors::kWhite}},
                                     .alphaKeys = {{0, 1}, {1, 0}}};
    system.settings.sizeOverLife = {1, 0.2f};
}

void FireworkPlaceable::ConfigureFuse(ParticleSystem& system) {
    ParticleSettings& settings = system.settings;
    settings.loop = true;
    settings.lifetime = {0.2f, 0.4f};
    settings.speed = {0.6f, 1.4f};
    settings.size = {0.05f, 0.1f};
    settings.color = {kFuseFrom, kFuseTo};
    settings.gravity = 0.4f;
    settings.rate = 45;
    settings.shape = EmitterShape::Sphere;
    settings.sphereRadius = 0.03f;
    FadeOut(system);
}

void FireworkPlaceable::ConfigureTrail(ParticleSystem& system) {
    ParticleSettings& settings = system.settings;
    // Loops because the time of flight is a setting; `Rise` stops it on arrival.
    settings.loop = true;
    settings.lifetime = {0.3f, 0.6f};
    settings.speed = {0.1f, 0.5f};
    settings.size = {0.06f, 0.12f};
    settings.color = TrailColor;
    settings.gravity = 0.25f;
    settings.rate = 80;
    settings.shape = EmitterShape::Sphere;
    settings.sphereRadius = 0.02f;
    FadeOut(system);
}

Vec3 FireworkPlaceable::LaunchOrigin() const {
    if (const SpriteRenderer* battery = _battery.Get(); battery && battery->GetSprite()) {
        const Bounds bounds = battery->WorldBounds();
        const Vec3 centre = bounds.Center();
        // Four fifths of the way up the battery: with its bottom at 0 and its top at 2, the centre
        // is 1 and the extent 1, which gives 1.6.
        return {centre.x, centre.y + 0.6f * bounds.Extents().y, 0};
    }
    return Owner().Position();
}

float FireworkPlaceable::LifetimeOf(ShellStyle style) const {
    return style == ShellStyle::Willow ? willowLifetime : burstLifetime;
}

// Plans a shell, starts its flight and returns how long its burst will last, without waiting for
// either. The order of the draws is part of what a seed means: moving, adding or dropping one
// changes all that follow.
float FireworkPlaceable::LaunchShell(Vec3 origin, int index, int total) {
    Random& rng = *_rng;
    auto style = static_cast<ShellStyle>(rng.Next(3));
    // A last shell that is no willow yet may still become one. The extra number is drawn in that
    // case alone.
    if (index + 1 == total && style != ShellStyle::Willow && rng.NextDouble() < 0.5) style = ShellStyle::Willow;
    const double h = rng.NextDouble();
    const double s = rng.NextDouble();
    Color a = Palette[static_cast<size_t>(rng.Next(8))];
    Color b = rng.NextDouble() < 0.5 ? a : Palette[static_cast<size_t>(rng.Next(8))];
    // The willow's fixed colours replace the drawn ones only after the drawing, so the later draws
    // do not shift with this choice.
    if (style == ShellStyle::Willow) {
        a = Gold;
        b = kWillowEnd;
    }
    const int32_t burstSeed = rng.Next();
    // Sideways by up to 1.2 either way: s = 0.25 gives -0.6. The height lies between the two
    // limits, so h = 0.5 is halfway.
    const Vec3 target{origin.x + static_cast<float>(s * 2.4 - 1.2),
                      origin.y + minHeight + (maxHeight - minHeight) * static_cast<float>(h), origin.z};
    _plans.push_back({.style = style, .target = target, .a = a, .b = b, .burstSeed = burstSeed});
    StartRoutine(Rise(origin, target, style, a, b, burstSeed));
    return LifetimeOf(style);
}

Routine FireworkPlaceable::Show() {
    const Vec3 origin = LaunchOrigin();
    ParticleSystem& fuse = CreateSystem("Фитиль", origin, 1, false);
    ConfigureFuse(fuse);
    fuse.Play();
    // The fuse may be gone by the time the wait is over, so it is looked up again through a
    // reference that can be tested.
    const Ref<ParticleSystem> fuseRef = fuse;
    co_await Delay(fuseTime);
    if (fuseRef) fuseRef->Stop();
    const int count = std::max(1, shells);
    double endTime = 0;
    for (int i = 0; i < count; ++i) {
        const float life = LaunchShell(origin, i, count);
        // The latest end counts, not the last shell's: an early willow can outlast a later,
        // shorter burst.
        endTime = std::max(endTime, Time::Now() + riseTime + life);
        if (i + 1 < count) co_await Delay(shellInterval);
    }
    // Waits until half a second before the last sparks die, the time that the battery's fade
    // takes. A shell launched at 10 with a rise of 1 and a life of 2 ends at 13, so the fade
    // starts at 12.5.
    co_await Delay(std::max(0.0, endTime - Time::Now() - 0.5));
    if (SpriteRenderer* battery = _battery.Get()) {
        const Color start = battery->GetColor();
        for (float t = 0; t < 0.5f; t += Time::Delta()) {
            // Tested again after each frame, as the battery may vanish during the fade. At t =
            // 0.25 its alpha is half of what it was.
            if (!_battery) break;
            _battery->SetColor(start.WithAlpha(start.a * (1 - 2 * t)));
            co_await NextFrame();
        }
        if (_battery) _battery->SetEnabled(false);
    }
    Owner().Destroy(Seconds(0.2));
}

Routine FireworkPlaceable::Rise(Vec3 from, Vec3 to, ShellStyle style, Color a, Color b, int32_t burstSeed) {
    Object& head = Object::Create("Ракета", &Owner());
    head.SetPosition(from);
    head.SetLocalScale(Vec3(kRocketScale));
    SpriteRenderer& sprite = head.Add<SpriteRenderer>();
    sprite.SetSprite(_dotSprite);
    if (_mat) sprite.SetMaterial(_mat);
    sprite.SetColor(kRocket);
    sprite.SetSortingLayerId(_topLayerId);
    sprite.SetSortingOrder(std::min(sortingOrder + 2, kTopOrder));
    ParticleSystem& trail = CreateSystem("Шлейф", from, 0, true);
    // As a child of the rocket the emitter follows it without further steps.
    trail.Owner().SetParent(&head, Keep::WorldPlacement);
    ConfigureTrail(trail);
    trail.Play();
    const Ref<Object> headRef = head;
    const Ref<ParticleSystem> trailRef = trail;
    for (float t = 0; t < riseTime; t += Time::Delta()) {
        if (!headRef) co_return;
        const float u = 1 - t / riseTime;
        // Fast at first and slowing towards the top: at half the time u is 0.5 and p is 0.75, so
        // three quarters of the way are done. The sideways sway shrinks with u and is gone on
        // arrival. With a rise time of 0 the loop is skipped and nothing is divided.
        const float p = 1 - u * u;
        headRef->SetPosition({from.x + (to.x - from.x) * p + std::sin(22 * t) * 0.04f * u, from.y + (to.y - from.y) * p,
                              from.z + (to.z - from.z) * p});
        co_await NextFrame();
    }
    if (!headRef) co_return;
    // The loop's last step falls short of the target, so the rocket is put exactly there.
    headRef->SetPosition(to);
    if (trailRef) {
        // Moved off the rocket before that is destroyed, or the trail would vanish with it. Its
        // sparks live 0.6 seconds at most, so they are out before the second is over.
        trailRef->Owner().SetParent(&Owner(), Keep::WorldPlacement);
        trailRef->Stop();
        trailRef->Owner().Destroy(Seconds(1));
    }
    headRef->Destroy();
    Burst(to, style, a, b, burstSeed);
}

// Works from the seed and the settings alone, touching neither the scene nor `_rng`, so equal
// input gives equal sparks.
std::vector<FireworkPlaceable::Spark> FireworkPlaceable::BurstSparks(ShellStyle style, int32_t seed) const {
    Random rng(seed);
    const StyleLook look = LookOf(style);
    const float life = LifetimeOf(style);
    const double r1 = rng.NextDouble();
    const double r2 = rng.NextDouble();
    // One factor for the whole burst flattens it vertically, to between 75 and 100 percent.
    const double squash = 0.75 + 0.25 * r2;
    const int count = SparkCount(style, sparksPerBurst);
    std::vector<Spark> sparks;
    for (int i = 0; i < count; ++i) {
        const double q = rng.NextDouble();
        const double w = rng.NextDouble();
        // The share of full speed decides the shape: a ring keeps its sparks within 5 percent of
        // one speed, a willow spreads them from 0.55 to 1. In the remaining case the square root
        // favours fast sparks, so that the outer part is not left thin.
        const double share = style == ShellStyle::Ring     ? 0.95 + 0.1 * w
                             : style == ShellStyle::Willow ? 0.55 + 0.45 * w
                                                           : 0.3 + 0.7 * std::sqrt(w);
        // Each spark has its own slice of the circle and strays over 60 percent of it at most,
        // which avoids both gaps and a stiff pattern. With 10 sparks a slice is 36 degrees, and
        // spark 2 flies between 72 and 93.6.
        const double angle = 2 * std::numbers::pi * (i + 0.6 * q) / count;
        const double speed = look.speed * burstRadius * (0.85 + 0.3 * r1) * share;
        Spark spark{.velocity = {static_cast<float>(std::cos(angle) * speed),
                                 static_cast<float>(squash * std::sin(angle) * speed)}};
        spark.size = 0.15f + 0.11f * static_cast<float>(rng.NextDouble());
        // Between 80 and 100 percent of the burst's life, so no spark outlives the time that
        // `Show` and `Burst` reckon with.
        spark.lifetime = life * (0.8f + 0.2f * static_cast<float>(rng.NextDouble()));
        sparks.push_back(spark);
    }
    return sparks;
}

void FireworkPlaceable::Burst(Vec3 at, ShellStyle style, Color a, Color b, int32_t seed) {
    const float life = LifetimeOf(style);
    const StyleLook look = LookOf(style);
    ParticleSystem& volley = CreateSystem("Залп", at, life + 0.2f, true);
    ParticleSettings& settings = volley.settings;
    settings.gravity = look.gravity;
    settings.drag = look.speed;
    // Sparks are emitted white and coloured over their life: white at first, the first colour at
    // 12 percent and the second from 70 percent on.
    settings.colorOverLife = {.colorKeys = {{0, colors::kWhite}, {0.12f, a}, {0.7f, b}},
                              .alphaKeys = {{0, 1}, {look.opaqueUntil, 1}, {1, 0}}};
    settings.sizeOverLife = {1, look.endSize};
    settings.stretched = true;
    settings.velocityScale = look.stretch;
    settings.lengthScale = 1;
    volley.Play();
    // The flash: one large particle that stands still for 0.3 seconds.
    volley.Emit({.position = Vec2(at), .velocity = Vec2(0), .color = colors::kWhite, .size = 2.4f, .lifetime = 0.3f});
    for (const Spark& spark : BurstSparks(style, seed)) {
        volley.Emit({.position = Vec2(at),
                     .velocity = spark.velocity,
                     .color = colors::kWhite,
                     .size = spark.size,
                     .lifetime = spark.lifetime});
    }
    // A little after the longest spark has died, so nothing is cut off.
    volley.Owner().Destroy(Seconds(life + 0.3f));
}

}  // namespace cinder
