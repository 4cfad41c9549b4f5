#include "client/shell/hud/stays_below.h"

#include <algorithm>

#include "base/rect.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"

namespace cinder {

void StaysBelow::Describe(TypeBuilder<StaysBelow>& type) {
    type.Field("panel", &StaysBelow::panel);
    type.Field("line", &StaysBelow::line);
    type.Field("gap", &StaysBelow::gap);
}

void StaysBelow::OnLateFrame() {
    auto* rect = Owner().Get<UiRect>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return;
    if (!_ownTop) _ownTop = -rect->AnchoredPosition().y;
    float top = *_ownTop;
    const Object* above = panel.Get();
    const auto* aboveRect = above && above->IsActive() ? above->Get<UiRect>() : nullptr;
    if (aboveRect && aboveRect->Height() > 0) {
        const Rect screen = canvas->Owner().Require<UiRect>().ScreenArea();
        const float reaches = (screen.Top() - aboveRect->ScreenArea().y) / canvas->ScaleFactor() + gap;
        top += std::max(0.0f, reaches - (line < 0 ? *_ownTop : line));
    }
    const Vec2 position = rect->AnchoredPosition();
    if (position.y != -top) rect->SetAnchoredPosition({position.x, -top});
}

}  // namespace cinder
