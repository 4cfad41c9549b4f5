/*
 * Runs the journal: it opens and closes the sheet, switches tabs, and keeps the notice, the
 * loading overlay and the notification badges. `OpenTab` checks that the tab may be opened, closes
 * what was open, marks the new tab and lets `ShowContent` ask the outlets for its data.
 * `_currentTab` changes through `MarkTab`, which recolours the buttons at once so that both agree.
 * The moderator's tab follows the character's administrator level, which is checked again whenever
 * the journal starts or opens.
 */
#include "client/shell/journal/journal_ui.h"

#include "base/text.h"
#include "client/demo/demo_playback_client.h"
#include "client/outlets/economy_outlet.h"
#include "client/outlets/local_character_outlet.h"
#include "client/outlets/maps_outlet.h"
#include "client/outlets/missions_outlet.h"
#include "client/outlets/progression_outlet.h"
#include "client/outlets/social_outlet.h"
#include "client/shell/admin/admin_event_teleport_tool.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/kit/widgets/count_badge.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// Returns a default character while there is none, so callers can read fields without testing for
// it.
LocalCharacter Character() {
    return Service<LocalCharacterOutlet>().Character().value_or(LocalCharacter());
}

}  // namespace

void JournalUI::Describe(TypeBuilder<JournalUI>& type) {
    type.Field("panelGronale", &JournalUI::_panelGronale);
    type.Field("sheet", &JournalUI::_sheet);
    type.Field("loading_panel", &JournalUI::_loadingPanel);
    type.Field("panelInformationGornal", &JournalUI::_informationPanel);
    type.Field("textInformationGornal", &JournalUI::_informationText);
    type.Field("totalBadges", &JournalUI::_totalBadges);
    type.Field("windowTemplates", &JournalUI::_windowTemplates);
    type.Method("ButtonJournalEn", &JournalUI::ButtonJournalEn);
    type.Method("OpenFirstTabIfNone", &JournalUI::OpenFirstTabIfNone);
    type.Method("ButtonJournalEx", &JournalUI::ButtonJournalEx);
    type.Method("OpenTab", &JournalUI::OpenTab);
    type.Method("ExPanelAll", &JournalUI::ExPanelAll);
    type.Method("ExPanelAll_1", &JournalUI::ExPanelAll_1);
    type.Method("PanelYvedJournalEx", &JournalUI::PanelYvedJournalEx);
}

// The kind's number is the index into `_windowTemplates`, so that list needs an entry for each
// kind, though the entry may be empty. An empty entry, or no journal at all, falls back to the
// prefab named "Journal" plus the kind.
Object& JournalUI::CreateWindow(Window kind, Object* parent) {
    const Object* own = Instance ? Instance->_windowTemplates.at(static_cast<size_t>(kind)).Get() : nullptr;
    return own ? own->Clone(parent) : UiPrefabLibrary::Create(fmt::format("Journal{}", NameOf(kind)), parent);
}

void JournalUI::OnCreate() {
    // Tabs are trimmed only by the journal that gets hold of `Instance`.
    if (ClaimInstance(Instance, *this)) _sheet->HideEmptyTabs();
}

void JournalUI::OnStart() {
    RefreshModeratorAvailability();
    MarkTab(_currentTab);
}

// The sheet

bool JournalUI::IsOpen() const {
    return _panelGronale->IsActiveSelf();
}

// Shows the sheet with whatever tab was current and opens none itself; `OpenFirstTabIfNone` does
// that. The requests go out at each opening.
void JournalUI::ButtonJournalEn() {
    _panelGronale->SetActive(true);
    RefreshModeratorAvailability();
    MarkTab(_currentTab);

    Service<ProgressionOutlet>().RequestDailyRewards();
    Service<SocialOutlet>().RequestIncomingFriendRequests();
    Service<ProgressionOutlet>().RequestMailCounts();
}

void JournalUI::OpenFirstTabIfNone() {
    // When no tab has content, `FirstTab` gives `None`, which `OpenTab` ignores.
    if (_currentTab == JournalTab::None) OpenTab(_sheet->FirstTab());
}

void JournalUI::ButtonJournalEx() {
    _panelGronale->SetActive(false);
}

// Resets the mark, the shop, the overlay and the notice as well as hiding the sheet, so the next
// opening starts with no tab marked. `ButtonJournalEx` alone keeps the current tab.
void JournalUI::CloseJournalForCombat() {
    MarkTab(JournalTab::None);
    Service<EconomyOutlet>().OnShopPanelClosed();
    HideLoading();
    _informationPanel->SetActive(false);
    ButtonJournalEx();
}

// A journal without its loading overlay opens its tabs all the same.
void JournalUI::ShowLoading() {
    SetShown(_loadingPanel, true);
}

void JournalUI::HideLoading() {
    SetShown(_loadingPanel, false);
}

bool JournalUI::IsLoading() const {
    return _loadingPanel && _loadingPanel->IsActiveSelf();
}

void JournalUI::PanelYvedJournalEn(const NoticeText& information) {
    // The lambda keeps its own copy of the notice, as the caller's may be gone by the time the
    // text is made again.
    LocalizedText::Show(*_informationText, [information] { return information.Make(); });
    _informationPanel->SetActive(true);
}

void JournalUI::PanelYvedJournalEx() {
    _informationPanel->SetActive(false);
    LocalizedText::Clear(*_informationText);
}

// Tabs

void JournalUI::MarkTab(JournalTab tab) {
    _currentTab = tab;
    _sheet->RefreshButtonColors(tab);
}

