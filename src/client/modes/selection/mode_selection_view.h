#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;
class DefenseModeUi;
class Label;
class MenuGameOnline;

/// The HUD's one picker of game modes: ranked PvP (0), defense (1) and capture points (2) side by side, each with up
/// to three formats, a settings page, a rules page and a rating page, and one launch button. It starts nothing
/// itself: each (mode, format) has an action slot whose click is set in the template, and launch fires the slot of
/// the choice. Closing it cancels what PvP and defense have running.
class ModeSelectionView final : public Component {
public:
    static void Describe(TypeBuilder<ModeSelectionView>& type);

    static constexpr int32_t kModes = 3;
    static constexpr int32_t kFormats = 3;
    static constexpr int32_t kCaptureSlot = 6;
    static constexpr double kRefreshSeconds = 0.25;

    /// Opens the picker of the HUD's mode panel on that mode; a format of -1 keeps the one last chosen there. False,
    /// doing nothing, without a HUD, a mode panel or a picker in it.
    static bool TryOpen(MenuGameOnline* owner, int32_t mode, int32_t format);
    /// The same for the picker under `panel`.
    static bool OpenIn(Object& panel, int32_t mode, int32_t format);
    /// The picker under `panel`, inactive ones included.
    static ModeSelectionView* FindIn(const Object& panel);

    int32_t SelectedMode() const { return _selectedMode; }
    int32_t SelectedFormat() const { return _selectedFormat; }
    int32_t ActionIndex() const;
    /// Open, and so closing it cancels what it had started.
    bool IsOpen() const { return IsActiveAndEnabled(); }

    void SelectMode(int32_t index);
    void SelectFormat(int32_t index);
    void ShowSettings();
    void ShowRules() { ShowDetail(false); }
    void ShowRating() { ShowDetail(true); }
    void ShowDetail(bool rating);
    void Refresh();
    void Launch();
    void Close();

    std::vector<Ref<Button>> modeButtons;
    std::vector<Ref<Button>> formatButtons;
    std::vector<Ref<Button>> launchActions;
    std::vector<Ref<Button>> ruleActions;
    std::vector<Ref<Button>> ratingActions;
    Ref<Button> launchButton;
    Ref<Button> rulesButton;
    Ref<Button> ratingButton;
    Ref<Button> settingsButton;
    Ref<Button> closeButton;
    Ref<Label> title;
    Ref<Label> description;
    Ref<Label> conditions;
    Ref<Label> launchLabel;
    Ref<Label> header;
    Ref<Label> rulesLabel;
    Ref<Label> ratingLabel;
    Ref<Label> settingsLabel;
    std::vector<Ref<Label>> formatLabels;
    std::vector<Ref<Label>> modeLabels;
    Ref<Object> settingsRoot;
    Ref<Object> formatsRoot;
    /// Mode × 2, and + 1 for the rating.
    std::vector<Ref<Object>> detailPanels;
    Ref<Object> detailsHost;
    /// The defense window, whose floor list, floor start and search and confirmation the picker uses.
    Ref<DefenseModeUi> defense;
    /// Where the defense window's floor list stands while the picker shows it.
    Ref<Object> defenseFloorsHost;
    /// The HUD whose mode panel this lies in.
    Ref<MenuGameOnline> menu;

private:
    void OnEnable() override;
    void OnFrame() override;

    void Wire();
    bool OnSettingsPage() const;
    void HideModePanel();
    void ShowDefenseFloors(bool shown);
    void LeaveDefense();
    static void Fire(const std::vector<Ref<Button>>& slots, int32_t index);

    int32_t _selectedMode = 0;
    int32_t _selectedFormat = 0;
    std::array<int32_t, kModes> formats{};
    int32_t selectedPage = 0;
    bool wired = false;
    double nextRefresh = 0;
    bool activeDefenseAtOpen = false;
};

}  // namespace cinder
