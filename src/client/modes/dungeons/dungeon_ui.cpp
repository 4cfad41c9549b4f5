/*
 * Runs the dungeon window from the choice of a floor to the completion panel. Progress from
 * ApplyAllProgress and the dungeon from ShowSelectionPanel meet in RefreshFloorsForCurrentDungeon,
 * which caches that dungeon's entry and rebuilds the floor buttons. SelectFloor then fills the
 * info texts, and OnPlayClicked sends the request to enter. Errors and timed messages share one
 * label, where _tempSerial tells which message is the latest. The completion panel reads its
 * reward from DungeonClientRegistry, so the reward must be pending there before
 * ShowCompletionPanel is called.
 */
#include "client/modes/dungeons/dungeon_ui.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/text.h"
#include "client/items/death/death_ui.h"
#include "client/modes/dungeons/dungeon_client_registry.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/kit/widgets/confirmation_box.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/bindings/ui_selectable_theme.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/scene/object.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

/// Between the title and the attempts.
constexpr std::string_view kTitleSeparator = "  \u00b7  ";
/// A floor that the player has not completed pays this many times the catalog's reward.
constexpr int32_t kFirstCompletionFactor = 3;

// This and the next two helpers pass over an unset reference, so a control that was not assigned
// costs its own part of the window and no more.
void Show(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShowLabel(const Ref<Label>& label, bool shown) {
    if (label) label->Owner().SetActive(shown);
}

void SetInteractable(const Ref<Button>& button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}

// Looks at inactive objects too, so a caption is found even while its button is hidden.
Label* FirstLabelBelow(const Object& object) {
    return object.FindInChildren<Label>(Include::Inactive);
}

}  // namespace

// The names are separate strings: renaming a member does not rename what is registered here.
void DungeonUI::Describe(TypeBuilder<DungeonUI>& type) {
    type.Field("panel", &DungeonUI::panel);
    type.Field("dungeonButtonPrefab", &DungeonUI::dungeonButtonPrefab);
    type.Field("buttonsContainer", &DungeonUI::buttonsContainer);
    type.Field("infoPanel", &DungeonUI::infoPanel);
    type.Field("floorHint", &DungeonUI::floorHint);
    type.Field("infoTitle", &DungeonUI::infoTitle);
    type.Field("infoDescription", &DungeonUI::infoDescription);
    type.Field("playButton", &DungeonUI::playButton);
    type.Field("exitButton", &DungeonUI::exitButton);
    type.Field("errorText", &DungeonUI::errorText);
    type.Field("completionPanel", &DungeonUI::completionPanel);
    type.Field("completionGoldText", &DungeonUI::completionGoldText);
    type.Field("completionExpText", &DungeonUI::completionExpText);
    type.Field("completionTimeText", &DungeonUI::completionTimeText);
    type.Field("completionFirstTimeText", &DungeonUI::completionFirstTimeText);
    type.Field("completionExitButton", &DungeonUI::completionExitButton);
    type.Field("completionExitButtonText", &DungeonUI::completionExitButtonText);
    type.Field("completionAdButton", &DungeonUI::completionAdButton);
    type.Field("completionAdButtonText", &DungeonUI::completionAdButtonText);
    type.Field("adLoadingSpinner", &DungeonUI::adLoadingSpinner);
    type.Method("Hide", &DungeonUI::Hide);
    type.Method("HideCompletionPanel", &DungeonUI::HideCompletionPanel);
    type.Method("HideExitConfirmPanel", &DungeonUI::HideExitConfirmPanel);
}

void DungeonUI::OnCreate() {
    ClaimInstance(Instance, *this);
}

void DungeonUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

