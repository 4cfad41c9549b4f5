#include "tools/drive/sight.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/pattern.h"
#include "base/text.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "engine/text/rich_text.h"
#include "engine/text/world_text.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scrollbar.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/events/pointer_event.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/masks.h"

namespace cinder::drive {
namespace {

constexpr float kFaintestAlpha = 0.01f;

bool ShowsText(const Label& label) {
    return label.IsActiveAndEnabled() && label.GetColor().a > kFaintestAlpha && !IsBlank(label.PlainText()) &&
           !VisibleArea(label.Owner()).IsEmpty();
}

std::vector<Label*> VisibleLabels() {
    UpdateCanvases();
    auto labels = Scenes::FindComponents<Label>();
    std::erase_if(labels, [](const Label* label) { return !ShowsText(*label); });
    return labels;
}

/// A caption lets the pointer through to the control or panel that it is written on.
bool Reaches(const Object& hit, const Object& target) {
    return hit.IsWithin(target) || (!target.Get<Control>() && target.IsWithin(hit));
}

bool IsTypedText(const Label& label) {
    const auto* input = label.Owner().FindInParents<InputField>();
    return input && input->TextLabel() == &label;
}

bool LooksLikeTextKey(std::string_view text) {
    static const Pattern kKey(R"(^@?[a-z][A-Za-z0-9_]+(\.[A-Za-z0-9_]+)+$)");
    return kKey.IsMatch(text);
}

std::string StateOf(const Object& object) {
    std::string state;
    if (const auto* control = object.Get<Control>()) {
        state += fmt::format(" <{}{}>", control->Type().name, control->AcceptsInput() ? "" : " disabled");
    }
    if (const auto* toggle = object.Get<Toggle>()) state += toggle->IsOn() ? " on" : " off";
    if (const auto* slider = object.Get<Slider>()) state += fmt::format(" {}", slider->Value());
    if (const auto* label = object.Get<Label>(); label && ShowsText(*label)) {
        state += fmt::format(" \"{}\"", Replace(label->PlainText(), "\n", "\\n"));
    }
    return state;
}

void Describe(const Object& object, int depth, std::string& lines) {
    if (!object.IsActive()) return;
    if (const Rect area = VisibleArea(object); !area.IsEmpty()) {
        lines += fmt::format("{:{}}{}{}  {:.0f},{:.0f} {:.0f}x{:.0f}\n", "", 2 * depth++, object.Name(),
                             StateOf(object), area.x, Screen::Size().y - area.Top(), area.width, area.height);
    }
    for (const Object& child : object.Children()) Describe(child, depth, lines);
}

/// Shapes that touch by less than this, in pixels each way, are taken to meet at an edge.
constexpr float kTouch = 1.5f;

/// Whether two shapes lie partly over each other. One that holds the other whole is what the other is put on, as a
/// backdrop holds its dialog or a card its button.
bool Overlap(const Rect& a, const Rect& b) {
    const Rect both = a.Intersection(b);
    if (both.width <= kTouch || both.height <= kTouch) return false;
    const auto isHeld = [&](const Rect& inner) {
        return both.width >= inner.width - kTouch && both.height >= inner.height - kTouch;
    };
    return !isHeld(a) && !isHeld(b);
}

/// Where the lines of a label are drawn, on the screen and inside its masks.
Rect InkArea(const Label& label) {
    return label.InkOnScreen().Intersection(VisibleArea(label.Owner()));
}

/// The controls that a pointer can reach, each with what of it is on the screen. Scrollbars sit on what they scroll.
std::vector<std::pair<const Control*, Rect>> ReachableControls() {
    std::vector<std::pair<const Control*, Rect>> controls;
    for (const Control* control : Scenes::FindComponents<Control>()) {
        if (!control->IsActiveAndEnabled() || control->Owner().Get<Scrollbar>()) continue;
        if (ReachablePoint(control->Owner())) controls.emplace_back(control, VisibleArea(control->Owner()));
    }
    return controls;
}

/// Whether some of a label's text is in front of what else is there. A label lets pointers through, so for the look it
/// is made to take them.
bool InFront(Label& label, const Rect& ink) {
    const bool wasHitTarget = label.IsHitTarget();
    label.SetHitTarget(true);
    bool inFront = false;
    constexpr float kShares[] = {0.5f, 0.05f, 0.95f};
    for (const float y : kShares) {
        for (const float x : kShares) {
            inFront = inFront || Pointers::ElementAt(ink.Min() + ink.Size() * Vec2(x, y)) == &label.Owner();
        }
    }
    label.SetHitTarget(wasHitTarget);
    return inFront;
}

bool Nested(const Object& a, const Object& b) {
    return a.IsWithin(b) || b.IsWithin(a);
}

/// Whether a label is written on a control, whose caption it is, or over the world, as a name over a figure.
bool OnAControlOrInTheWorld(const Label& label) {
    if (label.Owner().FindInParents<Control>()) return true;
    const auto* rect = label.Owner().Get<UiRect>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    return canvas && canvas->Root().ViewCamera();
}

using ControlAreas = std::vector<std::pair<const Control*, Rect>>;
/// Labels, each with where its letters are.
using LabelInks = std::vector<std::pair<const Label*, Rect>>;

/// Two controls that overlap, where neither holds the other.
void AddOverlappingControls(const ControlAreas& controls, std::vector<std::string>& faults) {
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Object& a = controls[i].first->Owner();
            const Object& b = controls[j].first->Owner();
            if (!Nested(a, b) && Overlap(controls[i].second, controls[j].second)) {
                faults.push_back(fmt::format("{} overlaps {}", a.Path(), b.Path()));
            }
        }
    }
}

