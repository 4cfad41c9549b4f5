#include "engine/ui/core/screen_cover.h"

#include <cmath>

#include "engine/render/render_pipeline.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/graphics/graphic.h"

namespace cinder {

void ScreenCover::Describe(TypeBuilder<ScreenCover>& type) {
    type.Base<UiComponent>();
    type.Field("area", &ScreenCover::area);
    type.Field("inset", &ScreenCover::inset);
}

void ScreenCover::OnEnable() {
    Listen(Service<RenderPipeline>().DrawOverlays, &ScreenCover::Tell);
}

void ScreenCover::Tell(Painter& /*overlays*/) {
    UiRect& rect = area ? *area : GetRect();
    const Object& object = rect.Owner();
    if (!object.IsActive()) return;
    const Canvas* canvas = rect.GetCanvas();
    // Only an overlay is drawn over everything that the cameras draw.
    if (!canvas || !canvas->IsShown() || canvas->Root().Mode() != CanvasMode::Overlay || canvas->ViewCamera()) return;
    const auto* graphic = object.Get<Graphic>();
    if (!graphic || !graphic->IsEnabled() || graphic->GetColor().a < 1 || CanvasGroup::AlphaOf(object) < 1) return;

    const Rect screen = rect.ScreenArea();
    const float width = rect.Area().width;
    const float border = width > 0 ? inset * screen.width / width : 0;
    const Rect covered = Rect::FromMinMax(screen.Min() + border, screen.Max() - border);
    if (covered.IsEmpty()) return;
    Service<RenderPipeline>().CoverScreen(
        {static_cast<int>(std::ceil(covered.Min().x)), static_cast<int>(std::ceil(covered.Min().y)),
         static_cast<int>(std::floor(covered.Max().x)), static_cast<int>(std::floor(covered.Max().y))});
}

}  // namespace cinder
