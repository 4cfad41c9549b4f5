// The circle of a turret's reach, drawn under it where no union of all turrets' reaches is drawn instead.

#include <algorithm>
#include <cmath>

#include "client/combat/allies/ally_npc_view.h"
#include "client/combat/allies/radius_circle_scaler.h"
#include "client/combat/allies/turret_radius_union.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"

namespace cinder {

// A turret's own circle is only the fallback for when the union is unavailable. When a condition
// fails, the existing circle is switched off and not destroyed, so a later call can show it again
// without building a new one.
void AllyNpcView::UpdateRadiusIndicator() {
    if (!TurretRadiusUnion::IsAvailable() && showAttackRadius && _isAlive && _isTurret && _attackRange > 0) {
        EnsureRadiusIndicator();
        SetShown(_radiusGo, true);
        ApplyRadiusColor();
        // The tolerance grows with the range: at 5 it is about 0.000005. The applied range starts
        // at -1, which no positive range matches, so the first pass sets the diameter.
        const bool same = std::abs(_attackRange - _radiusAppliedRange) <=
                          1e-6f * std::max(std::abs(_attackRange), std::abs(_radiusAppliedRange));
        if (!same) {
            if (_radiusScaler) _radiusScaler->SetWorldDiameter(std::max(0.0f, 2 * _attackRange));
            _radiusAppliedRange = _attackRange;
        }
        return;
    }
    if (_radiusGo && _radiusGo->IsActiveSelf()) _radiusGo->SetActive(false);
}

void AllyNpcView::EnsureRadiusIndicator() {
    if (_radiusRenderer) return;
    SpriteRenderer& renderer = SpawnRadiusCircle(Owner(), _attackRange, attackRadiusColor);
    _radiusRenderer = renderer;
    _radiusGo = renderer.Owner();
    _radiusScaler = renderer.Owner().Get<RadiusCircleScaler>();
    // -1 is neither friendly (1) nor hostile (0), so the next `ApplyRadiusColor` is sure to set
    // the colour on the new renderer.
    _radiusFriendlyState = -1;
}

void AllyNpcView::ApplyRadiusColor() {
    if (!_radiusRenderer) return;
    const int friendly = IsFriendlyToLocalPlayer() ? 1 : 0;
    if (friendly == _radiusFriendlyState) return;
    _radiusFriendlyState = friendly;
    _radiusRenderer->SetColor(friendly ? friendlyRadiusColor : attackRadiusColor);
}

bool AllyNpcView::TryGetRadiusCircle(Vec2& center, float& radius, Color& color, int32_t& sortingLayerId,
                                     int& sortingOrder) {
    // The outputs get defined values before the checks, so a caller that is told false still holds
    // a position, a range and a transparent colour.
    center = Owner().Position2D();
    radius = _attackRange;
    color = Color{0, 0, 0, 0};
    sortingLayerId = 0;
    sortingOrder = 0;
    if (!showAttackRadius || !_isAlive || !_isTurret || _attackRange <= 0 || !IsActiveAndEnabled()) return false;
    if (!_radiusSortCached) {
        RadiusCircleSorting(Owner(), _radiusSortLayerId, _radiusSortOrder);
        _radiusSortCached = true;
    }
    sortingLayerId = _radiusSortLayerId;
    sortingOrder = _radiusSortOrder;
    color = IsFriendlyToLocalPlayer() ? friendlyRadiusColor : attackRadiusColor;
    return true;
}

SpriteRenderer& AllyNpcView::SpawnRadiusCircle(Object& parent, float radius, Color color) {
    int32_t layerId = 0;
    int order = 0;
    // The sorting is read before the circle exists. Once it is a child of the parent, its own
    // renderer would be among the sprites searched.
    RadiusCircleSorting(parent, layerId, order);
    Object& circle = Object::Create("AttackRadiusIndicator", &parent);
    circle.SetLocalPosition(Vec3(0));
    circle.SetLocalRotation(Quat(1, 0, 0, 0));
    auto& renderer = circle.Add<SpriteRenderer>();
    renderer.SetSprite(GetCircleSprite());
    renderer.SetColor(color);
    renderer.SetSortingLayerId(layerId);
    renderer.SetSortingOrder(order);
    // A radius of 5 gives a diameter of 10, and a negative radius gives 0.
    circle.Add<RadiusCircleScaler>().SetWorldDiameter(std::max(0.0f, 2 * std::max(0.0f, radius)));
    return renderer;
}

const Asset<Sprite>& AllyNpcView::GetCircleSprite() {
    struct Shared {
        Asset<Sprite> _circleSprite = [] {
            constexpr int kSide = 256;
            constexpr float kHalf = kSide / 2.0f;
            const auto texture = Texture::Paint(
                "AllyNpcView/Circle", kSide, kSide,
                [](int x, int y) {
                    // Distance is measured from the pixel's centre to the middle of the texture.
                    // Up to 125.5 the disc is faint (0x37), from there to 128 it is an opaque rim,
                    // and beyond that it is clear. Pixel (0, 128) lies at about 127.5 and belongs
                    // to the rim; the corner (0, 0) at about 180 is clear. The paint is white so
                    // that the renderer's colour tints it.
                    const float d = std::hypot(x + 0.5f - kHalf, y + 0.5f - kHalf);
                    return Color32{255, 255, 255, static_cast<uint8_t>(d > kHalf ? 0 : d >= 125.5f ? 255 : 0x37)};
                },
                {.filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp});
            // 256 pixels at 256 per unit make the sprite one world unit across, so its scale
            // equals its diameter. `RadiusCircleScaler` relies on this.
            return Sprite::Create(texture, {.pivot = Vec2(0.5f), .pixelsPerUnit = static_cast<float>(kSide)});
        }();
    };
    return Service<Shared>()._circleSprite;
}

}  // namespace cinder
