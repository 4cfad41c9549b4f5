// The buttons that the dialogue adds to a node beside its tree's own: side missions to hand in and to take, reminders
// of what the player agreed to, a camp's reputation and the conductor's camps, with the screens they open.

#include <algorithm>

#include "base/text.h"
#include "client/combat/peaceful/npc_kvest.h"
#include "client/missions/dialogue/dialogue_manager.h"
#include "client/missions/dialogue/dialogues_ui.h"
#include "client/missions/model/missions_ui.h"
#include "client/outlets/progression_outlet.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/localized.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "shared/catalogs/locations/safe_camps.h"
#include "shared/catalogs/progression/reputation_catalog.h"

namespace cinder {
namespace {

// The Russian line is the base text and the JSON beside it holds the translations by language
// code; the two belong together, since `Localized::PickFromJson` gets them as a pair.
constexpr std::string_view kReminderLabel = "Напомни, что нужно сделать";
constexpr std::string_view kReminderLabelTranslations =
    R"({"en":"Remind me what I need to do","kk":"Не істеу керегін еске салшы"})";
constexpr std::string_view kReminderBack = "Вернуться к разговору";
constexpr std::string_view kReminderBackTranslations = R"({"en":"Back to the conversation","kk":"Әңгімеге оралу"})";
constexpr std::string_view kReminderPrompt = "О каком поручении напомнить?";
constexpr std::string_view kReminderPromptTranslations =
    R"({"en":"Which task should I remind you about?","kk":"Қай тапсырманы еске салайын?"})";
constexpr std::string_view kReminderLead = "Мы договаривались вот о чём. Закончишь — возвращайся ко мне.";
constexpr std::string_view kReminderLeadTranslations =
    R"({"en":"Here is what we agreed on. Come back to me when you are done.","kk":"Біздің келіскеніміз осы. Аяқтаған соң маған қайтып кел."})";
MissionsUI* Missions() {
    return MissionsUI::Instance.Get();
}

}  // namespace

// The buttons that no tree holds --------------------------------------------------------------------------------------

bool DialogueManager::AtStartNode() const {
    // Compares addresses, not node ids, so only the tree's own `StartNode` object counts. The
    // extra screens below leave `currentNode` alone, which is why returning through
    // `DisplayCurrentNode` finds the same node again.
    return currentTree && currentNode && currentTree->StartNode && currentNode == &*currentTree->StartNode;
}

// A mission may have its own line, so 42 looks for `dialogue.turnin_42`. The base language decides
// whether that line exists; an absent or empty entry gives the shared default.
std::string DialogueManager::GetSideMissionTurnInText(int32_t missionId) {
    const std::string key = "dialogue.turnin_" + std::to_string(missionId);
    const std::optional<std::string> base = LocalizationManager::GetBase(key);
    return base && !base->empty() ? L::T(key) : L::T("dialogue.turnin_default");
}

void DialogueManager::TryCreateDynamicSideMissionTurnInButton() {
    MissionsUI* missions = Missions();
    const std::optional<Speaker> speaker = CurrentSpeaker();
    if (!AtStartNode() || !missions || !speaker) return;
    const std::optional<int32_t> ready = missions->TryGetReadySideMissionForNpc(speaker->id, speaker->sceneId);
    if (!ready) return;
    // Only the options on screen count here. If the tree hands in this mission through an option
    // whose conditions fail, the button is still added. This reads `visibleOptions`, so the node's
    // own options must have been collected before.
    if (std::ranges::any_of(visibleOptions,
                            [&](const DialogueOption* option) { return option->missionEndId == *ready; })) {
        return;
    }
    // The id is copied into the handler because `ready` is gone by the time of the click.
    CreateSimpleDialogueButton(GetSideMissionTurnInText(*ready), ThemeGreenColor(), [this, id = *ready] {
        Mission_end(id);
        EndDialogue();
    });
}

void DialogueManager::TryCreateDynamicSideMissionOfferButton() {
    MissionsUI* missions = Missions();
    const std::optional<Speaker> speaker = CurrentSpeaker();
    if (!AtStartNode() || !missions || !speaker) return;
    const std::optional<int32_t> offer = missions->TryGetOfferableSideMissionForNpc(speaker->id, speaker->sceneId);
    // Unlike the hand-in check, this one searches the whole tree, hidden options included: a
    // mission that any node offers is left to the tree.
    if (!offer || TreeAlreadyOffersMission(*offer)) return;
    CreateSimpleDialogueButton(BuildButtonText(DialogueOptionTag::SideQuest, L::T("dialogue.offer_help")),
                               JournalPalette::Accent(), [this, id = *offer] { ShowDynamicSideMissionOffer(id); });
}

// Shows the offer as a screen of its own without moving to another node. Declining therefore only
// has to draw the current node again, while accepting takes the mission and closes the dialogue.
void DialogueManager::ShowDynamicSideMissionOffer(int32_t missionId) {
    const MissionsUI* missions = Missions();
    // Each screen stores how to draw itself, so a language change repeats the offer instead of
    // falling back to the node beneath it.
    _redraw = [this, missionId] { ShowDynamicSideMissionOffer(missionId); };
    ShowSpeakerName();
    StartTyping(missions ? missions->GetSideMissionOfferText(missionId) : std::string());
    RemoveButtons();
    CreateSimpleDialogueButton(L::T("dialogue.offer_accept"), ThemeGreenColor(), [this, missionId] {
        Mission_take(missionId);
        EndDialogue();
    });
    CreateSimpleDialogueButton(L::T("dialogue.offer_decline"), ThemeDefaultColor(), [this] { DisplayCurrentNode(); });
    ScrollToTop();
}

std::string DialogueManager::ReminderLabel() {
    return Localized::PickFromJson(kReminderLabel, kReminderLabelTranslations);
}

std::string DialogueManager::ReminderBack() {
    return Localized::PickFromJson(kReminderBack, kReminderBackTranslations);
}

// Adds one button however many reminders there are; the list is asked for again on the click, so
// it may have changed by then.
void DialogueManager::TryCreateMissionReminderButton() {
    const MissionsUI* missions = Missions();
    const std::optional<Speaker> speaker = CurrentSpeaker();
    if (!AtStartNode() || !missions || !speaker) return;
    if (missions->GetNpcMissionReminders(speaker->id, speaker->sceneId).empty()) return;
    CreateSimpleDialogueButton(ReminderLabel(), ThemeDefaultColor(), [this] { ShowMissionReminders(); });
}

// Ends the line being typed along with the buttons, so that no character of the old screen is
// written after this point.
void DialogueManager::ClearReminderOptions() {
    StopTyping();
    RemoveButtons();
}

// Chooses the screen by the number of reminders: none returns to the node, one opens directly, and
// two or more give a list with a button for each and one to go back.
void DialogueManager::ShowMissionReminders() {
    const MissionsUI* missions = Missions();
    const std::optional<Speaker> speaker = CurrentSpeaker();
    if (!missions || !speaker) return;
    const std::vector<QuestMarkerMissionInfo> reminders =
        missions->GetNpcMissionReminders(speaker->id, speaker->sceneId);
    if (reminders.empty()) return DisplayCurrentNode();
    if (reminders.size() == 1) return ShowMissionReminder(reminders.front());
    ClearReminderOptions();
    // Set only after the early exits above, because `DisplayCurrentNode` and `ShowMissionReminder`
    // store their own redraw.
    _redraw = [this] { ShowMissionReminders(); };
    ShowSpeakerName();
    StartTyping(Localized::PickFromJson(kReminderPrompt, kReminderPromptTranslations));
    for (const QuestMarkerMissionInfo& reminder : reminders) {
        // The handler holds its own copy of the reminder, as the vector ends with this call.
        CreateSimpleDialogueButton(reminder.title, ThemeDefaultColor(),
                                   [this, reminder] { ShowMissionReminder(reminder); });
    }
    CreateSimpleDialogueButton(ReminderBack(), ThemeDefaultColor(), [this] { DisplayCurrentNode(); });
    ScrollToTop();
}

// On a redraw `reminder` refers to the copy inside the running function object. Storing a new
// `_redraw` would destroy that copy, were it not that the language listener runs a copy of the
// function.
void DialogueManager::ShowMissionReminder(const QuestMarkerMissionInfo& reminder) {
    ClearReminderOptions();
    _redraw = [this, reminder] { ShowMissionReminder(reminder); };
    ShowSpeakerName();
    StartTyping(Localized::PickFromJson(kReminderLead, kReminderLeadTranslations) + "\n\n" + reminder.title + "\n" +
                reminder.description);
    // With a single reminder this leads straight back to the same text; with several it opens the
    // list again.
    CreateSimpleDialogueButton(ReminderLabel(), ThemeDefaultColor(), [this] { ShowMissionReminders(); });
    CreateSimpleDialogueButton(ReminderBack(), ThemeDefaultColor(), [this] { DisplayCurrentNode(); });
    ScrollToTop();
}

void DialogueManager::TryCreateReputationButton() {
    const std::optional<Speaker> speaker = CurrentSpeaker();
    if (!AtStartNode() || !speaker) return;
    const auto id = static_cast<int32_t>(speaker->id);
    // Ids 21 to 27 are also the indexes of the `dialogueTreeGlava` slots in `kSlotNames`; 62, 69
    // and 76 are accepted besides them.
    const bool campHead = (id >= 21 && id <= 27) || id == 62 || id == 69 || id == 76;
    const int32_t scene = Scenes::Active().BuildIndex();
    // Both must hold: the speaker is one of the ids above, and the active scene is a camp of the
    // reputation that the catalog gives for that scene.
    if (!campHead || !ReputationCatalog::IsCampOf(ReputationCatalog::ForScene(scene), scene)) return;
    CreateSimpleDialogueButton(L::T("dialogue.my_reputation"), ThemeGreenColor(), [this] {
        EndDialogue();
        Service<ProgressionOutlet>().OpenCurrentCampReputation();
    });
}

// Maps a scene to the key of its name. A scene from `SafeCamps::SceneIds()` without a case here
// would appear on its button under the `location.scene_not_found` text.
std::string_view DialogueManager::CampNameKey(int32_t sceneId) {
    switch (sceneId) {
        case 10: return "location.camp_birch_forest";
        case 11: return "location.camp_infected_forest";
        case 12: return "location.camp_city";
        case 13: return "location.camp_military_base";
        case 14: return "location.camp_underground_lab";
        case 16: return "location.camp_oak_forest";
        case 19: return "location.camp_desert";
        case 26: return "location.camp_dead_lands";
        case 29: return "location.camp_north_outpost";
        case 34: return "location.camp_last_frontier";
        default: return "location.scene_not_found";
    }
}

// Offers the safe camps that the tree itself does not reach, next to the tree's own transfers. It
// works only in a node where at least one option, shown or hidden, leads to a transfer.
void DialogueManager::TryCreateConductorCampButtons() {
    if (!currentTree || !currentNode || currentNode->Options.empty()) return;
    if (std::ranges::none_of(currentNode->Options,
                             [this](const DialogueOption& option) { return LeadsToSceneTransfer(option); })) {
        return;
    }
    // Taken from every node of the tree, so a camp that is reachable through another node or a
    // hidden option gets no second button.
    const std::set<int32_t> served = CollectTreeTransferScenes();
    const int32_t here = Scenes::Active().BuildIndex();
    // Finds the place just after the last visible transfer. With the options talk, transfer, back
    // it becomes 2: the first camp goes to place 2, the next to 3, and back moves down. Without a
    // visible transfer it stays 0 and the camps come first. The indexes match the container's
    // children because the node's options are added before anything else.
    int at = 0;
    for (size_t index = 0; index < visibleOptions.size(); ++index) {
        if (LeadsToSceneTransfer(*visibleOptions[index])) at = static_cast<int>(index) + 1;
    }
    for (const int32_t scene : SafeCamps::SceneIds()) {
        if (scene == here || served.contains(scene)) continue;
        std::string camp = L::T(CampNameKey(scene));
        Button* button = AddButton(
            BuildButtonText(DialogueOptionTag::Transfer, camp), JournalPalette::Selected(),
            [this, scene, camp] { ShowConductorCampConfirm(scene, camp); }, at++);
        // Registered like the tree's own transfers, so `GetVisibleTransferButton` finds these
        // camps too.
        if (button) _transferOptionButtons[scene] = *button;
    }
}

void DialogueManager::ShowConductorCampConfirm(int32_t sceneId, std::string campName) {
    // The camp's name is said again in the new language.
    _redraw = [this, sceneId] { ShowConductorCampConfirm(sceneId, L::T(CampNameKey(sceneId))); };
    ShowSpeakerName();
    StartTyping(L::T("dialogue.conductor_offer", campName));
    RemoveButtons();
    // The dialogue closes whatever `Perehod_scens` decides, also when it turns a passenger away.
    CreateSimpleDialogueButton(L::T("dialogue.conductor_go"), JournalPalette::Selected(), [this, sceneId] {
        Perehod_scens(sceneId);
        EndDialogue();
    });
    CreateSimpleDialogueButton(L::T("dialogue.conductor_cancel"), ThemeDefaultColor(),
                               [this] { DisplayCurrentNode(); });
    ScrollToTop();
}

}  // namespace cinder
