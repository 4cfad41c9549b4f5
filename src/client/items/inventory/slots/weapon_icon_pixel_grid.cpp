/*
 * Refits the quad of icons whose sprite name starts with one of the listed prefixes. SetSprite
 * adds the modifier the first time an image gets such an icon and never removes it, so ModifyMesh
 * checks the current sprite again and leaves the mesh of other icons as it is.
 */
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

constexpr std::array<std::string_view, 3> kSnappedPrefixes = {"Weapon50_", "WeaponHands_", "Armor50_"};
constexpr float kWholeScaleTolerance = 0.0001f;

}  // namespace

void WeaponIconPixelGrid::SetSprite(Image* image, Asset<Sprite> sprite) {
    if (!image) return;
    // Asked before the sprite is moved from on the next line.
    const bool snapped = IsWeapon(sprite.get());
    image->SetSprite(std::move(sprite));
    if (snapped && !image->Owner().Get<WeaponIconPixelGrid>()) image->Owner().Add<WeaponIconPixelGrid>();
}

bool WeaponIconPixelGrid::IsWeapon(const Sprite* sprite) {
    if (!sprite) return false;
    return std::ranges::any_of(kSnappedPrefixes,
                               [&](std::string_view prefix) { return sprite->Name().starts_with(prefix); });
}

void WeaponIconPixelGrid::ModifyMesh(UiMesh& mesh) {
    auto* image = dynamic_cast<Image*>(GetGraphic());
    if (!IsActiveAndEnabled() || !image || image->GetImageType() != ImageType::Simple) return;
    const Sprite* sprite = image->GetSprite().get();
    if (!IsWeapon(sprite) || mesh.vertices.size() != 4) return;
    const Canvas* canvas = image->GetCanvas();
    if (!canvas || canvas->Root().Mode() == CanvasMode::World) return;

    // A turned or skewed element keeps its mesh.
    const std::optional<Rect> screen = UprightScreenArea();
    if (!screen || screen->width <= 0 || screen->height <= 0) return;

    const Vec2 spriteSize = sprite->Area().Size();
    // The smaller ratio keeps the whole sprite inside: a 50x20 sprite in a 100x60 area gives
    // min(2, 3) = 2, is drawn 100x40 and is centred with 10 pixels left above and below.
    const float scale = std::min(screen->width / spriteSize.x, screen->height / spriteSize.y);
    if (!(scale > 0)) return;
    const Vec2 drawn = spriteSize * scale;
    Vec2 corner = screen->Min() + (screen->Size() - drawn) / 2.0f;
    // The corner is rounded only at a whole scale, such as 2; at 1.5 the icon stays exactly
    // centred.
    if (std::abs(scale - std::round(scale)) <= kWholeScaleTolerance) corner = {Round(corner.x), Round(corner.y)};
    SpreadOverScreen(mesh, Rect::FromMinMax(corner, corner + drawn));
}

}  // namespace cinder
