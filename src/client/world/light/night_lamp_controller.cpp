/*
 * Lights street lamps at night with a pool of point lights shared among the lamps nearest the
 * camera's centre. Install finds the lamps and the unlit ground of a supported scene, Configure
 * works out where each lamp shines, and PrepareGround gives the ground a lit material. From then
 * on a late-frame tick measures the darkness, shows halos, ranks the lamps and hands out the pool.
 * The arrays _selected, _scores and _owners run parallel to _pool, slot by slot. Daylight, a
 * missing camera or another active scene turns everything off.
 */
#include "client/world/light/night_lamp_controller.h"

#include <cmath>
#include <limits>

#include "base/math.h"
#include "base/text.h"
#include "client/world/light/night_light_level.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/light.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

constexpr std::string_view kStreetLampSprite = "forcity_5";
constexpr std::string_view kStreetLampName = "Фонарный столб";
constexpr std::string_view kLanternName = "Trail_Lantern_";
constexpr double kTickSeconds = 0.1;
constexpr double kCameraLookupSeconds = 0.5;
constexpr double kAmbientLookupSeconds = 1;
constexpr float kGlowMargin = 0.4f;
/// A lamp that has a light keeps it against one up to this much nearer, in squared distance.
constexpr float kKeepLightFactor = 0.85f;
constexpr int kGlowSize = 16;
constexpr float kGlowPixelsPerUnit = 50;
/// Ground lies below this sorting order.
constexpr int kGroundOrder = -999;

// Paints a white disc whose alpha falls from the middle to zero 8 pixels out. The centre 7.5 lies
// between pixels 7 and 8, so the four middle pixels get alpha 221. At 50 pixels per unit the
// sprite is 0.32 units wide.
Asset<Sprite> GlowSprite() {
    auto texture = Texture::Paint("LampBulbGlow", kGlowSize, kGlowSize, [](int x, int y) {
        const float a = (y - 7.5f) * 0.125f;
        const float b = (x - 7.5f) * 0.125f;
        // Clamped before the power: corners lie beyond distance 1, and a negative base with
        // exponent 1.5 would give NaN.
        const float v = Clamp01(1 - std::sqrt(a * a + b * b));
        return Color32{255, 255, 255, static_cast<uint8_t>(std::pow(v, 1.5f) * 255)};
    });
    return Sprite::Create(texture, {.pivot = Vec2(0.5f), .pixelsPerUnit = kGlowPixelsPerUnit});
}

void InstallInLoaded() {
    for (const Ref<Scene>& scene : Scenes::All())
        if (scene && scene->IsLoaded()) NightLampController::Install(*scene);
}

}  // namespace

void NightLampController::Boot() {
    // For the application's life: the signal ends with it.
    Scenes::OnLoaded().Subscribe([](const Ref<Scene>& scene, LoadMode) {
        if (scene) Install(*scene);
    });
    // Scenes loaded before the subscription send no signal to it, so they are handled here. A
    // scene met twice is harmless, because Install returns the controller it already has.
    InstallInLoaded();
}

bool NightLampController::SupportsScene(std::string_view name) {
    // The suffixes include their leading space: "Online 3 S" passes, "Online 3" does not.
    return name == "Online 2" || name == "NewYear Wilds" || name == "ClanBase" || name == "Home" ||
           (name.starts_with("Online") && name.ends_with(" S")) || name.ends_with(" SafeZone");
}

// A renderer without a sprite is refused even if its name fits, because Configure reads the sprite
// unchecked. Names match by prefix, so numbered copies count too.
bool NightLampController::IsFixture(const SpriteRenderer& renderer) {
    const auto& sprite = renderer.GetSprite();
    if (!sprite) return false;
    const std::string& name = renderer.Owner().Name();
    return sprite->Name() == kStreetLampSprite || name.starts_with(kStreetLampName) || name.starts_with(kLanternName);
}

bool NightLampController::IsLegacyGround(const SpriteRenderer& renderer) {
    if (!renderer.GetSprite() || renderer.SortingOrder() >= kGroundOrder) return false;
    const auto& shader = renderer.GetMaterial()->GetShader();
    return shader && shader->Name() == kUnlitShader;
}

