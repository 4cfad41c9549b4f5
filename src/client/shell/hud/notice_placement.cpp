#include "client/shell/hud/notice_placement.h"

#include <algorithm>
#include <utility>

#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

/// The step of the search, in screen pixels: fine enough to find a gap between two rows of buttons.
constexpr float kStep = 2;

/// What the text of a line takes on the screen: its own width, centred as the lines are, over the line's height.
Rect TextArea(const Label& line) {
    const UiRect& rect = *line.Owner().Get<UiRect>();
    const Rect area = rect.ScreenArea();
    const float scale = rect.Width() > 0 ? area.width / rect.Width() : 1;
    const float width = std::min(area.width, line.PreferredWidth() * scale);
    return {area.Center().x - width / 2, area.y, width, area.height};
}

}  // namespace

void NoticePlacement::OnLateFrame() {
    Place();
}

void NoticePlacement::CollectControls(const Canvas& own, const Rect& screen) {
    _controls.clear();
    const auto add = [&](const Object& root, const auto& drawnBefore) {
        _found.clear();
        root.CollectInChildren(_found);
        for (Control* control : _found) {
            if (!control->AcceptsInput() || !drawnBefore(control->Owner())) continue;
            const Rect area = control->Owner().Get<UiRect>()->ScreenArea();
            // A backdrop that catches the clicks around a window is under everything; the lines cannot leave it.
            const bool coversScreen = area.width >= screen.width && area.height >= screen.height;
            if (!area.IsEmpty() && !coversScreen) _controls.push_back(area);
        }
    };
    // On the lines' own canvas, what is drawn before them: what comes before their panel in the tree.
    _chain.clear();
    for (const Object* at = &Owner(); at; at = at->Parent()) _chain.push_back(at);
    add(own.Owner(), [&](const Object& control) {
        for (const Object* at = &control; at; at = at->Parent()) {
            const auto shared = std::ranges::find(_chain, at->Parent());
            if (shared == _chain.end()) continue;
            // Neither what the panel holds nor what is drawn after it.
            return shared != _chain.begin() && at->SiblingIndex() < (*(shared - 1))->SiblingIndex();
        }
        return false;
    });
    for (Canvas* canvas : Service<CanvasList>().All()) {
        if (canvas == &own || !canvas->IsRoot() || !canvas->IsShown() || canvas->ViewCamera()) continue;
        if (canvas->SortingOrder() < own.SortingOrder()) add(canvas->Owner(), [](const Object&) { return true; });
    }
}

bool NoticePlacement::Fits(const std::vector<Rect>& lines, float shift, const Rect& screen) const {
    for (Rect line : lines) {
        line.y += shift;
        if (line.y < screen.y || line.Top() > screen.Top()) return false;
        for (const Rect& control : _controls) {
            if (line.Overlaps(control)) return false;
        }
    }
    return true;
}

void NoticePlacement::Place() {
    auto* panel = Owner().Get<UiRect>();
    Canvas* canvas = panel ? panel->GetCanvas() : nullptr;
    if (!canvas) return;
    _lines.clear();
    _labels.clear();
    Owner().CollectInChildren(_labels);
    bool laidOut = false;
    for (Label* line : _labels) {
        if (line->Text().empty()) continue;
        // A line that was just written, or a window that just opened, has its place only after the layout.
        if (!std::exchange(laidOut, true)) UpdateCanvases();
        Rect area = TextArea(*line);
        area.y -= _shift;
        _lines.push_back(area);
    }
    if (_lines.empty()) return;

    const Rect screen = canvas->Root().Owner().Get<UiRect>()->ScreenArea();
    CollectControls(canvas->Root(), screen);
    float shift = 0;
    // The nearest free place, above before below, since the windows keep their controls below their titles.
    for (float distance = 0; distance <= screen.height; distance += kStep) {
        if (Fits(_lines, distance, screen)) {
            shift = distance;
            break;
        }
        if (distance > 0 && Fits(_lines, -distance, screen)) {
            shift = -distance;
            break;
        }
    }
    if (shift == _shift) return;
    const float scale = canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    panel->SetAnchoredPosition(panel->AnchoredPosition() + Vec2{0, (shift - _shift) / scale});
    _shift = shift;
}

}  // namespace cinder
