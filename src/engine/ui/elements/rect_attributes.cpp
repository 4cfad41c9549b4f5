/*
 * Turns an element's attributes into the placement of its rectangle and the components beside it.
 * Building and amending both read the size first, then place or resize, then take the rest, as an
 * offset is added to the position found by then. A size of zero or less counts as not given. The
 * size asked for stays on the rectangle, and an amendment starts from it.
 */
#include "engine/ui/elements/rect_attributes.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "engine/templates/elements.h"
#include "engine/text/text_style.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/masks.h"
#include "engine/ui/layout/content_fitter.h"
#include "engine/ui/layout/layout_element.h"

namespace cinder {
namespace {

// A single "width" or "height" wins over "size", which wins over the size passed in, so one axis
// can be given alone.
Vec2 TakeSize(Element& element, Vec2 size) {
    size = element.Take<Vec2>("size").value_or(size);
    return {element.Take<float>("width").value_or(size.x), element.Take<float>("height").value_or(size.y)};
}

/// "top" holds y and leaves x to stretch; "center" holds both.
bool Holds(std::optional<Alignment> anchor, Axis axis) {
    // Center needs its own test, as its point is 0.5 on both axes, just like the axis that "top"
    // leaves free. Without an anchor neither axis is held.
    return anchor && (anchor == Alignment::Center || AlignmentPoint(*anchor)[axis] != 0.5f);
}

FitAxes AxesOf(bool width, bool height) {
    if (width) return height ? FitAxes::Both : FitAxes::Width;
    return height ? FitAxes::Height : FitAxes::None;
}

/// On each axis a rectangle has the size given; without one it fits its content if it is anchored to a side, and
/// otherwise stretches between its margins.
void Place(Element& element, UiRect& rect, Vec2 size) {
    const auto anchor = element.Take<Alignment>("anchor");
    const auto margin = element.Take<Padding>("margin").value_or(Padding{});
    const FitAxes automatic = AxesOf(size.x <= 0 && Holds(anchor, kAxisX), size.y <= 0 && Holds(anchor, kAxisY));
    const FitAxes fit = element.Take<FitAxes>("fit").value_or(automatic);
    // With nothing to fit no fitter is added, but one already there must still be told, or it
    // would go on fitting its old axes.
    auto* fitter = fit == FitAxes::None ? rect.Owner().Get<ContentFitter>() : &rect.Owner().GetOrAdd<ContentFitter>();
    if (fitter) fitter->SetAxes(fit);

    const Vec2 point = AlignmentPoint(anchor.value_or(Alignment::Center));
    RectPlacement placement{point, point, element.Take<Vec2>("pivot").value_or(point), {0, 0}, size};
    for (const Axis axis : {kAxisX, kAxisY}) {
        float towardsHigh = point[axis];
        // An axis that is neither sized nor fitted stretches, even a held one if "fit" leaves it
        // out.
        if (size[axis] <= 0 && !(fitter && fitter->Fits(axis))) {
            placement.anchorMin[axis] = 0;
            placement.anchorMax[axis] = 1;
            placement.sizeDelta[axis] = -margin.Total()[axis];
            towardsHigh = placement.pivot[axis];
        }
        // With a low margin of 10 and a total of 40, the position is 10 at point 0, -30 at point 1
        // and -10 at 0.5. A stretched axis goes by its pivot instead, and its sizeDelta is -40.
        placement.position[axis] = margin.Low()[axis] - margin.Total()[axis] * towardsHigh;
    }
    // Explicit anchors replace only the anchors: position and sizeDelta stay as worked out above.
    placement.anchorMin = element.Take<Vec2>("anchorMin").value_or(placement.anchorMin);
    placement.anchorMax = element.Take<Vec2>("anchorMax").value_or(placement.anchorMax);
    rect.SetPlacement(placement);
    rect.SetRequestedSize(size);
}

/// Adds the component that one of these attributes is a field of.
template <class T>
void AddFor(Element& element, std::initializer_list<std::string_view> attributes) {
    if (std::ranges::any_of(attributes, [&](std::string_view name) { return element.Has(name); })) {
        element.TakeFields(element.Target().GetOrAdd<T>());
    }
}

void TakeTheRest(Element& element, UiRect& rect) {
    if (const auto offset = element.Take<Vec2>("offset")) rect.SetAnchoredPosition(rect.AnchoredPosition() + *offset);
    if (element.Has("position") && element.Markup().name != "canvas") {
        element.Fail("an interface element is moved by 'anchor', 'margin' and 'offset', not by 'position'");
    }
    AddFor<LayoutElement>(element, {"grow", "minWidth", "minHeight", "preferredHeight", "ignoreLayout"});
    AddFor<CanvasGroup>(element, {"alpha", "blocksHits"});
    if (element.Take<bool>("clip").value_or(false)) element.Target().GetOrAdd<RectMask>();
}

}  // namespace

UiRect& BuildRect(Element& element, Vec2 defaultSize) {
    auto& rect = element.Target().GetOrAdd<UiRect>();
    Place(element, rect, TakeSize(element, defaultSize));
    TakeTheRest(element, rect);
    return rect;
}

// An anchor or margin places the rectangle anew, with defaults for whatever this element leaves
// out. Otherwise only the axes whose size differs are touched.
void AmendRect(Element& element, UiRect& rect) {
    const Vec2 size = TakeSize(element, rect.RequestedSize());
    if (element.Has("anchor") || element.Has("margin")) {
        Place(element, rect, size);
    } else {
        for (const Axis axis : {kAxisX, kAxisY}) {
            if (size[axis] != rect.RequestedSize()[axis]) rect.SetSize(axis, size[axis]);
        }
        if (const auto pivot = element.Take<Vec2>("pivot")) rect.SetPivot(*pivot);
        if (const auto fit = element.Take<FitAxes>("fit")) rect.Owner().GetOrAdd<ContentFitter>().SetAxes(*fit);
    }
    TakeTheRest(element, rect);
}

}  // namespace cinder
