/*
 * Drives one picker in which a mode, a format and a page are chosen and the matching launch slot
 * is fired. Clicks, OpenIn and OnEnable change the selection or the page and end in Refresh, which
 * rewrites the texts, marks and launch state from the fields and is also polled by OnFrame. The
 * settings root has to be switched before Refresh runs, because Refresh reads the page from that
 * object's active state. The floor list is borrowed from the defense window, and Close withdraws
 * from PvP and defense before it hides the panel.
 */
#include "client/modes/selection/mode_selection_view.h"

#include <algorithm>
#include <string>

#include "client/modes/defense/defense_mode_ui.h"
#include "client/modes/pvp/pvp_client_controller.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// Mode 0 has no constant: it is what remains when the tests against these two fail.
constexpr int32_t kDefenseMode = 1;
constexpr int32_t kCaptureMode = 2;
/// What the picker reads without a player registry.
constexpr int32_t kTicketsWithoutRegistry = 3;

enum Page : int32_t { kSettings = 0, kRules = 1, kRating = 2 };

void Write(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// Selection is drawn on the button's target graphic, so a button without one still works but shows
// no mark.
void Mark(const Ref<Button>& button, bool selected) {
    if (!button) return;
    if (Graphic* graphic = button->TargetGraphic()) {
        UiTheme::SetSelected(*graphic, selected, JournalPalette::Selected(), JournalPalette::Button());
    }
}

// Without a registry the fallback is above zero, so the ticket test in Refresh does not block a
// defense launch.
int32_t TicketsLeft() {
    PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    return players ? players->GetDefenseParticipationTicketsRemaining() : kTicketsWithoutRegistry;
}

// Capture falls into the defense branch too. That does not show, since Refresh hides the formats
// for capture and gives its launch label a key of its own.
std::string PrefixOf(int32_t mode) {
    return mode == 0 ? "modes.unified.ranked." : "modes.unified.defense.";
}

}  // namespace

void ModeSelectionView::Describe(TypeBuilder<ModeSelectionView>& type) {
    type.Field("modeButtons", &ModeSelectionView::modeButtons);
    type.Field("formatButtons", &ModeSelectionView::formatButtons);
    type.Field("launchActions", &ModeSelectionView::launchActions);
    type.Field("ruleActions", &ModeSelectionView::ruleActions);
    type.Field("ratingActions", &ModeSelectionView::ratingActions);
    type.Field("launchButton", &ModeSelectionView::launchButton);
    type.Field("rulesButton", &ModeSelectionView::rulesButton);
    type.Field("ratingButton", &ModeSelectionView::ratingButton);
    type.Field("settingsButton", &ModeSelectionView::settingsButton);
    type.Field("closeButton", &ModeSelectionView::closeButton);
    type.Field("title", &ModeSelectionView::title);
    type.Field("description", &ModeSelectionView::description);
    type.Field("conditions", &ModeSelectionView::conditions);
    type.Field("launchLabel", &ModeSelectionView::launchLabel);
    type.Field("header", &ModeSelectionView::header);
    type.Field("rulesLabel", &ModeSelectionView::rulesLabel);
    type.Field("ratingLabel", &ModeSelectionView::ratingLabel);
    type.Field("settingsLabel", &ModeSelectionView::settingsLabel);
    type.Field("formatLabels", &ModeSelectionView::formatLabels);
    type.Field("modeLabels", &ModeSelectionView::modeLabels);
    type.Field("settingsRoot", &ModeSelectionView::settingsRoot);
    type.Field("formatsRoot", &ModeSelectionView::formatsRoot);
    type.Field("detailPanels", &ModeSelectionView::detailPanels);
    type.Field("detailsHost", &ModeSelectionView::detailsHost);
    type.Field("defense", &ModeSelectionView::defense);
    type.Field("defenseFloorsHost", &ModeSelectionView::defenseFloorsHost);
    type.Field("menu", &ModeSelectionView::menu);
    type.Method("Close", &ModeSelectionView::Close);
    type.Method("Launch", &ModeSelectionView::Launch);
    type.Method("ShowSettings", &ModeSelectionView::ShowSettings);
    type.Method("ShowRules", &ModeSelectionView::ShowRules);
    type.Method("ShowRating", &ModeSelectionView::ShowRating);
    type.Method("SelectMode", &ModeSelectionView::SelectMode);
    type.Method("SelectFormat", &ModeSelectionView::SelectFormat);
}

