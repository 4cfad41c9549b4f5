#include "client/shell/hud/notice_placement.h"

#include <algorithm>
#include <utility>

#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/kit/widgets/title_strip.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/masks.h"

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

/// What the lines of a text take on the screen, however the text is aligned in its rectangle.
Rect InkArea(const Label& text) {
    const Rect lines = text.LinesArea();
    if (lines.IsEmpty()) return {};
    const Vec2 a = text.GetRect().LocalToScreen(lines.Min());
    const Vec2 b = text.GetRect().LocalToScreen(lines.Max());
    return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

/// What of `below` still shows beside `cover`, when that is one rectangle; all of it when the cover hides a part in its
/// middle, since what shows around it is in the way all the same; nothing when it is hidden whole.
Rect Uncovered(const Rect& below, const Rect& cover) {
    const Rect hidden = below.Intersection(cover);
    if (hidden.IsEmpty()) return below;
    const bool acrossX = hidden.x <= below.x && hidden.Right() >= below.Right();
    const bool acrossY = hidden.y <= below.y && hidden.Top() >= below.Top();
    if (acrossX && acrossY) return {};
    if (acrossX && hidden.y <= below.y) return Rect::FromMinMax({below.x, hidden.Top()}, below.Max());
    if (acrossX && hidden.Top() >= below.Top()) return Rect::FromMinMax(below.Min(), {below.Right(), hidden.y});
    if (acrossY && hidden.x <= below.x) return Rect::FromMinMax({hidden.Right(), below.y}, below.Max());
    if (acrossY && hidden.Right() >= below.Right()) return Rect::FromMinMax(below.Min(), {hidden.x, below.Top()});
    return below;
}

}  // namespace

void NoticePlacement::OnLateFrame() {
    // The layout editor's cards lie where the lines are: the lines go on unseen, and in their own place, until it
    // closes.
    if (const bool editing = HudLayoutEditor::IsOpen(); editing != _hiddenForEditor) {
        CanvasGroup& group = Owner().GetOrAdd<CanvasGroup>();
        if (editing) _alphaBeforeEditor = group.Alpha();
        group.SetAlpha(editing ? 0 : _alphaBeforeEditor);
        _hiddenForEditor = editing;
    }
    if (!_hiddenForEditor) Place();
}

void NoticePlacement::CollectControls(const Canvas& own, const Rect& screen) {
    _controls.clear();
    _strips.clear();
    // In the order in which they are drawn: the canvases below the lines' own first, then on it what comes before
    // their panel in the tree, since a window's backdrop hides what was drawn before it.
    _canvases.clear();
    for (Canvas* canvas : Service<CanvasList>().All()) {
        if (canvas == &own || !canvas->IsRoot() || !canvas->IsShown() || canvas->ViewCamera()) continue;
        if (canvas->SortingOrder() < own.SortingOrder()) _canvases.push_back(canvas);
    }
    std::ranges::stable_sort(_canvases, {}, &Canvas::SortingOrder);
    for (const Canvas* canvas : _canvases)
        Walk(canvas->Owner(), screen, false, screen, [](const Object&) { return true; });
    _chain.clear();
    for (const Object* at = &Owner(); at; at = at->Parent()) _chain.push_back(at);
    Walk(own.Owner(), screen, false, screen, [&](const Object& control) {
        for (const Object* at = &control; at; at = at->Parent()) {
            const auto shared = std::ranges::find(_chain, at->Parent());
            if (shared == _chain.end()) continue;
            // Neither what the panel holds nor what is drawn after it.
            return shared != _chain.begin() && at->SiblingIndex() < (*(shared - 1))->SiblingIndex();
        }
        return false;
    });
}

template <class DrawnBefore>
void NoticePlacement::Walk(const Object& object, Rect clip, bool masked, const Rect& screen,
                           const DrawnBefore& drawnBefore) {
    if (!object.IsActive()) return;
    if (const auto* rect = object.Get<UiRect>()) {
        const UiRect::Parts& parts = rect->GetParts();
        const Control* control = object.Get<Control>();
        if (control && control->AcceptsInput() && drawnBefore(object)) {
            const Rect area = rect->ScreenArea();
            // A backdrop that catches the clicks around a window is under everything; the lines cannot leave it.
            const bool coversScreen = area.width >= screen.width && area.height >= screen.height;
            if (!area.IsEmpty() && !coversScreen) _controls.push_back(area);
        }
        if (object.Get<TitleStrip>() && drawnBefore(object)) {
            if (const Rect area = rect->ScreenArea().Intersection(clip); !area.IsEmpty()) _strips.push_back(area);
        }
        if (Graphic* graphic = parts.graphic; graphic && graphic->GetColor().a > 0 && drawnBefore(object)) {
            const auto* text = dynamic_cast<const Label*>(graphic);
            const Rect area = (text ? InkArea(*text) : rect->ScreenArea()).Intersection(clip);
            // The rows of a list are in the way, and every caption; a window's backdrop or frame is not, but it hides
            // what was drawn before it, as the window hides the HUD but for what shows beside it.
            if (text || masked) {
                if (!area.IsEmpty()) _controls.push_back(area);
            } else if (graphic->GetColor().a >= 1 && area.width >= screen.width / 2 &&
                       area.height >= screen.height / 2) {
                for (std::vector<Rect>* below : {&_controls, &_strips}) {
                    for (Rect& shown : *below) shown = Uncovered(shown, area);
                    std::erase_if(*below, [](const Rect& shown) { return shown.IsEmpty(); });
                }
            }
        }
        if (parts.rectMask) {
            const Rect inside = parts.rectMask->ClipArea();
            const Vec2 a = rect->LocalToScreen(inside.Min());
            const Vec2 b = rect->LocalToScreen(inside.Max());
            clip = clip.Intersection(Rect::FromMinMax(glm::min(a, b), glm::max(a, b)));
            masked = true;
        }
        if (parts.mask) {
            clip = clip.Intersection(rect->ScreenArea());
            masked = true;
        }
        if (clip.IsEmpty()) return;
    }
    for (const Object& child : object.Children()) Walk(child, clip, masked, screen, drawnBefore);
}

bool NoticePlacement::Fits(const std::vector<Rect>& lines, float shift, const Rect& screen, bool offStrips) const {
    for (Rect line : lines) {
        line.y += shift;
        if (line.y < screen.y || line.Top() > screen.Top()) return false;
        for (const Rect& control : _controls) {
            if (line.Overlaps(control)) return false;
        }
        if (!offStrips) continue;
        for (const Rect& strip : _strips) {
            if (line.Overlaps(strip)) return false;
        }
    }
    return true;
}

std::optional<float> NoticePlacement::NearestFree(const Rect& screen, bool offStrips) const {
    // Above before below, since the windows keep their controls below their titles.
    for (float distance = 0; distance <= screen.height; distance += kStep) {
        if (Fits(_lines, distance, screen, offStrips)) return distance;
        if (distance > 0 && Fits(_lines, -distance, screen, offStrips)) return -distance;
    }
    return std::nullopt;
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
    // The nearest free place; in a title strip beside the title only when the window leaves no other.
    std::optional<float> free = NearestFree(screen, true);
    if (!free) free = NearestFree(screen, false);
    const float shift = free.value_or(0);
    if (shift == _shift) return;
    const float scale = canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    panel->SetAnchoredPosition(panel->AnchoredPosition() + Vec2{0, (shift - _shift) / scale});
    _shift = shift;
}

}  // namespace cinder
