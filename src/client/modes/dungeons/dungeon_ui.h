#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine_set.h"
#include "shared/catalogs/locations/dungeon_catalog.h"
#include "shared/protocol/messages/modes/dungeon.h"

namespace cinder {

class Button;
class Label;

/// The player's window onto the dungeons: the floors of one dungeon with their locks, rewards, key chests and daily
/// attempts; the question before leaving a dungeon; and the completion panel with its double reward and claim. The
/// session client calls it with the server's answers.
class DungeonUI final : public Component {
public:
    static void Describe(TypeBuilder<DungeonUI>& type);
    static inline Ref<DungeonUI> Instance;

    static constexpr double kAdLoadSeconds = 1.5;
    static constexpr double kRoomClearedSeconds = 2;
    static constexpr double kRewardDoubledSeconds = 3;

    void ShowSelectionPanel(int32_t dungeonId);
    void ApplyAllProgress(const std::vector<DungeonProgressEntry>& progress);
    void Hide();
    bool IsOpen() const;
    void ShowError(const std::string& message);
    void ShowRoomCleared(const std::string& roomId);
    void ShowDoubleRewardConfirmed(int32_t goldBonus, int32_t expBonus);
    void ShowExitConfirmPanel();
    void HideExitConfirmPanel();
    /// The exit question's answers.
    void OnExitConfirmYes();
    void OnExitConfirmNo();
    void ShowCompletionPanel();
    void HideCompletionPanel();

    void SelectFloor(int32_t floor);
    void OnPlayClicked();
    void OnExitClicked();
    void OnCompletionExitClicked();
    void OnAdButtonClicked();

    // The double reward's simulated advert.
    void RequestLoadAd();
    void OnAdLoaded();
    void OnAdLoadFailed(const std::string& reason);
    void OnAdWatched();
    void OnAdSkipped();
    void SetAdSpinner(bool shown);

    bool NoAttemptsLeft() const { return _attemptsMax >= 1 && _attemptsLeft < 1; }
    DungeonCatalog::Reward GetFloorReward(int32_t floor) const;
    bool IsFloorUnlocked(int32_t floor) const { return floor <= 1 || _cachedMaxCompleted >= floor - 1; }
    int32_t SelectedFloor() const { return _selectedTypeId; }
    const std::vector<Ref<Button>>& FloorButtons() const { return _buttons; }

    /// The attempts part of the title; empty without a daily limit.
    std::string BuildAttemptsText() const;
    std::string BuildFloorInfoText(int32_t floor) const;
    /// "{minutes:00}:{seconds:00}" of the run, the minutes uncapped.
    static std::string FormatRunTime(int32_t seconds);

    Ref<Object> panel;
    Ref<Object> dungeonButtonPrefab;
    Ref<Object> buttonsContainer;
    Ref<Object> infoPanel;
    /// Stands in the info block's place while no floor is chosen, saying to choose one.
    Ref<Object> floorHint;
    Ref<Label> infoTitle;
    Ref<Label> infoDescription;
    Ref<Button> playButton;
    Ref<Button> exitButton;
    Ref<Label> errorText;
    Ref<Object> completionPanel;
    Ref<Label> completionGoldText;
    Ref<Label> completionExpText;
    Ref<Label> completionTimeText;
    Ref<Label> completionFirstTimeText;
    Ref<Button> completionExitButton;
    Ref<Label> completionExitButtonText;
    Ref<Button> completionAdButton;
    Ref<Label> completionAdButtonText;
    Ref<Object> adLoadingSpinner;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void RefreshLanguage();
    void LabelFloorButton(Button& button, int32_t floor);
    void FillCompletionTexts(const DungeonCompletionRewardMsg& reward);
    void RefreshFloorsForCurrentDungeon();
    void RebuildButtons(int32_t totalFloors, int32_t maxCompleted);
    /// The chosen floor stands out in the list in the theme's selected colour.
    void MarkSelectedFloor();
    /// The chosen floor's info block, or the hint while none is chosen.
    void ShowFloorInfo(bool shown);
    void RefreshInfoTexts();
    void SetPlayInteractable(bool interactable);
    Routine SimulateAdLoading();
    /// Shows a notice for a while; `text` makes it again when the language changes.
    Routine ShowTempMessage(std::function<std::string()> text, double seconds);

    std::vector<Ref<Button>> _buttons;
    /// The text of the notice on show, in the current language; none once it went or an error replaced it.
    std::function<std::string()> _tempText;
    /// Counts the notices and errors shown, so that a notice's end hides only itself.
    int _tempSerial = 0;
    int32_t _currentDungeonId = 1;
    int32_t _selectedTypeId = 0;
    int32_t _cachedMaxCompleted = 0;
    int32_t _cachedTotalFloors = 0;
    std::vector<std::string> _cachedOpenedKeyChests;
    std::map<int32_t, int32_t> _cachedKeyChestCountPerFloor;
    std::vector<DungeonProgressEntry> _allProgress;
    int32_t _attemptsLeft = 0;
    int32_t _attemptsMax = 0;
    /// Real time since start-up.
    double _attemptsResetAt = 0;
    double _nextTitleRefresh = 0;
    bool _adReady = false;
    bool _adUsed = false;
    RoutineHandle _adLoading;
};

}  // namespace cinder