// The search has to reach inactive children because OpenIn looks for the picker before it
// activates the panel.
ModeSelectionView* ModeSelectionView::FindIn(const Object& panel) {
    if (auto* own = panel.Get<ModeSelectionView>()) return own;
    return panel.FindInChildren<ModeSelectionView>(Include::Inactive);
}

bool ModeSelectionView::TryOpen(MenuGameOnline* owner, int32_t mode, int32_t format) {
    return owner && owner->panelViborRegima && OpenIn(*owner->panelViborRegima, mode, format);
}

bool ModeSelectionView::OpenIn(Object& panel, int32_t mode, int32_t format) {
    ModeSelectionView* view = FindIn(panel);
    if (!view) return false;
    panel.SetActive(true);
    // The format is stored before SelectMode, which reads it back from this array. The mode is
    // clamped here just as SelectMode clamps it, so both use the same slot: mode 5 with format 7
    // stores 2 under mode 2. A negative format leaves the remembered one alone.
    if (format >= 0) view->formats[std::clamp(mode, 0, kModes - 1)] = std::min(format, kFormats - 1);
    view->SelectMode(mode);
    return true;
}

// The slots run by mode and then by format: PvP takes 0 to 2, defense 3 to 5, and capture the
// single slot 6 whatever its format. Defense with format 2 gives 2 + 1 * 3 = 5. The launchActions
// list has to be filled in this order.
int32_t ModeSelectionView::ActionIndex() const {
    return _selectedMode == kCaptureMode ? kCaptureSlot : _selectedFormat + _selectedMode * kFormats;
}

// Each mode remembers its own format: after choosing format 2 in defense and looking at PvP,
// coming back to defense selects 2 again. Changing the mode also leaves a rules or rating page for
// the settings.
void ModeSelectionView::SelectMode(int32_t index) {
    _selectedMode = std::clamp(index, 0, kModes - 1);
    _selectedFormat = formats[_selectedMode];
    ShowSettings();
}

// The choice is written back to the mode's entry in formats, or the next SelectMode would bring
// the older one back.
void ModeSelectionView::SelectFormat(int32_t index) {
    _selectedFormat = std::clamp(index, 0, kFormats - 1);
    formats[_selectedMode] = _selectedFormat;
    ShowSettings();
}

void ModeSelectionView::OnEnable() {
    Wire();
    Listen(LocalizationManager::OnLanguageChanged(), [this] {
        // A rating page asks for its board again, which then comes in the new language.
        if (selectedPage == kRating) return ShowDetail(true);
        Refresh();
    });
    // Remembers whether a defense run was already going, so that OnFrame does not close a picker
    // opened during one.
    activeDefenseAtOpen = Service<ModesOutlet>().IsDefenseActive();
    ShowSettings();
}

// OnEnable calls this at each opening, and the flag keeps the subscriptions single; a second set
// would make one click launch twice. Empty entries are skipped without shifting the rest, so a
// button's place in its list remains its mode or format number.
void ModeSelectionView::Wire() {
    if (wired) return;
    wired = true;
    for (int32_t i = 0; i < static_cast<int32_t>(modeButtons.size()); ++i) {
        if (modeButtons[i]) modeButtons[i]->OnClick.Subscribe(*this, [this, i] { SelectMode(i); });
    }
    for (int32_t i = 0; i < static_cast<int32_t>(formatButtons.size()); ++i) {
        if (formatButtons[i]) formatButtons[i]->OnClick.Subscribe(*this, [this, i] { SelectFormat(i); });
    }
    if (launchButton) launchButton->OnClick.Subscribe(*this, [this] { Launch(); });
    if (rulesButton) rulesButton->OnClick.Subscribe(*this, [this] { ShowDetail(false); });
    if (ratingButton) ratingButton->OnClick.Subscribe(*this, [this] { ShowDetail(true); });
    if (settingsButton) settingsButton->OnClick.Subscribe(*this, [this] { ShowSettings(); });
    if (closeButton) closeButton->OnClick.Subscribe(*this, [this] { Close(); });
}