NightLampController* NightLampController::Install(Scene& scene) {
    if (!scene.IsLoaded() || !SupportsScene(scene.Name())) return nullptr;
    std::vector<SpriteRenderer*> fixtures;
    std::vector<SpriteRenderer*> ground;
    for (Object& root : scene.Roots()) {
        // Looks at root objects only, which is enough because the holder made below has no parent.
        // Nothing in the scene is changed until this loop has finished.
        if (auto* existing = root.Get<NightLampController>()) return existing;
        // Inactive lamps are collected as well, since the scan runs once; whether a lamp is on is
        // checked at each tick.
        for (SpriteRenderer* renderer : root.FindAllInChildren<SpriteRenderer>(Include::Inactive)) {
            if (IsFixture(*renderer)) fixtures.push_back(renderer);
            if (IsLegacyGround(*renderer)) ground.push_back(renderer);
        }
    }
    // Without lamps the ground keeps its own materials.
    if (fixtures.empty()) return nullptr;
    Object& holder = Object::Create("NIGHT_STREET_LIGHTS");
    holder.MoveToScene(scene);
    auto& controller = holder.Add<NightLampController>();
    controller.Configure(fixtures);
    controller.PrepareGround(ground);
    return &controller;
}

// Gives each renderer its own lit material with the old texture and tint, and records the pair so
// that OnDestroy can undo it. If creation fails, the renderers already converted stay recorded.
void NightLampController::PrepareGround(const std::vector<SpriteRenderer*>& renderers) {
    for (SpriteRenderer* renderer : renderers) {
        const Asset<Material> old = renderer->GetMaterial();
        Asset<Material> lit = Material::Create("NightAware_" + renderer->Owner().Name(), kLitShader);
        if (!lit) return;  // No lit shader to give.
        lit->SetMainTexture(renderer->GetSprite()->GetTexture());
        lit->SetTint(old->Tint());
        renderer->SetMaterial(lit);
        _groundMaterials.push_back({.renderer = *renderer, .old = old, .lit = std::move(lit)});
    }
}

// Turns a bulb's pixel into a world position once, so a lamp that moves later keeps its first
// light position. For a 100 by 200 sprite with pivot (50, 0) and 100 pixels per unit, an ordinary
// bulb at pixel (13, 178) becomes local (-0.37, 1.78), with its ground point at (-0.37, 0.45).
void NightLampController::Configure(const std::vector<SpriteRenderer*>& renderers) {
    for (SpriteRenderer* renderer : renderers) {
        const Sprite& sprite = *renderer->GetSprite();
        const bool winter = renderer->Owner().Name().starts_with(kLanternName);
        const Rect& area = sprite.Area();
        const Vec2 bulbPixel = winter ? Vec2(62, 84) : Vec2(0.13f * area.width, 0.89f * area.height);
        const Vec2 pivot = sprite.PivotPixels();
        const float ppu = sprite.PixelsPerUnit();
        Vec2 bulb = (bulbPixel - pivot) / ppu;
        Vec2 ground(bulb.x, (winter ? 0.3f : 0.45f) - pivot.y / ppu);
        // Both points share one x, so a single negation mirrors both about the pivot.
        if (renderer->FlipX()) bulb.x = ground.x = -bulb.x;
        if (renderer->FlipY()) {
            bulb.y = -bulb.y;
            ground.y = -ground.y;
        }
        const Object& lamp = renderer->Owner();
        _fixtures.push_back({.source = *renderer,
                             .bulb = Vec2(lamp.LocalToWorld(Vec3(bulb, 0))),
                             .ground = Vec2(lamp.LocalToWorld(Vec3(ground, 0))),
                             .winter = winter});
    }
    _initialized = true;
}

void NightLampController::OnEnable() {
    // Darkens the lamps as soon as another scene becomes active, without waiting for the next
    // tick.
    Listen(Scenes::OnActiveChanged(), [this] {
        if (&Scenes::Active() != Owner().GetScene()) DisableLights();
    });
}

