/*
 * Picks the dialogue tree for the NPC in reach and opens or hides the talk window around it.
 * SetNpcInReach stores the NPC, then Dialogue_button has StartDialogueWithNPC leave a tree in
 * `allDialogueTree`, with the story missions added as options, and hands it to DialogueManager.
 * Closing by the player or by leaving reach goes through the manager's EndDialogue if there is a
 * manager, while Dialogue_ex only hides the window and clears the portrait.
 */
#include "client/missions/dialogue/dialogues_ui.h"

#include <map>
#include <memory>

#include "base/enum_names.h"
#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "client/combat/peaceful/npc_kvest.h"
#include "client/missions/dialogue/dialogue_manager.h"
#include "client/missions/dialogue/dialogue_portrait.h"
#include "client/missions/model/missions_ui.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/localization/localized.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/scroll_view.h"
#include "shared/catalogs/missions/mission_catalog.h"
#include "shared/catalogs/missions/mission_order.h"

namespace cinder {
namespace {

constexpr std::string_view kNewYearStorekeeperTree = "Диалоги НПС/NewYear/NewYearStorekeeper";

// A mission with no category counts as story, as does "Company" in any letter case.
bool IsStory(const Mission& def) {
    return IsBlank(def.missionCategory) || EqualsIgnoreCase(def.missionCategory, "Company");
}

/// The story mission that comes before this one, if any.
const Mission* PreviousStoryMission(const Mission& def) {
    // One pass over the unsorted catalog is enough: it keeps the latest of the missions ordered
    // before `def`. With missions ordered 2, 1, 3, 5 and `def` at 5, it holds 2, passes over 1,
    // then ends on 3. The first story mission gets null.
    const Mission* previous = nullptr;
    for (const Mission& other : MissionCatalog::Defs()) {
        if (!IsStory(other) || MissionOrder::Compare(&other, &def) >= 0) continue;
        if (!previous || MissionOrder::Compare(&other, previous) > 0) previous = &other;
    }
    return previous;
}

// The option takes the mission through `missionTakeId` rather than an authored action. It requires
// the previous story mission to be done, which keeps the story in order; the first mission has no
// predecessor and so no condition.
DialogueOption TakeOption(const Mission& def, int32_t order) {
    DialogueOption option{.Text = def.missionName,
                          .TextTranslations = ToJson(def.missionNameTranslations),
                          .NextNodeID = -1,
                          .Order = order,
                          .tag = DialogueOptionTag::Story,
                          .missionTakeId = def.missionId};
    if (const Mission* previous = PreviousStoryMission(def)) {
        option.conditions.push_back({.Enemy_type = Condition::EnemyType::MissionDone, .value = previous->missionId});
    }
    return option;
}

DialogueOption EndOption(const Mission& def, int32_t order) {
    // Each language leads the title in its own words, and names the mission as that language does.
    Translations done;
    for (const auto& [language, lead] : {std::pair{"en", "Mission done: "}, {"kk", "Тапсырма орындалды: "}}) {
        done[language] = lead + Localized::PickIn(language, def.missionName, def.missionNameTranslations);
    }
    DialogueOption option{.Text = "Задание выполнено: " + def.missionName,
                          .TextTranslations = ToJson(done),
                          .NextNodeID = -1,
                          .Order = order,
                          .tag = DialogueOptionTag::Story,
                          .missionEndId = def.missionId};
    // The first condition names the mission itself, and a second one is added according to its
    // goal.
    option.conditions.push_back({.Enemy_type = Condition::EnemyType::Mission, .value = def.missionId});
    // A kill goal takes precedence: the item requirement is looked up only when `killNps` is below
    // 1. A mission with neither keeps the single condition above.
    if (def.killNps >= 1) {
        option.conditions.push_back({.Enemy_type = Condition::EnemyType::KillAll, .value = def.missionId});
    } else if (const auto item = MissionsUI::TryGetTurnInRequirement(def.missionId)) {
        option.conditions.push_back(
            {.Enemy_type = Condition::EnemyType::Item, .name = item->itemName, .value = item->amount});
    }
    return option;
}

}  // namespace

// `npc_dialog` and `allDialogueTree` are left out because they are filled at run time.
void DialoguesUI::Describe(TypeBuilder<DialoguesUI>& type) {
    type.Field("Interaction_Button", &DialoguesUI::Interaction_Button);
    type.Field("panel_window_original", &DialoguesUI::panel_window_original);
    type.Field("scrollRect_0", &DialoguesUI::scrollRect_0);
    type.Field("scrollRect_1", &DialoguesUI::scrollRect_1);
    type.Field("portrait", &DialoguesUI::portrait);
    type.Method("Dialogue_button", &DialoguesUI::Dialogue_button);
    type.Method("Dialogue_ex", &DialoguesUI::Dialogue_ex);
    type.Method("CloseByPlayer", &DialoguesUI::CloseByPlayer);
}

void DialoguesUI::OnCreate() {
    // If the claim fails, the rest is skipped, and this component leaves the window and button as
    // they are.
    if (!ClaimInstance(Instance, *this)) return;
    if (panel_window_original) panel_window_original->SetActive(false);
    if (Interaction_Button) Interaction_Button->SetActive(false);
}

void DialoguesUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

bool DialoguesUI::IsOpen() const {
    return panel_window_original && panel_window_original->IsActiveSelf();
}

void DialoguesUI::SetNpcInReach(NPC_Kvest* npc) {
    // The NPC is stored even while the layout editor holds the button, so only the button's
    // visibility waits for the next reach.
    npc_dialog = npc;
    // The HUD's layout editor shows the button while it is open; the next reach after it closes sets it again.
    if (Interaction_Button && !HudLayoutEditor::IsOpen()) Interaction_Button->SetActive(npc != nullptr);
    if (!npc && IsOpen()) {
        // The manager is preferred because it has a conversation to end; without one, hiding the
        // window is all that is left to do.
        if (DialogueManager* manager = DialogueManager::Instatnce.Get()) {
            manager->EndDialogue();
        } else {
            Dialogue_ex();
        }
    }
}

Asset<DialogueTree> DialoguesUI::WithMissionOptions(const Asset<DialogueTree>& tree, std::string_view npcKey) {
    // The options go into the start node, so a tree without one is returned unchanged.
    if (!tree || !tree->StartNode || npcKey.empty()) return tree;
    // Copies already made, by source tree and character, shared by all callers. The pointers are
    // weak, so the map does not keep a copy alive; `allDialogueTree` does that while it is in use.
    // An expired entry is rebuilt below and overwritten.
    static std::map<std::pair<const DialogueTree*, std::string>, std::weak_ptr<DialogueTree>> made;
    const auto key = std::pair(tree.get(), std::string(npcKey));
    if (const auto found = made.find(key); found != made.end()) {
        if (Asset<DialogueTree> kept = found->second.lock()) return kept;
    }
    // The source tree is shared, so the options go into a copy; added to the source, they would
    // pile up with each rebuild.
    auto copy = std::make_shared<DialogueTree>(*tree);
    // Generated options are numbered upwards from -99, below the authored default of 0. A
    // character that gives and takes back two missions gets -99 and -98 for the first, then -97
    // and -96 for the second.
    int32_t order = -100;
    for (const Mission& def : MissionCatalog::Defs()) {
        if (!IsStory(def)) continue;
        if (MissionsUI::ResolveMissionGiverKey(&def) == npcKey)
            copy->StartNode->Options.push_back(TakeOption(def, ++order));
        // The giver can take its mission back too, even if the mission leads to another NPC. A
        // character that meets both tests still gets one hand-in option.
        if (MissionsUI::IsMissionLeadingToNpc(&def, npcKey) || MissionsUI::ResolveMissionGiverKey(&def) == npcKey) {
            copy->StartNode->Options.push_back(EndOption(def, ++order));
        }
    }
    made[key] = copy;
    return copy;
}

void DialoguesUI::StartDialogueWithNPC(NPC_Kvest* npc) {
    // Cleared first, so that an early return leaves null and Dialogue_button does not open the
    // previous NPC's tree.
    allDialogueTree = nullptr;
    if (!npc) return Log::Error("NPC is null!");
    DialogueManager* manager = DialogueManager::Instatnce.Get();
    if (!manager) return Log::Error("DialogueManager.Instance is null!");
    const cinder::CharacterID id = npc->CharacterID;
    const auto value = static_cast<int32_t>(id);
    Asset<DialogueTree> tree;
    // Tested before the slots, so that in this scene the Storekeeper gets its seasonal tree and
    // not its usual one.
    if (id == cinder::CharacterID::Storekeeper && Scenes::Active().Name() == "NewYear SafeZone") {
        tree = DialogueTree::Probe(kNewYearStorekeeperTree);
    } else if (value >= 0 && value < static_cast<int32_t>(DialogueManager::kSlotCount)) {
        // Ids from 0 to `kSlotCount` - 1 have a slot in the manager; others are looked up in the
        // resources, and only there does a missing tree log a warning.
        tree = manager->SlotTree(id);
    } else {
        tree = manager->GetResourceDialogueTree(id);
        if (!tree) {
            Log::Warning("Неизвестный тип NPC!");
            return;
        }
    }
    // The character's enumerator name is the key that missions are matched against as giver or
    // target.
    allDialogueTree = WithMissionOptions(tree, NameOf(id));
}

void DialoguesUI::Dialogue_button() {
    StartDialogueWithNPC(npc_dialog.Get());
    DialogueManager* manager = DialogueManager::Instatnce.Get();
    // The choice above reports failure only by leaving the tree null, so it is tested here before
    // anything is shown.
    if (!npc_dialog || !manager || !allDialogueTree) return;
    if (!allDialogueTree->StartNode) {
        Log::Warning("[DialogueManager] У диалога нет начального узла.");
        return;
    }
    // The result is not needed: the conversation opens even for an NPC that gets no portrait.
    if (portrait) portrait->Show(npc_dialog.Get());
    if (panel_window_original) panel_window_original->SetActive(true);
    manager->StartDialogue(allDialogueTree);
    ScrollToTop();
}

void DialoguesUI::ScrollToTop() const {
    for (const Ref<ScrollView>& scroll : {scrollRect_0, scrollRect_1}) {
        if (scroll) scroll->SetVerticalPosition(1);
    }
}

// `npc_dialog` and `allDialogueTree` stay set, so the talk button can open the window again for
// the same NPC.
void DialoguesUI::Dialogue_ex() {
    if (portrait) portrait->Clear();
    if (panel_window_original) panel_window_original->SetActive(false);
}

void DialoguesUI::CloseByPlayer() {
    if (DialogueManager* manager = DialogueManager::Instatnce.Get()) return manager->EndDialogue();
    Dialogue_ex();
}

void DialoguesUI::SetPortraitSpeaking(bool speaking) {
    if (portrait) portrait->SetSpeaking(speaking);
}

void CharacterDialogueManager::Describe(TypeBuilder<CharacterDialogueManager>& type) {
    type.Method("StartDialogue", &CharacterDialogueManager::StartDialogue);
}

void CharacterDialogueManager::StartDialogue(cinder::CharacterID characterID) {
    // The tree goes to the manager as stored, with no mission options added and no window or
    // portrait opened here.
    const auto found = dialogues.find(characterID);
    if (found == dialogues.end()) return Log::Warning("Диалог для персонажа {} не найден.", NameOf(characterID));
    if (DialogueManager* manager = DialogueManager::Instatnce.Get()) manager->StartDialogue(found->second);
}

}  // namespace cinder
