/*
 * Finds the journal's tab buttons, badges and pages by names derived from `JournalTab`, and shows
 * or hides them on request. It keeps no current tab of its own: the caller passes it in. Renaming
 * an enumerator or an object in the layout breaks the lookup between them.
 */
#include "client/shell/journal/journal_sheet.h"

#include "base/enum_names.h"
#include "client/shell/kit/widgets/count_badge.h"
#include "client/shell/kit/widgets/tab_bar.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"

namespace cinder {
namespace {

constexpr std::string_view kCurrentMarker = "Текущий раздел";

/// All but `None`.
auto Tabs() {
    // Relies on `None` being the first enumerator.
    return EnumNames<JournalTab>().subspan(1);
}

}  // namespace

void JournalSheet::Describe(TypeBuilder<JournalSheet>& type) {
    type.Field("tabs", &JournalSheet::_tabs);
    type.Field("pages", &JournalSheet::_pages);
    type.Field("placeholder", &JournalSheet::_placeholder);
}

Button& JournalSheet::TabButton(JournalTab tab) const {
    return _tabs->Part<Button>(NameOf(tab));
}

CountBadge& JournalSheet::Badge(JournalTab tab) const {
    return TabButton(tab).Owner().Part<CountBadge>("Badge");
}

Object& JournalSheet::Page(JournalTab tab) const {
    // `Profile` gives "ProfilePage".
    return _pages->Part(fmt::format("{}Page", NameOf(tab)));
}

Object& JournalSheet::ProfileInformation() const {
    return Page(JournalTab::Profile).Part("ProfileInformation");
}

bool JournalSheet::HasContent(JournalTab tab) const {
    if (tab != JournalTab::Profile) return Page(tab).ChildCount() > 0;
    // `ProfileInformation` is itself a child of the profile page, so one child alone proves
    // nothing: there must be another, or something inside that part.
    return Page(tab).ChildCount() > 1 || ProfileInformation().ChildCount() > 0;
}

JournalTab JournalSheet::FirstTab() const {
    // The order of the children decides, not that of the enum. Children whose names are no tab are
    // passed over, as are buttons switched off.
    for (const Object& button : _tabs->Children()) {
        const std::optional<JournalTab> tab = EnumFromName<JournalTab>(button.Name());
        if (tab && *tab != JournalTab::None && button.IsActiveSelf() && HasContent(*tab)) return *tab;
    }
    return JournalTab::None;
}

void JournalSheet::HideEmptyTabs() {
    for (const auto& [tab, name] : Tabs()) TabButton(tab).Owner().SetActive(HasContent(tab));
}

void JournalSheet::RefreshButtonColors(JournalTab current) {
    for (const auto& [tab, name] : Tabs()) {
        Button& button = TabButton(tab);
        MarkRow(button, tab == current);
        button.Owner().Part(kCurrentMarker).SetActive(tab == current);
    }
    // The placeholder fills in while no tab is chosen.
    _placeholder->SetActive(current == JournalTab::None);
}

}  // namespace cinder
