/*
 * Runs a conversation with a character: it walks a dialogue tree node by node, types the node's
 * line and builds a button for each option that passes its conditions. `StartDialogue` sets the
 * tree and its first node, `DisplayCurrentNode` draws them, and a click goes through
 * `SelectOption`, which carries out the option's effects and then moves on or ends. `currentNode`
 * and `visibleOptions` point into the tree, so they are valid only while `currentTree` holds it.
 * Every screen leaves a function in `_redraw` with which it is drawn again when the language
 * changes. `EndDialogue` clears all of this state.
 */
#include "client/missions/dialogue/dialogue_manager.h"

#include <algorithm>

#include "base/enum_names.h"
#include "base/log.h"
#include "base/text.h"
#include "client/combat/peaceful/npc_kvest.h"
#include "client/items/inventory/composition_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/missions/dialogue/dialogues_ui.h"
#include "client/missions/model/missions_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/economy_outlet.h"
#include "client/outlets/maps_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/progression_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/localized.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/assets/asset_field.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/layout_element.h"
#include "shared/catalogs/locations/safe_camps.h"
#include "shared/catalogs/missions/mission_catalog.h"
#include "shared/catalogs/missions/mission_order.h"
#include "shared/catalogs/missions/seasonal_quests.h"
#include "shared/catalogs/progression/reputation_catalog.h"

