#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/random.h"
#include "client/outlets/notice_text.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine_set.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"

namespace cinder {

class Button;
class CaseCell;
class Image;
class Label;
class UiRect;

/// The loot-case panel of the donation shop: the cases that the server offers, a preview of the chosen one's items
/// with their chances, and the opening, for chips or from a case token of the inventory, on a reel that slows to a
/// stop on the prize. The server draws the prize and builds the reel; this only animates what it receives.
///
/// It sits on a holder of the location's interface that stays active, so replies reach it while the page is closed.
class CaseUI final : public Component {
public:
    static inline Ref<CaseUI> Instance;

    static void Describe(TypeBuilder<CaseUI>& type);

    void Show();
    void Hide();
    void CloseResult();
    void SelectCaseById(int32_t id);
    void SelectCase1() { SelectCaseById(1); }
    void SelectCase2() { SelectCaseById(2); }
    void SelectCase3() { SelectCaseById(3); }
    void SelectCase4() { SelectCaseById(4); }
    void SelectCase5() { SelectCaseById(5); }
    void SelectCase6() { SelectCaseById(6); }
    void SelectCase7() { SelectCaseById(7); }
    /// The open button: asks through ConfirmationBox before a case is bought, or skips the running reel.
    void PrepareOpen();
    /// The question's yes.
    void RequestOpen();
    /// The question's no; it also takes the question back.
    void CancelOpen();
    /// The server checks the token in the slot; no price applies.
    void OpenFromItem(int32_t caseId, SlotType slotType, int32_t slotId);
    void OnCaseListReceived(const CaseListResponseMsg& msg);
    void OnCaseOpened(const CaseOpenResponseMsg& msg);

    bool IsAwaitingServer() const { return _awaitingServer; }
    bool IsSpinning() const { return _spinning; }
    bool IsBusy() const { return _spinning || _awaitingServer || settling; }
    const std::vector<CaseInfo>& Cases() const { return _cases; }
    const CaseInfo* SelectedCase() const;
    /// The text that the status line shows, in the player's language now.
    std::string Status() const { return _status.Make(); }
    /// The reel's position and where it stops.
    float ReelX() const;
    float ReelTargetX() const { return _targetX; }
    float CellWidth() const { return _cellW; }
    static std::string DisplayName(const CaseInfo& info);

    Ref<Object> panel;
    Ref<Label> caseNameText;
    Ref<Label> statusText;
    std::vector<Ref<Image>> caseButtons;
    Color selectedTabColor;
    Color normalTabColor;
    std::vector<int32_t> caseButtonIds;
    std::vector<Ref<Label>> caseButtonTexts;
    Ref<Label> openButtonText;
    Ref<Object> idleReelHint;
    Ref<Object> reelMarker;
    Ref<Label> infoName;
    Ref<Image> infoIcon;
    Ref<Label> infoText;
    Ref<Object> infoPanel;
    Ref<Object> previewContent;
    Ref<UiRect> viewport;
    Ref<UiRect> reelContent;
    Ref<CaseCell> cellTemplate;
    float cellWidth = 100;
    float cellHeight = 100;
    float spacing = 8;
    float spinDuration = 5;
    Ref<Button> openButton;
    Ref<Object> resultPanel;
    Ref<Image> resultIcon;
    Ref<Label> resultText;
    /// How far off the prize cell's centre the reel stops.
    Random dice;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnDestroy() override;

    Routine PreloadCaseList();
    void RefreshOnOpen();
    void RequestCaseList();
    void ShowSelectedCase();
    void RefreshCatalog();
    void ColorCaseButtons();
    void UpdateCaseSelectionOutline();
    void BuildPreview(const CaseInfo& info);
    void SelectPreviewCell(CaseCell& cell, const std::string& itemName);
    void ShowItemInfo(const std::string& itemName);
    void RefreshOpenButton();
    void RevealPage();
    void BeginAwaiting();
    void SetStatus(NoticeText text);
    void OnBalanceChanged(int32_t balance);
    void BuildReel(const std::vector<std::string>& reel);
    Routine SpinRoutine(CaseOpenResponseMsg msg);
    void EndSpin(const CaseOpenResponseMsg& msg);
    void ShowResult(const std::string& itemName, int32_t amount);
    void RefreshButtons();
    void AskToOpen(std::function<std::string()> question);

    std::vector<CaseInfo> _cases;
    size_t _selected = 0;
    bool catalogReceived = false;
    int32_t confirmedCaseId = 0;
    bool _awaitingServer = false;
    /// While the status line shows the server's refusal of an opening: the lowest balance heard since.
    std::optional<int32_t> _refusedAtBalance;
    double _awaitRequestedTime = 0;
    bool _spinning = false;
    bool _skipRequested = false;
    bool settling = false;
    float _cellW = 100;
    float _cellH = 100;
    float _targetX = 0;
    Ref<CaseCell> _selectedPreviewCell;
    bool _started = false;
    NoticeText _status;
    /// The reply that the running reel shows, so that it can be finished at once.
    std::optional<CaseOpenResponseMsg> _spinningReply;
    RoutineHandle _spin;
};

}  // namespace cinder