// Hides the panels whatever state they were laid out in. The window then waits for
// ShowSelectionPanel or ShowCompletionPanel to open its parts.
void DungeonUI::OnStart() {
    Show(panel, false);
    ShowLabel(errorText, false);
    ShowFloorInfo(false);
    Show(completionPanel, false);
    SetPlayInteractable(false);
    if (playButton) playButton->OnClick.Subscribe(*this, [this] { OnPlayClicked(); });
    if (exitButton) exitButton->OnClick.Subscribe(*this, [this] { OnExitClicked(); });
    if (completionExitButton) completionExitButton->OnClick.Subscribe(*this, [this] { OnCompletionExitClicked(); });
    if (completionAdButton) completionAdButton->OnClick.Subscribe(*this, [this] { OnAdButtonClicked(); });
    LocalizationManager::OnLanguageChanged().Subscribe(*this, [this] { RefreshLanguage(); });
}

// Builds the texts again from the stored state. The three parts are checked apart, because a
// message or the completion panel can be on screen while the floor window is closed.
void DungeonUI::RefreshLanguage() {
    if (IsOpen()) {
        for (int32_t floor = 1; floor <= static_cast<int32_t>(_buttons.size()); ++floor) {
            if (const Ref<Button>& button = _buttons[floor - 1]) LabelFloorButton(*button, floor);
        }
        RefreshInfoTexts();
    }
    // _tempText is a function, not a finished string, so calling it again gives the same message
    // in the new language.
    if (_tempText && errorText && errorText->Owner().IsActiveSelf()) errorText->SetText(_tempText());
    const DungeonClientRegistry* registry = DungeonClientRegistry::Instance.Get();
    if (completionPanel && completionPanel->IsActiveSelf() && registry && registry->PendingReward()) {
        // Rewrites texts alone; the state of the video offer is left as it was.
        FillCompletionTexts(*registry->PendingReward());
    }
}

void DungeonUI::LabelFloorButton(Button& button, int32_t floor) {
    if (Label* label = FirstLabelBelow(button.Owner())) {
        const bool unlocked = IsFloorUnlocked(floor);
        label->SetText(L::T(unlocked ? "dungeon.floor_label" : "dungeon.floor_locked_label", floor));
        // A locked floor's caption is read as unavailable, as the button's colour is.
        if (!unlocked) label->SetColor(JournalPalette::Muted());
    }
}

// The floors

void DungeonUI::ShowSelectionPanel(int32_t dungeonId) {
    // Progress may not have come yet. The window then opens without floors, and ApplyAllProgress
    // fills it on arrival.
    _currentDungeonId = dungeonId;
    _selectedTypeId = 0;
    Show(panel, true);
    ShowLabel(errorText, false);
    ShowFloorInfo(false);
    SetPlayInteractable(false);
    RefreshFloorsForCurrentDungeon();
}

void DungeonUI::ApplyAllProgress(const std::vector<DungeonProgressEntry>& progress) {
    // Replaces the whole list. With the window closed it is just kept, since ShowSelectionPanel
    // reads it on opening.
    _allProgress = progress;
    if (IsOpen()) RefreshFloorsForCurrentDungeon();
}

void DungeonUI::Hide() {
    Show(panel, false);
    ShowFloorInfo(false);
    _selectedTypeId = 0;
    // A refusal answered the window: it goes with it, not to stay over the world.
    ++_tempSerial;
    // The raised serial makes a waiting ShowTempMessage end without touching the label, and
    // without _tempText a change of language has no message to write again.
    _tempText = nullptr;
    ShowLabel(errorText, false);
}

bool DungeonUI::IsOpen() const {
    return panel && panel->IsActiveSelf();
}