namespace cinder {
namespace {

// The field name of each slot, in slot order. `SlotTree` uses the character's id as the index, so
// the order is part of the data: entry 21, `dialogueTreeGlava`, belongs to id 21. Inserting a name
// in the middle would shift every tree after it to another character.
constexpr std::string_view kSlotNames[DialogueManager::kSlotCount] = {
    "dialogueTreeTrader",
    "dialogueTreeTrader_1",
    "dialogueTreeTrader_2",
    "dialogueTreeTrader_3",
    "dialogueTreeTrader_4",
    "dialogueTreeTrader_5",
    "dialogueTreeTrader_6",
    "dialogueTreeScientist",
    "dialogueTreeScientist_1",
    "dialogueTreeScientist_2",
    "dialogueTreeScientist_3",
    "dialogueTreeScientist_4",
    "dialogueTreeScientist_5",
    "dialogueTreeScientist_6",
    "dialogueTreeMilitary",
    "dialogueTreeMilitary_1",
    "dialogueTreeMilitary_2",
    "dialogueTreeMilitary_3",
    "dialogueTreeMilitary_4",
    "dialogueTreeMilitary_5",
    "dialogueTreeMilitary_6",
    "dialogueTreeGlava",
    "dialogueTreeGlava_1",
    "dialogueTreeGlava_2",
    "dialogueTreeGlava_3",
    "dialogueTreeGlava_4",
    "dialogueTreeGlava_5",
    "dialogueTreeGlava_6",
    "dialogueTreeConductor",
    "dialogueTreeConductor_1",
    "dialogueTreeConductor_2",
    "dialogueTreeConductor_3",
    "dialogueTreeConductor_4",
    "dialogueTreeConductor_5",
    "dialogueTreeConductor_6",
    "dialogueTreeMechanic",
    "dialogueTreeMechanic_1",
    "dialogueTreeMechanic_2",
    "dialogueTreeMechanic_3",
    "dialogueTreeMechanic_4",
    "dialogueTreeMechanic_5",
    "dialogueTreeMechanic_6",
    "dialogueTreeStorekeeper",
    "dialogueTreeStorekeeper_1",
    "dialogueTreeStorekeeper_2",
    "dialogueTreeStorekeeper_3",
    "dialogueTreeStorekeeper_4",
    "dialogueTreeStorekeeper_5",
    "dialogueTreeStorekeeper_6",
    "dialogueTreeScientistWounded",
    "dialogueTreeDeadScientist",
    "Grandfather_Taras",
    "Scraps_of_documents",
    "dialogueTreeLabTerminal",
    "dialogueTreeLabGenerator",
    "dialogueTreeBunkerDoor",
    "dialogueTreeDesertGenerator",
    "dialogueTreeBunkerCore",
    "Colonel_Frolov",
};

// Added to the caption's preferred height: a caption 50 high makes a button of 90.
constexpr float kButtonPadding = 40;
constexpr double kTypingStep = 0.01;

// The label may sit on the button itself or on a child, and an inactive child counts too, so the
// caption is found even while it is switched off.
Label* CaptionOf(Object& button) {
    if (Label* own = button.Get<Label>()) return own;
    return button.FindInChildren<Label>(Include::Inactive);
}

MissionsUI* Missions() {
    return MissionsUI::Instance.Get();
}

// A blank category counts as "Company" and so is not a side mission. The seasonal test gets the
// category as it was written.
bool IsSideOrSeasonal(const Mission* def) {
    if (!def) return false;
    const std::string_view category =
        IsBlank(def->missionCategory) ? "Company" : std::string_view(def->missionCategory);
    return EqualsIgnoreCase(category, "Side") || SeasonalQuests::IsSeasonalCategory(def->missionCategory);
}

}  // namespace

void DialogueManager::Describe(TypeBuilder<DialogueManager>& type) {
    type.Field("text_name_nps_dialog", &DialogueManager::text_name_nps_dialog);
    type.Field("text_dialogue", &DialogueManager::text_dialogue);
    type.Field("buttonContainer", &DialogueManager::buttonContainer);
    type.Field("optionButtonTemplate", &DialogueManager::optionButtonTemplate);
    type.Field("dialogueBottomLines", &DialogueManager::dialogueBottomLines);
    type.Field("tutorialTips", &DialogueManager::tutorialTips);
    // The slots share one array but are registered as separate fields under their own names. Each
    // accessor captures its index by value, since the loop variable is gone when it is called.
    for (size_t index = 0; index < kSlotCount; ++index) {
        type.Field(
            std::string(kSlotNames[index]), [index](const DialogueManager& self) { return self.slots[index]; },
            [index](DialogueManager& self, Asset<DialogueTree> tree) { self.slots[index] = std::move(tree); });
    }
    type.Method("DisplayCurrentNode", &DialogueManager::DisplayCurrentNode);
    type.Method("EndDialogue", &DialogueManager::EndDialogue);
}

void DialogueManager::OnCreate() {
    Instatnce = *this;
}

void DialogueManager::OnEnable() {
    // A change of language says the screen again, its line at once.
    Listen(LocalizationManager::OnLanguageChanged(), [this] {
        // Nothing is drawn again outside a dialogue: `EndDialogue` empties both `currentTree` and
        // `_redraw`.
        if (!currentTree || !_redraw) return;
        // Runs a copy, because the screen assigns `_redraw` anew while it draws and would
        // otherwise destroy the function that is executing.
        const std::function<void()> redraw = _redraw;
        // Holds only for the call between the two assignments. `StartTyping` sees it and sets the
        // whole line at once, so a language change does not type the text from the beginning.
        _instantText = true;
        redraw();
        _instantText = false;
    });
}

// Without a character or a label the name on screen stays as it was.
void DialogueManager::ShowSpeakerName() const {
    const DialoguesUI* ui = DialoguesUI::Instance.Get();
    if (const NPC_Kvest* npc = ui ? ui->npc_dialog.Get() : nullptr; npc && text_name_nps_dialog) {
        text_name_nps_dialog->SetText(Localized::PickFromJson(npc->name_nps, npc->name_nps_translations));
    }
}

void DialogueManager::OnDestroy() {
    ReleaseInstance(Instatnce, *this);
}

// Trees ---------------------------------------------------------------------------------------------------------------

Asset<DialogueTree> DialogueManager::SlotTree(cinder::CharacterID id) const {
    const auto index = static_cast<size_t>(id);
    // An id past the last slot has no authored field and gives null.
    return index < kSlotCount ? slots[index] : nullptr;
}

// Looks for a tree by the character's name in three places: the dialogue folder, its `NewYear`
// folder, and then the seasonal stories. The first two stop at the first hit.
Asset<DialogueTree> DialogueManager::GetResourceDialogueTree(cinder::CharacterID id) {
    // A failed search is remembered as well, as a null tree, so each id is probed only once in the
    // lifetime of this object.
    if (const auto cached = _resourceTrees.find(id); cached != _resourceTrees.end()) return cached->second;
    std::string name(NameOf(id));
    // An id without an enum name is looked up by its number: 90 would probe for a tree called
    // "90".
    if (name.empty()) name = std::to_string(static_cast<int32_t>(id));
    Asset<DialogueTree> tree = DialogueTree::Probe(std::string(ResourceDialoguesPath) + name);
    if (!tree) tree = DialogueTree::Probe(std::string(ResourceDialoguesPath) + "NewYear/" + name);
    if (!tree) {
        // Every story whose prefix begins the name tries its own folder; the last one decides.
        for (const SeasonalQuests::Story& story : SeasonalQuests::Stories()) {
            // An empty prefix begins every name and would match all characters, so such a story is
            // passed over. For the prefix "Ab" the name "AbCd" becomes "Seasonal/Ab/Cd".
            if (story.Prefix.empty() || !name.starts_with(story.Prefix)) continue;
            tree = DialogueTree::Probe(std::string(ResourceDialoguesPath) + "Seasonal/" + story.Prefix + "/" +
                                       name.substr(story.Prefix.size()));
        }
    }
    _resourceTrees[id] = tree;
    return tree;
}

Asset<DialogueTree> DialogueManager::GetDialogueTreeByID(std::string_view dialogueTreeID) const {
    if (const auto found = dialogueTrees.find(dialogueTreeID); found != dialogueTrees.end()) return found->second;
    Log::Warning("Диалоговое дерево с ID {} не найдено.", dialogueTreeID);
    return nullptr;
}

// The screen of a node ------------------------------------------------------------------------------------------------

void DialogueManager::StartDialogue(Asset<DialogueTree> tree) {
    // The tree is stored before the node is taken from it, since `currentNode` is a bare pointer
    // into what `currentTree` holds.
    currentTree = std::move(tree);
    currentNode = currentTree && currentTree->StartNode ? &*currentTree->StartNode : nullptr;
    if (!currentNode) {
        Log::Warning("[DialogueManager] У диалога нет начального узла.");
        // Goes through the normal end, so a window already open for this dialogue is not left
        // standing and the unusable tree is let go.
        EndDialogue();
        return;
    }
    DisplayCurrentNode();
}

// The character comes from `DialoguesUI` and the scene from the object it stands on, not from the
// active scene. No character gives no speaker; a character outside any scene gets scene -1.
std::optional<DialogueManager::Speaker> DialogueManager::CurrentSpeaker() const {
    const DialoguesUI* ui = DialoguesUI::Instance.Get();
    const NPC_Kvest* npc = ui ? ui->npc_dialog.Get() : nullptr;
    if (!npc) return std::nullopt;
    const Scene* scene = npc->Owner().GetScene();
    return Speaker{.id = npc->CharacterID, .sceneId = scene ? Service<MapsOutlet>().SceneIdOf(*scene) : -1};
}

// Rebuilds the whole screen from the node, so it can be called at any time during a dialogue:
// after a step, on the way back from an extra screen, or for a new language.
void DialogueManager::DisplayCurrentNode() {
    if (!currentTree || !currentNode) return;
    _redraw = [this] { DisplayCurrentNode(); };
    ShowSpeakerName();
    StartTyping(currentNode->LocalizedText());
    // Also empties `visibleOptions`, so it has to come before the loop that fills it.
    RemoveButtons();
    for (const DialogueOption& option : currentNode->Options) {
        // Hiding and conditions are separate tests: this one removes the way into a mission the
        // player already has, even when the option's conditions pass.
        if (ShouldHideTakenSideMissionOption(&option)) continue;
        if (PassesConditions(option)) visibleOptions.push_back(&option);
    }
    // Stable, so options with the same `Order` keep their sequence in the tree: orders 1, 0, 1
    // show the second option first, then the first and the third.
    std::ranges::stable_sort(visibleOptions, {}, &DialogueOption::Order);
    for (size_t index = 0; index < visibleOptions.size(); ++index) {
        const DialogueOption& option = *visibleOptions[index];
        // The handler keeps the index, not the option. The list is not sorted again after this
        // point, and `SelectVisibleOption` checks the range.
        Button* button = AddButton(BuildButtonText(option.tag, option.LocalizedText()), GetTagColor(option.tag),
                                   [this, index] { SelectVisibleOption(static_cast<int>(index)); });
        if (!button) continue;
        ApplyButtonStyle(*button, CaptionOf(button->Owner()), option);
        if (option.tag == DialogueOptionTag::Story) _storyOptionButtons.emplace_back(*button);
        // Keyed by scene, so when two options lead to the same one, the later button replaces the
        // earlier.
        if (const std::optional<int32_t> scene = TryGetOptionTransferScene(option)) {
            _transferOptionButtons[*scene] = *button;
        }
    }
    // These follow the loop because the hand-in button compares itself with `visibleOptions`. The
    // first four append below the tree's options in this order; the camp buttons are inserted
    // higher up, at a place worked out from the options' indexes.
    TryCreateDynamicSideMissionTurnInButton();
    TryCreateDynamicSideMissionOfferButton();
    TryCreateMissionReminderButton();
    TryCreateReputationButton();
    TryCreateConductorCampButtons();
    ScrollToTop();
}

// All conditions must pass, and an option without any always does. The first that fails ends the
// check.
bool DialogueManager::PassesConditions(const DialogueOption& option) const {
    // For handing in these three missions an item condition also counts what lies in the
    // warehouse; for other options only the inventory counts.
    const bool includeWarehouse =
        option.missionEndId == 13103 || option.missionEndId == 13104 || option.missionEndId == 13107;
    for (const Condition& condition : option.conditions) {
        // Starts as failed, so a condition type that no case handles keeps the option hidden.
        bool passes = false;
        switch (condition.Enemy_type) {
            case Condition::EnemyType::Null: passes = true; break;
            case Condition::EnemyType::Level: {
                const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
                passes = registry && registry->Level() >= condition.value;
                break;
            }
            case Condition::EnemyType::Mission: passes = HasTakenMission(condition.value); break;
            case Condition::EnemyType::KillAll: passes = HasTakenMissionKillAll(condition.value); break;
            case Condition::EnemyType::Scene: passes = HasTakeScene(condition.value); break;
            case Condition::EnemyType::Item:
                passes = GetItemCount(condition.name, condition.value, includeWarehouse);
                break;
            case Condition::EnemyType::MissionDone: passes = HasCompletedMission(condition.value); break;
            // Also passes for a mission the player never took, and while there is no `MissionsUI`
            // to ask.
            case Condition::EnemyType::MissionNotDone: passes = !HasCompletedMission(condition.value); break;
        }
        if (!passes) return false;
    }
    return true;
}

// Taken and not yet ended. Together with `HasCompletedMission` this makes three cases, as both are
// false for a mission without a state; one is not the negation of the other.
bool DialogueManager::HasTakenMission(int32_t missionId) const {
    const MissionsUI* missions = Missions();
    const std::optional<MissionState> state = missions ? missions->TryGetState(missionId) : std::nullopt;
    return state && state->mission_end == 0;
}

bool DialogueManager::HasCompletedMission(int32_t missionId) const {
    const MissionsUI* missions = Missions();
    const std::optional<MissionState> state = missions ? missions->TryGetState(missionId) : std::nullopt;
    return state && state->mission_end != 0;
}

// Tells whether the kills of a mission are done. Normally the mission must still be open, but an
// ended "Company" mission also passes while the one right after it is in progress.
bool DialogueManager::HasTakenMissionKillAll(int32_t missionId) const {
    const MissionsUI* missions = Missions();
    if (!missions) return false;
    const std::optional<MissionState> state = missions->TryGetState(missionId);
    const Mission* def = missions->GetMissionDef(missionId);
    // A mission that asks for no kills never passes: with `killNps` 0 the condition fails instead
    // of being met at once.
    if (!state || !def || def->killNps < 1 || state->killNps < def->killNps) return false;
    if (state->mission_end == 0) return true;
    // Only the "Company" line, to which a blank category belongs, has a next mission to look for.
    if (!IsBlank(def->missionCategory) && !EqualsIgnoreCase(def->missionCategory, "Company")) return false;
    const Mission* next = nullptr;
    for (const Mission& other : MissionCatalog::Defs()) {
        const Mission* candidate = missions->GetMissionDef(other.missionId);
        if (!candidate || !MissionsUI::IsMissionCategory(candidate, "Company")) continue;
        // Finds the nearest successor in one pass: candidates at or before this mission are
        // dropped, and of the rest the smallest is kept. With the order A, B, C and A ended, B is
        // found, and the answer is whether B is taken. The catalog need not be sorted for this.
        if (MissionOrder::Compare(candidate, def) <= 0) continue;
        if (!next || MissionOrder::Compare(candidate, next) < 0) next = candidate;
    }
    return next && HasTakenMission(next->missionId);
}

// True when the player is anywhere but in the given scene, so a condition with value 12 hides its
// option in scene 12.
bool DialogueManager::HasTakeScene(int32_t sceneId) const {
    return Scenes::Active().BuildIndex() != sceneId;
}

// Answers whether there are enough, not how many. The name of the condition is first resolved to
// an item through the client, and the count goes by that item's `itemName`. Without a client, an
// inventory or a known item the answer is no, even for an amount of 0.
bool DialogueManager::GetItemCount(std::string_view slotName, int32_t amount, bool includeWarehouse) const {
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    InventoryUI* inventory = InventoryUI::Instance.Get();
    const ItemAsset item = client ? client->GetItem(slotName) : nullptr;
    if (!item || !inventory) return false;
    int count = inventory->GetItemCountInventory(SlotType::Inventory, item->itemName);
    if (includeWarehouse) count += inventory->GetItemCountInventory(SlotType::Sklad, item->itemName);
    return count >= amount;
}

// Buttons -------------------------------------------------------------------------------------------------------------

const std::map<DialogueOptionTag, std::string_view>& DialogueManager::TagLabels() {
    static const std::map<DialogueOptionTag, std::string_view> labels = {
        {DialogueOptionTag::Story, "dlgtag.story"},       {DialogueOptionTag::SideQuest, "dlgtag.side_quest"},
        {DialogueOptionTag::End, "dlgtag.end"},           {DialogueOptionTag::Shop, "dlgtag.shop"},
        {DialogueOptionTag::Barter, "dlgtag.barter"},     {DialogueOptionTag::Modes, "dlgtag.modes"},
        {DialogueOptionTag::Transfer, "dlgtag.transfer"}, {DialogueOptionTag::Talk, "dlgtag.talk"},
        {DialogueOptionTag::Back, "dlgtag.back"},         {DialogueOptionTag::Upgrade, "dlgtag.upgrade"},
        {DialogueOptionTag::Storage, "dlgtag.storage"},
    };
    return labels;
}

// A tag without a label leaves the text as it is; otherwise the translated label stands before it
// in brackets, as in "[Shop]  Show me your goods".
std::string DialogueManager::BuildButtonText(DialogueOptionTag tag, std::string_view optionText) {
    const auto label = TagLabels().find(tag);
    if (label == TagLabels().end()) return std::string(optionText);
    return "[" + L::T(label->second) + "]  " + std::string(optionText);
}

// The label's colour is chosen for the button's base colour, so both have to be set from the same
// value.
void DialogueManager::ApplyPlainButtonStyle(Button& btn, Label* btnText, Color baseColor) {
    if (Image* image = btn.Owner().Get<Image>()) JournalPalette::Apply(*image, baseColor);
    if (btnText) JournalPalette::LabelOn(*btnText, baseColor);
}

void DialogueManager::ApplyButtonStyle(Button& button, Label* text, const DialogueOption& option) {
    ApplyPlainButtonStyle(button, text, GetTagColor(option.tag));
}

// Tags without a case of their own, such as `Talk`, `Back` or `Barter`, take the default colour.
Color DialogueManager::GetTagColor(DialogueOptionTag tag) {
    switch (tag) {
        case DialogueOptionTag::Story:
        case DialogueOptionTag::SideQuest: return JournalPalette::Accent();
        case DialogueOptionTag::End: return JournalPalette::Danger();
        case DialogueOptionTag::Shop:
        case DialogueOptionTag::Upgrade: return ThemeGreenColor();
        case DialogueOptionTag::Transfer: return JournalPalette::Selected();
        default: return ThemeDefaultColor();
    }
}

Color DialogueManager::ThemeDefaultColor() {
    return JournalPalette::Button();
}

Color DialogueManager::ThemeGreenColor() {
    return JournalPalette::Success();
}

// Empty lines below the text: 2 gives two line breaks and a non-breaking space, so the last line
// has a character on it. Zero or less adds nothing.
std::string DialogueManager::BuildBottomPad(int lines) {
    if (lines < 1) return {};
    return std::string(static_cast<size_t>(lines), '\n') + "\u00A0";
}

// Clears the container and everything that refers to its buttons together, so no list is left
// pointing to a button of the previous screen.
void DialogueManager::RemoveButtons() {
    if (Object* container = buttonContainer.Get()) {
        // Goes backwards because detaching a child moves the ones after it down by one.
        for (int index = container->ChildCount() - 1; index >= 0; --index) {
            Object& child = container->Child(index);
            child.SetActive(false);
            // Taken out of the container before it is destroyed, so the next buttons start from
            // place 0 and the layout no longer counts the old ones.
            child.SetParent(nullptr, Keep::LocalPlacement);
            child.Destroy();
        }
    }
    _storyOptionButtons.clear();
    _transferOptionButtons.clear();
    visibleOptions.clear();
    // The names start again from "Option1" on every screen.
    _buttonsMade = 0;
}

// Sets the same height on the rectangle and on the layout element, so the container's layout keeps
// what the caption needs. Without a caption only the padding remains.
void DialogueManager::LayOut(Button& button) {
    Object& owner = button.Owner();
    Label* caption = CaptionOf(owner);
    const float height = (caption ? caption->PreferredHeight() : 0) + kButtonPadding;
    if (UiRect* rect = owner.Get<UiRect>()) rect->SetSize({MaxTextWidth, height});
    LayoutElement& layout = owner.GetOrAdd<LayoutElement>();
    layout.SetMinHeight(height);
    layout.SetPreferredHeight(height);
}

// Every button of the dialogue is made here, from the template. The result is null when the
// container, the template or its `Button` is missing, so callers have to check it before use.
Button* DialogueManager::AddButton(std::string_view caption, Color color, std::function<void()> onClick, int at) {
    if (!buttonContainer || !optionButtonTemplate) return nullptr;
    Object& owner = optionButtonTemplate->Clone(buttonContainer.Get());
    owner.SetName("Option" + std::to_string(++_buttonsMade));
    owner.SetActive(true);
    // A negative place leaves the clone where `Clone` put it; zero and above moves it among its
    // siblings.
    if (at >= 0) owner.SetSiblingIndex(at);
    Button* button = owner.Get<Button>();
    if (!button) return nullptr;
    Label* label = CaptionOf(owner);
    if (label) label->SetText(caption);
    ApplyPlainButtonStyle(*button, label, color);
    // Removes the handlers that came with the template, so only the one given here runs.
    button->OnClick.Reset();
    // An option may end the dialogue and take its own button with it: the handler outlives the button.
    button->OnClick.Subscribe(*this, [action = std::move(onClick)] { action(); });
    // Comes last because the height depends on the caption already set.
    LayOut(*button);
    return button;
}

Button* DialogueManager::CreateSimpleDialogueButton(std::string_view text, Color color, std::function<void()> onClick) {
    return AddButton(text, color, std::move(onClick));
}

// Null for a scene without a button on this screen, and also when the button has gone or is
// switched off.
Button* DialogueManager::GetVisibleTransferButton(int32_t sceneId) const {
    const auto found = _transferOptionButtons.find(sceneId);
    if (found == _transferOptionButtons.end() || !found->second) return nullptr;
    return found->second->Owner().IsActive() ? found->second.Get() : nullptr;
}

void DialogueManager::ScrollToTop() const {
    if (const DialoguesUI* ui = DialoguesUI::Instance.Get()) ui->ScrollToTop();
    if (buttonContainer) {
        // Rebuilds the container's layout right away, so the buttons just added are in place
        // without waiting for a later pass.
        if (UiRect* rect = buttonContainer->Get<UiRect>()) Layout::Rebuild(*rect);
    }
}

// Typing --------------------------------------------------------------------------------------------------------------

void DialogueManager::StopTyping() {
    _typing.Stop();
}

void DialogueManager::StartTyping(std::string text) {
    // Only one line may be typed at a time; an earlier routine would go on writing its own text
    // into the same label.
    StopTyping();
    if (_instantText) {
        if (text_dialogue) text_dialogue->SetText(text + BuildBottomPad(dialogueBottomLines));
        if (DialoguesUI* ui = DialoguesUI::Instance.Get()) ui->SetPortraitSpeaking(false);
        return;
    }
    // The text is moved into the routine, which runs on long after this call has returned.
    _typing = StartRoutine(TypeText(std::move(text)));
}

// Writes the text one character per step and keeps the portrait speaking until the last one. If
// the routine is stopped early, its last line does not run; the portrait is then up to whatever
// comes next.
Routine DialogueManager::TypeText(std::string textToType) {
    if (DialoguesUI* ui = DialoguesUI::Instance.Get()) ui->SetPortraitSpeaking(!textToType.empty());
    const std::string pad = BuildBottomPad(dialogueBottomLines);
    // By characters, never by the bytes of one.
    const std::u32string characters = ToUtf32(textToType);
    // Text with its own tags takes the other branch, since a cut in the middle of a tag would show
    // pieces of it.
    if (text_dialogue && text_dialogue->IsRichText() && textToType.find('<') == std::string::npos) {
        // The rest stays laid out in a transparent colour, so that the lines do not wrap anew as the text grows.
        for (size_t shown = 0; shown <= characters.size(); ++shown) {
            // Tested again on each step, as the label may disappear while the routine waits.
            if (text_dialogue) {
                text_dialogue->SetText(ToUtf8(std::u32string_view(characters).substr(0, shown)) + "<color=#00000000>" +
                                       ToUtf8(std::u32string_view(characters).substr(shown)) + "</color>" + pad);
            }
            co_await Delay(kTypingStep);
        }
    } else {
        std::string typed;
        if (text_dialogue) text_dialogue->SetText(pad);
        for (const char32_t character : characters) {
            // Appending a whole code point keeps `typed` valid UTF-8 after every step, also for
            // Cyrillic letters of two bytes.
            AppendCodePoint(typed, character);
            if (text_dialogue) text_dialogue->SetText(typed + pad);
            co_await Delay(kTypingStep);
        }
    }
    if (DialoguesUI* ui = DialoguesUI::Instance.Get()) ui->SetPortraitSpeaking(false);
}

// Choosing ------------------------------------------------------------------------------------------------------------

void DialogueManager::SelectVisibleOption(int optionIndex) {
    if (optionIndex < 0 || optionIndex >= static_cast<int>(visibleOptions.size())) return;
    SelectOption(visibleOptions[static_cast<size_t>(optionIndex)]);
}

// Carries out everything the option asks for in a fixed order: missions, transfer, shop, storage,
// then the authored actions. Only after that does the dialogue move on.
void DialogueManager::SelectOption(const DialogueOption* selectedOption) {
    if (!selectedOption) return;
    if (selectedOption->Condition && !selectedOption->Condition()) return;
    // The option lives in the tree, which an action that ends the dialogue lets go of.
    const Asset<DialogueTree> keep = currentTree;
    const DialogueOption& option = *selectedOption;
    // Ids below 1 mean that the option has no such effect.
    if (option.missionTakeId >= 1) Mission_take(option.missionTakeId);
    if (option.missionEndId >= 1) Mission_end(option.missionEndId);
    if (option.transferSceneId >= 1) Perehod_scens(option.transferSceneId);
    if (option.openSeasonalShop) ActivShop();
    if (option.openSeasonalStorage) ScladEn();
    for (const ActionEvent& event : option.actions) {
        for (const PersistentCall& call : event.calls) Invoke(call);
    }
    // One of the actions may have ended the dialogue; then there is no tree left to look up the
    // next node in.
    if (!currentTree) return;
    currentNode = currentTree->GetNodeByID(option.NextNodeID);
    // A next id that the tree does not know ends the dialogue, which is also how an option without
    // a continuation closes it.
    if (!currentNode) {
        EndDialogue();
    } else {
        DisplayCurrentNode();
    }
}

// Can be called with no dialogue running, as each step copes with empty state. The buttons go
// before the tree, since `visibleOptions` points into it.
void DialogueManager::EndDialogue() {
    StopTyping();
    if (DialoguesUI* ui = DialoguesUI::Instance.Get()) ui->Dialogue_ex();
    RemoveButtons();
    currentNode = nullptr;
    currentTree = nullptr;
    _redraw = nullptr;
}

// Actions -------------------------------------------------------------------------------------------------------------

void DialogueManager::Invoke(const PersistentCall& call) {
    const std::string_view method = call.method;
    if (method == "Mission_take") return Mission_take(call.intArgument);
    if (method == "Mission_end") return Mission_end(call.intArgument);
    if (method == "Perehod_scens") return Perehod_scens(call.intArgument);
    if (method == "ActivShop") return ActivShop();
    if (method == "ScladEn") return ScladEn();
    if (method == "Panel_barter_en") return Panel_barter_en();
    if (method == "OpenGameModesPanel") return OpenGameModesPanel();
    if (method == "OpenDungeon") return OpenDungeon(call.intArgument);
    if (method == "OpenItemUpgradeWithInventory") return OpenItemUpgradeWithInventory();
    if (method == "Remove_item_1" || method == "Remove_item_5" || method == "Remove_item_10") {
        return Remove_item(method, call.stringArgument);
    }
    if (method == "ShowTutorialTip") return ShowTutorialTip(call.intArgument);
    if (method == "HideTutorialTip") return HideTutorialTip();
    if (method == "EndDialogue") return EndDialogue();
    if (method == "DisplayCurrentNode") return DisplayCurrentNode();
    Log::Warning("[DialogueManager] Неизвестное действие диалога: {}", method);
}

void DialogueManager::Mission_take(int32_t missionId) {
    if (MissionsUI* missions = Missions()) missions->mission_take(missionId);
}

// Only sends the request. Nothing is marked as ended here, so a check made right after it may
// still see the mission as taken.
void DialogueManager::Mission_end(int32_t missionId) {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return Log::Warning("Нет подключения (TCP), нельзя отправить Mission_end.");
    client->Send(MissionEndRequestMessage{.missionId = missionId});
}

void DialogueManager::Perehod_scens(int32_t sceneId) {
    VehicleOutlet& vehicles = Service<VehicleOutlet>();
    // A passenger cannot leave the vehicle by a transfer; the driver passes this check. The
    // message needs the game's HUD, but the refusal holds without it.
    if (vehicles.IsLocalPlayerMounted() && vehicles.IsPassenger()) {
        if (MenuGameOnline::Instance) Service<NotificationOutlet>().Say("map.cant_move_on_transport");
        return;
    }
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendProvodnikScene(sceneId);
}

void DialogueManager::ActivShop() {
    Service<EconomyOutlet>().OpenTraderShop();
}

void DialogueManager::ScladEn() {
    if (CompositionUI* warehouse = CompositionUI::instance.Get()) warehouse->sclad_en();
}

void DialogueManager::Panel_barter_en() {
    Service<EconomyOutlet>().OpenBarter();
}

void DialogueManager::OpenGameModesPanel() {
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) hud->PanelViborRegimaEn();
}