void ModeSelectionView::OnFrame() {
    // Checked on each frame, ahead of the refresh throttle. It hides the panel directly instead of
    // calling Close, since Close would run LeaveDefense and its stop calls against the run that
    // has just begun.
    if (!activeDefenseAtOpen && Service<ModesOutlet>().IsDefenseActive()) {
        // A defense run that starts while the picker is open closes it.
        HideModePanel();
        return;
    }
    // Polling four times a second picks up changes that nothing announces here, such as the ticket
    // count or the state of the floor start button. Unscaled time keeps it going when game time is
    // slowed or paused.
    if (Time::UnscaledNow() < nextRefresh) return;
    nextRefresh = Time::UnscaledNow() + kRefreshSeconds;
    Refresh();
}

// Judged by the object's state and not by selectedPage. With no settings root this is false, and
// Refresh then hides and disables the launch button.
bool ModeSelectionView::OnSettingsPage() const {
    return settingsRoot && settingsRoot->IsActiveSelf();
}

void ModeSelectionView::ShowSettings() {
    for (const Ref<Object>& page : detailPanels) SetShown(page, false);
    SetShown(detailsHost, false);
    SetShown(settingsRoot, true);
    selectedPage = kSettings;
    if (settingsButton) settingsButton->Owner().SetActive(true);
    // The floor list belongs to the first defense format alone; any other choice hides it.
    ShowDefenseFloors(_selectedMode == kDefenseMode && _selectedFormat == 0);
    Refresh();
}

// Firing the action slot lets the page's content be requested anew at each visit, whereas Refresh
// alone does not fire it. The page index is mode * 2, plus 1 for the rating: the defense rating is
// 1 * 2 + 1 = 3. An index past the end of detailPanels leaves the host open with no page in it.
void ModeSelectionView::ShowDetail(bool rating) {
    for (const Ref<Object>& page : detailPanels) SetShown(page, false);
    selectedPage = rating ? kRating : kRules;
    SetShown(settingsRoot, false);
    SetShown(detailsHost, true);
    ShowDefenseFloors(false);
    Fire(rating ? ratingActions : ruleActions, _selectedMode);
    const size_t page = static_cast<size_t>(_selectedMode * 2 + (rating ? 1 : 0));
    if (page < detailPanels.size()) SetShown(detailPanels[page], true);
    if (settingsButton) settingsButton->Owner().SetActive(true);
    Refresh();
}

void ModeSelectionView::Refresh() {
    const bool settingsPage = OnSettingsPage();
    if (launchButton) launchButton->Owner().SetActive(settingsPage);
    if (conditions) conditions->Owner().SetActive(settingsPage);
    Mark(settingsButton, selectedPage == kSettings);
    Mark(rulesButton, selectedPage == kRules);
    Mark(ratingButton, selectedPage == kRating);

    Write(title, L::T("modes.unified.title." + std::to_string(_selectedMode)));
    Write(header, L::T("modes.unified.header"));
    Write(rulesLabel, L::T("modes.unified.rules"));
    Write(ratingLabel, L::T("modes.unified.rating"));
    Write(settingsLabel, L::T("modes.unified.settings"));
    for (size_t i = 0; i < modeLabels.size(); ++i) {
        Write(modeLabels[i], L::T("modes.unified.title." + std::to_string(i)));
    }
    Write(description, L::T("modes.unified.description." + std::to_string(_selectedMode)));
    // The floor list takes the place of the description, so the two are not shown together.
    const bool floorList = _selectedMode == kDefenseMode && _selectedFormat == 0 && settingsPage;
    if (description) description->Owner().SetActive(!floorList);
    SetShown(formatsRoot, settingsPage && _selectedMode != kCaptureMode);

    const std::string prefix = PrefixOf(_selectedMode);
    for (size_t j = 0; j < formatLabels.size(); ++j) Write(formatLabels[j], L::T(prefix + std::to_string(j)));
    for (int32_t i = 0; i < static_cast<int32_t>(modeButtons.size()); ++i) Mark(modeButtons[i], i == _selectedMode);
    for (int32_t j = 0; j < static_cast<int32_t>(formatButtons.size()); ++j) {
        Mark(formatButtons[j], j == _selectedFormat);
    }

    const int32_t tickets = TicketsLeft();
    Write(conditions, _selectedMode == kDefenseMode ? L::T("modes.unified.tickets", tickets)
                                                    : L::T("modes.unified.condition." + std::to_string(_selectedMode)));
    Write(launchLabel, _selectedMode == kCaptureMode ? L::T("modes.unified.capture.start")
                                                     : L::T(prefix + std::to_string(_selectedFormat) + ".start"));
    // Launching needs the settings page and, for defense, at least one ticket. The first defense
    // format also follows the defense window's own floor start button, so both agree on whether
    // the chosen floor can start; without that button the ticket test decides alone.
    bool interactable = settingsPage && (_selectedMode != kDefenseMode || tickets > 0);
    if (interactable && _selectedMode == kDefenseMode && _selectedFormat == 0) {
        const Button* floorStart = defense ? defense->floorStartButton.Get() : nullptr;
        interactable = !floorStart || floorStart->IsInteractable();
    }
    if (launchButton) launchButton->SetInteractable(interactable);
}

