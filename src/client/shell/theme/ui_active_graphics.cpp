/*
 * Walks the active objects under the root canvases and hands the visitor the graphic of every rect
 * that has one.
 */
#include "client/shell/theme/ui_active_graphics.h"

#include "engine/scene/service.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/graphics/graphic.h"

namespace cinder {

void UiActiveGraphics::Visit(const std::function<void(Graphic&)>& visit, Space space) {
    for (const Canvas* canvas : Service<CanvasList>().All()) {
        // A nested canvas is no starting point: its graphics lie in its root's tree and would be
        // visited twice.
        if (!canvas->IsRoot() || (space == Space::Screen && canvas->Mode() == CanvasMode::World)) continue;
        canvas->Owner().VisitTree(Include::ActiveOnly, [&](const Object& object) {
            if (const auto* rect = object.Get<UiRect>(); rect && rect->GetParts().graphic)
                visit(*rect->GetParts().graphic);
            return false;
        });
    }
}

}  // namespace cinder