void DialogueManager::OpenDungeon(int32_t dungeonId) {
    Service<ModesOutlet>().OpenDungeon(dungeonId);
}

void DialogueManager::OpenItemUpgradeWithInventory() {
    // The inventory has to be open before its upgrade panel. The instance is read again for the
    // second step instead of relying on the first pointer.
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->EnsureInventoryOpen();
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->OpenUpgradePanelEmpty();
}

// Changes nothing and only logs. The authored actions still name it, and handling them here keeps
// them out of the unknown action warning.
void DialogueManager::Remove_item(std::string_view operation, std::string_view amount) {
    Log::Info("[DialogueManager] Skip local {} for '{}', inventory is server-authoritative now.", operation, amount);
}

void DialogueManager::ShowTutorialTip(int32_t index) {
    // The finder is a function set from elsewhere and may be empty, which counts as having no
    // panel.
    TutorialTipPanel* tips = FindTutorialTips ? FindTutorialTips() : nullptr;
    if (!tips) Log::Warning("[DialogueManager] Education не найден на сцене.");
    // With three tips the indexes 0 to 2 are valid. The index is checked even without a panel, so
    // both problems are reported in the log.
    if (index >= 0 && index < static_cast<int32_t>(tutorialTips.size())) {
        if (tips) tips->ShowTip(tutorialTips[index].text);
        return;
    }
    Log::Warning("[DialogueManager] ShowTutorialTip: индекс {} выходит за пределы массива tutorialTips (размер {}).",
                 index, tutorialTips.size());
}