void NightLampController::OnDisable() {
    DisableLights();
}

// Runs on unscaled time, so slowing or pausing the game clock does not hold up the ticks. The
// camera is looked up again every half second, or at once when the reference is empty; the
// daylight only while none is held.
void NightLampController::OnLateFrame() {
    const double now = Time::UnscaledNow();
    if (!_initialized || now < _nextTick) return;
    _nextTick = now + kTickSeconds;
    if (&Scenes::Active() != Owner().GetScene()) return DisableLights();
    if (!_view || now >= _nextCameraLookup) {
        _nextCameraLookup = now + kCameraLookupSeconds;
        Camera* main = Camera::Main();
        _view = main ? Ref<Camera>(*main) : Ref<Camera>();
    }
    if (!_daylight && now >= _nextAmbientLookup) {
        _nextAmbientLookup = now + kAmbientLookupSeconds;
        if (Light* light = NightLightLevel::FindDaylight()) _daylight = *light;
    }
    UpdateLighting(_view.Get(), NightLightLevel::Ambient(_daylight.Get()));
}

void NightLampController::UpdateLighting(const Camera* camera, float ambient) {
    const float night = NightLightLevel::NightFactor(ambient);
    if (!camera || !camera->IsActiveAndEnabled() || night <= NightLightLevel::kDarkEnough) return DisableLights();
    EnsurePool();
    _visualsActive = true;

    // The budget never exceeds the pool, which keeps Rank inside its arrays. EnsurePool must
    // therefore run first.
    const int budget = std::min(PoolSize(), Screen::QualityLevel() == 0 ? LowLightBudget : StandardLightBudget);
    std::ranges::fill(_selected, -1);
    std::ranges::fill(_scores, std::numeric_limits<float>::infinity());
    const Vec2 centre(camera->Owner().Position());
    const float halfHeight = camera->Size();
    const float halfWidth = halfHeight * camera->Aspect();

    for (int index = 0; index < static_cast<int>(_fixtures.size()); ++index) {
        Fixture& fixture = _fixtures[static_cast<size_t>(index)];
        const SpriteRenderer* source = fixture.source.Get();
        const bool live = source && source->IsEnabled() && source->Owner().IsActive() && !source->IsForcedHidden();
        const bool glow = live && std::abs(fixture.bulb.x - centre.x) < halfWidth + kGlowMargin &&
                          std::abs(fixture.bulb.y - centre.y) < halfHeight + kGlowMargin;
        // Called before dead lamps are skipped, so that a lamp just switched off loses its halo.
        // Halos do not count against the light budget.
        ShowHalo(fixture, glow, night);
        if (!live) continue;

        const Vec2 offset = fixture.ground - centre;
        // Distance from the ground point to the view rectangle, zero inside it. With half extents
        // 8 and 5, an offset of (10, 6) gives ex 2 and ey 1: a radius of 2.5 still reaches the
        // view (5 against 6.25), a radius of 2 does not.
        const float ex = std::max(0.0f, std::abs(offset.x) - halfWidth);
        const float ey = std::max(0.0f, std::abs(offset.y) - halfHeight);
        if (ex * ex + ey * ey > fixture.Radius() * fixture.Radius()) continue;
        float score = Dot(offset, offset);
        // Stops lights flickering between lamps at similar distances. A lit lamp 10 units away
        // scores 85, so a rival at 9.5 (90.25) loses and one at 9 (81) wins.
        if (std::ranges::find(_owners, index) != _owners.end()) score *= kKeepLightFactor;
        Rank(index, score, budget);
    }
    LightSelected(night);
}

void NightLampController::ShowHalo(Fixture& fixture, bool glow, float night) {
    if (glow && !fixture.halo) CreateHalo(fixture);
    if (!fixture.halo) return;
    fixture.halo->SetEnabled(glow);
    const Color tint = fixture.LightColor();
    if (glow) fixture.halo->SetColor(Color(1, tint.g, tint.b, night));
}

