#include "client/shell/hud/gives_way_to_windows.h"

#include "base/rect.h"
#include "client/shell/kit/widgets/title_strip.h"
#include "engine/scene/object.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/ui_rect.h"

namespace cinder {

bool GivesWayToWindows::Cut(const Object& card) {
    const auto* rect = card.Get<UiRect>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return false;
    const Rect area = rect->ScreenArea();
    for (const TitleStrip* strip : TitleStrip::Shown()) {
        // The window is the strip's frame; its canvas, a layer of the interface or a window made on demand, tells
        // whether it is drawn over the card.
        const Object* frame = strip->Owner().Parent();
        const auto* frameRect = frame ? frame->Get<UiRect>() : nullptr;
        const Canvas* over = frameRect ? frameRect->GetCanvas() : nullptr;
        if (!over || !over->IsShown() || over->SortingOrder() <= canvas->SortingOrder()) continue;
        // One that it covers whole is out of sight, and of reach, all the same.
        const Rect window = frameRect->ScreenArea();
        if (window.Overlaps(area) && !(window.Contains(area.Min()) && window.Contains(area.Max()))) return true;
    }
    return false;
}

void GivesWayToWindows::OnLateFrame() {
    for (Object& card : Owner().Children()) {
        if (!card.IsActiveSelf()) continue;
        const bool covered = Cut(card);
        auto* group = card.Get<CanvasGroup>();
        if (!group && !covered) continue;
        if (!group) group = &card.Add<CanvasGroup>();
        group->SetAlpha(covered ? 0 : 1);
        group->SetInteractable(!covered);
        group->SetBlocksHits(!covered);
    }
}

}  // namespace cinder