void DialogueManager::HideTutorialTip() {
    if (TutorialTipPanel* tips = FindTutorialTips ? FindTutorialTips() : nullptr) tips->HideTip();
}

// Queries over the tree -----------------------------------------------------------------------------------------------

std::optional<int32_t> DialogueManager::TryGetSideMissionTakeIdFromActions(
    const std::vector<ActionEvent>& actions) const {
    const MissionsUI* missions = Missions();
    if (!missions) return std::nullopt;
    for (const ActionEvent& event : actions) {
        const std::optional<int32_t> id = TryGetMissionTakeId(event);
        // A mission of another category does not end the search; a later action may still take a
        // side mission.
        if (id && IsSideOrSeasonal(missions->GetMissionDef(*id))) return id;
    }
    return std::nullopt;
}

// Searches depth first for the mission that an option finally leads to: its own `missionTakeId`,
// then its actions, then the options of the next node. Ids in `missionTakeId` are accepted
// whatever the category, while actions must take a side or seasonal mission.
std::optional<int32_t> DialogueManager::TryGetSideMissionTakeIdFromOptionBranch(
    const DialogueOption& option, std::set<int32_t>& visitedNodeIds) const {
    if (option.missionTakeId >= 1) return option.missionTakeId;
    if (const std::optional<int32_t> id = TryGetSideMissionTakeIdFromActions(option.actions)) return id;
    // Inserting the id both marks the node and tells whether it was new. Trees may loop, for
    // example 3 to 5 and back to 3, and the second visit to 3 ends here. The set is shared by all
    // branches, so no node is searched twice.
    if (!currentTree || option.NextNodeID <= 0 || !visitedNodeIds.insert(option.NextNodeID).second) {
        return std::nullopt;
    }
    const DialogueNode* node = currentTree->GetNodeByID(option.NextNodeID);
    if (!node || node->Options.empty()) return std::nullopt;
    // An option that leads back to the start would bring in every other branch of the dialogue and
    // find missions that have nothing to do with it.
    if (currentTree->StartNode && node->NodeID == currentTree->StartNode->NodeID) return std::nullopt;
    for (const DialogueOption& next : node->Options) {
        if (const std::optional<int32_t> id = TryGetSideMissionTakeIdFromOptionBranch(next, visitedNodeIds)) return id;
    }
    return std::nullopt;
}