void ModeSelectionView::Launch() {
    // The button's state can be up to a quarter of a second old, so it is computed again before it
    // is trusted. A last ticket spent in that time then stops the launch here.
    Refresh();
    if (!launchButton || !launchButton->IsInteractable()) return;
    Fire(launchActions, ActionIndex());
}

// An index outside the list or an empty slot does nothing, so a template may leave a mode without
// an action.
void ModeSelectionView::Fire(const std::vector<Ref<Button>>& slots, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(slots.size())) return;
    if (Button* slot = slots[index].Get()) slot->Fire();
}

void ModeSelectionView::Close() {
    // The offer is declined first, and the search is asked about afterwards, so that the second
    // test sees the state the decline left behind.
    if (PvpClientController* pvp = PvpClientController::Instance.Get()) {
        if (pvp->IsOfferShown()) pvp->UI_DeclineMatch();
        if (pvp->IsSearching()) pvp->UI_CancelFindMatch();
    }
    LeaveDefense();
    HideModePanel();
}

// The list is moved to the picker's host the first time it is shown there and stays after being
// hidden; later calls find the parent already right. It is filled after activation. With no host
// it is shown where it stands.
void ModeSelectionView::ShowDefenseFloors(bool shown) {
    Object* floors = defense ? defense->floorSelectionPanel.Get() : nullptr;
    if (!floors) return;
    // The defense window's own list moves into the picker, which stands in that window's place.
    if (shown && defenseFloorsHost && floors->Parent() != defenseFloorsHost.Get()) {
        floors->SetParent(defenseFloorsHost.Get(), Keep::LocalPlacement);
    }
    floors->SetActive(shown);
    if (shown) defense->RefreshDefenseFloorList();
}

// The two panels are closed through their own handlers, and only while showing. The stop calls and
// the closing handlers after them run whenever a window is set, whether or not a search was under
// way.
void ModeSelectionView::LeaveDefense() {
    DefenseModeUi* window = defense.Get();
    if (!window) return;
    if (window->panelConfirmMatch && window->panelConfirmMatch->IsActiveSelf()) window->ConfirmMatchEx();
    if (window->panelOboronaPoisk && window->panelOboronaPoisk->IsActiveSelf()) window->PanelOboronaPoiscEx();
    window->StopSearch();
    window->StopConfirmMatch();
    SetShown(window->panelConfirmMatch, false);
    window->PodtvergdenieGameSoloEx();
    window->PodtvergdenieGamePoiskEx();
}

void ModeSelectionView::HideModePanel() {
    // Falls back to the HUD's shared instance when the template sets no menu.
    MenuGameOnline* hud = menu ? menu.Get() : MenuGameOnline::Instance.Get();
    if (hud) SetShown(hud->panelViborRegima, false);
}

}  // namespace cinder
