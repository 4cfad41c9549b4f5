#pragma once

#include <vector>

#include "base/color.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;

/// Shows a tab, or a row of a list, as the selected one or as one of the rest.
void MarkTab(Button& tab, bool selected);
void MarkRow(Button& row, bool selected);
/// Colours a button's own "Label" for this background, unless it was given a role or a colour.
void ColorCaption(Button& button, Color background);
/// Gives a button the accent while it is the action that leads its window, and a plain face otherwise.
void MarkLeading(Button& button, bool leads);

/// The widget `<tabs>`: of the buttons that are its children, exactly one is selected.
class TabBar final : public Component {
public:
    static void Describe(TypeBuilder<TabBar>& type);

    int Selected() const { return _selected; }
    /// Marks the tab and shows its page, without raising `OnSelected`.
    void Select(int index);

    /// The player clicked a tab.
    Signal<int> OnSelected;

private:
    void OnCreate() override;

    std::vector<Button*> Tabs() const;

    int _selected = 0;
    std::vector<Ref<Object>> _pages;  // Optional; in the order of the tabs.
};

}  // namespace cinder