void DungeonUI::RefreshFloorsForCurrentDungeon() {
    const auto entry = std::ranges::find(_allProgress, _currentDungeonId, &DungeonProgressEntry::dungeonId);
    // Without an entry the caches are emptied, so that nothing of the dungeon shown before
    // remains, and a count of zero floors removes its buttons.
    if (entry == _allProgress.end()) {
        _cachedMaxCompleted = 0;
        _cachedTotalFloors = 0;
        _cachedOpenedKeyChests.clear();
        _cachedKeyChestCountPerFloor.clear();
        _attemptsLeft = 0;
        _attemptsMax = 0;
        RebuildButtons(0, 0);
        return;
    }
    _cachedMaxCompleted = entry->maxCompletedFloor;
    _cachedTotalFloors = entry->totalFloors;
    _cachedOpenedKeyChests = entry->openedKeyChests;
    // The loop below adds and overwrites but removes nothing, so counts of the previous dungeon
    // would stay for floors that the new entry does not list.
    _cachedKeyChestCountPerFloor.clear();
    for (const auto& [floor, count] : entry->keyChestCountPerFloor) _cachedKeyChestCountPerFloor[floor] = count;
    _attemptsLeft = entry->dailyAttemptsLeft;
    _attemptsMax = entry->dailyAttemptsMax;
    // The entry gives seconds left, kept here as a moment on the local clock: 90 seconds received
    // at 500 become 590. The countdown then runs without further messages.
    _attemptsResetAt = Time::RealNow() + entry->attemptsResetSeconds;
    RebuildButtons(entry->totalFloors, entry->maxCompletedFloor);
}

// Leaves _buttons with the button of floor n at index n - 1, an order on which RefreshLanguage and
// MarkSelectedFloor rely. The selection is kept, and painted again at the end.
void DungeonUI::RebuildButtons(int32_t totalFloors, int32_t /*maxCompleted*/) {
    if (!buttonsContainer || !dungeonButtonPrefab) {
        Log::Warning("[DungeonUI] Не назначен buttonsContainer или dungeonButtonPrefab!");
        return;
    }
    for (const Ref<Button>& button : _buttons) {
        if (!button) continue;
        // Gone from sight at once, though destroyed only at the end of the frame.
        button->Owner().SetActive(false);
        button->Owner().Destroy();
    }
    _buttons.clear();
    for (int32_t floor = 1; floor <= totalFloors; ++floor) {
        Object& copy = dungeonButtonPrefab->Clone(buttonsContainer.Get());
        copy.SetName("Floor" + std::to_string(floor));
        // Set here so that the copy shows whether or not the prefab itself is active.
        copy.SetActive(true);
        Button& button = copy.GetOrAdd<Button>();
        // A locked floor can be clicked too: SelectFloor then shows what opens it and what it
        // pays, while the play button stays off.
        button.SetInteractable(true);
        const bool locked = !IsFloorUnlocked(floor);
        if (locked) {
            if (Graphic* graphic = button.TargetGraphic()) UIThemeCatalog::SetColor(*graphic, UIThemeColor::Disabled);
            UISelectableTheme::ApplyTo(button);
        }
        LabelFloorButton(button, floor);
        // The floor is captured by value, as the loop variable is gone by the time of a click.
        button.OnClick.Subscribe(*this, [this, floor] { SelectFloor(floor); });
        _buttons.emplace_back(button);
    }
    MarkSelectedFloor();
}

// Paints the unlocked floors that are not chosen as well, which is how the floor chosen before
// loses its mark.
void DungeonUI::MarkSelectedFloor() {
    for (size_t i = 0; i < _buttons.size(); ++i) {
        const int32_t floor = static_cast<int32_t>(i) + 1;
        // A locked floor keeps the theme's look of what cannot be entered, chosen or not, as the defense's floors do.
        if (!_buttons[i] || !IsFloorUnlocked(floor)) continue;
        Button& button = *_buttons[i];
        const Color color = floor == _selectedTypeId ? JournalPalette::Selected() : JournalPalette::Button();
        if (Image* image = button.Owner().Get<Image>()) JournalPalette::Apply(*image, color);
        if (Graphic* target = button.TargetGraphic()) target->SetColor(color);
        // The caption follows the colour just given to the button, so this must be repeated
        // whenever that colour changes.
        if (Label* label = FirstLabelBelow(button.Owner())) JournalPalette::LabelOn(*label, color);
    }
}

