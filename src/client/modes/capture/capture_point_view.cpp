/*
 * Draws a capture point as a tinted square sprite, turned and scaled into a flat diamond, and
 * tests whether a position lies in that diamond. Init has to come before the first Apply, because
 * it attaches the renderer that Apply scales and tints. Apply takes over each new state, and the
 * hit test then works from the position and half size that it stored.
 */
#include "client/modes/capture/capture_point_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/text.h"
#include "client/modes/capture/capture_mode_ui.h"
#include "client/world/world_layers.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "shared/protocol/messages/modes/defense_capture.h"

namespace cinder {
namespace {

constexpr float kHalfSqrt2 = 0.70710677f;
constexpr int kZoneOrder = 10;
constexpr float kPixelsPerUnit = 100;

bool SameClan(std::string_view name, std::string_view localClan) {
    return !IsBlank(localClan) && !IsBlank(name) && EqualsIgnoreCase(Trim(name), Trim(localClan));
}

}  // namespace

void CapturePointView::Describe(TypeBuilder<CapturePointView>& type) {
    type.Field("PointId", &CapturePointView::PointId);
}

void CapturePointMapMarker::Describe(TypeBuilder<CapturePointMapMarker>& type) {
    type.Field("PointId", &CapturePointMapMarker::PointId);
}

// The centred pivot makes the sprite turn and grow around the point's position. After ResetStatics
// the next call makes a new sprite.
Asset<Sprite> CapturePointView::SharedSquareSprite() {
    if (!_sharedSquareSprite) {
        _sharedSquareSprite = Sprite::Create(Texture::White(), {.pivot = Vec2(0.5f), .pixelsPerUnit = kPixelsPerUnit});
    }
    return _sharedSquareSprite;
}

void CapturePointView::Init(int32_t id) {
    PointId = id;
    Owner().SetLayer(0);
    SpriteRenderer& renderer = Owner().GetOrAdd<SpriteRenderer>();
    renderer.SetSprite(SharedSquareSprite());
    renderer.SetSorting(WorldSorting::kHouses, kZoneOrder);
    _fillRenderer = renderer;
}

void CapturePointView::Apply(const CapturePointStateMsg& state) {
    Owner().SetPosition(Vec3(state.x, state.y, PointZ));
    HalfSize = state.halfSize;
    OwnerGroupId = state.ownerGroupId;
    OwnerLeaderSessionId = state.ownerLeaderSessionId;
    CaptureGroupId = state.captureGroupId;
    StoredCurrency = state.storedCurrency;
    Contested = state.contested;
    // The position and the fields are set before this test, so IsInsidePoint stays right even when
    // there is no renderer.
    SpriteRenderer* renderer = _fillRenderer.Get();
    if (!renderer) return;
    // Tilted into a diamond half as tall as it is wide.
    Owner().SetLocalRotation(FromEuler(Vec3(60, 0, -45)));
    const Sprite* sprite = renderer->GetSprite().get();
    // Extents are half sizes, hence the doubling; a sprite of almost no width counts as 1 to keep
    // the division sound. With a half size of 5 and a sprite 0.5 wide, the scale is 10 / 0.5 = 20.
    // A zone is drawn at least 1 unit wide.
    float width = sprite ? 2 * sprite->LocalBounds().Extents().x : 1;
    if (width <= 0.0001f) width = 1;
    const float scale = std::max(1.0f, 2 * state.halfSize) / width;
    Owner().SetLocalScale(Vec3(scale, scale, 1));
    renderer->SetColor(ResolveFillColor(state, CaptureModeUi::MyClan()));
}

// Here an owner goes before a capture, unlike in the HUD's status line: a held point under capture
// keeps its holder's colour, and the capture colours appear only on points without a named owner.
Color CapturePointView::ResolveFillColor(const CapturePointStateMsg& state, std::string_view localClan) {
    Color color{0.9f, 0.9f, 0.9f, ZoneAlpha};
    if (state.contested) {
        color = {1, 0.78f, 0.15f, ZoneAlpha};
    } else if (state.ownerGroupId != 0 && !IsBlank(state.ownerLeaderName)) {
        color = SameClan(state.ownerLeaderName, localClan) ? Color{0.2f, 0.9f, 0.3f, ZoneAlpha}
                                                           : Color{0.95f, 0.2f, 0.2f, ZoneAlpha};
    } else if (state.captureGroupId != 0 && !IsBlank(state.captureLeaderName)) {
        color = SameClan(state.captureLeaderName, localClan) ? Color{0.2f, 0.85f, 1, ZoneAlpha}
                                                             : Color{1, 0.5f, 0.2f, ZoneAlpha};
    }
    return color;
}

bool CapturePointView::IsInsidePoint(const CapturePointView& view, Vec2 position) {
    return IsInsidePoint(Vec2(view.Owner().Position()), view.HalfSize, position);
}

// Doubling y undoes the 60 degree tilt, whose cosine is 0.5, and the sums then turn the offset by
// 45 degrees onto the square's sides. With a half size of 10, an offset of (14, 0) gives 9.9 and
// is inside, (0, 7) also gives 9.9, and (0, 8) gives 11.3 and is outside.
bool CapturePointView::IsInsidePoint(Vec2 centre, float halfSize, Vec2 position) {
    const float dx = (position.x - centre.x) * kHalfSqrt2;
    const float dy = (position.y - centre.y) * 2 * kHalfSqrt2;
    return std::abs(dy - dx) <= halfSize && std::abs(dx + dy) <= halfSize;
}

}  // namespace cinder