// Decides from the surest sign to the weakest: the option's own mission, one taken by its actions,
// and last a search through the branch, made only for options that look like the way into a side
// mission.
bool DialogueManager::ShouldHideTakenSideMissionOption(const DialogueOption* option) const {
    const MissionsUI* missions = Missions();
    if (!option || !missions) return false;
    if (option->missionTakeId >= 1) return missions->HasMission(option->missionTakeId);
    if (const std::optional<int32_t> id = TryGetSideMissionTakeIdFromActions(option->actions)) {
        return missions->HasMission(*id);
    }
    // A side quest option that hands a mission in is no entry by its tag, so it stays available
    // while the mission is held.
    const bool entry = (option->tag == DialogueOptionTag::SideQuest && option->missionEndId < 1) ||
                       LooksLikeSideMissionEntryOption(option->Text);
    if (!entry) return false;
    std::set<int32_t> visited;
    const std::optional<int32_t> found = TryGetSideMissionTakeIdFromOptionBranch(*option, visited);
    if (!found) return false;
    // Such a story continues through the same entry, so the option stays while its mission is in
    // progress and is hidden only once the mission is held but no longer open.
    if (SeasonalQuests::IsChristmasStoryMission(*found) && HasTakenMission(*found)) return false;
    return missions->HasMission(*found);
}