void DungeonUI::SelectFloor(int32_t floor) {
    // Set first, because the info texts and the mark below are made from it. Zero stands for no
    // choice, which is why floors count from 1.
    _selectedTypeId = floor;
    ShowFloorInfo(true);
    RefreshInfoTexts();
    // A locked floor, or a day without attempts, still shows its info but cannot be entered.
    SetPlayInteractable(IsFloorUnlocked(floor) && !NoAttemptsLeft());
    ShowLabel(errorText, false);
    MarkSelectedFloor();
    Log::Info("[DungeonUI] Выбран данж={} этаж={}", _currentDungeonId, floor);
}

void DungeonUI::ShowFloorInfo(bool shown) {
    // The hint and the info panel take turns: one is shown exactly when the other is not.
    Show(infoPanel, shown);
    Show(floorHint, !shown);
}

void DungeonUI::RefreshInfoTexts() {
    if (_selectedTypeId <= 0) return;
    std::string title = L::T("dungeon.info_title", _currentDungeonId, _selectedTypeId);
    if (const std::string attempts = BuildAttemptsText(); !attempts.empty()) {
        title += std::string(kTitleSeparator) + attempts;
    }
    const std::string body = BuildFloorInfoText(_selectedTypeId);
    // Both references may point to one label. Two separate writes would then leave the description
    // without its title, so the texts are joined.
    if (infoTitle && infoTitle == infoDescription) {
        infoTitle->SetText(title + "\n" + body);
        return;
    }
    if (infoTitle) infoTitle->SetText(title);
    if (infoDescription) infoDescription->SetText(body);
}

std::string DungeonUI::BuildAttemptsText() const {
    // A maximum below 1 means there is no count to show, and the empty result keeps the separator
    // out of the title.
    if (_attemptsMax < 1) return {};
    if (_attemptsLeft > 0) return L::T("dungeon.attempts_left", _attemptsLeft, _attemptsMax);
    // Rounded up, so 0.2 seconds left still reads as 1, and held at zero once the moment has
    // passed.
    const auto left = static_cast<int64_t>(std::max(0.0, std::ceil(_attemptsResetAt - Time::RealNow())));
    // Hours are not padded: 3725 seconds give 1:02:05.
    const std::string countdown = fmt::format("{}:{:02}:{:02}", left / 3600, left % 3600 / 60, left % 60);
    return L::T("dungeon.attempts_reset", _attemptsMax, countdown);
}

DungeonCatalog::Reward DungeonUI::GetFloorReward(int32_t floor) const {
    return DungeonCatalog::FloorReward(_currentDungeonId, floor);
}

// Tells three cases apart: locked, completed and open but not completed. With a catalog reward of
// 100 gold the completed floor shows 100 and the other two show 300.
std::string DungeonUI::BuildFloorInfoText(int32_t floor) const {
    const DungeonCatalog::Reward reward = GetFloorReward(floor);
    std::string text;
    const auto line = [&text](const std::string& each) { text += each + "\n"; };
    if (!IsFloorUnlocked(floor)) {
        line(L::T("dungeon.locked_status"));
        // Floor 4 names floor 3 as the one to pass. Floor - 1 is a real floor as long as floor 1
        // is not locked.
        line(L::T("dungeon.pass_previous_floor", floor - 1));
        line(L::T("dungeon.reward_for_completion"));
        line(L::T("dungeon.gold_line", kFirstCompletionFactor * reward.gold));
        line(L::T("dungeon.exp_line", kFirstCompletionFactor * reward.experience));
        // Returns before the chest line, so a locked floor does not tell of its chests.
        return TrimEnd(text);
    }
    // Progress is a single highest floor: with 5 completed, floors 1 to 5 all count as completed.
    if (_cachedMaxCompleted >= floor) {
        line(L::T("dungeon.already_completed"));
        line(L::T("dungeon.reward_for_completion"));
        line(L::T("dungeon.gold_line", reward.gold));
        line(L::T("dungeon.exp_line", reward.experience));
    } else {
        line(L::T("dungeon.not_completed_yet"));
        line(L::T("dungeon.first_time_bonus"));
        line(L::T("dungeon.gold_line", kFirstCompletionFactor * reward.gold));
        line(L::T("dungeon.exp_line", kFirstCompletionFactor * reward.experience));
    }
    if (const auto count = _cachedKeyChestCountPerFloor.find(floor);
        count != _cachedKeyChestCountPerFloor.end() && count->second > 0) {
        // Chest ids begin with their floor and an underscore. The underscore keeps "12_a" from
        // counting for floor 1.
        const std::string prefix = std::to_string(floor) + "_";
        const auto opened = std::ranges::count_if(_cachedOpenedKeyChests,
                                                  [&prefix](const std::string& id) { return id.starts_with(prefix); });
        line(L::T("dungeon.chests_line", opened, count->second));
    }
    return TrimEnd(text);
}

