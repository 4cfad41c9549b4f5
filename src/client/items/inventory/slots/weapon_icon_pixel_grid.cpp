#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

constexpr std::array<std::string_view, 3> kSnappedPrefixes = {"Weapon50_", "WeaponHands_", "Armor50_"};
constexpr float kSkewTolerance = 0.01f;
constexpr float kWholeScaleTolerance = 0.0001f;

}  // namespace

void WeaponIconPixelGrid::SetSprite(Image* image, Asset<Sprite> sprite) {
    if (!image) return;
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

    const UiRect& rect = GetRect();
    const Rect& area = rect.Area();
    const Vec2 bottomLeft = rect.LocalToScreen(area.Min());
    const Vec2 topRight = rect.LocalToScreen(area.Max());
    const Vec2 topLeft = rect.LocalToScreen({area.x, area.Top()});
    // A turned or skewed element keeps its mesh.
    if (std::abs(topLeft.x - bottomLeft.x) > kSkewTolerance || std::abs(topLeft.y - topRight.y) > kSkewTolerance)
        return;
    const Vec2 screenSize = topRight - bottomLeft;
    if (screenSize.x <= 0 || screenSize.y <= 0) return;

    const Vec2 spriteSize = sprite->Area().Size();
    const float scale = std::min(screenSize.x / spriteSize.x, screenSize.y / spriteSize.y);
    if (!(scale > 0)) return;
    const Vec2 drawn = spriteSize * scale;
    Vec2 corner = bottomLeft + (screenSize - drawn) / 2.0f;
    if (std::abs(scale - std::round(scale)) <= kWholeScaleTolerance) corner = {Round(corner.x), Round(corner.y)};

    const Vec2 localMin = rect.ScreenToLocal(corner);
    const Vec2 localMax = rect.ScreenToLocal(corner + drawn);
    Vec2 low = mesh.vertices.front().position;
    Vec2 high = low;
    for (const Vertex& vertex : mesh.vertices) {
        low = glm::min(low, Vec2(vertex.position));
        high = glm::max(high, Vec2(vertex.position));
    }
    const Vec2 extent = high - low;
    if (extent.x <= 0 || extent.y <= 0) return;
    for (Vertex& vertex : mesh.vertices) {
        const Vec2 relative = glm::clamp((Vec2(vertex.position) - low) / extent, Vec2(0), Vec2(1));
        const Vec2 moved = localMin + relative * (localMax - localMin);
        vertex.position.x = moved.x;
        vertex.position.y = moved.y;
    }
}

}  // namespace cinder
