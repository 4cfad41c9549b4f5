#pragma once

#include <string>
#include <vector>

#include "engine/ui/controls/control.h"
#include "engine/ui/controls/control_event.h"

namespace cinder {

class Button;
class Label;

/// One choice among texts. It opens a copy of its hidden list, over everything else, with a row for each option.
class Dropdown final : public Control, public ClickHandler {
public:
    static void Describe(TypeBuilder<Dropdown>& type);

    ControlEvent<int> OnValueChanged;

    const std::vector<std::string>& Options() const { return _options; }
    /// Keeps the value as far as the new options reach, and raises nothing.
    void SetOptions(std::vector<std::string> options);

    /// The index of the chosen option; 0 when there are none.
    int Value() const { return _value; }
    void SetValue(int value);
    void SetValueSilently(int value);

    Label* Caption() const { return _caption.Get(); }

    bool IsOpen() const { return static_cast<bool>(_popup); }
    /// Whether an open list folded on this frame's Escape, which is then spent: the window behind stays open.
    static bool FoldedOnEscape();
    void Open();
    void Close();

    void OnPointerClick(const PointerEvent& event) override;
    void OnKeystroke(const Keystroke& keystroke) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    Object& MakePopup();
    void FillList(Object& list);
    void PlaceList(UiRect& list);
    void ShowValue();

    std::vector<std::string> _options;
    int _value = 0;
    Ref<Label> _caption;
    /// Inactive: a scroll view that holds one button, with a label and a part "Mark" for the chosen row.
    Ref<Object> _list;

    Ref<Object> _popup;
    std::vector<Ref<Button>> _rows;
};

}  // namespace cinder