/// The text of a label in front that runs into a control other than its own. Gives the captions that stand by
/// themselves.
LabelInks CheckCaptionsAgainst(const ControlAreas& controls, std::vector<std::string>& faults) {
    LabelInks captions;
    for (Label* label : VisibleLabels()) {
        const Rect ink = InkArea(*label);
        if (ink.IsEmpty() || !InFront(*label, ink)) continue;
        for (const auto& [control, area] : controls) {
            const Object& owner = control->Owner();
            if (!label->Owner().IsWithin(owner) && Overlap(ink, area)) {
                faults.push_back(fmt::format("the text of {} runs into {}", label->Owner().Path(), owner.Path()));
            }
        }
        if (!OnAControlOrInTheWorld(*label)) captions.emplace_back(label, ink);
    }
    return captions;
}

/// Two captions over each other, which read as neither, however much of one the other holds.
void AddOverlappingCaptions(const LabelInks& captions, std::vector<std::string>& faults) {
    for (size_t i = 0; i < captions.size(); ++i) {
        for (size_t j = i + 1; j < captions.size(); ++j) {
            const Object& a = captions[i].first->Owner();
            const Object& b = captions[j].first->Owner();
            const Rect both = captions[i].second.Intersection(captions[j].second);
            if (!Nested(a, b) && both.width > kTouch && both.height > kTouch) {
                faults.push_back(fmt::format("the text of {} runs into the text of {}", a.Path(), b.Path()));
            }
        }
    }
}

}  // namespace

Rect VisibleArea(const Object& object) {
    const auto* rect = object.IsActive() ? object.Get<UiRect>() : nullptr;
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas || !canvas->IsShown() || CanvasGroup::AlphaOf(object) < kFaintestAlpha) return {};

    Rect area = rect->ScreenArea().Intersection(Rect::FromMinMax({}, Screen::Size()));
    for (const UiRect* above = rect; above; above = above->ParentRect()) {
        const UiRect::Parts& parts = above->GetParts();
        if (parts.rectMask || parts.mask) area = area.Intersection(above->ScreenArea());
        if (parts.canvas && parts.canvas->SortsItself()) break;
    }
    return area;
}

bool IsTextVisible(std::string_view part) {
    UpdateCanvases();
    const Camera* camera = Camera::Main();
    // The text is compared first, as it costs less than finding where it is.
    return Scenes::VisitObjects(Include::ActiveOnly, [&](const Object& object) {
        for (const Component& component : object.Components()) {
            if (const auto* label = dynamic_cast<const Label*>(&component)) {
                if (Contains(label->PlainText(), part) && ShowsText(*label)) return true;
            } else if (const auto* text = dynamic_cast<const WorldText*>(&component)) {
                if (camera && text->IsEnabled() && Contains(StripRichText(text->Text()), part) &&
                    camera->VisibleArea().Contains(object.Position2D())) {
                    return true;
                }
            }
        }
        return false;
    });
}

std::vector<std::pair<std::string, std::string>> ReadTexts() {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const Label* label : VisibleLabels()) texts.emplace_back(label->Owner().Path(), label->PlainText());
    if (const Camera* camera = Camera::Main()) {
        for (const WorldText* text : Scenes::FindComponents<WorldText>()) {
            const Object& object = text->Owner();
            if (object.IsActive() && text->IsEnabled() && camera->VisibleArea().Contains(object.Position2D())) {
                texts.emplace_back(object.Path(), StripRichText(text->Text()));
            }
        }
    }
    return texts;
}

