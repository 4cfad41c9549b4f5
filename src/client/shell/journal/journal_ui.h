#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "client/outlets/notification_outlet.h"
#include "client/shell/journal/journal_sheet.h"
#include "client/shell/journal/journal_tab.h"
#include "engine/scene/component.h"

namespace cinder {

class Label;

/// The in-game main menu: a sheet of tabs, whose contents belong to the features, with count badges, a loading overlay
/// and a panel for short messages. In the names of its operations "En" opens and "Ex" closes.
class JournalUI final : public Component {
public:
    /// The windows that other areas have the journal make. The clan's two questions keep their places in the order of
    /// the journal's own templates, though ConfirmationBox asks them.
    enum class Window : int32_t {
        Buffs,
        Territory,
        ClanConfirmation,
        Teleports,
        TeleportConfirmation,
        Keys,
        Colors,
        Report,
        ModeratorReports,
    };

    static inline Ref<JournalUI> Instance;

    static void Describe(TypeBuilder<JournalUI>& type);

    /// A copy of the journal's own template for this kind if it has one, else of "Journal<Kind>" in `UiPrefabLibrary`.
    static Object& CreateWindow(Window kind, Object* parent);

    bool IsOpen() const;
    /// The sheet with its backdrop, shown while the journal is open; null before it is built.
    Object* MainPanel() const { return _panelGronale.Get(); }
    /// Its pages and tab buttons.
    JournalSheet& Sheet() const { return *_sheet; }
    void ButtonJournalEn();
    /// The journal's own button runs this after `ButtonJournalEn`: with no tab current it opens the uppermost one, so
    /// that the sheet never opens on an empty page. Those who open the journal on a tab of their own skip it.
    void OpenFirstTabIfNone();
    void ButtonJournalEx();
    void CloseJournalForCombat();

    JournalTab CurrentTab() const { return _currentTab; }
    /// Does what a click on the tab does; nothing for one that the player does not have.
    void OpenTab(JournalTab tab);
    void ButtonPanelProfileEn() { OpenTab(JournalTab::Profile); }
    void ButtonPanelMissionEn() { OpenTab(JournalTab::Mission); }
    void ButtonPanelNavokEn() { OpenTab(JournalTab::Navok); }
    void ButtonPanelRewardsEn() { OpenTab(JournalTab::Rewards); }
    void ButtonPanelFriendEn() { OpenTab(JournalTab::Friend); }
    void ButtonPanelGroupEn() { OpenTab(JournalTab::Group); }
    void ButtonPanelReitingEn() { OpenTab(JournalTab::Reiting); }
    void ButtonPanelClansEn() { OpenTab(JournalTab::Clans); }
    void ButtonPanelMaileEn() { OpenTab(JournalTab::Maile); }
    void ButtonPanelExGame() { OpenTab(JournalTab::ExGame); }
    void ButtonPanelSettings() { OpenTab(JournalTab::Settings); }
    void ButtonPanelHelp() { OpenTab(JournalTab::Help); }
    void ButtonPanelShop() { OpenTab(JournalTab::Shop); }
    void ButtonPanelModerator() { OpenTab(JournalTab::Moderator); }
    /// Closes every tab.
    void ExPanelAll();
    /// Marks the profile tab and closes the others, but for exit, settings, help, shop and auction.
    void ExPanelAll_1();

    // These move the highlight without opening anything.
    void MarkProfileSelected() { MarkTab(JournalTab::Profile); }
    void SetRatingTabActive() { MarkTab(JournalTab::Reiting); }
    bool IsGroupTabActive() const { return _currentTab == JournalTab::Group; }

    void ShowLoading();
    void HideLoading();
    bool IsLoading() const;
    /// The information panel ("yved" is a notice).
    void PanelYvedJournalEn(const NoticeText& information);
    void PanelYvedJournalEx();

    /// A negative count is 0.
    void SetNotificationCount(JournalTab tab, int32_t count);
    void SetMissionNotificationCount(int32_t count) { SetNotificationCount(JournalTab::Mission, count); }
    void SetSkillsNotificationCount(int32_t count) { SetNotificationCount(JournalTab::Navok, count); }
    void SetRewardsNotificationCount(int32_t count) { SetNotificationCount(JournalTab::Rewards, count); }
    void SetFriendNotificationCount(int32_t count) { SetNotificationCount(JournalTab::Friend, count); }
    void SetGroupNotificationCount(int32_t count) { SetNotificationCount(JournalTab::Group, count); }
    void SetMailNotificationCount(int32_t count) { SetNotificationCount(JournalTab::Maile, count); }
    /// The sum of the counts of the tabs that have their window: one that this game lacks, and so hides, leaves no
    /// number on the journal's button that no tab inside explains.
    int64_t GetTotalNotificationCount() const;

    static bool IsLocalModerator();
    /// The moderator's tab and button are shown exactly for a moderator.
    void RefreshModeratorAvailability();
    /// The player's administrator level has changed; the journal reads it from the registry.
    void HandleModeratorStatusChanged(int32_t /*level*/) { RefreshModeratorAvailability(); }

private:
    static constexpr size_t kWindowKindCount = static_cast<size_t>(Window::ModeratorReports) + 1;

    void OnCreate() override;
    void OnStart() override;

    void MarkTab(JournalTab tab);
    /// Each tab's count on its badge, and their sum on the journal's.
    void RefreshBadges();
    void ShowContent(JournalTab tab);
    /// What both ways of closing the tabs have in common.
    void CloseSharedPanels();
    void HidePages(std::initializer_list<JournalTab> tabs);

    Ref<Object> _panelGronale;  // The sheet with its backdrop.
    Ref<JournalSheet> _sheet;
    Ref<Object> _loadingPanel;
    Ref<Object> _informationPanel;
    Ref<Label> _informationText;
    std::vector<Ref<CountBadge>> _totalBadges;
    std::array<Ref<Object>, kWindowKindCount> _windowTemplates;

    JournalTab _currentTab = JournalTab::None;
    std::map<JournalTab, int32_t> _notificationCounts;
};

}  // namespace cinder
