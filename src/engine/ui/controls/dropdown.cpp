/*
 * Keeps a chosen index within the options and shows it in the caption. Opening clones the hidden
 * list into a popup canvas, adds a button per option and places the result on the screen; closing
 * drops the rows and the popup. Changes by click, key or code all pass through SetValue, which
 * raises the event only if the clamped index differs.
 */
#include "engine/ui/controls/dropdown.h"

#include "engine/render/screen.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/authored_handler_codec.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/control_feedback.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/events/pointer_relay.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/layout_element.h"

namespace cinder {
namespace {

constexpr int kPopupOrder = 32700;
/// Larger than any screen, from anywhere on it.
constexpr float kBackdropSize = 100'000;

/// The application's, so that a new game begins afresh.
struct EscapeFold {
    // No frame has this number, so nothing counts as folded at first.
    int64_t frame = -1;
};

}  // namespace

void Dropdown::Describe(TypeBuilder<Dropdown>& type) {
    type.Base<Control>();
    type.Field("options", &Dropdown::_options);
    type.Field("value", &Dropdown::_value);
    type.Field("caption", &Dropdown::_caption);
    type.Field("list", &Dropdown::_list);
    DescribeEvent(type, "change", &Dropdown::OnValueChanged);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    // Setting the same options again leaves an open list open.
    if (options == _options) return;
    // The rows are numbered by the old options, so they must go before the new ones arrive.
    Close();
    _options = std::move(options);
    SetValueSilently(_value);
}

void Dropdown::SetValue(int value) {
    const int before = _value;
    SetValueSilently(value);
    // Compared after clamping: the up arrow on the first option raises nothing.
    if (_value != before) OnValueChanged.Raise(Owner(), Value());
}

void Dropdown::SetValueSilently(int value) {
    // The order of the two bounds matters for an empty list. With 3 options, 5 becomes 2; with
    // none, the upper bound is -1 and the outer max brings it back to 0.
    _value = std::max(std::min(value, static_cast<int>(_options.size()) - 1), 0);
    ShowValue();
}

void Dropdown::Open() {
    if (IsOpen() || !AcceptsInput() || !_list || _options.empty()) return;
    _popup = MakePopup();
    Object& list = _list->Clone(_popup.Get());
    list.SetName("List");
    // Filled while still inactive, then shown, and only then placed, since placing measures the
    // finished rows.
    FillList(list);
    list.SetActive(true);
    PlaceList(list.Require<UiRect>());
    ShowValue();
}

void Dropdown::Close() {
    _rows.clear();
    // The reference is emptied first, so IsOpen is already false while the popup shuts down, and a
    // second Close does nothing.
    if (Object* popup = std::exchange(_popup, nullptr).Get()) {
        popup->SetActive(false);
        popup->Destroy();
    }
}

void Dropdown::OnPointerClick(const PointerEvent& event) {
    if (!Takes(event)) return;
    ControlFeedback::Report(*this);
    Open();
}

void Dropdown::OnKeystroke(const Keystroke& keystroke) {
    if (!AcceptsInput()) return;
    if (keystroke.key == KeyCode::UpArrow) SetValue(_value - 1);
    if (keystroke.key == KeyCode::DownArrow) SetValue(_value + 1);
    // Has to be noted before Close, after which IsOpen no longer tells that there was a list to
    // fold.
    if (keystroke.key == KeyCode::Escape && IsOpen()) Service<EscapeFold>().frame = Time::FrameCount();
    if (keystroke.key == KeyCode::Escape || keystroke.key == KeyCode::Tab) Close();
    if (Submits(keystroke)) IsOpen() ? Close() : Open();
    Control::OnKeystroke(keystroke);
}

bool Dropdown::FoldedOnEscape() {
    return Service<EscapeFold>().frame == Time::FrameCount();
}

void Dropdown::OnEnable() {
    Control::OnEnable();
    // Brings a value that came from a template or a copy into range and shows it.
    SetValueSilently(_value);
}

void Dropdown::OnDisable() {
    Control::OnDisable();
    Close();
}

/// A canvas in front of all others, which keeps every pointer event to itself and closes on a click beside the list.
Object& Dropdown::MakePopup() {
    UiRect& area = UiRect::Create("Popup", &Owner());
    Object& popup = area.Owner();
    // The popup is a child of the dropdown, whose own layout must not make room for it.
    popup.Add<LayoutElement>().SetIgnoreLayout(true);
    area.Stretch();
    auto& canvas = popup.Add<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingLayerName(canvas.Root().SortingLayerName());
    canvas.SetSortingOrder(kPopupOrder);
    popup.Add<PointerRelay>().Click.Subscribe(*this, &Dropdown::Close);

    UiRect& backdrop = UiRect::Create("Backdrop", &popup);
    backdrop.SetSize(Vec2(kBackdropSize));
    // Drawn clear, but still a graphic that a click beside the list can hit.
    backdrop.Owner().Add<Graphic>().SetColor(colors::kClear);
    return popup;
}

void Dropdown::FillList(Object& list) {
    Object& pattern = list.Part("Item");
    for (int index = 0; index < std::ssize(_options); ++index) {
        Object& row = pattern.Clone(pattern.Parent());
        row.Part<Label>("Label").SetText(_options[index]);
        auto& button = row.Require<Button>();
        button.OnClick.Subscribe(*this, [this, index] {
            // Closed first, so handlers of the change find the dropdown folded and may open it
            // again or replace its options.
            Close();
            SetValue(index);
        });
        _rows.emplace_back(button);
    }
    // Only after the last copy, because a clone of an inactive pattern would be inactive as well.
    pattern.SetActive(false);
}

/// No higher than its rows, and upwards if the screen ends below.
void Dropdown::PlaceList(UiRect& list) {
    if (UiRect* content = list.Owner().Require<ScrollView>().Content()) {
        // Only ever shrinks: rows that need 120 turn a height of 260 into 120, while longer lists
        // keep 260 and scroll.
        list.SetHeight(std::min(list.Height(), Layout::PreferredSize(*content).y));
    }
    // Flips only if the list leaves the screen at the bottom and the control lies in the lower
    // half. Higher up, there would be less room above than below.
    if (list.ScreenArea().y >= 0 || GetRect().ScreenArea().Center().y > Screen::Size().y / 2) return;
    RectPlacement placement = list.Placement();
    placement.anchorMin.y = placement.anchorMax.y = 1;
    placement.pivot.y = 0;
    // Mirrors the gap: 2 below the control becomes 2 above it.
    placement.position.y = -placement.position.y;
    list.SetPlacement(placement);
}

void Dropdown::ShowValue() {
    if (_caption) _caption->SetText(_options.empty() ? "" : _options[_value]);
    // There are no rows while the list is closed, and then only the caption changes.
    for (int index = 0; index < std::ssize(_rows); ++index) {
        const Button& row = *_rows[index];
        if (Object* mark = row.Owner().Find("Mark")) mark->SetActive(index == _value);
        if (auto* scroll = row.Owner().FindInParents<ScrollView>(); scroll && index == _value)
            scroll->Reveal(row.GetRect());
    }
}

}  // namespace cinder