Result<Vec2> ReachablePoint(const Object& object) {
    const Rect area = VisibleArea(object);
    if (area.IsEmpty()) return Fail(object.Path() + " is not on the screen");

    constexpr float kShares[] = {0.5f, 0.25f, 0.75f, 0.05f, 0.95f};
    for (const float y : kShares) {
        for (const float x : kShares) {
            const Vec2 point = area.Min() + area.Size() * Vec2(x, y);
            const Object* hit = Pointers::ElementAt(point);
            if (hit && Reaches(*hit, object)) return point;
        }
    }
    const Object* cover = Pointers::ElementAt(area.Center());
    return Fail(object.Path() +
                (cover && !object.IsWithin(*cover) ? " is covered by " + cover->Path() : " takes no pointers"));
}

std::string DescribeScreen() {
    UpdateCanvases();
    std::string lines;
    Scenes::VisitObjects(Include::ActiveOnly, [&](const Object& object) {
        if (!object.Parent()) Describe(object, 0, lines);
        return false;
    });
    return lines;
}

std::map<std::string, std::string> DescribeEach() {
    UpdateCanvases();
    std::map<std::string, std::string> states;
    Scenes::VisitObjects(Include::ActiveOnly, [&](const Object& object) {
        const Rect area = VisibleArea(object);
        if (area.IsEmpty()) return false;
        std::string path = object.Path();
        for (int copy = 2; states.contains(path); ++copy) path = fmt::format("{}#{}", object.Path(), copy);
        // In quarters of a pixel: a place that a scale of 1.5 puts on a half pixel would otherwise flicker between two
        // whole ones as the last bits of its arithmetic change from frame to frame.
        const auto quarters = [](float value) { return std::round(value * 4) / 4; };
        std::string state =
            fmt::format("{}  {},{} {}x{}", StateOf(object), quarters(area.x), quarters(Screen::Size().y - area.Top()),
                        quarters(area.width), quarters(area.height));
        // The colour that a selection or a theme gives it, without the tint of hovering or pressing.
        if (const auto* graphic = object.Get<Graphic>()) {
            const Color color = graphic->GetColor();
            state += fmt::format(" rgba({:.2f},{:.2f},{:.2f},{:.2f})", color.r, color.g, color.b, color.a);
        }
        states.emplace(std::move(path), std::move(state));
        return false;
    });
    return states;
}

bool IsPressable(const Object& object) {
    if (!object.IsActive() || object.Get<InputField>() || object.Get<Scrollbar>()) return false;
    const bool takes = std::ranges::any_of(object.Components(), [](const Component& component) {
        if (!component.IsActiveAndEnabled()) return false;
        if (const auto* control = dynamic_cast<const Control*>(&component)) return control->AcceptsInput();
        return dynamic_cast<const ClickHandler*>(&component) || dynamic_cast<const PressHandler*>(&component);
    });
    return takes && ReachablePoint(object);
}

std::vector<Object*> PressableObjects() {
    UpdateCanvases();
    std::vector<Object*> found;
    Scenes::VisitObjects(Include::ActiveOnly, [&](Object& object) {
        if (IsPressable(object)) found.push_back(&object);
        return false;
    });
    return found;
}

std::vector<std::string> FindTextFaults() {
    std::vector<std::string> faults;
    for (const Label* label : VisibleLabels()) {
        const std::string text = label->PlainText();
        const auto report = [&](std::string_view fault) {
            faults.push_back(fmt::format("{}: {} in \"{}\"", label->Owner().Path(), fault, text));
        };
        for (const char32_t character : label->MissingCharacters()) {
            report(fmt::format("no glyph for U+{:04X}", static_cast<uint32_t>(character)));
        }
        if (IsTypedText(*label)) continue;
        if (label->IsClipped() && label->Overflow() != TextOverflow::Ellipsis) report("no room");
        if (label->SplitsWord()) report("a word split across lines");
        if (LooksLikeTextKey(text)) report("a raw text key");
    }
    return faults;
}

std::vector<std::string> FindOverlaps() {
    UpdateCanvases();
    std::vector<std::string> faults;
    const auto controls = ReachableControls();
    AddOverlappingControls(controls, faults);
    const auto captions = CheckCaptionsAgainst(controls, faults);
    AddOverlappingCaptions(captions, faults);
    return faults;
}

std::vector<std::string> FindSmallControls(float side) {
    UpdateCanvases();
    std::vector<std::string> faults;
    for (const auto& reachable : ReachableControls()) {
        if (!reachable.first->TakesFinger()) continue;
        const UiRect& rect = *reachable.first->Owner().Get<UiRect>();
        const float scale = rect.GetCanvas()->ScaleFactor();
        const Vec2 size = rect.ScreenArea().Size() / scale;
        // Half a pixel is what rounding to the screen's pixels may take off.
        if (std::min(size.x, size.y) < side - 0.5f / scale) {
            faults.push_back(fmt::format("{} is {:.0f}x{:.0f}, under {:.0f} for a finger", rect.Owner().Path(), size.x,
                                         size.y, side));
        }
    }
    return faults;
}

}  // namespace cinder::drive
