#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/ref.h"
#include "client/missions/dialogue/dialogue_tree.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine_set.h"

namespace cinder {

class Button;
class Label;
struct QuestMarkerMissionInfo;

/// What shows the tips that dialogue options ask for: the tutorial's tip panel.
struct TutorialTipPanel {
    virtual ~TutorialTipPanel() = default;
    virtual void ShowTip(std::string_view text) = 0;
    virtual void HideTip() = 0;
};

/// Runs a conversation in the dialogue window: the node's text typed out, one button per option whose conditions hold,
/// the buttons of side missions, reminders, the camp's reputation and the conductor's camps, and what a chosen
/// option does. Everything the server learns of it is the mission and travel requests that options send.
class DialogueManager final : public Component {
public:
    /// Published when created; a later one replaces an earlier one.
    static inline Ref<DialogueManager> Instatnce;
    static constexpr float MaxTextWidth = 910;
    static constexpr std::string_view ResourceDialoguesPath = "Диалоги НПС/";
    /// The trees of the characters 0 to 58, one slot each.
    static constexpr size_t kSlotCount = 59;

    struct TutorialTipEntry {
        std::string editorLabel;
        std::string text;

        static void Fields(auto& field, auto& self) {
            field("editorLabel", self.editorLabel);
            field("text", self.text);
        }
    };

    static void Describe(TypeBuilder<DialogueManager>& type);

    void StartDialogue(Asset<DialogueTree> tree);
    void DisplayCurrentNode();
    void SelectVisibleOption(int optionIndex);
    void SelectOption(const DialogueOption* selectedOption);
    void EndDialogue();
    bool IsRunning() const { return static_cast<bool>(currentTree); }

    /// The text key of each tag's label; a tag without one has none.
    static const std::map<DialogueOptionTag, std::string_view>& TagLabels();
    static std::string BuildButtonText(DialogueOptionTag tag, std::string_view optionText);
    static void ApplyPlainButtonStyle(Button& btn, Label* btnText, Color baseColor);
    static void ApplyButtonStyle(Button& button, Label* text, const DialogueOption& option);
    static Color GetTagColor(DialogueOptionTag tag);
    static std::string BuildBottomPad(int lines);
    static Color ThemeDefaultColor();
    static Color ThemeGreenColor();
    /// A plain answer at the end of the list, as the offers, reminders, reputation and conductor's choices are.
    Button* CreateSimpleDialogueButton(std::string_view text, Color color, std::function<void()> onClick);

    /// The slot's tree for the characters 0 to 58.
    Asset<DialogueTree> SlotTree(cinder::CharacterID id) const;
    Asset<DialogueTree> GetResourceDialogueTree(cinder::CharacterID id);
    Asset<DialogueTree> GetDialogueTreeByID(std::string_view dialogueTreeID) const;

    // Conditions.
    bool HasTakenMission(int32_t missionId) const;
    bool HasCompletedMission(int32_t missionId) const;
    bool HasTakenMissionKillAll(int32_t missionId) const;
    bool HasTakeScene(int32_t sceneId) const;
    bool GetItemCount(std::string_view slotName, int32_t amount, bool includeWarehouse) const;
    bool PassesConditions(const DialogueOption& option) const;

    // Queries over the current tree.
    std::optional<int32_t> TryGetSideMissionTakeIdFromActions(const std::vector<ActionEvent>& actions) const;
    std::optional<int32_t> TryGetSideMissionTakeIdFromOptionBranch(const DialogueOption& option,
                                                                   std::set<int32_t>& visitedNodeIds) const;
    bool ShouldHideTakenSideMissionOption(const DialogueOption* option) const;
    std::optional<int32_t> TryGetOptionTransferScene(const DialogueOption& option) const;
    bool LeadsToSceneTransfer(const DialogueOption& option) const {
        return TryGetOptionTransferScene(option).has_value();
    }
    std::set<int32_t> CollectTreeTransferScenes() const;
    bool TreeAlreadyOffersMission(int32_t missionId) const;

    // What options do.
    void Mission_take(int32_t missionId);
    void Mission_end(int32_t missionId);
    void Perehod_scens(int32_t sceneId);
    void ActivShop();
    void ScladEn();
    void Panel_barter_en();
    void OpenGameModesPanel();
    void OpenDungeon(int32_t dungeonId);
    void OpenItemUpgradeWithInventory();
    void Remove_item(std::string_view operation, std::string_view amount);
    /// Shows the authored tip of that index on the scene's tip panel.
    void ShowTutorialTip(int32_t index);
    void HideTutorialTip();
    /// The scene's tip panel, or null; the tutorial tells where it is.
    static inline std::function<TutorialTipPanel*()> FindTutorialTips;
    /// Runs one authored call through the table of operations by name.
    void Invoke(const PersistentCall& call);

    // The buttons that no tree holds.
    void TryCreateDynamicSideMissionTurnInButton();
    void TryCreateDynamicSideMissionOfferButton();
    void TryCreateMissionReminderButton();
    void TryCreateReputationButton();
    void TryCreateConductorCampButtons();
    void ShowDynamicSideMissionOffer(int32_t missionId);
    void ShowMissionReminders();
    void ShowMissionReminder(const QuestMarkerMissionInfo& reminder);
    void ClearReminderOptions();
    void ShowConductorCampConfirm(int32_t sceneId, std::string campName);
    static std::string GetSideMissionTurnInText(int32_t missionId);
    static std::string_view CampNameKey(int32_t sceneId);
    static std::string ReminderLabel();
    static std::string ReminderBack();

    const std::vector<Ref<Button>>& StoryOptionButtons() const { return _storyOptionButtons; }
    int VisibleTransferDestinationCount() const { return static_cast<int>(_transferOptionButtons.size()); }
    Button* GetVisibleTransferButton(int32_t sceneId) const;
    const std::vector<const DialogueOption*>& VisibleOptions() const { return visibleOptions; }
    bool IsTyping() const { return _typing.IsRunning(); }

    Ref<Label> text_name_nps_dialog;
    Ref<Label> text_dialogue;
    Ref<Object> buttonContainer;
    Ref<Object> optionButtonTemplate;
    std::array<Asset<DialogueTree>, kSlotCount> slots;
    int dialogueBottomLines = 1;
    std::vector<TutorialTipEntry> tutorialTips;
    std::map<std::string, Asset<DialogueTree>, std::less<>> dialogueTrees;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    void ShowSpeakerName() const;
    Routine TypeText(std::string textToType);
    void StartTyping(std::string text);
    void StopTyping();
    void RemoveButtons();
    Button* AddButton(std::string_view caption, Color color, std::function<void()> onClick, int at = -1);
    void LayOut(Button& button);
    void ScrollToTop() const;
    bool AtStartNode() const;
    /// The NPC talked to, its key and the scene id of where it stands.
    struct Speaker {
        cinder::CharacterID id;
        int32_t sceneId = 0;
    };
    std::optional<Speaker> CurrentSpeaker() const;

    Asset<DialogueTree> currentTree;
    const DialogueNode* currentNode = nullptr;
    std::vector<const DialogueOption*> visibleOptions;
    std::vector<Ref<Button>> _storyOptionButtons;
    std::map<int32_t, Ref<Button>> _transferOptionButtons;
    RoutineHandle _typing;
    /// Builds the screen shown now again.
    std::function<void()> _redraw;
    bool _instantText = false;
    /// Names the buttons of a screen apart, the same each time it is built.
    int _buttonsMade = 0;
    std::map<cinder::CharacterID, Asset<DialogueTree>> _resourceTrees;
};

}  // namespace cinder