void DungeonUI::OnFrame() {
    // The work below is needed just while the countdown is on screen; otherwise the frame costs
    // these two tests.
    if (!IsOpen() || !NoAttemptsLeft()) return;
    const double now = Time::RealNow();
    if (now < _nextTitleRefresh) return;
    // Holds the refresh to about once a second, as the countdown shows whole seconds.
    _nextTitleRefresh = now + 1;
    // The server stays the judge: a refused entry comes back as an error.
    if (now >= _attemptsResetAt) {
        // The reset moment has passed, so the count is filled up locally without waiting for new
        // progress.
        _attemptsLeft = _attemptsMax;
        if (_selectedTypeId > 0) SetPlayInteractable(IsFloorUnlocked(_selectedTypeId));
    }
    // Comes after the refill, so the title goes from the countdown to the new count in the same
    // pass.
    RefreshInfoTexts();
}

void DungeonUI::SetPlayInteractable(bool interactable) {
    SetInteractable(playButton, interactable);
}

void DungeonUI::OnPlayClicked() {
    if (_selectedTypeId <= 0) return;
    Log::Info("[DungeonUI] Запрос входа: данж={} этаж={}", _currentDungeonId, _selectedTypeId);
    // Turned off before the request goes out, so that a second click cannot send it twice.
    // ShowError turns it on again, and so does choosing a floor that can be entered.
    SetPlayInteractable(false);
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->SendDungeonEnterRequest(_currentDungeonId, _selectedTypeId);
    }
}

// Messages

void DungeonUI::ShowError(const std::string& message) {
    // Makes a waiting ShowTempMessage give up the label, which would otherwise hide this error
    // when its time ran out. The error itself has no timer: it stays until it is replaced or
    // hidden.
    ++_tempSerial;
    // The server's words, read in the player's language again when it changes.
    _tempText = [message] { return L::SrvWithNames(message); };
    if (errorText) {
        errorText->SetText(_tempText());
        errorText->Owner().SetActive(true);
    }
    if (_selectedTypeId > 0) SetPlayInteractable(true);
    Log::Warning("[DungeonUI] {}", message);
}

void DungeonUI::ShowRoomCleared(const std::string& roomId) {
    Log::Info("[DungeonUI] Комната зачищена: {}", roomId);
    // Good news uses errorText too, so it takes the place of an error on screen.
    if (errorText) StartRoutine(ShowTempMessage([] { return L::T("dungeon.room_cleared"); }, kRoomClearedSeconds));
}

void DungeonUI::ShowDoubleRewardConfirmed(int32_t goldBonus, int32_t expBonus) {
    // The bonus has been granted, so the offer goes away altogether instead of staying greyed out.
    if (completionAdButton) completionAdButton->Owner().SetActive(false);
    SetAdSpinner(false);
    StartRoutine(ShowTempMessage([goldBonus, expBonus] { return L::T("dungeon.reward_doubled", goldBonus, expBonus); },
                                 kRewardDoubledSeconds));
}

