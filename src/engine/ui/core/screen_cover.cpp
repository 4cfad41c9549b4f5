/*
 * Works out which whole pixels of the screen an opaque overlay graphic hides, and passes them to
 * the render pipeline whenever that raises DrawOverlays. Hidden gives up on whatever could let the
 * background through, then shrinks the element's screen box by the inset, clips it by the
 * rectangle masks above and rounds it inward. The drawing of the overlays finds the same covers
 * through the roster, which they are on while enabled.
 */
#include "engine/ui/core/screen_cover.h"

#include <array>
#include <cmath>

#include "engine/render/render_pipeline.h"
#include "engine/render/roster.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/masks.h"

namespace cinder {
namespace {

/// What of `area` on the screen the masks above `object` let it show, up to its root canvas; none when a mask of a
/// shape may hide any of it.
std::optional<Rect> Unclipped(const Object& object, const Canvas& canvas, Rect area) {
    // Starts at the parent, since a rectangle mask clips what lies below its object and not the
    // object's own graphic.
    for (const Object* above = object.Parent(); above && !area.IsEmpty(); above = above->Parent()) {
        const auto* rect = above->Get<UiRect>();
        if (!rect) continue;
        const UiRect::Parts& parts = rect->GetParts();
        if (parts.mask) return std::nullopt;
        if (const RectMask* clip = parts.rectMask) {
            const Rect local = clip->ClipArea();
            std::array<Vec2, 4> corners{local.Min(), Vec2{local.x, local.Top()}, local.Max(),
                                        Vec2{local.Right(), local.y}};
            rect->LocalToScreen(corners);
            area = area.Intersection(Rect::FromMinMax(corners[0], corners[0])
                                         .Including(corners[1])
                                         .Including(corners[2])
                                         .Including(corners[3]));
        }
        // Tested last, so that a mask on the root canvas's own object still counts.
        if (above == &canvas.Owner()) break;
    }
    return area;
}

}  // namespace

void ScreenCover::Describe(TypeBuilder<ScreenCover>& type) {
    type.Base<UiComponent>();
    type.Field("area", &ScreenCover::area);
    type.Field("inset", &ScreenCover::inset);
}

std::optional<PixelBox> ScreenCover::Hidden() const {
    const UiRect& rect = Covering();
    const Object& object = rect.Owner();
    if (!object.IsActive()) return std::nullopt;
    const Canvas* canvas = rect.GetCanvas();
    // Only an overlay is drawn over everything that the cameras draw.
    if (!canvas || !canvas->IsShown() || canvas->Root().Mode() != CanvasMode::Overlay || canvas->ViewCamera()) {
        return std::nullopt;
    }
    const auto* graphic = object.Get<Graphic>();
    if (!graphic || !graphic->IsEnabled() || graphic->GetColor().a < 1 || graphic->Tint().a < 1 ||
        CanvasGroup::AlphaOf(object) < 1) {
        return std::nullopt;
    }
    // A mask that keeps its graphic unseen leaves nothing there to cover with.
    if (const Mask* mask = rect.GetParts().mask; mask && !mask->ShowsGraphic()) return std::nullopt;

    const Rect screen = rect.ScreenArea();
    const float width = rect.Area().width;
    // An inset of 4 on an element 200 wide that takes up 400 pixels gives a border of 8 pixels,
    // used on all sides.
    const float border = width > 0 ? inset * screen.width / width : 0;
    const auto shown =
        Unclipped(object, canvas->Root(), Rect::FromMinMax(screen.Min() + border, screen.Max() - border));
    if (!shown || shown->IsEmpty()) return std::nullopt;
    // Rounds inward, since what lies behind a partly covered pixel must still be drawn: 10.2 to
    // 50.7 becomes 11 to 50.
    const PixelBox hidden{static_cast<int>(std::ceil(shown->Min().x)), static_cast<int>(std::ceil(shown->Min().y)),
                          static_cast<int>(std::floor(shown->Max().x)), static_cast<int>(std::floor(shown->Max().y))};
    if (hidden.Empty()) return std::nullopt;
    return hidden;
}

void ScreenCover::OnEnable() {
    Roster<ScreenCover>::Add(*this);
    Listen(Service<RenderPipeline>().DrawOverlays, &ScreenCover::Tell);
}

void ScreenCover::OnDisable() {
    Roster<ScreenCover>::Remove(*this);
}

void ScreenCover::Tell(Painter& /*overlays*/) {
    if (const auto hidden = Hidden()) Service<RenderPipeline>().CoverScreen(*hidden);
}

}  // namespace cinder
