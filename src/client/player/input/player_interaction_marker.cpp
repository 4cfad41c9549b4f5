// The marker that bounces over the object the player would use now.

#include <cmath>
#include <optional>
#include <vector>

#include "client/player/input/player_input_client.h"
#include "client/world/overhead_spacing.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/time.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"

namespace cinder {
namespace {

/// The bounds of all of these renderers that show, together; none where none does.
std::optional<Bounds> ShownBounds(const std::vector<Ref<Renderer>>& renderers) {
    std::optional<Bounds> united;
    for (const Ref<Renderer>& renderer : renderers) {
        if (!renderer || !renderer->IsEnabled() || !renderer->Owner().IsActive()) continue;
        const Bounds bounds = renderer->WorldBounds();
        if (united) {
            united->Include(bounds);
        } else {
            united = bounds;
        }
    }
    return united;
}

}  // namespace

void PlayerInputClient::SetInteractionMarkerTarget(Object* target) {
    if (!showInteractionMarker || !IsLocalPlayer() || !target) {
        _interactionMarkerTarget = nullptr;
        _interactionMarkerCanvas = nullptr;
        _interactionMarkerRenderers.clear();
        SetShown(_interactionMarker, false);
        return;
    }
    _interactionMarkerTarget = target;
    _interactionMarkerCanvas = target->FindInChildren<Canvas>(Include::Inactive);
    _interactionMarkerRenderers.clear();
    for (Renderer* renderer : target->FindAllInChildren<Renderer>(Include::Inactive)) {
        _interactionMarkerRenderers.emplace_back(renderer);
    }
    EnsureInteractionMarker();
    _interactionMarker->SetActive(true);
}

void PlayerInputClient::EnsureInteractionMarker() {
    if (_interactionMarker) return;
    Object& marker = Object::Create("InteractionTargetMarker");
    SpriteRenderer& renderer =
        marker.Add<SpriteRenderer>(interactionMarkerSprite ? interactionMarkerSprite : GetGeneratedTriangleSprite());
    renderer.SetColor(interactionMarkerColor);
    renderer.SetSorting(interactionMarkerSortingLayer, interactionMarkerSortingOrder);
    marker.SetLocalScale(Vec3(std::max(interactionMarkerScale, 0.01f)));
    marker.SetActive(false);
    _interactionMarker = marker;
    _interactionMarkerSr = renderer;
}

void PlayerInputClient::UpdateInteractionMarker() {
    Object* marker = _interactionMarker.Get();
    if (!marker) return;
    if (!_interactionMarkerTarget || !bl_game_obg) {
        marker->SetActive(false);
        return;
    }
    marker->SetActive(true);
    const Vec3 anchor = ResolveMarkerAnchorWorld();
    const float bounce =
        interactionMarkerBounce * std::abs(std::sin(static_cast<float>(Time::Now()) * interactionMarkerBounceSpeed));
    const Vec3 at(anchor.x, anchor.y + interactionMarkerMargin + bounce,
                  _interactionMarkerTarget->Position().z - 0.01f);
    marker->SetPosition(at);
    if (const SpriteRenderer* sprite = _interactionMarkerSr.Get()) {
        // All the way of its bounce, so that the names around it do not bob with it.
        const Bounds bounds = sprite->WorldBounds();
        const Vec2 low = Vec2(bounds.min) - Vec2(0, bounce);
        const Vec2 high = Vec2(bounds.max) + Vec2(0, interactionMarkerBounce - bounce);
        Rect area = Rect::FromMinMax(low, high);
        const Vec2 away = MarkerOffFigure(area);
        if (away != Vec2(0)) {
            marker->SetPosition(at + Vec3(away, 0));
            area.x += away.x;
            area.y += away.y;
        }
        OverheadSpacing::Reserve(area, _interactionMarkerCanvas.Get());
    }
}

Vec2 PlayerInputClient::MarkerOffFigure(const Rect& area) const {
    // What is used stands beside the player, so the marker over it would often hang on his head, his gun or his name:
    // it moves aside, still over the target, or else just over his head beside his name, so that the player can be
    // seen whole and his name stays over him.
    const std::optional<Rect> figure = OverheadSpacing::LocalFigure();
    const std::optional<Rect> local = OverheadSpacing::LocalArea();
    if (!figure || !local || !area.Overlaps(*local)) return Vec2(0);
    const std::optional<Bounds> target = ShownBounds(_interactionMarkerRenderers);
    const float left = local->x - OverheadSpacing::kGap - area.Right();
    const float right = local->Right() + OverheadSpacing::kGap - area.x;
    const auto over = [&](float shift) {
        const float middle = area.Center().x + shift;
        return target && middle >= target->min.x && middle <= target->max.x;
    };
    const bool toLeft = over(left);
    const bool toRight = over(right);
    if (toLeft || toRight) return {!toRight || (toLeft && -left < right) ? left : right, 0};
    Vec2 away(0, std::max(0.0f, figure->Top() + OverheadSpacing::kGap - area.y));
    // Over his head is his name: the marker stands beside it, on the side of the target.
    if (local->Top() > figure->Top()) {
        const Rect raised(area.x, area.y + away.y, area.width, area.height);
        const Rect name(local->x, figure->Top(), local->width, local->Top() - figure->Top());
        if (raised.Overlaps(name)) {
            const float middle = target ? target->Center().x : area.Center().x;
            away.x = middle < name.Center().x ? name.x - OverheadSpacing::kGap - area.Right()
                                              : name.Right() + OverheadSpacing::kGap - area.x;
        }
    }
    return away;
}

Vec3 PlayerInputClient::ResolveMarkerAnchorWorld() const {
    const Object& target = *_interactionMarkerTarget;
    if (const Canvas* canvas = _interactionMarkerCanvas.Get();
        canvas && canvas->Owner().IsActive() && canvas->IsEnabled()) {
        if (const UiRect* rect = canvas->Owner().Get<UiRect>()) {
            const std::array<Vec3, 4> corners = rect->WorldCorners();
            Vec3 top = (corners[1] + corners[2]) * 0.5f;
            // A name larger than its canvas stands out over the top: the marker, however low it reaches under its
            // centre, stays clear of what the plate draws.
            const SpriteRenderer* sprite = _interactionMarkerSr.Get();
            if (const auto drawn = OverheadSpacing::AreaOf(*canvas); drawn && sprite) {
                const float reach = sprite->Owner().Position().y - sprite->WorldBounds().min.y;
                top.y = std::max(top.y, drawn->Top() + OverheadSpacing::kGap + reach - interactionMarkerMargin);
            }
            return top;
        }
    }
    if (const std::optional<Bounds> united = ShownBounds(_interactionMarkerRenderers)) {
        return {united->Center().x, united->max.y, target.Position().z};
    }
    return target.Position() + Vec3(0, 0.5f, 0);
}

const Asset<Sprite>& PlayerInputClient::GetGeneratedTriangleSprite() {
    static const Asset<Sprite> triangle = [] {
        constexpr int kSide = 32;
        // The base is the top row, the point the bottom one.
        Asset<Texture> texture = Texture::Paint(
            "InteractionMarker_Triangle", kSide, kSide,
            [](int x, int y) {
                if (static_cast<float>(y) / 31 * 16 < std::abs(x + 0.5f - 16)) return Color32{};
                return Color32{255, 255, 255, 255};
            },
            TextureOptions{.filter = TextureFilter::Bilinear});
        return Sprite::Create(std::move(texture), SpriteLayout{.pivot = {0.5f, 0.5f}, .pixelsPerUnit = 32});
    }();
    return triangle;
}

}  // namespace cinder