// Takes the text by value, since a coroutine can outlive the caller's arguments. The function is
// then handed to _tempText, where RefreshLanguage can call it during the wait.
Routine DungeonUI::ShowTempMessage(std::function<std::string()> text, double seconds) {
    if (!errorText) co_return;
    const int serial = ++_tempSerial;
    _tempText = std::move(text);
    errorText->SetText(_tempText());
    errorText->Owner().SetActive(true);
    co_await Delay(seconds);
    // A newer message stays.
    if (serial != _tempSerial) co_return;
    _tempText = nullptr;
    // Checked again, as the label may have been destroyed during the wait.
    if (errorText) errorText->Owner().SetActive(false);
}

// Leaving

void DungeonUI::ShowExitConfirmPanel() {
    ConfirmationBox::Ask(
        *this,
        {.titleKey = "dungeon.exit_title",
         .textKey = "dungeon.exit_question",
         .confirmKey = "dungeon.exit_confirm",
         .isDangerous = true},
        [this] { OnExitConfirmYes(); }, [this] { OnExitConfirmNo(); });
}

// Both answers pass through here, and it can also be called by its registered name to withdraw the
// question.
void DungeonUI::HideExitConfirmPanel() {
    ConfirmationBox::CloseFor(*this);
}

void DungeonUI::OnExitConfirmYes() {
    HideExitConfirmPanel();
    OnExitClicked();
}

void DungeonUI::OnExitConfirmNo() {
    HideExitConfirmPanel();
}

// The exit button, the confirmed question and the completion panel all end here. It asks the
// registry to leave and closes no panel itself.
void DungeonUI::OnExitClicked() {
    if (DungeonClientRegistry* registry = DungeonClientRegistry::Instance.Get()) registry->RequestExit();
}

// Completion

