#include "client/shell/hud/notice_placement.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/hud/notices_keep_off.h"
#include "client/shell/kit/widgets/title_strip.h"
#include "client/shell/theme/bindings/ui_theme_binding.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/events/pointer_event.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/masks.h"

namespace cinder {
namespace {

/// The step of the search, in screen pixels: fine enough to find a gap between two rows of buttons.
constexpr float kStep = 2;
/// How many steps sideways the search takes to either side of the lines' own column, each this share of the screen's
/// width: enough to find the free half of a window beside a list.
constexpr int kSideSteps = 24;
/// How far the lines keep from a window's frame, inside or outside it, in the interface's pixels: its outer rim, the
/// lines' own outline, and a gap that shows them apart.
constexpr float kFrameClearance = 8;
/// How far a line's backdrop reaches past its text, in the interface's pixels.
constexpr Vec2 kBackdropPadding{10, 3};

/// What the text of a line takes on the screen: its own width, centred as the lines are, over the line's height.
Rect TextArea(const Label& line) {
    const UiRect& rect = *line.Owner().Get<UiRect>();
    const Rect area = rect.ScreenArea();
    const float scale = rect.Width() > 0 ? area.width / rect.Width() : 1;
    const float width = std::min(area.width, line.PreferredWidth() * scale);
    return {area.Center().x - width / 2, area.y, width, area.height};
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

/// Whether `area` is all of `clip`, but for the rounding of the sums that placed the two.
bool Fills(const Rect& area, const Rect& clip) {
    constexpr float kRounding = 0.01f;
    return area.x <= clip.x + kRounding && area.y <= clip.y + kRounding && area.Right() >= clip.Right() - kRounding &&
           area.Top() >= clip.Top() - kRounding;
}

/// What a rectangular mask lets show of its part, on the screen.
Rect RectMaskOnScreen(const UiRect& rect, const RectMask& mask) {
    const Rect inside = mask.ClipArea();
    std::array<Vec2, 2> ends{inside.Min(), inside.Max()};
    rect.LocalToScreen(ends);
    return Rect::FromMinMax(glm::min(ends[0], ends[1]), glm::max(ends[0], ends[1]));
}

/// Whether the object is something the player presses: a control, or an item slot with a handler of its own.
bool TakesPresses(const Object& object) {
    if (const Control* control = object.Get<Control>()) return control->AcceptsInput();
    for (const Component* component : {dynamic_cast<const Component*>(object.Get<PressHandler>()),
                                       dynamic_cast<const Component*>(object.Get<ClickHandler>())}) {
        if (component && component->IsEnabled()) return true;
    }
    return false;
}

}  // namespace

Rect NoticePlacement::HomeArea(const Object& part, Rect area) {
    if (const auto* placement = part.FindInParents<NoticePlacement>(Include::Inactive)) {
        const Vec2 shift = placement->Shift();
        area.x -= shift.x;
        area.y -= shift.y;
    }
    return area;
}

namespace {

/// The application's, so that a new game begins with no lines.
struct NoticePanels {
    std::vector<NoticePlacement*> shown;
};

std::vector<NoticePlacement*>& Panels() {
    return Service<NoticePanels>().shown;
}

}  // namespace

void NoticePlacement::CollectShownLines(std::vector<Label*>& lines) {
    for (const NoticePlacement* panel : Panels()) {
        const size_t first = lines.size();
        panel->Owner().CollectInChildren(lines);
        const auto unseen = std::remove_if(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end(),
                                           [](const Label* line) { return line->Text().empty(); });
        lines.erase(unseen, lines.end());
    }
}

void NoticePlacement::OnEnable() {
    Panels().push_back(this);
}

void NoticePlacement::OnDisable() {
    std::erase(Panels(), this);
}

void NoticePlacement::OnLateFrame() {
    // The layout editor's cards lie where the lines are: the lines go on unseen, and in their own place, until it
    // closes.
    if (const bool editing = HudLayoutEditor::IsOpen(); editing != _hiddenForEditor) {
        CanvasGroup& group = Owner().GetOrAdd<CanvasGroup>();
        if (editing) _alphaBeforeEditor = group.Alpha();
        group.SetAlpha(editing ? 0 : _alphaBeforeEditor);
        _hiddenForEditor = editing;
        // Their card stands where the layout puts them, not where a window had moved them: the journal that the
        // editor is opened from closes as it opens.
        if (editing) ShiftTo(Vec2{0});
    }
    if (!_hiddenForEditor) Place();
}

void NoticePlacement::ListCanvases(const Canvas& own) {
    _canvases.clear();
    for (Canvas* canvas : Service<CanvasList>().All()) {
        if (canvas == &own || !canvas->IsRoot() || !canvas->IsShown() || canvas->ViewCamera()) continue;
        // On the scale of the layers, as a window made on demand lies among them.
        if (canvas->SortingOrder() < _order) _canvases.push_back(canvas);
    }
    std::ranges::stable_sort(_canvases, {}, &Canvas::SortingOrder);
    _chain.clear();
    for (const Object* at = &Owner(); at; at = at->Parent()) _chain.push_back(at);
}

void NoticePlacement::CollectOver(const Canvas& own) {
    _over.clear();
    for (const NoticesKeepOff* part : NoticesKeepOff::Shown()) {
        const auto* rect = part->Owner().Get<UiRect>();
        const Canvas* canvas = rect ? &rect->GetCanvas()->Root() : nullptr;
        if (!canvas || canvas == &own || !canvas->IsShown() || canvas->ViewCamera()) continue;
        // What is drawn below the lines the search finds as it walks it.
        if (canvas->SortingOrder() < _order) continue;
        if (const Rect area = rect->ScreenArea(); !area.IsEmpty()) _over.push_back(area);
    }
}

bool NoticePlacement::MustPlaceAgain(const Canvas& own, const Rect& screen) {
    ListCanvases(own);
    CollectOver(own);
    if (!_placedIn || screen != _placedScreen || _lines != _placedLines || _placed != _placedLabels ||
        _answers != _placedAnswers || _canvases != _placedCanvases || _over != _placedOver) {
        return true;
    }
    if (std::ranges::any_of(_canvases,
                            [&](const Canvas* canvas) { return ShownChanged(canvas->Owner(), screen, false, false); }))
        return true;
    // On the lines' own canvas, what is drawn before their panel, and what holds it; not the panel itself, whose lines
    // fade and move as it places them.
    for (size_t i = 1; i < _chain.size() && _chain[i - 1] != &own.Owner(); ++i) {
        const Object& parent = *_chain[i];
        if (const auto* rect = parent.Get<UiRect>(); rect && rect->ChangedItselfSince(*_placedIn)) return true;
        bool masked = false;
        for (size_t above = i; above < _chain.size() && !masked; ++above) {
            const auto* rect = _chain[above]->Get<UiRect>();
            masked = rect && (rect->GetParts().mask || rect->GetParts().rectMask);
            if (_chain[above] == &own.Owner()) break;
        }
        for (int before = 0; before < _chain[i - 1]->SiblingIndex(); ++before) {
            if (ShownChanged(parent.Child(before), screen, masked, false)) return true;
        }
        // A layer after them that its own order draws below them, as a window made on demand.
        for (int after = _chain[i - 1]->SiblingIndex() + 1; after < parent.ChildCount(); ++after) {
            const Object& layer = parent.Child(after);
            const Canvas* canvas = layer.Get<Canvas>();
            if (!canvas || !canvas->SortsItself() || canvas->SortingOrder() >= _order) continue;
            if (ShownChanged(layer, screen, masked, false)) return true;
        }
    }
    return false;
}

bool NoticePlacement::ShownChanged(const Object& object, const Rect& screen, bool masked, bool filled) const {
    if (const auto* rect = object.Get<UiRect>()) {
        if (!rect->ChangedSince(*_placedIn)) return false;
        // A part that moved, changed its look or came or went by itself, as the creatures' arrows on the HUD's edges
        // and the bars that fill, is no matter while nothing of it is in the lines' way.
        if (rect->ChangedItselfSince(*_placedIn)) return !OutOfTheWay(object, screen, masked, filled);
        // Switching it off or on would have changed it.
        if (!object.IsActive()) return false;
        if (rect->GetParts().mask || rect->GetParts().rectMask) {
            masked = true;
            filled = filled || std::ranges::find(_filledMasks, &object, &Ref<Object>::Get) != _filledMasks.end();
        }
    }
    for (const Object& child : object.Children()) {
        if (ShownChanged(child, screen, masked, filled)) return true;
    }
    return false;
}

bool NoticePlacement::OutOfTheWay(const Object& object, const Rect& screen, bool masked, bool filled) const {
    const bool was = std::ranges::any_of(_inTheWay, [&](const Ref<Object>& part) {
        const Object* at = part.Get();
        return !at || at->IsWithin(object);
    });
    if (was) return false;
    // What the search would take in: whatever is pressed, a title strip, a mask, a caption, a graphic below a mask
    // unless a row fills all that the mask shows, and a graphic large enough to be a window's backdrop.
    bool is = false;
    object.VisitTree(Include::ActiveOnly, [&](const Object& at) {
        if (TakesPresses(at) || at.Get<TitleStrip>()) return is = true;
        const auto* rect = at.Get<UiRect>();
        if (!rect) return false;
        const UiRect::Parts& parts = rect->GetParts();
        if (parts.mask || parts.rectMask) return is = true;
        if (!parts.graphic) return false;
        if (dynamic_cast<const Label*>(parts.graphic)) return is = true;
        if (masked) return is = !filled;
        const Rect area = rect->ScreenArea();
        return is = area.width >= screen.width / 2 && area.height >= screen.height / 2;
    });
    return !is;
}

void NoticePlacement::CollectControls(const Canvas& own, const Rect& screen) {
    std::swap(_frames, _framesBefore);
    _frames.clear();
    _inTheWay.clear();
    _filledMasks.clear();
    _controls.clear();
    _captions.clear();
    _rows.clear();
    _strips.clear();
    _windows.clear();
    // In the order in which they are drawn, since a window's backdrop hides what was drawn before it: on the lines'
    // own canvas what comes before their panel in the tree, layer by layer, and each other canvas below the lines
    // before the first layer that lies over it, as a window made on demand lies over the bag and under the journal.
    size_t next = 0;
    const auto walkCanvasesUpTo = [&](int32_t order) {
        for (; next < _canvases.size() && _canvases[next]->SortingOrder() <= order; ++next)
            Walk(_canvases[next]->Owner(), screen, false, nullptr, screen, [](const Object&) { return true; });
    };
    const auto beforeThePanel = [&](const Object& control) {
        // A layer with an order of its own is drawn by it, wherever it lies in the tree: a window made on demand is
        // brought to the front of its siblings, and still lies under the lines while its order is lower than theirs.
        for (const Object* at = &control; at && at != &own.Owner(); at = at->Parent()) {
            const Canvas* canvas = at->Get<Canvas>();
            if (!canvas || !canvas->SortsItself()) continue;
            if (canvas->SortingOrder() != _order) return canvas->SortingOrder() < _order;
            break;
        }
        for (const Object* at = &control; at; at = at->Parent()) {
            const auto shared = std::ranges::find(_chain, at->Parent());
            if (shared == _chain.end()) continue;
            // Neither what the panel holds nor what is drawn after it.
            return shared != _chain.begin() && at->SiblingIndex() < (*(shared - 1))->SiblingIndex();
        }
        return false;
    };
    Object& root = own.Owner();
    walkCanvasesUpTo(own.SortingOrder());
    if (root.IsActive()) {
        for (Object& layer : root.Children()) {
            const Canvas* canvas = layer.Get<Canvas>();
            if (canvas && layer.IsActive()) walkCanvasesUpTo(canvas->SortingOrder());
            Walk(layer, screen, false, nullptr, screen, beforeThePanel);
        }
        walkCanvasesUpTo(_order);
    }
    // Drawn over the lines, no window's backdrop hides them.
    for (const Rect& area : _over) {
        if (const Rect shown = area.Intersection(screen); !shown.IsEmpty()) _controls.push_back(shown);
    }
}

/// A rect's area on the screen, worked out once, and only where it is asked for: it goes through the canvas's camera.
class NoticePlacement::ScreenAreaOnce {
public:
    explicit ScreenAreaOnce(const UiRect& rect) : _rect(rect) {}
    const Rect& operator()() { return _area ? *_area : _area.emplace(_rect.ScreenArea()); }

private:
    const UiRect& _rect;
    std::optional<Rect> _area;
};

template <class DrawnBefore>
void NoticePlacement::Walk(Object& object, Rect clip, bool masked, bool* filled, const Rect& screen,
                           const DrawnBefore& drawnBefore) {
    if (!object.IsActive()) return;
    bool filledHere = false;
    if (const auto* rect = object.Get<UiRect>()) {
        ScreenAreaOnce screenArea(*rect);
        if (drawnBefore(object)) TakeDrawn(object, *rect, screenArea, clip, masked, filled, screen);
        const UiRect::Parts& parts = rect->GetParts();
        if (parts.rectMask) clip = clip.Intersection(RectMaskOnScreen(*rect, *parts.rectMask));
        if (parts.mask) clip = clip.Intersection(screenArea());
        if (parts.rectMask || parts.mask) {
            masked = true;
            // Inside a mask within a filled one, everything lies inside the row that fills the outer one.
            if (!filled || !*filled) filled = &filledHere;
        }
        if (clip.IsEmpty()) return;
    }
    for (Object& child : object.Children()) Walk(child, clip, masked, filled, screen, drawnBefore);
    if (filledHere) _filledMasks.emplace_back(&object);
}

void NoticePlacement::TakeDrawn(Object& object, const UiRect& rect, ScreenAreaOnce& screenArea, const Rect& clip,
                                bool masked, bool* filled, const Rect& screen) {
    Graphic* graphic = rect.GetParts().graphic;
    if (graphic && graphic->GetColor().a <= 0) graphic = nullptr;
    const auto* text = dynamic_cast<const Label*>(graphic);
    const Rect area = (text ? text->LinesOnScreen() : screenArea()).Intersection(clip);
    // A window's backdrop or frame is not in the way, but it hides what was drawn before it, as the window hides the
    // HUD but for what shows beside it; not itself, should it be a control too.
    if (graphic && !text && !masked && graphic->GetColor().a >= 1 && area.width >= screen.width / 2 &&
        area.height >= screen.height / 2)
        HideWhatIsBelow(object, area);
    const size_t found = FoundCount();
    if (TakesPresses(object)) {
        const Rect pressed = screenArea().Intersection(clip);
        // A backdrop that catches the clicks around a window is under everything; the lines cannot leave it.
        const bool coversScreen = pressed.width >= screen.width && pressed.height >= screen.height;
        if (!pressed.IsEmpty() && !coversScreen) _controls.push_back(pressed);
    }
    if (object.Get<TitleStrip>()) TakeTitleStrip(object, screenArea(), clip);
    if (graphic && !text && IsPanelOfAWindow(object)) TakeEdges(screenArea().Expanded(_frameClearance / 2), clip);
    // The rows of a list are in the way, and every caption; what a part that the lines keep off draws is, as a control
    // is. Once
    // a row fills all that its mask shows, as the minimap's picture does, what is drawn below the mask after it lies
    // inside it, as the minimap's dots.
    // All that such a part draws is kept off, as an invitation's card, which a line over its edge cuts into.
    const bool keptOff = graphic && !area.IsEmpty() && object.FindInParents<NoticesKeepOff>();
    if (keptOff) {
        _controls.push_back(area);
    } else if (graphic && text && !area.IsEmpty()) {
        _captions.push_back(area);
    }
    if (graphic && !text && masked && !area.IsEmpty() && !*filled) {
        *filled = Fills(area, clip);
        _rows.push_back(*filled ? clip : area);
    }
    if (FoundCount() > found) _inTheWay.emplace_back(&object);
}

size_t NoticePlacement::FoundCount() const {
    return _controls.size() + _captions.size() + _rows.size() + _strips.size() + _windows.size();
}

void NoticePlacement::HideWhatIsBelow(Object& backdrop, const Rect& area) {
    for (std::vector<Rect>* below : {&_controls, &_captions, &_rows, &_strips, &_windows}) {
        for (Rect& shown : *below) shown = Uncovered(shown, area);
        std::erase_if(*below, [](const Rect& shown) { return shown.IsEmpty(); });
    }
    _inTheWay.emplace_back(&backdrop);
}

bool NoticePlacement::IsPanelOfAWindow(const Object& object) {
    const auto* binding = object.Get<UIThemeBinding>();
    if (!binding || binding->ColorRole() != UIThemeColor::Inset) return false;
    for (const Object* above = object.Parent(); above; above = above->Parent()) {
        for (const Object& child : above->Children()) {
            if (child.Get<TitleStrip>()) return true;
        }
    }
    return false;
}

void NoticePlacement::TakeEdges(const Rect& outer, const Rect& clip) {
    const float band = 2 * _frameClearance;
    for (const Rect edge :
         {Rect{outer.x, outer.y, outer.width, band}, Rect{outer.x, outer.Top() - band, outer.width, band},
          Rect{outer.x, outer.y, band, outer.height}, Rect{outer.Right() - band, outer.y, band, outer.height}}) {
        if (const Rect shown = edge.Intersection(clip); !shown.IsEmpty()) _strips.push_back(shown);
    }
}

void NoticePlacement::TakeTitleStrip(const Object& strip, const Rect& onScreen, const Rect& clip) {
    if (const Rect shown = onScreen.Intersection(clip); !shown.IsEmpty()) _strips.push_back(shown);
    // A line lies inside the window or beside it, never on the edges of its frame.
    const auto* frame = strip.Parent() ? strip.Parent()->Get<UiRect>() : nullptr;
    if (!frame) return;
    _frames.emplace_back(strip.Parent());
    const Rect outer = frame->ScreenArea().Expanded(_frameClearance);
    if (const Rect shown = outer.Intersection(clip); !shown.IsEmpty()) _windows.push_back(shown);
    TakeEdges(outer, clip);
}

bool NoticePlacement::Fits(Vec2 shift, const Rect& screen, Yield most, const Boxes& boxes) const {
    const auto clear = [](const Rect& line, const std::vector<Rect>& boxes) {
        return std::ranges::none_of(boxes, [&](const Rect& box) { return line.Overlaps(box); });
    };
    for (size_t i = 0; i < _lines.size(); ++i) {
        if (!_seen[i]) continue;
        // A notice of the world keeps out of the windows: the player did not ask them for it.
        const Yield yield = _answers[i] ? most : std::min(most, Yield::HudCaptions);
        Rect line = _lines[i];
        line.x += shift.x;
        line.y += shift.y;
        // In a window the line shows its backdrop, which keeps off the window's controls and strips as well.
        if (yield >= Yield::Windows) {
            line = {line.x - _backdropPadding.x, line.y - _backdropPadding.y, line.width + 2 * _backdropPadding.x,
                    line.height + 2 * _backdropPadding.y};
        }
        if (line.y < screen.y || line.Top() > screen.Top()) return false;
        if (shift.x != 0 && (line.x < screen.x || line.Right() > screen.Right())) return false;
        if (!clear(line, boxes.controls) || !clear(line, boxes.strips)) return false;
        if (yield <= Yield::HudCaptions && !clear(line, boxes.windows)) return false;
        // Beside the windows, what captions there are belong to the HUD.
        if (yield != Yield::HudCaptions && yield != Yield::Captions && !clear(line, boxes.captions)) return false;
        if (yield < Yield::Rows && !clear(line, boxes.rows)) return false;
    }
    return true;
}

std::optional<Vec2> NoticePlacement::FreePlace(const Rect& screen) {
    // Beside the windows where they leave room, even over a caption of the HUD there, rather than in a window: in its
    // free room, then over the rows of a list, and then over captions, only when the windows leave no other place;
    // never over a control or a title strip.
    for (const Yield yield : {Yield::Nothing, Yield::HudCaptions, Yield::Windows, Yield::Rows, Yield::Captions}) {
        if (const std::optional<Vec2> free = NearestFree(screen, yield)) return free;
    }
    return std::nullopt;
}

std::optional<Vec2> NoticePlacement::NearestFree(const Rect& screen, Yield yield) {
    const Boxes all{_controls, _captions, _rows, _strips, _windows};
    if (const std::optional<float> up = NearestFreeAt(0, screen, yield, all)) return Vec2{0, *up};
    // Beside the windows the lines keep their column; in a window they may step aside into its free room, the nearer
    // side first, before they yield more of it.
    if (yield < Yield::Windows) return std::nullopt;
    const float step = screen.width / (2 * kSideSteps);
    for (int steps = 1; steps <= kSideSteps; ++steps) {
        for (const float side : {steps * step, -steps * step}) {
            if (const std::optional<float> up = NearestFreeAt(side, screen, yield, NearTheColumn(side)))
                return Vec2{side, *up};
        }
    }
    return std::nullopt;
}

std::optional<float> NoticePlacement::NearestFreeAt(float side, const Rect& screen, Yield yield,
                                                    const Boxes& boxes) const {
    // Above before below, since the windows keep their controls below their titles.
    for (float distance = 0; distance <= screen.height; distance += kStep) {
        if (Fits({side, distance}, screen, yield, boxes)) return distance;
        if (distance > 0 && Fits({side, -distance}, screen, yield, boxes)) return -distance;
    }
    return std::nullopt;
}

NoticePlacement::Boxes NoticePlacement::NearTheColumn(float side) {
    // The lines with their backdrops, moved aside: what lies wholly left or right of them is never in their way.
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    for (const Rect& line : _lines) {
        left = std::min(left, line.x + side - _backdropPadding.x);
        right = std::max(right, line.Right() + side + _backdropPadding.x);
    }
    const auto across = [&](const std::vector<Rect>& all, std::vector<Rect>& near) -> const std::vector<Rect>& {
        near.clear();
        for (const Rect& box : all) {
            if (box.Right() >= left && box.x <= right) near.push_back(box);
        }
        return near;
    };
    return {across(_controls, _nearControls), across(_captions, _nearCaptions), across(_rows, _nearRows),
            across(_strips, _nearStrips), across(_windows, _nearWindows)};
}

void NoticePlacement::Place() {
    auto* panel = Owner().Get<UiRect>();
    Canvas* canvas = panel ? panel->GetCanvas() : nullptr;
    if (!canvas) return;
    GatherLines(*panel, *canvas);
    if (_lines.empty()) {
        _placedIn.reset();
        // A window that opens while no line shows has come before the next one.
        _frames.clear();
        return ShowBackdrops(std::nullopt);
    }
    const Canvas& own = canvas->Root();
    _order = canvas->SortingOrder();
    const Rect screen = own.Owner().Get<UiRect>()->ScreenArea();
    if (MustPlaceAgain(own, screen)) SearchPlace(own, screen);
    const std::optional<Vec2> free = _free;
    ShowSeenLines(free);
    ShowBackdrops(free);
    ShiftTo(free.value_or(Vec2{0}));
}

void NoticePlacement::GatherLines(const UiRect& panel, const Canvas& canvas) {
    _lines.clear();
    _labels.clear();
    _placed.clear();
    _answers.clear();
    const MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    _backdropAreas.clear();
    Owner().CollectInChildren(_labels);
    const float scale = canvas.ScaleFactor() > 0 ? canvas.ScaleFactor() : 1;
    _frameClearance = kFrameClearance * scale;
    _backdropPadding = kBackdropPadding * scale;
    const Vec2 shift = _moved * scale;
    bool laidOut = false;
    for (Label* line : _labels) {
        if (line->Text().empty()) continue;
        // A line that was just written, or a window that just opened, has its place only after the layout.
        if (!std::exchange(laidOut, true)) UpdateCanvases();
        Rect area = TextArea(*line);
        const Vec2 low = panel.ScreenToLocal(area.Min()) - panel.Area().Center();
        const Vec2 high = panel.ScreenToLocal(area.Max()) - panel.Area().Center();
        const Rect local = Rect::FromMinMax(glm::min(low, high), glm::max(low, high));
        _backdropAreas.push_back({local.x - kBackdropPadding.x, local.y - kBackdropPadding.y,
                                  local.width + 2 * kBackdropPadding.x, local.height + 2 * kBackdropPadding.y});
        area.x -= shift.x;
        area.y -= shift.y;
        _lines.push_back(area);
        _placed.push_back(line);
        _answers.push_back(!hud || hud->AnswersThePlayer(*line));
    }
}

void NoticePlacement::SearchPlace(const Canvas& own, const Rect& screen) {
    _placedIn = UiRect::Generation();
    _placedScreen = screen;
    _placedLines = _lines;
    _placedLabels = _placed;
    _placedAnswers = _answers;
    _placedCanvases = _canvases;
    _placedOver = _over;
    CollectControls(own, screen);
    NoteNewWindows();
    // Where the windows leave no room for all the lines, the world's and then the later ones go on unseen, so that the
    // first answer keeps clear. With none left, the place is the panel's own, and nothing shows there.
    _seen.assign(_lines.size(), 1);
    _free = FreePlace(screen);
    while (!_free && DropALine()) _free = FreePlace(screen);
}

void NoticePlacement::NoteNewWindows() {
    MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    const bool opened = std::ranges::any_of(_frames, [&](const Ref<Object>& frame) {
        return std::ranges::none_of(_framesBefore, [&](const Ref<Object>& before) { return before == frame; });
    });
    if (!hud || !opened) return;
    hud->WindowOpened();
    for (size_t i = 0; i < _placed.size(); ++i) _answers[i] = hud->AnswersThePlayer(*_placed[i]);
    _placedAnswers = _answers;
}

bool NoticePlacement::DropALine() {
    const auto dropLast = [&](auto&& which) {
        for (size_t i = _seen.size(); i-- > 0;) {
            if (!_seen[i] || !which(i)) continue;
            _seen[i] = 0;
            return true;
        }
        return false;
    };
    if (dropLast([&](size_t i) { return !_answers[i]; })) return true;
    // The first answer stays: where there is no place even for it, it shows where it stands.
    return std::ranges::count(_seen, 1) > 1 && dropLast([](size_t) { return true; });
}

void NoticePlacement::ShowSeenLines(std::optional<Vec2> free) {
    for (size_t i = 0; i < _placed.size(); ++i) {
        const bool seen = i < _seen.size() && (free ? _seen[i] : _answers[i]);
        auto* group = _placed[i]->Owner().Get<CanvasGroup>();
        if (!group && !seen) group = &_placed[i]->Owner().Add<CanvasGroup>();
        if (group) group->SetAlpha(seen ? 1 : 0);
    }
}

UiRect* NoticePlacement::BackdropOf(const Label& line) const {
    const Object& own = line.Owner();
    const Object* parent = own.Parent();
    if (!parent || own.SiblingIndex() == 0) return nullptr;
    Object& before = parent->Child(own.SiblingIndex() - 1);
    const std::string_view name = before.Name();
    constexpr std::string_view kSuffix = "Backdrop";
    if (name.size() != own.Name().size() + kSuffix.size() || !name.starts_with(own.Name()) || !name.ends_with(kSuffix))
        return nullptr;
    return before.Get<UiRect>();
}

void NoticePlacement::ShowBackdrops(std::optional<Vec2> shift) {
    for (Label* line : _labels) {
        UiRect* backdrop = BackdropOf(*line);
        if (!backdrop) continue;
        const auto placed = std::ranges::find(_placed, line);
        const size_t index = placed - _placed.begin();
        // Only a line that is seen where it stands, and stands over a window.
        bool over =
            shift && placed != _placed.end() && index < _seen.size() && _seen[index] && line->Owner().IsActive();
        if (over) {
            Rect area = _lines[index];
            area.x += shift->x;
            area.y += shift->y;
            over = std::ranges::any_of(_windows, [&](const Rect& window) { return area.Overlaps(window); });
        }
        if (backdrop->Owner().IsActiveSelf() != over) backdrop->Owner().SetActive(over);
        if (!over) continue;
        const Rect& local = _backdropAreas[index];
        backdrop->SetAnchors(Vec2(0.5f), Vec2(0.5f));
        backdrop->SetPivot(Vec2(0.5f));
        backdrop->SetAnchoredPosition(local.Center());
        backdrop->SetSize(local.Size());
        // It fades with its line.
        const auto* seen = line->Owner().Get<CanvasGroup>();
        backdrop->Owner().GetOrAdd<CanvasGroup>().SetAlpha(line->GetColor().a * (seen ? seen->Alpha() : 1));
    }
}

Vec2 NoticePlacement::Shift() const {
    const auto* panel = Owner().Get<UiRect>();
    const Canvas* canvas = panel ? panel->GetCanvas() : nullptr;
    return _moved * (canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1);
}

void NoticePlacement::ShiftTo(Vec2 shift) {
    auto* panel = Owner().Get<UiRect>();
    Canvas* canvas = panel ? panel->GetCanvas() : nullptr;
    if (!canvas) return;
    // In the panel's own units, so that a move made on one screen is undone whole on another.
    const Vec2 moved = shift / (canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1);
    if (moved == _moved) return;
    panel->SetAnchoredPosition(panel->AnchoredPosition() + moved - _moved);
    _moved = moved;
}

}  // namespace cinder