// Looks at the option's own actions and one node ahead, no further, which covers a transfer behind
// a confirmation node. The first scene found wins.
std::optional<int32_t> DialogueManager::TryGetOptionTransferScene(const DialogueOption& option) const {
    if (const std::optional<int32_t> scene = TryGetTransferSceneFromActions(option.actions)) return scene;
    if (!currentTree || option.NextNodeID <= 0) return std::nullopt;
    const DialogueNode* node = currentTree->GetNodeByID(option.NextNodeID);
    // An option that returns to the node on screen would otherwise take on the transfer of one of
    // its neighbours.
    if (!node || node->Options.empty() || node == currentNode) return std::nullopt;
    for (const DialogueOption& next : node->Options) {
        if (const std::optional<int32_t> scene = TryGetTransferSceneFromActions(next.actions)) return scene;
    }
    return std::nullopt;
}

std::set<int32_t> DialogueManager::CollectTreeTransferScenes() const {
    std::set<int32_t> scenes;
    if (!currentTree) return scenes;
    const auto collect = [&](const DialogueNode& node) {
        for (const DialogueOption& option : node.Options) {
            if (const std::optional<int32_t> scene = TryGetTransferSceneFromActions(option.actions)) {
                scenes.insert(*scene);
            }
        }
    };
    if (currentTree->StartNode) collect(*currentTree->StartNode);
    // Should the start node also be in `Nodes`, reading it twice is harmless, because the set
    // keeps each scene once.
    for (const DialogueNode& node : currentTree->Nodes) collect(node);
    return scenes;
}

// Looks through all nodes without regard to conditions or to whether the player can reach them.
// Both ways of giving a mission count: the option's own field and an action.
bool DialogueManager::TreeAlreadyOffersMission(int32_t missionId) const {
    if (!currentTree) return false;
    std::set<int32_t> seen;
    const auto offers = [&](const DialogueNode& node) {
        // A node id already seen is skipped, so the start node is not searched again when it also
        // appears in `Nodes`.
        if (!seen.insert(node.NodeID).second) return false;
        return std::ranges::any_of(node.Options, [&](const DialogueOption& option) {
            if (option.missionTakeId == missionId) return true;
            return std::ranges::any_of(option.actions, [&](const ActionEvent& event) {
                const std::optional<int32_t> id = TryGetMissionTakeId(event);
                return id && *id == missionId;
            });
        });
    };
    if (currentTree->StartNode && offers(*currentTree->StartNode)) return true;
    return std::ranges::any_of(currentTree->Nodes, offers);
}

}  // namespace cinder
