#pragma once

#include "client/shell/journal/journal_tab.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;
class CountBadge;

/// The journal's column of tab buttons and the pages beside it. It only shows what `JournalUI` tells it to.
class JournalSheet final : public Component {
public:
    static void Describe(TypeBuilder<JournalSheet>& type);

    Button& TabButton(JournalTab tab) const;
    CountBadge& Badge(JournalTab tab) const;
    /// Holds the resources under "Journal/<tab>".
    Object& Page(JournalTab tab) const;
    /// The part of the profile page that shows somebody's profile, with the resources under
    /// "Journal/ProfileInformation".
    Object& ProfileInformation() const;

    /// False for a tab whose window this game lacks.
    bool HasContent(JournalTab tab) const;
    /// The uppermost tab of the column that the player has, or `None` when he has none.
    JournalTab FirstTab() const;
    void HideEmptyTabs();
    void RefreshButtonColors(JournalTab current);

private:
    Ref<Object> _tabs;
    Ref<Object> _pages;
    Ref<Object> _placeholder;
};

}  // namespace cinder