// Inserts into slots kept in ascending order and drops the last. With budget 3 and scores 4, 9 and
// infinity, a 6 gives 4, 6, 9. On a tie the lamp ranked earlier stays ahead; slots past the budget
// remain -1.
void NightLampController::Rank(int fixture, float score, int budget) {
    for (int slot = 0; slot < budget; ++slot) {
        if (score >= _scores[static_cast<size_t>(slot)]) continue;
        for (int later = budget - 1; later > slot; --later) {
            _scores[static_cast<size_t>(later)] = _scores[static_cast<size_t>(later - 1)];
            _selected[static_cast<size_t>(later)] = _selected[static_cast<size_t>(later - 1)];
        }
        _scores[static_cast<size_t>(slot)] = score;
        _selected[static_cast<size_t>(slot)] = fixture;
        return;
    }
}

void NightLampController::LightSelected(float night) {
    _activeLights = 0;
    for (size_t slot = 0; slot < _pool.size(); ++slot) {
        Light& light = *_pool[slot];
        const int chosen = _selected[slot];
        if (chosen < 0) {
            light.SetEnabled(false);
            _owners[slot] = -1;
            continue;
        }
        // Place, colour and radius are written only when the slot changes lamp. DisableLights
        // leaves _owners alone, so the settings still match when the lights come back.
        if (_owners[slot] != chosen) {
            const Fixture& fixture = _fixtures[static_cast<size_t>(chosen)];
            light.Owner().SetPosition(Vec3(fixture.ground, 0));
            light.color = fixture.LightColor();
            light.outerRadius = fixture.Radius();
            _owners[slot] = chosen;
        }
        light.intensity = kIntensity * night;
        light.SetEnabled(true);
        ++_activeLights;
    }
}

void NightLampController::EnsurePool() {
    if (!_pool.empty() || _fixtures.empty()) return;
    // Sized for the standard budget even at low quality, so a quality change needs no new pool.
    const int size = std::min(static_cast<int>(_fixtures.size()), StandardLightBudget);
    for (int index = 0; index < size; ++index) {
        Object& holder = Object::Create("Pooled_Street_Light_" + std::to_string(index), &Owner());
        auto& light = holder.Add<Light>();
        light.kind = LightKind::Point;
        light.innerRadius = 0.5f;
        light.SetEnabled(false);
        _pool.push_back(light);
    }
    _selected.assign(_pool.size(), -1);
    _owners.assign(_pool.size(), -1);
    _scores.assign(_pool.size(), 0);
    _glowSprite = GlowSprite();
    _glowMaterial = Material::Create("LampBulbEmission", kUnlitShader);
}

// Needs a living source for its sorting values; ShowHalo calls this only when glow is set, which
// implies one. One order higher draws the halo over its lamp.
SpriteRenderer& NightLampController::CreateHalo(Fixture& fixture) {
    Object& glow = Object::Create("Lamp_Bulb_Glow", &Owner());
    glow.SetPosition(Vec3(fixture.bulb, 0));
    auto& renderer = glow.Add<SpriteRenderer>(_glowSprite);
    if (_glowMaterial) renderer.SetMaterial(_glowMaterial);
    renderer.SetSortingLayerId(fixture.source->SortingLayerId());
    renderer.SetSortingOrder(fixture.source->SortingOrder() + 1);
    fixture.halo = renderer;
    return renderer;
}

void NightLampController::DisableLights() {
    // Makes repeated calls cheap, as this runs on each tick by day.
    if (!_visualsActive) return;
    for (const Ref<Light>& light : _pool)
        if (light) light->SetEnabled(false);
    for (Fixture& fixture : _fixtures)
        if (fixture.halo) fixture.halo->SetEnabled(false);
    _activeLights = 0;
    _visualsActive = false;
}

void NightLampController::OnDestroy() {
    DisableLights();
    // Restores the old material only where the lit one is still in place, so a material set by
    // other code since then is kept.
    for (const ConvertedGround& ground : _groundMaterials)
        if (ground.renderer && ground.renderer->GetMaterial() == ground.lit) ground.renderer->SetMaterial(ground.old);
}

}  // namespace cinder