std::string DungeonUI::FormatRunTime(int32_t seconds) {
    // Minutes do not roll over into hours: 754 seconds give 12:34, and 3725 give 62:05.
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void DungeonUI::ShowCompletionPanel() {
    const DungeonClientRegistry* registry = DungeonClientRegistry::Instance.Get();
    if (!registry || !registry->PendingReward()) {
        Log::Warning("[DungeonUI] ShowCompletionPanel: PendingReward отсутствует — панель не показана.");
        return;
    }
    if (!completionPanel) {
        Log::Error("[DungeonUI] ShowCompletionPanel: completionPanel не назначен в инспекторе.");
        return;
    }
    // A copy, so the texts below do not depend on the registry keeping its pending reward through
    // the calls that follow.
    const DungeonCompletionRewardMsg reward = *registry->PendingReward();
    if (DeathUi* death = DeathUi::Instance.Get()) death->DeatchPanelOboronaEx();

    FillCompletionTexts(reward);
    // A player with active VIP gets the doubled line in the banner in place of the video offer, so
    // the button is hidden and no load is started.
    const bool vip = PlayerClientRegistry::HasActiveVip();
    // Cleared for this reward; left over from an earlier run it would keep OnAdLoaded from
    // enabling the button.
    _adUsed = false;
    if (completionAdButton) {
        completionAdButton->Owner().SetActive(!vip);
        // Shown but off until OnAdLoaded, with the spinner telling that the offer is on its way.
        completionAdButton->SetInteractable(false);
    }
    completionPanel->SetActive(true);
    _adReady = false;
    if (vip) {
        SetAdSpinner(false);
    } else {
        SetAdSpinner(true);
        RequestLoadAd();
    }
}

// Also called by RefreshLanguage while the panel is open, so it must do nothing that should happen
// once a run. A missing label is logged and the rest are still filled.
void DungeonUI::FillCompletionTexts(const DungeonCompletionRewardMsg& reward) {
    if (completionGoldText) {
        completionGoldText->SetText(L::T("dungeon.completion_gold", reward.goldRewarded));
    } else {
        Log::Error("[DungeonUI] completionGoldText не назначен — показывается текст-заглушка из редактора.");
    }
    if (completionExpText) {
        completionExpText->SetText(L::T("dungeon.completion_exp", reward.expRewarded));
    } else {
        Log::Error("[DungeonUI] completionExpText не назначен — показывается текст-заглушка из редактора.");
    }
    if (completionTimeText) {
        completionTimeText->SetText(L::T("dungeon.completion_time", FormatRunTime(reward.timeSeconds)));
    } else {
        Log::Error("[DungeonUI] completionTimeText не назначен — показывается текст-заглушка из редактора.");
    }

    const bool vip = PlayerClientRegistry::HasActiveVip();
    std::vector<std::string> banner;
    if (reward.isFirstCompletion) banner.push_back(L::T("dungeon.first_completion_banner"));
    if (vip) banner.push_back(L::T("dungeon.vip_doubled"));
    if (completionFirstTimeText) {
        // Zero, one or two lines. With none the label is hidden, so an empty banner takes no
        // place.
        completionFirstTimeText->SetText(Join(banner, "\n"));
        completionFirstTimeText->Owner().SetActive(!banner.empty());
    }

    // The offer names the gold already earned, since doubling adds that amount again: 150 earned
    // offers 150 more.
    if (completionAdButtonText) completionAdButtonText->SetText(L::T("dungeon.double_via_video", reward.goldRewarded));
    Label* claim = completionExitButtonText.Get();
    // Without a label of its own, the claim text goes to the first label inside the exit button.
    if (!claim && completionExitButton) claim = FirstLabelBelow(completionExitButton->Owner());
    if (claim) claim->SetText(L::T("dungeon.claim_reward"));
}

void DungeonUI::HideCompletionPanel() {
    Show(completionPanel, false);
}

void DungeonUI::OnCompletionExitClicked() {
    HideCompletionPanel();
    OnExitClicked();
}

void DungeonUI::RequestLoadAd() {
    // Stops the earlier wait first, so that two loads do not run side by side and report one after
    // the other.
    _adLoading.Stop();
    _adLoading = StartRoutine(SimulateAdLoading());
}

Routine DungeonUI::SimulateAdLoading() {
    co_await Delay(kAdLoadSeconds);
    OnAdLoaded();
}

void DungeonUI::OnAdLoaded() {
    _adReady = true;
    SetAdSpinner(false);
    // A load that ends after the bonus was asked for must not offer it again.
    if (!_adUsed) SetInteractable(completionAdButton, true);
}

// Takes the offer away entirely; the exit button is not touched, so the plain reward can still be
// claimed.
void DungeonUI::OnAdLoadFailed(const std::string& reason) {
    SetAdSpinner(false);
    if (completionAdButton) completionAdButton->Owner().SetActive(false);
    Log::Warning("[DungeonUI] Реклама не загрузилась: {}", reason);
}

void DungeonUI::OnAdButtonClicked() {
    // Needs a loaded video and an unused offer, whatever state the button itself is in.
    if (!_adReady || _adUsed) return;
    SetInteractable(completionAdButton, false);
    SetAdSpinner(false);
    OnAdWatched();
}

void DungeonUI::OnAdWatched() {
    // Marked before the request, so another click cannot ask twice. The bonus is not added here:
    // its amounts arrive with ShowDoubleRewardConfirmed.
    _adUsed = true;
    if (DungeonClientRegistry* registry = DungeonClientRegistry::Instance.Get()) registry->RequestAdDoubleReward();
}

// A skipped video earns nothing but does not use up the offer: _adUsed stays as it was, so the
// button comes back once the new load is done.
void DungeonUI::OnAdSkipped() {
    _adReady = false;
    SetInteractable(completionAdButton, false);
    SetAdSpinner(true);
    RequestLoadAd();
}

void DungeonUI::SetAdSpinner(bool shown) {
    Show(adLoadingSpinner, shown);
}

}  // namespace cinder
