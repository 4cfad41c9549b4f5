/*
 * Darkens a home scene around the build territory by laying a large sprite over it and cutting a
 * diamond out with a sprite mask. A home upgrade state arrives through HomeStateFollower, which
 * OnFrame keeps asking, and leads to Rebuild, which gets the corners from TerritoryCorners and
 * then replaces mask and fill together. In the external mode the follower is left alone and
 * another caller runs Rebuild directly. The built side doubles as a status: -1 before a first
 * build, 0 when there is no territory, above 0 once one is built.
 */
#include "client/building/home/home_territory_border_sprites.h"

#include <algorithm>
#include <vector>

#include "base/log.h"
#include "client/building/home/territory_corners.h"
#include "engine/assets/asset_field.h"
#include "engine/render/renderers/sprite_mask.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/types/type_builder.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"

namespace cinder {
namespace {

// Sides up to this length count as no territory.
constexpr float kNoTerritorySide = 0.01f;
constexpr int kWhiteSquareSide = 4;
// Floor for a projected axis length, which serves as a divisor: a tilt that turns an axis edge-on
// would otherwise divide by zero.
constexpr float kLeastAxis = 0.0001f;

}  // namespace

void HomeTerritoryBorderSprites::Describe(TypeBuilder<HomeTerritoryBorderSprites>& type) {
    type.Field("borderSprite", &HomeTerritoryBorderSprites::borderSprite);
    type.Field("color", &HomeTerritoryBorderSprites::color);
    type.Field("holePaddingCells", &HomeTerritoryBorderSprites::holePaddingCells);
    type.Field("tiltX", &HomeTerritoryBorderSprites::tiltX);
    type.Field("rollZ", &HomeTerritoryBorderSprites::rollZ);
    type.Field("outsideCoverMultiplier", &HomeTerritoryBorderSprites::outsideCoverMultiplier);
    type.Field("outsideCoverMin", &HomeTerritoryBorderSprites::outsideCoverMin);
    type.Field("sortingLayer", &HomeTerritoryBorderSprites::sortingLayer);
    type.Field("sortingOrder", &HomeTerritoryBorderSprites::sortingOrder);
    type.Field("root", &HomeTerritoryBorderSprites::root);
    type.Field("zPosition", &HomeTerritoryBorderSprites::zPosition);
    type.Field("extraYOffset", &HomeTerritoryBorderSprites::extraYOffset);
    type.Field("homeSceneId", &HomeTerritoryBorderSprites::homeSceneId);
    type.Field("externalState", &HomeTerritoryBorderSprites::externalState);
}

// Searches the scene's roots in order and stops at the first border found. `color` goes only to a
// border made here; one found in the scene keeps its own.
HomeTerritoryBorderSprites& HomeTerritoryBorderSprites::ForExternalState(Scene& scene, int32_t sceneId, Color color) {
    HomeTerritoryBorderSprites* border = nullptr;
    for (Object& top : scene.Roots()) {
        border = top.FindInChildren<HomeTerritoryBorderSprites>(Include::Inactive);
        if (border) break;
    }
    if (!border) {
        Object& made = Object::Create("ClanTerritoryZone");
        // Kept inactive until externalState is set below; on an active object OnEnable could run
        // first and subscribe to the home state.
        made.SetActive(false);
        made.MoveToScene(scene);
        border = &made.Add<HomeTerritoryBorderSprites>();
        border->color = color;
    }
    border->externalState = true;
    border->homeSceneId = sceneId;
    border->Owner().SetActive(true);
    border->SetEnabled(true);
    return *border;
}

void HomeTerritoryBorderSprites::OnEnable() {
    if (!externalState) Bind();
}

// Leaves the subscription in place; it is cancelled in OnDestroy.
void HomeTerritoryBorderSprites::OnDisable() {}

void HomeTerritoryBorderSprites::OnDestroy() {
    _home.Unbind();
}

void HomeTerritoryBorderSprites::Bind() {
    _home.Bind(*this, [this](const HomeUpgradeStateMsg& msg) { OnHomeUpgradeState(msg); });
}

void HomeTerritoryBorderSprites::OnFrame() {
    if (externalState || !IsInHomeScene()) return;
    _home.AskUntilReceived(*this, [this](const HomeUpgradeStateMsg& msg) { OnHomeUpgradeState(msg); });
}

void HomeTerritoryBorderSprites::OnHomeUpgradeState(const HomeUpgradeStateMsg& msg) {
    // A border may have subscribed before ForExternalState switched its mode, so a home state that
    // still arrives must not overwrite the supplied territory.
    if (externalState) return;
    _home.MarkReceived();
    Rebuild(msg.territorySide, {msg.territoryCenterX, msg.territoryCenterY});
}

bool HomeTerritoryBorderSprites::IsInHomeScene() const {
    const Scene* own = Owner().GetScene();
    return (own && own->BuildIndex() == homeSceneId) || Scenes::Active().BuildIndex() == homeSceneId;
}

Object& HomeTerritoryBorderSprites::Parent() {
    return root ? *root : Owner();
}

void HomeTerritoryBorderSprites::Clear() {
    if (_fill) _fill->Destroy();
    if (_mask) _mask->Destroy();
    _fill = {};
    _mask = {};
}

void HomeTerritoryBorderSprites::Rebuild(float side, Vec2 center) {
    if (!IsInHomeScene()) return;
    if (side <= kNoTerritorySide) {
        Clear();
        // Zero differs from a bought side, so the next purchase builds again, and BuiltSide
        // reports that nothing stands.
        _builtSide = 0;
        return;
    }
    // Repeated states stop here and leave the sprites alone. The centre counts as moved from 0.01
    // units on, since the squared distance is compared.
    if (SameSide(side, _builtSide) && LengthSquared(center - _builtCenter) < 0.0001f) return;
    const std::optional<TerritoryCorners> corners = TerritoryCorners::Of(side, center);
    if (!corners) {
        Log::Warning("[HomeBorderSprites] GridClient.Instance == null — затемнение не построено.");
        // The built side is left as it was, so a later call with the same territory is not
        // mistaken for one already built.
        return;
    }
    Clear();
    const Asset<Sprite> sprite = ResolveSprite();
    BuildMask(corners->bottom, corners->right, corners->left, corners->centre, corners->cellStep, sprite);
    BuildFill(corners->left, corners->right, corners->bottom, corners->top, corners->centre, sprite);
    _builtSide = side;
    _builtCenter = center;
}

void HomeTerritoryBorderSprites::RebuildFromLastState() {
    if (_builtSide <= 0) {
        Log::Warning("[HomeBorderSprites] Нет данных о зоне — сначала войди в убежище.");
        return;
    }
    const float side = _builtSide;
    // A negative side matches no real one, so Rebuild gets past its unchanged-territory check
    // although side and centre are the same.
    _builtSide = -1;
    Rebuild(side, _builtCenter);
}

Asset<Sprite> HomeTerritoryBorderSprites::ResolveSprite() {
    if (borderSprite) return borderSprite;
    // Made once and kept, so further rebuilds create no new texture.
    if (_generatedSprite) return _generatedSprite;
    const Asset<Texture> white = Texture::Create("HomeZone_WhiteSquare", kWhiteSquareSide, kWhiteSquareSide);
    const std::vector<Color32> pixels(kWhiteSquareSide * kWhiteSquareSide, Color32{255, 255, 255, 255});
    white->SetPixels(pixels);
    // As many pixels per unit as the texture is wide: one world unit square.
    _generatedSprite = Sprite::Create(white, {.pivot = Vec2(0.5f), .pixelsPerUnit = kWhiteSquareSide});
    return _generatedSprite;
}

// Turns the square sprite by tilt and roll, then scales it so that its edges, as seen on the
// screen, match the territory's edges. A turned axis looks shorter than it is, so the edge length
// is divided by the axis's projected length: if an axis shows 0.8 of itself, an edge of 8 units
// needs scale 10 for a sprite one unit wide without padding.
void HomeTerritoryBorderSprites::BuildMask(Vec2 b, Vec2 r, Vec2 l, Vec2 zoneCentre, float cellStep,
                                           const Asset<Sprite>& sprite) {
    const Quat q = FromEuler({tiltX, 0, rollZ});
    const Vec3 ax = q * Vec3(1, 0, 0);
    const Vec3 ay = q * Vec3(0, 1, 0);
    const float axLength = std::max(kLeastAxis, Length(Vec2(ax)));
    const float ayLength = std::max(kLeastAxis, Length(Vec2(ay)));

    Object& mask = Object::Create("HomeZoneMask", &Parent());
    mask.Add<SpriteMask>().SetSprite(sprite);
    mask.SetPosition(Vec3(zoneCentre, zPosition));
    mask.SetRotation(q);
    const float pad = cellStep * holePaddingCells;
    const Vec2 size = sprite->Size();
    // Bottom to right runs along the grid's x axis and bottom to left along its y axis, so the two
    // lengths belong to the sprite's x and y in this order.
    mask.SetLocalScale({(Length(b - r) + pad) / (axLength * size.x), (Length(b - l) + pad) / (ayLength * size.y), 1});
    _mask = mask;
}

void HomeTerritoryBorderSprites::BuildFill(Vec2 l, Vec2 r, Vec2 b, Vec2 t, Vec2 zoneCentre,
                                           const Asset<Sprite>& sprite) {
    Object& fill = Object::Create("HomeZoneOutsideFill", &Parent());
    auto& renderer = fill.Add<SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetColor(color);
    renderer.SetSortingLayer(sortingLayer);
    renderer.SetSortingOrder(sortingOrder);
    renderer.SetMaskInteraction(MaskInteraction::VisibleOutsideMask);
    // extraYOffset moves the fill alone; the mask stays on the territory's centre.
    fill.SetPosition(Vec3(zoneCentre.x, zoneCentre.y + extraYOffset, zPosition));
    // Half of the longer diagonal times the multiplier, but at least outsideCoverMin. Diagonals of
    // 40 and 20 with multiplier 8 give 160, which the default minimum raises to 300, so a one-unit
    // sprite is scaled by 600. A multiplier below 1 counts as 1, so the fill is not smaller than
    // the longer diagonal.
    const float half = std::max(outsideCoverMin,
                                std::max(Length(l - r), Length(b - t)) * 0.5f * std::max(1.0f, outsideCoverMultiplier));
    const Vec2 size = sprite->Size();
    fill.SetLocalScale({2 * half / size.x, 2 * half / size.y, 1});
    _fill = fill;
}

}  // namespace cinder
