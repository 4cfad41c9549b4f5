#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine_set.h"
#include "shared/protocol/messages/modes/defense_capture.h"
#include "shared/protocol/messages/world/radio_weather.h"

namespace cinder {

class Button;
class ConfirmationBox;
class Label;

/// The defense mode's window: the defense panel with its rules, rating and format sub-panels, the floor picker (floors
/// 1 to 17, the last endless), the three daily tickets and the countdown to their return, the queue's search clock,
/// the match confirmation with its slots and 20 s clock, the wave panel of a match with its one forfeit-or-skip
/// button, the spectator's timer, and the same wave panel for a radio station's defense in the open world.
///
/// Most names are those of the in-game interface: "Oborona" is the defense, "Poisk" the search, "Podtvergdenie" a
/// confirmation, "Pravila" the rules, "Reiting" the rating and "Nabliudatel" the spectator.
class DefenseModeUi final : public Component {
public:
    static void Describe(TypeBuilder<DefenseModeUi>& type);
    static inline Ref<DefenseModeUi> Instance;

    static constexpr int32_t MaxDefenseFloor = 17;
    static constexpr int32_t EndlessFloor = 17;
    static constexpr int TicketResetUtcOffsetHours = 3;
    static constexpr double ConfirmSeconds = 20;
    static constexpr std::string_view FloorButtonTemplate = "DefenseFloorButton";

    // Rules that need no window.

    /// From the device's UTC clock to the next midnight of UTC+3: more than 0, at most 24 h.
    static TimeSpan GetTimeUntilTicketsReset();
    static TimeSpan TimeUntilTicketsResetAt(DateTime utcNow);
    /// "hh:mm:ss" of that span, the hours whole.
    static std::string FormatTicketsResetLeft();
    static std::string FormatSpan(TimeSpan span);
    static bool IsLocalAdmin();
    /// 0 for the endless floor.
    static int32_t GetWavesForFloor(int32_t floor);
    static int32_t GetRecommendedPowerForFloor(int32_t floor);
    static float GetDifficultyMultiplier(int32_t floor);
    static std::string FormatFloorWaveText(int32_t floor, int32_t wave, int32_t maxWaves);
    /// "mm:ss" of whole seconds.
    static std::string FormatClock(int32_t seconds);

    // Called from outside.

    void RefreshParticipationTicketsText();
    void RefreshDefenseFloorList();
    void SetSpectatorTimer(float timeLeft);
    void ShowRadioDefense(const RadioStationState& station);
    void HideRadioDefense();
    void ShowSpectatorPanel(bool shown);

    // Called by the controller.

    void InformationPlayerAddPoisk(int32_t found, int32_t need);
    void InformationConfirmMatch(int32_t confirmed, int32_t need);
    void StopSearch();
    void StopConfirmMatch();
    /// Both clocks stop and the search panel hides: a declined offer or a queue that closed.
    void StopSearchAndConfirmation();
    void OnDefenseStarted(const DefenseMatchStartedMsg& started);
    void OnDefenseWaveState(const DefenseWaveStateMsg& wave);
    void OnDefenseEnded(const DefenseMatchEndedMsg& ended);
    void ResetAfterDisconnect();

    // The buttons' actions.

    void PanelOboronaEn();
    void PanelOboronaEx();
    void PanelOboronaPravilaEn();
    void PanelOboronaKomandaEn();
    void PanelOboronaSoloPanelEn();
    void PanelDefenseFloorSelectionEn();
    void PanelOboronaReitingEn();
    void PodtvergdenieGameSoloEn();
    void PodtvergdenieGameSoloEx();
    void PodtvergdenieGamePoiskEn();
    void PodtvergdenieGamePoiskEx();
    void Play();
    void PlayPoisk();
    void PlayGroup();
    void PlayGroupLegacy();
    void PanelOboronaPoiscEx();
    void ConfirmMatch();
    void ConfirmMatchEx();
    void ConfirmMatchEx_1();
    void RpcInformationTimeDelay();
    void DefenseForfeitOrSkip();
    void SpectatorNextPlayer();
    void SpectatorPrevPlayer();
    /// Hides every sub-panel of the defense panel.
    void PanelAllEx();
    void SelectDefenseFloor(int32_t floor);

    int32_t SelectedFloor() const { return selectedFloor; }
    bool IsSkipAvailable() const { return _skipAvailable; }
    bool IsSearching() const { return isSearching; }
    bool IsConfirming() const { return isConfirming; }
    bool IsOpen() const;

    Ref<Object> panelOborona;
    Ref<Object> panelOboronaGameRegim;
    Ref<Object> panelOboronaPravila;
    Ref<Object> panelOboronaReiting;
    /// The wave panel of a match and of a radio station's defense.
    Ref<Object> panelDefansModInformationTimer;
    /// Its parent is the button.
    Ref<Label> forfeitOrSkipButtonLabel;
    Ref<Label> textWaveInfo;
    Ref<Label> textTimeRemaining;
    Ref<Label> participationTicketsText;
    Ref<Label> ticketsResetTimerText;
    Ref<Object> panelOboronaPoisk;
    Ref<Object> panelConfirmMatch;
    std::vector<Ref<Object>> playerConfirmMatch;
    Ref<Label> playerConfirmMatchText;
    Ref<Label> timeConfirmMatchText;
    Ref<Object> buttonConfirm;
    Ref<Label> searchTimerText;
    Ref<Label> colPlayerText;
    Ref<Object> floorSelectionPanel;
    Ref<Object> floorButtonContainer;
    Ref<Object> floorButtonPrefab;
    Ref<Object> floorInfoPanel;
    Ref<Label> floorInfoText;
    Ref<Button> floorStartButton;
    Ref<Label> spectatorTimerText;
    Ref<Object> panelNabliudatel;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    bool CheckTicketsAvailable() const;
    void RestartSearchClock();
    Routine SearchClock();
    Routine ConfirmClock();
    void SetSkipAvailable(bool available);
    void ShowWavePanel(bool shown);
    void SetForfeitOrSkipButtonShown(bool shown);
    void BuildFloorButtons();
    void RecolorFloorButtons();
    void BindFloorStartButton();
    /// Whether the floor list stands in this window, not moved into the unified picker.
    bool FloorListInOwnWindow() const;
    static int32_t UnlockedFloor();
    /// Whether the unified picker took over, on defense with that format (-1 keeps its own).
    bool TryOpenPicker(int32_t format);

    RoutineHandle searchCoroutine;
    RoutineHandle confirmCoroutine;
    bool isSearching = false;
    bool isConfirming = false;
    int32_t selectedFloor = 1;
    bool floorStartButtonBound = false;
    /// Unscaled time of the ticket countdown's next rewrite.
    double _nextTicketsTimerUpdate = 0;
    bool _skipAvailable = false;
    /// The questions before a solo start and before a search, asked through ConfirmationBox.
    Ref<ConfirmationBox> _soloPrompt;
    Ref<ConfirmationBox> _searchPrompt;
};

}  // namespace cinder
