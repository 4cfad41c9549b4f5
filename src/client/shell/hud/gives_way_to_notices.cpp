/*
 * Late in the frame, fades its owner by as much as the strongest notification line over the
 * owner's texts shows. `OnLateFrame` works the alpha out anew from `Covered`, so the part returns
 * by itself once the lines fade, empty or move off.
 */
#include "client/shell/hud/gives_way_to_notices.h"

#include <algorithm>

#include "base/rect.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void GivesWayToNotices::Describe(TypeBuilder<GivesWayToNotices>& type) {
    type.Field("lines", &GivesWayToNotices::_lines);
    // After the lines have found their place in this frame.
    type.Order(100);
}

void GivesWayToNotices::OnLateFrame() {
    const float alpha = 1 - Covered();
    // A group that is not there yet is a part that nothing has covered.
    if (auto* group = Owner().Get<CanvasGroup>()) {
        group->SetAlpha(alpha);
    } else if (alpha < 1) {
        Owner().Add<CanvasGroup>().SetAlpha(alpha);
    }
}

float GivesWayToNotices::Covered() {
    if (!_lines || !_lines->IsActive()) return 0;
    _shownLines.clear();
    _lines->CollectInChildren(_shownLines);
    std::erase_if(_shownLines, [](const Label* line) { return line->Text().empty(); });
    if (_shownLines.empty()) return 0;
    _ownTexts.clear();
    Owner().CollectInChildren(_ownTexts);
    float covered = 0;
    for (const Label* line : _shownLines) {
        const float shows = line->GetColor().a * CanvasGroup::AlphaOf(line->Owner());
        // Only a stronger line can change the result, so the others, invisible ones included, skip
        // the overlap test. Lines at 0.4 and 0.9 that both overlap give 0.9, which leaves the part
        // an alpha of 0.1.
        if (shows <= covered) continue;
        const Rect area = line->LinesOnScreen();
        if (std::ranges::any_of(_ownTexts, [&](const Label* text) { return area.Overlaps(text->LinesOnScreen()); }))
            covered = shows;
    }
    // Keeps the caller's `1 - Covered()` from going below 0.
    return std::min(covered, 1.0f);
}

}  // namespace cinder
