/*
 * Turns the markup of a control into objects: a rectangle with an image and the control's
 * component, then the inner parts it works with. A builder first takes the control's own settings,
 * then moves attributes such as "track.color" into the markup of the part they name, fills the
 * gaps with defaults and hands the result to BuildPart. SetReference then tells the component
 * which objects are its handle, caption or list. Taking an attribute removes it from the shared
 * markup, so the order of the steps decides which of them gets to see it.
 */
#include "engine/ui/controls/control_elements.h"

#include <algorithm>

#include "engine/scene/types/described.h"
#include "engine/templates/elements.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/scrollbar.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/elements/ui_elements.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/masks.h"
#include "engine/ui/layout/content_fitter.h"

namespace cinder {
namespace {

using Attributes = std::initializer_list<XmlElement::Attribute>;

// Read from the `direction` of a scroll view, where a missing value means Vertical. BuildScroll
// turns it into one flag per axis, so at least one axis scrolls.
enum class ScrollDirection { Vertical, Horizontal, Both };

constexpr float kFieldHeight = 38;
constexpr float kSliderThickness = 24;
// Space between a scrollbar and the viewport, counted in the room that BuildScrollbar reports.
constexpr float kBarGap = 4;

// How controls look until a style skins them.
constexpr const char* kRaised = "#3A4A54";
constexpr const char* kSunken = "#141C22";
constexpr const char* kAccent = "#F0B040";
constexpr const char* kPale = "#C4D0D8";
// Zero alpha: nothing is drawn, yet the control still has an image for the pointer to hit.
constexpr const char* kInvisible = "#00000000";

// Whoever sets a value first keeps it. What the template wrote wins over all defaults, and an
// earlier call wins over a later one, which BuildToggle and BuildDropdown use to get ahead of the
// defaults of the code they call.
void SetDefaults(XmlElement& markup, Attributes defaults) {
    for (const auto& [name, value] : defaults) {
        if (!markup.Find(name)) markup.Set(name, value);
    }
}

// A sprite, role or style may bring its own colours, and a default written into the markup would
// stand in their way. A colour that the template gave is kept in either case.
void SetColorUnlessSkinned(XmlElement& markup, const char* color) {
    if (!markup.Find("sprite") && !markup.Find("role") && !markup.Find("style"))
        SetDefaults(markup, {{"color", color}});
}

/// The markup of an inner part: the control's attributes "prefix.name", and `defaults` for what they leave open.
XmlElement PartMarkup(Element& control, std::string kind, const std::string& prefix, Attributes defaults) {
    // The part keeps the control's place in the template.
    XmlElement part{.name = std::move(kind), .place = control.Markup().place};
    // Moves the attributes rather than copying them, so a second call with the same prefix finds
    // only the defaults. One prefix is peeled off at a time: on a dropdown, "item.label.fontSize"
    // reaches the item as "label.fontSize", and the button built from it passes "fontSize" on to
    // its label.
    std::erase_if(control.Markup().attributes, [&](const XmlElement::Attribute& attribute) {
        // The dot is part of the match. It leaves a plain "bar" or "handle", which are switches of
        // the control itself, apart from "bar.width" and "handle.size".
        if (!attribute.name.starts_with(prefix + '.')) return false;
        part.Set(attribute.name.substr(prefix.size() + 1), attribute.value);
        return true;
    });
    // Comes after the move, or the defaults would be there before the values of the template.
    SetDefaults(part, defaults);
    return part;
}

// The colour is a separate argument because, unlike the other defaults, it is dropped when the
// part is skinned.
XmlElement ImageMarkup(Element& control, const std::string& prefix, const char* color, Attributes defaults) {
    XmlElement image = PartMarkup(control, "image", prefix, defaults);
    SetColorUnlessSkinned(image, color);
    return image;
}

/// The control's main label, which also takes its `text`, `fontSize` and `textAlign`.
XmlElement LabelMarkup(Element& control, Attributes defaults) {
    XmlElement label = PartMarkup(control, "label", "label", defaults);
    // Shorthands that sit on the control without a prefix. Only the alignment changes its name:
    // `textAlign` on the control is `align` on the label.
    for (const auto& [ours, its] : {std::pair("text", "text"), {"fontSize", "fontSize"}, {"textAlign", "align"}}) {
        if (auto value = control.Take(ours)) label.Set(its, *std::move(value));
    }
    return label;
}

/// A part that only holds others, and so takes no style.
UiRect& BuildHolder(std::string name, Object& parent, const Padding& margin = {}) {
    // Made directly and not from markup, so the layer is carried over from the parent by hand.
    UiRect& holder = UiRect::Create(std::move(name), &parent);
    holder.Owner().SetLayer(parent.Layer());
    holder.Stretch(margin);
    return holder;
}

/// The rectangle, the image that catches the pointer, and the control itself.
template <class T>
T& BuildControl(Element& element, const char* color, Vec2 defaultSize = {}) {
    // Taken first, or a canvas group that the rectangle's attributes add would take it.
    const auto interactable = element.Take("interactable");
    // The image is built from the same markup as the rectangle, so the default colour has to be in
    // place before BuildImage. The component comes last and finds both on its object.
    BuildRect(element, defaultSize);
    SetColorUnlessSkinned(element.Markup(), color);
    BuildImage(element);
    T& control = element.Target().Add<T>();
    if (interactable) SetField(control, "interactable", *interactable);
    return control;
}

/// Lines the caption up after the control's children. Those that are anchored stay where they are put.
void BuildCaption(Element& element, const char* alignment, const char* padding) {
    // Taken even if no label follows, so that the "label." attributes leave the control's markup
    // either way.
    XmlElement label =
        LabelMarkup(element, {{"name", "Label"}, {"align", alignment}, {"grow", "1"}, {"bestFit", "true"}});
    // It matters that `text` is there, not that it says something. The dropdown's item passes an
    // empty one to get a label that is filled in later.
    if (label.Find("text")) {
        SetDefaults(element.Markup(), {{"layout", "row"}, {"padding", padding}, {"gap", "8"}});
        Object& caption = element.BuildPart(std::move(label), element.Target());
        // The markup's children are built after this function, as the loop below still changes
        // them. Moving the caption now would leave it in front of them.
        element.Defer([&caption] { caption.SetAsLastSibling(); });
    }
    if (!element.Has("layout") || *element.Markup().Find("layout") == "none") {
        // A style gives these to every control of its kind.
        element.Take("padding");
        element.Take("gap");
    }
    // Without a layout nothing would move the children, so they need no exemption.
    if (!BuildLayout(element, element.Target())) return;
    for (XmlElement& child : element.Markup().children) {
        if (child.Find("anchor") && child.name != "at") SetDefaults(child, {{"ignoreLayout", "true"}});
    }
}

void BuildButton(Element& element) {
    BuildControl<Button>(element, kRaised);
    BuildCaption(element, "center", "14 9");
}

void BuildToggle(Element& element) {
    // The control's own image is invisible and covers the whole row, so a click on the caption
    // counts too. What reacts visibly is the box, which is made the target graphic below.
    auto& toggle = BuildControl<Toggle>(element, kInvisible);
    Object& box =
        element.BuildPart(ImageMarkup(element, "box", kSunken, {{"name", "Box"}, {"size", "26"}}), element.Target());
    Object& mark = element.BuildPart(ImageMarkup(element, "mark", kAccent, {{"name", "Mark"}, {"margin", "5"}}), box);
    SetReference(toggle, "targetGraphic", box);
    SetReference(toggle, "mark", mark);
    // Set before BuildCaption, which asks for a layout only when there is a text. A toggle without
    // a caption thus still lays out its box as a row.
    SetDefaults(element.Markup(), {{"layout", "row"}});
    BuildCaption(element, "left", "0 2");
}

void BuildSlider(Element& element) {
    // Both switches are read first: the direction decides the default size, and the handle decides
    // how the track is built.
    const bool vertical = element.Take<bool>("vertical").value_or(false);
    const bool hasHandle = element.Take<bool>("handle").value_or(true);
    // Only the thickness across the slider has a default, 24 wide when vertical or 24 high when
    // horizontal. The length stays 0 until the template gives it.
    auto& slider =
        BuildControl<Slider>(element, kInvisible, vertical ? Vec2(kSliderThickness, 0) : Vec2(0, kSliderThickness));
    SetField(slider, "vertical", vertical);

    XmlElement trackMarkup = ImageMarkup(element, "track", kSunken, {{"name", "Track"}});
    // Made before it is known to be needed, so that the "handle." attributes are taken from the
    // control in both cases.
    XmlElement handleMarkup =
        ImageMarkup(element, "handle", kPale, {{"name", "Handle"}, {"size", vertical ? "24 16" : "16 24"}});
    // With a handle the track is a groove of 10 within the thickness of 24. Without one it gets no
    // default thickness here.
    if (hasHandle) SetDefaults(trackMarkup, {{vertical ? "width" : "height", "10"}});
    Object& track = element.BuildPart(std::move(trackMarkup), element.Target());
    SetReference(slider, "fillRect",
                 element.BuildPart(ImageMarkup(element, "fill", kAccent, {{"name", "Fill"}}), track));
    // A slider without a handle only displays its value. This runs after BuildControl and so
    // overrides an `interactable` from the template.
    if (!hasHandle) {
        slider.SetInteractable(false);
        slider.SetTransition(Transition::None);
        return;
    }
    UiRect& travel = BuildHolder("HandleArea", element.Target());
    Object& handle = element.BuildPart(std::move(handleMarkup), travel.Owner());
    // The handle has to exist before its size is known, which is why its area is first stretched
    // in full and then narrowed. A horizontal handle of 16 by 24 gives 8 at the left and right, so
    // that it stays within the slider at both ends of its travel.
    const Vec2 half = handle.Require<UiRect>().Size() / 2.0f;
    travel.Stretch(vertical ? Padding{.top = half.y, .bottom = half.y} : Padding{.left = half.x, .right = half.x});
    SetReference(slider, "handleRect", handle);
    SetReference(slider, "targetGraphic", handle);
}

/// Returns the room that the bar takes from the viewport.
float BuildScrollbar(Element& element, ScrollView& scroll, Axis axis, XmlElement bar, XmlElement thumb) {
    const bool vertical = axis == kAxisY;
    float thickness = 0;
    // `width` means the thickness of either bar, which is a height for the horizontal one. It is
    // taken out here and applied through the offsets below.
    ReadField(Json(bar.Take("width").value_or("8")), thickness);
    SetDefaults(bar, {{"name", vertical ? "Scrollbar" : "HorizontalScrollbar"}, {"active", "false"}});
    // The vertical bar runs along the right edge, the horizontal one along the bottom.
    SetDefaults(bar, {{"anchorMin", vertical ? "1 0" : "0 0"}, {"anchorMax", vertical ? "1 1" : "1 0"}});
    Object& object = element.BuildPart(std::move(bar), element.Target());
    Object& handle = element.BuildPart(std::move(thumb), object);

    // Grows inwards from the edge. With a thickness of 8 the vertical bar has offsets (-8, 0) and
    // (0, 0), the horizontal one (0, 0) and (0, 8).
    object.Require<UiRect>().SetOffsets({vertical ? -thickness : 0, 0}, {0, vertical ? 0 : thickness});
    auto& scrollbar = object.Add<Scrollbar>();
    SetField(scrollbar, "vertical", vertical);
    SetReference(scrollbar, "handleRect", handle);
    SetReference(scrollbar, "targetGraphic", handle);
    SetReference(scroll, vertical ? "verticalBar" : "horizontalBar", object);
    // With the default thickness this is 8 + 4 = 12.
    return thickness + kBarGap;
}

/// Hangs from the top left corner, and is as large as its layout asks on the axes that scroll.
void BuildScrollContent(Element& element, ScrollView& scroll, Object& viewport) {
    const bool horizontal = scroll.Scrolls(kAxisX);
    const bool vertical = scroll.Scrolls(kAxisY);
    UiRect& content = BuildHolder("Content", viewport);
    // On an axis that scrolls, both anchors meet at the top or left edge and the size is free; on
    // the other, they span the viewport. Scrolling vertically gives (0, 1) to (1, 1), horizontally
    // (0, 0) to (0, 1), and both ways the single point (0, 1).
    content.SetPlacement({.anchorMin = {0, vertical ? 1 : 0},
                          .anchorMax = {horizontal ? 0 : 1, 1},
                          .pivot = {0, 1},
                          .sizeDelta = element.Take<Vec2>("contentSize").value_or(Vec2())});
    if (BuildLayout(element, content.Owner(), vertical ? "column" : "row")) {
        // Fits only the axes that scroll, because the other one is already tied to the viewport.
        // Without a layout there is nothing to measure, and `contentSize` stands.
        content.Owner().Add<ContentFitter>().SetAxes(!horizontal ? FitAxes::Height
                                                     : vertical  ? FitAxes::Both
                                                                 : FitAxes::Width);
    }
    scroll.SetContent(&content);
    // The children of the template belong in the content, not beside the viewport and the bars.
    element.SetContent(content.Owner());
}

void BuildScroll(Element& element) {
    auto& scroll = BuildControl<ScrollView>(element, kInvisible);
    const auto direction = element.Take<ScrollDirection>("direction").value_or(ScrollDirection::Vertical);
    // Both flags must be set before BuildScrollContent and the bars, which ask the view which axes
    // scroll.
    scroll.SetScrolls(kAxisX, direction != ScrollDirection::Vertical);
    scroll.SetScrolls(kAxisY, direction != ScrollDirection::Horizontal);

    UiRect& viewport = BuildHolder("Viewport", element.Target());
    viewport.Owner().Add<RectMask>();
    SetReference(scroll, "viewport", viewport.Owner());
    BuildScrollContent(element, scroll, viewport.Owner());

    auto inset = element.Take<Padding>("inset").value_or(Padding());
    // Both are made before `bar` is read, so their attributes are taken even when the view has no
    // bars.
    const XmlElement bar = ImageMarkup(element, "bar", kSunken, {{"preserveAspect", "false"}});
    const XmlElement thumb = ImageMarkup(element, "thumb", kRaised, {{"name", "Handle"}, {"preserveAspect", "false"}});
    if (element.Take<bool>("bar").value_or(true)) {
        // The room for a bar is added to the template's `inset`. With two bars of default
        // thickness the viewport ends 12 short of the right edge and 12 above the bottom.
        if (scroll.Scrolls(kAxisY)) inset.right += BuildScrollbar(element, scroll, kAxisY, bar, thumb);
        if (scroll.Scrolls(kAxisX)) inset.bottom += BuildScrollbar(element, scroll, kAxisX, bar, thumb);
    }
    viewport.Stretch(inset);
}

void BuildDropdown(Element& element) {
    // The right margin of the caption, 32, clears the arrow, which takes 16 plus a margin of 10.
    auto& dropdown = BuildControl<Dropdown>(element, kRaised, {0, kFieldHeight});
    Object& object = element.Target();
    SetReference(
        dropdown, "caption",
        element.BuildPart(
            LabelMarkup(element, {{"name", "Label"}, {"margin", "12 2 32 2"}, {"align", "left"}, {"bestFit", "true"}}),
            object));

    XmlElement arrow = PartMarkup(element, "image", "arrow",
                                  {{"name", "Arrow"}, {"anchor", "right"}, {"size", "16"}, {"margin", "10"}});
    // Without a picture of its own, the arrow becomes a label that shows a character instead. Size
    // and place stay as set above.
    if (!arrow.Find("sprite")) {
        arrow.name = "label";
        SetDefaults(arrow, {{"text", "▼"}, {"fontSize", "12"}, {"align", "center"}});
    }
    element.BuildPart(std::move(arrow), object);

    // The pattern for one row. Dropdown looks up "Item", its "Label" and its "Mark" by name when
    // it fills the list.
    XmlElement item = PartMarkup(element, "button", "item",
                                 {{"name", "Item"}, {"text", ""}, {"textAlign", "left"}, {"navigable", "false"}});
    // Being anchored, the mark is left out of the row's layout by BuildCaption and stays at the
    // left edge.
    item.children.push_back(ImageMarkup(element, "mark", kAccent,
                                        {{"name", "Mark"}, {"anchor", "left"}, {"size", "4 18"}, {"margin", "4"}}));
    // Kept inactive as a pattern that Dropdown clones on opening. Pivoted at its top and anchored
    // to the control's bottom, it hangs 2 below. The height of 260 is an upper bound, as a shorter
    // list is cut down to its rows.
    XmlElement list = PartMarkup(element, "scroll", "list",
                                 {{"name", "Template"},
                                  {"active", "false"},
                                  {"anchor", "bottom"},
                                  {"pivot", "0.5 1"},
                                  {"offset", "0 -2"},
                                  {"height", "260"},
                                  {"padding", "4"},
                                  {"gap", "2"},
                                  {"bar", "false"}});
    // Must precede BuildPart: a scroll view would otherwise default to the invisible colour.
    SetColorUnlessSkinned(list, kSunken);
    list.children.push_back(std::move(item));
    SetReference(dropdown, "list", element.BuildPart(std::move(list), object));
}

void BuildInput(Element& element) {
    // Read before the control is built, because a single line has a default height and a text of
    // several lines has none.
    const bool multiLine = element.Take<bool>("multiLine").value_or(false);
    auto& input = BuildControl<InputField>(element, kSunken, {0, multiLine ? 0 : kFieldHeight});
    SetField(input, "multiLine", multiLine);
    // The field scrolls by moving its label, whose text may overflow. The mask cuts off what
    // leaves the box.
    element.Target().GetOrAdd<RectMask>().SetPadding({6, 2, 6, 2});
    // Has to come before LabelMarkup, which would quietly take `text` for the label.
    if (element.Has("text")) element.Fail("an input field starts with its 'value' and shows its 'placeholder'");

    XmlElement text = LabelMarkup(
        element,
        {{"name", "Text"}, {"margin", multiLine ? "10 8" : "10 2"}, {"align", multiLine ? "top-left" : "left"}});
    XmlElement hint = PartMarkup(element, "label", "hint", {{"name", "Placeholder"}, {"bestFit", "true"}});
    // Puts the placeholder where the typed text will appear. These are defaults, so a "hint.align"
    // still wins, and they must be read before `text` is moved away below.
    for (const char* shared : {"margin", "align", "fontSize"}) {
        if (const std::string* value = text.Find(shared)) SetDefaults(hint, {{shared, *value}});
    }
    if (auto placeholder = element.Take("placeholder")) hint.Set("text", *std::move(placeholder));
    SetColorUnlessSkinned(hint, "#FFFFFF66");
    SetReference(input, "placeholderLabel", element.BuildPart(std::move(hint), element.Target()));
    SetReference(input, "textLabel", element.BuildPart(std::move(text), element.Target()));
}

}  // namespace

// The names are also used from within: a dropdown builds its list as a "scroll" that holds a
// "button".
void RegisterControlElements() {
    Elements::Register("button", BuildButton);
    Elements::Register("toggle", BuildToggle);
    Elements::Register("slider", BuildSlider);
    Elements::Register("scroll", BuildScroll);
    Elements::Register("dropdown", BuildDropdown);
    Elements::Register("input", BuildInput);
}

}  // namespace cinder
