/*
 * Paints two white circle sprites, shares them among the telegraphs, and animates them by scale
 * and alpha alone. `Create` builds an inactive object with ring and disc as children; `PlayAt` or
 * `Play` sets the mode, and both reset the clock through `StartFill`. `OnLateFrame` then advances
 * the run: a placed telegraph calls back and destroys itself, while a following one keeps pulsing
 * until `Stop`.
 */
#include "client/combat/warnings/bomber_telegraph.h"

#include <cmath>

#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

constexpr float kMinRadius = 0.1f;
// Keeps the division by `_duration` in `OnLateFrame` away from zero.
constexpr float kMinDuration = 0.05f;
constexpr int kCircleSide = 128;
constexpr float kRingThickness = 0.08f;

/// Built on first need and shared by every telegraph.
struct CircleSprites {
    Asset<Sprite> _ringSprite = BomberTelegraph::BuildCircle(kCircleSide, kRingThickness);
    Asset<Sprite> _discSprite = BomberTelegraph::BuildCircle(kCircleSide, 0);
};

SpriteRenderer& AddCircle(Object& parent, std::string name, const Asset<Sprite>& sprite, Color color, int order) {
    auto& renderer = Object::Create(std::move(name), &parent).Add<SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetColor(color);
    renderer.SetSortingLayer(BomberTelegraph::SortingLayer);
    renderer.SetSortingOrder(order);
    return renderer;
}

}  // namespace

Asset<Sprite> BomberTelegraph::BuildCircle(int n, float thickness) {
    const float h = n / 2.0f;
    // The soft edge is 1.5 pixels wide, as a share of the radius: for a side of 128, `h` is 64 and
    // `soft` about 0.023.
    const float soft = 1.5f / h;
    const auto texture = Texture::Paint(thickness > 0 ? "BomberTelegraph/Ring" : "BomberTelegraph/Disc", n, n,
                                        [&](int x, int y) {
                                            const float d = std::hypot(x + 0.5f - h, y + 0.5f - h) / h;
                                            float a = Clamp01((1 - d) / soft);
                                            // Fades in from the inner edge as well: a thickness of
                                            // 0.08 leaves pixels nearer than 0.92 of the radius
                                            // clear.
                                            if (thickness > 0) a *= Clamp01((d - (1 - thickness)) / soft);
                                            return Color32{255, 255, 255, static_cast<uint8_t>(a * 255)};
                                        },
                                        {.filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp});
    return Sprite::Create(texture, {.pivot = Vec2(0.5f), .pixelsPerUnit = static_cast<float>(n)});
}

BomberTelegraph& BomberTelegraph::Create() {
    Object& object = Object::Create("BomberTelegraph");
    object.SetLocalRotation(glm::angleAxis(FloorTiltX * kDegreesToRadians, Vec3(1, 0, 0)));
    auto& telegraph = object.Add<BomberTelegraph>();
    const auto& sprites = Service<CircleSprites>();
    telegraph._ring = AddCircle(object, "Ring", sprites._ringSprite, RingColor, SortingOrder + 1);
    telegraph._fill = AddCircle(object, "Fill", sprites._discSprite, FillColor, SortingOrder);
    object.SetActive(false);
    return telegraph;
}

void BomberTelegraph::StartFill(float radius, float duration) {
    _t = 0;
    _playing = true;
    _radius = std::max(radius, kMinRadius);
    _duration = std::max(duration, kMinDuration);
    // The sprite is one unit across, so the scale is the diameter: radius 3 gives 6. The ring has
    // its final size at once, while the disc starts from nothing.
    if (_ring) _ring->Owner().SetLocalScale(Vec3(2 * _radius, 2 * _radius, 1));
    if (_fill) _fill->Owner().SetLocalScale(Vec3(0));
    Owner().SetActive(true);
}

void BomberTelegraph::PlayAt(Vec3 position, float radius, float duration, std::function<void()> onDone) {
    _static = true;
    _onDone = std::move(onDone);
    Owner().SetPosition(position);
    StartFill(radius, duration);
}

void BomberTelegraph::Play(Object& follow, float radius, float duration) {
    _static = false;
    _onDone = nullptr;
    _follow = follow;
    StartFill(radius, duration);
    Owner().SetPosition(follow.Position());
}

// Never runs `_onDone`, so a placed telegraph stopped early is hidden without its callback and is
// not destroyed.
void BomberTelegraph::Stop() {
    _playing = false;
    Owner().SetActive(false);
}

void BomberTelegraph::OnLateFrame() {
    if (!_playing) return;
    if (!_static) {
        if (!_follow || !_follow->IsActive()) return Stop();
        Owner().SetPosition(_follow->Position());
    }
    _t += Time::Delta();
    if (_static && _t >= _duration) {
        // The callback is moved out and `_playing` cleared first, so during the call `IsPlaying`
        // is already false. The object is destroyed afterwards, even if the callback starts it
        // again.
        const auto done = std::exchange(_onDone, nullptr);
        _playing = false;
        if (done) done();
        Owner().Destroy();
        return;
    }
    // A following run can outlast its duration; the clamp then holds the disc at full size.
    const float p = Clamp01(_t / _duration);
    if (_fill) _fill->Owner().SetLocalScale(Vec3(p * 2 * _radius, p * 2 * _radius, 1));
    // Pulses between 65 % and 100 % of its alpha, faster as the disc fills.
    const float pulse = std::abs(std::sin(_t * (16 * p + 6))) * 0.35f + 0.65f;
    // Scales the constant's alpha, not the current one, so the pulse does not compound from frame
    // to frame.
    if (_ring) _ring->SetColor(RingColor.WithAlpha(RingColor.a * pulse));
}

}  // namespace cinder
