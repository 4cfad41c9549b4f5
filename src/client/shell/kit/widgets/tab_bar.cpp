/*
 * Keeps a row of tab buttons and their pages in step, and holds the painting of selected and
 * leading buttons that other widgets share. A click runs the handler subscribed in OnCreate, which
 * calls Select to repaint the tabs and switch the pages, and then raises OnSelected. The painting
 * functions colour the face first and then let ColorCaption fit the caption to it.
 */
#include "client/shell/kit/widgets/tab_bar.h"

#include "client/shell/theme/bindings/ui_text_color_override.h"
#include "client/shell/theme/bindings/ui_theme_binding.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_text_theme.h"
#include "client/shell/theme/ui_theme.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// True if a theme binding names a role other than Preserve, or if the colour is none of the three
// ordinary text roles. Under a UiTextColorOverride the source colour is judged instead of the one
// on show.
bool HasOwnColor(const Label& label) {
    const auto* binding = label.Owner().Get<UIThemeBinding>();
    if (binding && binding->ColorRole() != UIThemeColor::Preserve) return true;

    const auto* recolored = label.Owner().Get<UiTextColorOverride>();
    const UIThemeColor role =
        UIThemeCatalog::Identify(recolored ? recolored->SourceColor(label.GetColor()) : label.GetColor());
    return role != UIThemeColor::Text && role != UIThemeColor::Ink && role != UIThemeColor::Title;
}

void Mark(Button& button, bool selected, Color normal) {
    UiTheme::SetSelected(*button.TargetGraphic(), selected, JournalPalette::Selected(), normal);
    ColorCaption(button, selected ? JournalPalette::Selected() : normal);
}

}  // namespace

void MarkTab(Button& tab, bool selected) {
    Mark(tab, selected, JournalPalette::Button());
}

void MarkRow(Button& row, bool selected) {
    Mark(row, selected, JournalPalette::Row());
}

void ColorCaption(Button& button, Color background) {
    const Object* caption = button.Owner().Find("Label");
    auto* label = caption ? caption->Get<Label>() : nullptr;
    // A button without such a caption is left alone, so callers need not check for one.
    if (!label || HasOwnColor(*label)) return;

    const bool isSelected = UIThemeCatalog::SameRgb(background, JournalPalette::Selected());
    label->SetColor(isSelected ? JournalPalette::Title() : JournalPalette::Caption(background));
    if (label->IsActiveAndEnabled()) UiTextTheme::ApplyActive(*label);
}

void MarkLeading(Button& button, bool leads) {
    auto* face = button.Owner().Get<Image>();
    if (!face) return;
    // The face keeps its own opacity; only the role's colour changes.
    UIThemeCatalog::SetColor(*face, leads ? UIThemeColor::Accent : UIThemeColor::Button, face->GetColor().a);
    ColorCaption(button, face->GetColor());
}

void TabBar::Describe(TypeBuilder<TabBar>& type) {
    type.Field("selected", &TabBar::_selected);
    type.Field("pages", &TabBar::_pages);
}

void TabBar::OnCreate() {
    for (int index = 0; Button * tab : Tabs()) {
        // The index is captured by value, so each tab keeps its own number while the counter moves
        // on.
        tab->OnClick.Subscribe(*this, [this, index] {
            Select(index);
            OnSelected.Raise(index);
        });
        ++index;
    }
    // Brings tabs and pages in line with the described selection, without raising OnSelected.
    Select(_selected);
}

// The index must be that of a tab: another one would leave all tabs unmarked and hide all pages.
void TabBar::Select(int index) {
    _selected = index;
    for (int other = 0; Button * tab : Tabs()) MarkTab(*tab, other++ == index);
    for (int other = 0; const Ref<Object>& page : _pages) page->SetActive(other++ == index);
}

std::vector<Button*> TabBar::Tabs() const {
    std::vector<Button*> tabs;
    for (const Object& child : Owner().Children()) {
        // Only buttons are numbered: an image followed by two buttons gives tabs 0 and 1, which
        // pair with pages 0 and 1.
        if (auto* tab = child.Get<Button>()) tabs.push_back(tab);
    }
    return tabs;
}

}  // namespace cinder