// A refused tab returns before anything is closed, so the one that is open stays.
void JournalUI::OpenTab(JournalTab tab) {
    if (tab == JournalTab::Moderator) {
        // The level may have changed since the last check, so the button and page are brought up
        // to date before deciding. This tab skips the content test and opens the sheet itself.
        RefreshModeratorAvailability();
        if (!IsLocalModerator()) return;
        _panelGronale->SetActive(true);
    } else if (tab == JournalTab::None || !_sheet->HasContent(tab)) {
        return;
    }
    // Must come before `MarkTab`, because it resets the current tab to `None`.
    ExPanelAll();
    MarkTab(tab);
    ShowContent(tab);
}

// Expects the other pages to be closed and the tab marked already. Where the overlay is raised
// here, this method does not take it down again.
void JournalUI::ShowContent(JournalTab tab) {
    auto& progression = Service<ProgressionOutlet>();
    auto& social = Service<SocialOutlet>();
    auto& economy = Service<EconomyOutlet>();

    // The group's page is shown by its window, once the server has answered.
    if (tab != JournalTab::Group) _sheet->Page(tab).SetActive(true);

    switch (tab) {
        case JournalTab::Profile:
            ShowLoading();
            progression.ShowOwnProfile(Character().nickName);
            if (MenuGameOnline* hud = MenuGameOnline::Instance.Get())
                hud->RefreshInventoryPreviewCombatPoseFromLocalPlayer();
            break;
        case JournalTab::Mission: Service<MissionsOutlet>().SetMissionCategory("all"); break;
        case JournalTab::Navok:
            HideLoading();
            progression.OpenSkillTree();
            break;
        case JournalTab::Rewards:
            ShowLoading();
            progression.ShowDailyRewards();
            progression.RequestDailyRewards();
            break;
        case JournalTab::Friend:
            ShowLoading();
            social.RequestFriendList();
            break;
        case JournalTab::Group:
            ShowLoading();
            social.OpenGroupTab();
            break;
        case JournalTab::Reiting:
            ShowLoading();
            progression.ShowPlayerRating();
            break;
        case JournalTab::Clans: {
            const std::string ownClan = Trim(Character().clanName);
            // Without a clan the overlay is hidden, not merely left alone, as an earlier tab may
            // have raised it. A name of blanks alone counts as no clan.
            SetShown(_loadingPanel, !ownClan.empty());
            social.ShowClans(ownClan);
            break;
        }
        case JournalTab::Maile:
            progression.ShowMailFolders();
            progression.RequestMailCounts();
            break;
        case JournalTab::Shop: economy.OnShopPanelOpened(); break;
        case JournalTab::Auction: economy.ShowAuction(); break;
        case JournalTab::Moderator:
            if (MenuGameOnline::Instance) {
                MenuGameOnline::Instance->PanelAdministratorOpen3();
                AdminEventTeleportTool::Ensure(MenuGameOnline::Instance->panelAdministrator[2].Get());
            }
            economy.RefreshBalanceAndVip();
            break;
        default: break;
    }
}

// Closes everything for a change of tab and leaves none marked.
void JournalUI::ExPanelAll() {
    using enum JournalTab;
    MarkTab(None);
    CloseSharedPanels();
    HidePages({ExGame, Settings, Help, Shop});
    Service<EconomyOutlet>().HideAuction();
}

// Marks the profile instead of no tab, and also closes the friend deletion. The exit, settings,
// help and shop pages and the auction are not touched here.
void JournalUI::ExPanelAll_1() {
    MarkProfileSelected();
    CloseSharedPanels();
    Service<SocialOutlet>().CloseFriendDeletion();
}

void JournalUI::CloseSharedPanels() {
    using enum JournalTab;
    // The shop is told of its closing whichever tab was open.
    Service<EconomyOutlet>().OnShopPanelClosed();
    HidePages({Friend, Group, Profile, Mission, Svodca, Moderator});
    Service<ProgressionOutlet>().CloseJournalPanels();
    Service<MapsOutlet>().HideMap();
    Service<SocialOutlet>().CloseClanPanels();
}

void JournalUI::HidePages(std::initializer_list<JournalTab> tabs) {
    for (const JournalTab tab : tabs) _sheet->Page(tab).SetActive(false);
}

// Badges

void JournalUI::SetNotificationCount(JournalTab tab, int32_t count) {
    // Replaces the tab's count and does not add to it; a count of -3 is stored as 0.
    _notificationCounts[tab] = std::max(count, 0);
    RefreshBadges();
}

void JournalUI::RefreshBadges() {
    // Counts of 0 are passed on too, so a badge drops its old number.
    for (const auto& [tab, count] : _notificationCounts) _sheet->Badge(tab).SetCount(count);
    for (const Ref<CountBadge>& badge : _totalBadges) {
        if (badge) badge->SetCount(GetTotalNotificationCount());
    }
}

// Sums in 64 bits, so that several large 32-bit counts cannot overflow.
int64_t JournalUI::GetTotalNotificationCount() const {
    int64_t total = 0;
    for (const auto& [tab, count] : _notificationCounts) {
        // A tab without content cannot be opened to clear its count, so it is left out: 3 for mail
        // and 2 for an empty clans page give 3.
        if (_sheet->HasContent(tab)) total += count;
    }
    return total;
}

// The moderator's tab

bool JournalUI::IsLocalModerator() {
    return Character().administratorLevel > 0;
}

// Sets the button both ways, so a character who gains or loses the level is followed. On losing it
// the page is hidden as well, since it may be open at that moment.
void JournalUI::RefreshModeratorAvailability() {
    const bool isModerator = IsLocalModerator();
    _sheet->TabButton(JournalTab::Moderator).Owner().SetActive(isModerator);
    if (!isModerator) HidePages({JournalTab::Moderator});
    DemoPlaybackClient::RefreshJournalButton();
}

}  // namespace cinder
