// The camp tour, which walks the player to five service NPCs of the starting camp and has him use each service once,
// and the map tour, which explains the map window step by step. Both follow the story chain of the tutorial.

#include <glm/geometric.hpp>

#include "base/enum_names.h"
#include "client/combat/peaceful/npc_kvest.h"
#include "client/economy/barter/barter_slot.h"
#include "client/economy/barter/barter_ui.h"
#include "client/economy/shop/shop_ui.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/inventory/composition_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/sklad_pages.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/maps/map_ui.h"
#include "client/missions/dialogue/dialogue_manager.h"
#include "client/missions/dialogue/dialogues_ui.h"
#include "client/missions/navigation/mission_navigation_controller.h"
#include "client/missions/tutorial/new_player_tutorial.h"
#include "client/missions/tutorial/tutorial_targets.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/localized.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

using namespace TutorialTargets;

// Names that the storage stop prefers for its trial deposit, in order of preference.
// FindTutorialStorageItem takes the first one the player carries, so reordering the list changes
// which item he is asked to store.
constexpr std::array<std::string_view, 4> kStorageCandidates{"Сухпаек", "Хлеб", "Бинт", "Фальшфейер"};

// Null counts as no inventory slot, so the result of SelectedSlot() can be passed in unchecked.
// The stops use this to tell a selection in the inventory from one in storage or equipment.
bool IsInventory(const SlotCanvas* slot) {
    return slot && slot->slotType == SlotType::Inventory;
}

}  // namespace

// Item lookups --------------------------------------------------------------------------------------------------------

bool NewPlayerTutorial::HoldsItem(const SlotCanvas* slot) {
    // A true result guarantees a non-null slot and a non-null itemVizual. The lookups below rely
    // on that when they read itemVizual without a check of their own.
    return slot && !slot->isEmpty && slot->itemVizual;
}

// The match is on the exact item name, letter for letter, and a null or empty slot gives false for
// whatever name is asked.
bool NewPlayerTutorial::HoldsItem(const SlotCanvas* slot, std::string_view name) {
    return HoldsItem(slot) && slot->itemVizual->itemName == name;
}

// Adds up the stack sizes, so stacks of 3 and 4 give 7. The trader's stop reads a result of 0 as
// everything sold.
int NewPlayerTutorial::CountBackpackItem(const InventoryUI& inventory, std::string_view name) {
    int count = 0;
    for (const SlotCanvas* slot : inventory.CarriedSlots()) {
        if (HoldsItem(slot, name)) count += slot->slotAmount;
    }
    return count;
}

// Unlike CountBackpackItem, this counts an occupied slot as at least one: amounts 0, 1 and 5 give
// 1 + 1 + 5 = 7. An item whose slot carries no amount therefore still shows up when it is put into
// storage. An empty name gives 0.
int NewPlayerTutorial::CountItemInSlots(const std::vector<SlotCanvas*>& slots, std::string_view name) {
    if (name.empty()) return 0;
    int count = 0;
    for (const SlotCanvas* slot : slots) {
        if (HoldsItem(slot, name)) count += slot->slotAmount < 2 ? 1 : slot->slotAmount;
    }
    return count;
}

// Returns the first match in slot order, or null. With includeInactive false a slot whose object
// is inactive is passed over, which suits hints that must point at something on screen.
SlotCanvas* NewPlayerTutorial::FindItemInSlots(const std::vector<SlotCanvas*>& slots, std::string_view name,
                                               bool includeInactive) {
    for (SlotCanvas* slot : slots) {
        if (!HoldsItem(slot, name)) continue;
        if (includeInactive || slot->Owner().IsActive()) return slot;
    }
    return nullptr;
}

// Searches the carried slots alone; equipped and stored items are not found here.
SlotCanvas* NewPlayerTutorial::FindInventoryItem(const InventoryUI& inventory, std::string_view name,
                                                 bool includeInactive) {
    return FindItemInSlots(inventory.CarriedSlots(), name, includeInactive);
}

// Picks the item the player will deposit and take back. The preferred names come first, then the
// first carried item of an ordinary kind; null means he carries nothing suitable, and the storage
// stop then ends early.
SlotCanvas* NewPlayerTutorial::FindTutorialStorageItem(const InventoryUI& inventory) {
    for (const std::string_view name : kStorageCandidates) {
        // The outer loop runs over names and not slots, so a later slot holding the first name
        // beats an earlier slot holding the second. Inactive slots count too, as the inventory may
        // be closed when the stop begins.
        if (SlotCanvas* slot = FindInventoryItem(inventory, name, true)) return slot;
    }
    for (SlotCanvas* slot : inventory.CarriedSlots()) {
        // The second pass leaves the upgrade material alone, which the scientist's stop needs to
        // find among the carried items.
        if (!HoldsItem(slot) || slot->itemVizual->itemName == UpgradeMaterialName) continue;
        // Item types not listed, weapons among them, are passed over, and the search goes on with
        // the next slot.
        switch (slot->itemVizual->itemInfo.itemType) {
            case ItemTypeOnline::Food:
            case ItemTypeOnline::Resources:
            case ItemTypeOnline::Medicine:
            case ItemTypeOnline::Other: return slot;
            default: break;
        }
    }
    return nullptr;
}

// The starter weapon wins wherever it lies, even in an equipment slot behind other carried
// weapons. Without it the first weapon found is returned, carried before equipped, and null if
// there is none.
SlotCanvas* NewPlayerTutorial::FindUpgradeWeapon(const InventoryUI& inventory) {
    SlotCanvas* firstWeapon = nullptr;
    for (const std::vector<SlotCanvas*>* slots : {&inventory.CarriedSlots(), &inventory.EquipmentSlots()}) {
        for (SlotCanvas* slot : *slots) {
            if (!HoldsItem(slot) || slot->itemVizual->itemInfo.itemType != ItemTypeOnline::Wepon) continue;
            if (slot->itemVizual->itemName == StarterWeaponName) return slot;
            if (!firstWeapon) firstWeapon = slot;
        }
    }
    return firstWeapon;
}

// Walks the offers in the order the panel's children are found and returns the first whose price
// and required items the player can cover now. Null means no such offer, or that the panel or the
// player's data are not there.
Barter_slot* NewPlayerTutorial::FindFirstAffordableBarterOffer(const BarterUI& barter) {
    const Object* panel = barter.panel_barter.Get();
    if (!panel) return nullptr;
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    InventoryUI* inventory = InventoryUI::Instance.Get();
    for (Barter_slot* offer : panel->FindAllInChildren<Barter_slot>()) {
        if (!offer->item) continue;
        // An administrator is shown the first offer whatever it costs.
        if (registry && registry->playerAdministrator == 1) return offer;
        // Without the registry there is no money to compare, and without the inventory no item
        // counts, so no offer can be judged.
        if (!registry || !inventory) return nullptr;
        const ItemDef& def = offer->item->itemInfo;
        if (def.purchase_price > registry->mony) continue;
        // Requirements are summed per item before they are compared. Two lines asking for 2 and 3
        // of the same item need 5 in all; tested one by one, a player with 3 would pass both. The
        // 64-bit sum keeps large quantities from overflowing.
        std::vector<std::pair<int32_t, int64_t>> needs;
        for (const RequirementDef& requirement : def.requirements) {
            auto same = std::ranges::find(needs, requirement.itemId, &std::pair<int32_t, int64_t>::first);
            if (same == needs.end()) {
                needs.emplace_back(requirement.itemId, requirement.quantity);
            } else {
                same->second += requirement.quantity;
            }
        }
        bool met = true;
        for (const auto& [itemId, quantity] : needs) {
            const ItemAsset item = ClientItemsBootstrap::GetItemById(itemId);
            // A requirement whose item cannot be looked up counts as unmet, so such an offer is
            // not recommended.
            if (!item || inventory->GetCraftItemCount(item->itemName) < quantity) {
                met = false;
                break;
            }
        }
        if (met) return offer;
    }
    return nullptr;
}

// The camp tour -------------------------------------------------------------------------------------------------------

DialogueOptionTag NewPlayerTutorial::GetTourServiceTag(CharacterID id) {
    // Names the dialogue option RunTour looks for at each stop. The default covers the Conductor,
    // whose service is the transfer.
    switch (id) {
        case CharacterID::Trader: return DialogueOptionTag::Shop;
        case CharacterID::Scientist: return DialogueOptionTag::Upgrade;
        case CharacterID::Mehanic: return DialogueOptionTag::Barter;
        case CharacterID::Storekeeper: return DialogueOptionTag::Storage;
        default: return DialogueOptionTag::Transfer;
    }
}

// Entry to the camp tour. If it was done before, or the player is not in the camp, control goes
// straight on to the map tour, which makes the same kind of check for itself.
void NewPlayerTutorial::StartTourOrFinish() {
    if (!IsDone("tutorial_tour_done_") && InCamp()) {
        _tourIndex = 0;
        _tourExplainLeft = -1;
        // Clears the remembered NPC as well, so the first RunTour call takes fresh starting values
        // for stop 0.
        ResetTourStopState();
        if (_tourSkipButton) _tourSkipButton->SetActive(true);
        _phase = Phase::Tour;
        return;
    }
    StartMapOrFinish();
}

// Reached when the camp tour ends, is skipped or does not apply. The navigation target and the
// skip button are cleared first, since the map tour and Finish() can both follow.
void NewPlayerTutorial::StartMapOrFinish() {
    MissionNavigationController::ClearTutorialTarget();
    if (_tourSkipButton) _tourSkipButton->SetActive(false);
    const MapUI* map = MapUI::Instance.Get();
    // With the map tour already done, or no map panel to explain, the tutorial ends here.
    if (IsDone("tutorial_map_done_") || !map || !map->Panel_Map) return Finish();
    _mapStep = MapStep::Open;
    // Empty means that no location name has been noted yet; the PickLocation step fills it in when
    // it first runs.
    _mapStartLocationName.reset();
    ShowMapNext(false);
    if (_mapSkipButton) _mapSkipButton->SetActive(true);
    _phase = Phase::Map;
}

// The phase check makes a late or repeated click harmless: after the first one the phase is no
// longer Tour, and the map tour would otherwise be restarted from its first step.
void NewPlayerTutorial::SkipTour() {
    if (_closing || _phase != Phase::Tour) return;
    WriteKey("tutorial_tour_done_");
    StartMapOrFinish();
}

// Ends the map tour for good. Besides a skip it serves the Next button on the last step and a map
// that has disappeared. The check on Finishing keeps Finish() from being entered a second time.
void NewPlayerTutorial::SkipMapTour() {
    if (_closing || _phase == Phase::Finishing) return;
    ShowMapNext(false);
    if (_mapSkipButton) _mapSkipButton->SetActive(false);
    WriteKey("tutorial_map_done_");
    Finish();
}

// Returns the first active NPC with this id, or null. RunTour looks it up anew on each call and
// keeps no pointer between calls, so an NPC that disappears is simply not found.
NPC_Kvest* NewPlayerTutorial::FindTourNpc(CharacterID id) {
    // The registry of enabled quest characters holds a camp's few, so this costs nothing worth throttling.
    for (const Ref<NPC_Kvest>& npc : NPC_Kvest::Active()) {
        if (npc && npc->CharacterID == id && npc->Owner().IsActive()) return npc.Get();
    }
    return nullptr;
}

// Here -1 means not measured yet, which must stay distinct from 0: a weapon at upgrade level 0 is
// a valid starting value. The stop methods test for it and measure late where BeginTourStop could
// not.
void NewPlayerTutorial::ResetTourStopState() {
    _tourStateNpc.reset();
    _tourExplainLeft = -1;
    _tourExplainText.clear();
    _tourStartHides = -1;
    _tourStorageItemName.clear();
    _tourStartStorageAmount = -1;
    _tourStorageDeposited = false;
    _tourStorageBefore.clear();
    _tourStorageSlotId = -1;
    _tourStartWeaponUpgrade = -1;
    _tourStartSuccessfulTrades = -1;
}

// Notes the amount per storage slot so that the slot which received the deposit can be told apart
// later. _tourStorageItemName must be set first, as slots with other items are left out.
void NewPlayerTutorial::RememberStorageSlots(const InventoryUI& inventory) {
    _tourStorageBefore.clear();
    for (const SlotCanvas* slot : inventory.StorageSlots()) {
        if (HoldsItem(slot, _tourStorageItemName)) _tourStorageBefore[slot->slotId] = slot->slotAmount;
    }
}

// Records what the player had before using the service; a stop counts as done once the current
// value differs from it in the right direction. The reset must come first, as it would wipe these
// values.
void NewPlayerTutorial::BeginTourStop(CharacterID id) {
    ResetTourStopState();
    _tourStateNpc = id;
    const InventoryUI* inventory = InventoryUI::Instance.Get();
    // If the inventory is missing here the value stays at -1, and RunTraderStop takes the count
    // when the shop is open.
    if (id == CharacterID::Trader && inventory) _tourStartHides = CountBackpackItem(*inventory, HuntItemName);
    if (id == CharacterID::Storekeeper && inventory) {
        if (const SlotCanvas* item = FindTutorialStorageItem(*inventory)) {
            _tourStorageItemName = item->itemVizual->itemName;
            _tourStartStorageAmount = CountItemInSlots(inventory->StorageSlots(), _tourStorageItemName);
            RememberStorageSlots(*inventory);
        }
    }
    if (id == CharacterID::Scientist && inventory) {
        // With no weapon the level stays at -1. RunScientistStop then either takes the level of a
        // weapon found later or ends the stop with an explanation.
        if (const SlotCanvas* weapon = FindUpgradeWeapon(*inventory)) _tourStartWeaponUpgrade = weapon->upgradeLevel;
    }
    if (id == CharacterID::Mehanic) {
        if (const BarterUI* barter = BarterUI::Instance.Get()) _tourStartSuccessfulTrades = barter->SuccessfulTrades();
    }
}

// Only starts the closing message and its countdown; RunTour moves on to the next stop when the
// time is up. Callers show the text themselves, because RunTour has already passed its countdown
// branch in that call.
void NewPlayerTutorial::CompleteTourStop(std::string message) {
    MissionNavigationController::ClearTutorialTarget();
    _tourExplainText = std::move(message);
    _tourExplainLeft = TourExplainSeconds;
}

// Covers the four service windows: shop, storage, barter and upgrade. RunTour asks after the
// current stop has declined, so a true result there means a window that this stop does not handle.
bool NewPlayerTutorial::IsAnyServicePanelOpen() {
    if (const ShopUI* shop = ShopUI::Instance.Get(); shop && IsShown(shop->panel_shop.Get())) return true;
    if (const CompositionUI* storage = CompositionUI::instance.Get(); storage && IsShown(storage->panel_sclad.Get())) {
        return true;
    }
    if (const BarterUI* barter = BarterUI::Instance.Get(); barter && IsShown(barter->panel_barter.Get())) return true;
    const InventoryUI* inventory = InventoryUI::Instance.Get();
    return inventory && IsShown(inventory->UpgradePanel());
}

// A character outside the listed roles gets null, as does any character while the dialogue manager
// is missing. DescribeNpc then falls back to its general text.
Asset<DialogueTree> NewPlayerTutorial::GetCampDialogueTree(CharacterID id) {
    static constexpr std::array kCampRoles{CharacterID::Trader,     CharacterID::Scientist, CharacterID::Military,
                                           CharacterID::Glava,      CharacterID::Conductor, CharacterID::Mehanic,
                                           CharacterID::Storekeeper};
    const DialogueManager* manager = DialogueManager::Instatnce.Get();
    if (!manager || std::ranges::find(kCampRoles, id) == kCampRoles.end()) return nullptr;
    return manager->SlotTree(id);
}

// Tags may be added twice, which does no harm: DescribeNpc merely asks whether a tag is present.
void NewPlayerTutorial::AddTags(const DialogueNode& node, std::vector<DialogueOptionTag>& tags) {
    for (const DialogueOption& option : node.Options) tags.push_back(option.tag);
}

// Builds the list of services from the options in the NPC's dialogue tree, so the hint follows the
// dialogue data and not a fixed text per character.
std::string NewPlayerTutorial::DescribeNpc(CharacterID id) {
    std::vector<DialogueOptionTag> tags;
    if (const Asset<DialogueTree> tree = GetCampDialogueTree(id)) {
        if (tree->StartNode) AddTags(*tree->StartNode, tags);
        for (const DialogueNode& node : tree->Nodes) AddTags(node, tags);
    }
    // This order decides the order in the sentence, and each service appears once at most. Tags
    // found as Shop, Story, Shop give the story text, then the shop text.
    static constexpr std::array<std::pair<DialogueOptionTag, std::string_view>, 8> kServices{{
        {DialogueOptionTag::Story, "tutorial.npc_story"},
        {DialogueOptionTag::SideQuest, "tutorial.npc_side_quest"},
        {DialogueOptionTag::Shop, "tutorial.npc_shop"},
        {DialogueOptionTag::Barter, "tutorial.npc_barter"},
        {DialogueOptionTag::Upgrade, "tutorial.npc_upgrade"},
        {DialogueOptionTag::Storage, "tutorial.npc_storage"},
        {DialogueOptionTag::Modes, "tutorial.npc_modes"},
        {DialogueOptionTag::Transfer, "tutorial.npc_transfer"},
    }};
    std::string description;
    for (const auto& [tag, key] : kServices) {
        if (std::ranges::find(tags, tag) == tags.end()) continue;
        if (!description.empty()) description += ", ";
        description += L::T(key);
    }
    // An NPC with no tree, or with none of the listed tags, is described as someone to talk to.
    return description.empty() ? L::T("tutorial.npc_talk") : description;
}

// Works out one hint per call from the present state. The checks run from the most specific to the
// least: closing message, the stop's own panel, any other panel, the dialogue, the talk button,
// and last the way to the NPC.
void NewPlayerTutorial::RunTour() {
    // Leaving the camp ends the tour just as passing the last resident does, and both mark it as
    // done.
    if (!InCamp() || _tourIndex >= static_cast<int>(CampResidents.size())) {
        WriteKey("tutorial_tour_done_");
        return StartMapOrFinish();
    }
    const CharacterID id = CampResidents[static_cast<size_t>(_tourIndex)];
    NPC_Kvest* npc = FindTourNpc(id);
    // The stop is kept while its NPC is absent. This return comes before the countdown, so a
    // running closing message pauses too.
    if (!npc) {
        MissionNavigationController::ClearTutorialTarget();
        return Show(L::T("tutorial.tour_wait_npc"));
    }
    const std::string label = npc->name_nps.empty()
                                  ? std::string(NameOf(id))
                                  : Localized::PickFromJson(npc->name_nps, npc->name_nps_translations);
    // The index starts at 0 and the player sees a count from 1, so index 1 of five residents reads
    // "2/5".
    const std::string counter = fmt::format("{}/{}", _tourIndex + 1, CampResidents.size());
    // An empty _tourStateNpc differs from every id, so this runs once at the start of a stop and
    // again after a reset, but not on the calls between.
    if (_tourStateNpc != id) BeginTourStop(id);

    // Must come before the panel check. The service window is often still open, its stop would
    // find itself done again, and CompleteTourStop would restart the countdown without end.
    if (_tourExplainLeft >= 0) {
        _tourExplainLeft -= Time::UnscaledDelta();
        MissionNavigationController::ClearTutorialTarget();
        // Copied because ResetTourStopState clears the member, and the text is still shown on the
        // call in which the time runs out.
        const std::string text = _tourExplainText;
        if (_tourExplainLeft < 0) {
            // The index must move before the next call; the reset then lets BeginTourStop measure
            // the new stop from scratch.
            ++_tourIndex;
            ResetTourStopState();
        }
        return Show(text);
    }
    if (RunOpenedServicePanel(id)) return;
    // The stop's own panel was ruled out just above, so an open window here gets in the way and
    // has to be closed first.
    if (IsAnyServicePanelOpen()) {
        MissionNavigationController::ClearTutorialTarget();
        return Show(L::T("tutorial.tour_close_panel"));
    }
    const DialoguesUI* dialogues = DialoguesUI::Instance.Get();
    if (dialogues && IsShown(dialogues->panel_window_original.Get())) {
        MissionNavigationController::ClearTutorialTarget();
        UiRect* window = RectOf(dialogues->panel_window_original.Get());
        // The dialogue belongs to another NPC, whose options would not lead to this stop's
        // service.
        if (dialogues->npc_dialog.Get() != npc) return Show(L::T("tutorial.tour_close_panel"));
        const DialogueOptionTag service = GetTourServiceTag(id);
        // The Conductor has no service panel, so RunOpenedServicePanel returns false for him and
        // the transfer is guided from inside the dialogue.
        if (id == CharacterID::Conductor) {
            const DialogueManager* manager = DialogueManager::Instatnce.Get();
            if (Button* transfer = manager ? manager->GetVisibleTransferButton(InfectedForestCampSceneId) : nullptr) {
                UiRect* glow = RectOf(transfer);
                ScrollIntoView(glow);
                // A transfer button was found, so manager is not null here. With one destination
                // the player is told to confirm, with more he is told which to choose.
                const bool several = manager->VisibleTransferDestinationCount() > 1;
                return Show(L::T(several ? "tutorial.tour_guide_choose_infected" : "tutorial.tour_guide_confirm"), glow,
                            nullptr, window);
            }
        }
        // The service option may not be on the current dialogue page. The player is then told to
        // read on, and the button is looked for again on the next call.
        if (Button* button = FindVisibleDialogueTagButton(service)) {
            UiRect* glow = RectOf(button);
            ScrollIntoView(glow);
            return Show(L::T("tutorial.tour_choose_service", GetDialogueTagLabel(service)), glow, nullptr, window);
        }
        return Show(L::T("tutorial.read_dialog"), nullptr, nullptr, window);
    }
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    Object* talk = dialogues ? dialogues->Interaction_Button.Get() : nullptr;
    // Distance alone is not enough for the talk hint: the button must also be shown and belong to
    // this NPC, or the player could be sent to talk to a neighbour. Without a player view he
    // counts as far away.
    const bool near =
        view && glm::distance(view->Owner().Position2D(), npc->Owner().Position2D()) <= TourArriveDistance;
    if (near && IsShown(talk) && dialogues->npc_dialog.Get() == npc) {
        MissionNavigationController::ClearTutorialTarget();
        // The talk button stands behind an open window, as the backpack that the upgrade left open.
        if (WindowOpen()) return Show(L::T("tutorial.tour_close_panel"));
        UiRect* rect = RectOf(talk);
        return Show(L::T("tutorial.press_dialog"), rect, rect);
    }
    // The one branch that sets a navigation target; the others clear it, so the marker does not
    // stay on while the player is busy in a window.
    MissionNavigationController::SetTutorialTarget(label, npc->Owner().Position());
    Show(L::T("tutorial.tour_go", label, DescribeNpc(id), counter));
}

// True means the stop's own window is open and has shown its hint, so RunTour must not show
// another in the same call. False lets RunTour go on to the dialogue or the route.
bool NewPlayerTutorial::RunOpenedServicePanel(CharacterID id) {
    switch (id) {
        case CharacterID::Trader: return RunTraderStop();
        case CharacterID::Scientist: return RunScientistStop();
        case CharacterID::Mehanic: return RunMechanicStop();
        case CharacterID::Storekeeper: return RunStorekeeperStop();
        default: return false;
    }
}

// The stop is done when the hides counted earlier have all left the backpack. Until then the hint
// follows the sale: select the hides, press sell, set the amount, confirm.
bool NewPlayerTutorial::RunTraderStop() {
    ShopUI* shop = ShopUI::Instance.Get();
    const InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!shop || !IsShown(shop->panel_shop.Get()) || !inventory) return false;
    MissionNavigationController::ClearTutorialTarget();
    UiRect* tradeWindow = shop->TradeWindow();
    const int have = CountBackpackItem(*inventory, HuntItemName);
    // At least one hide must have been seen before a count of 0 can mean sold. A player who
    // arrives with none is told so; once he returns with 3, the start becomes 3, and selling them
    // completes the stop.
    if (_tourStartHides < 1) {
        if (have < 1) {
            Show(L::T("tutorial.tour_shop_no_hides"), nullptr, nullptr, tradeWindow);
            return true;
        }
        _tourStartHides = have;
    }
    if (have < 1) {
        CompleteTourStop(L::T("tutorial.tour_shop_done"));
        Show(_tourExplainText);
        return true;
    }
    SlotCanvas* hides = FindInventoryItem(*inventory, HuntItemName, true);
    UiRect* target = nullptr;
    std::string key;
    // When the shop supplies its own target and text key, that guide replaces the steps below.
    if (shop->TryGetSaleGuide(hides, target, key)) {
        Show(L::T(key, have), target, nullptr, tradeWindow);
        return true;
    }
    const SlotCanvas* selected = inventory->SelectedSlot();
    // Selecting hides anywhere but in an inventory slot does not count, so the hint keeps pointing
    // at the carried stack.
    if (!IsInventory(selected) || !HoldsItem(selected, HuntItemName)) {
        Show(L::T("tutorial.tour_shop_select", have), RectOf(hides), nullptr, RectOf(inventory->InventoryItem()));
    } else if (IsShown(shop->panelKypColl.Get()) && IsShown(shop->prodat.Get())) {
        UiRect* amountPanel = RectOf(shop->panelKypColl.Get());
        const Button* maximum = shop->maxAmountButton.Get();
        const Slider* slider = shop->slider.Get();
        // The maximum is suggested only while the slider is below it. Once the slider stands at
        // its end, or there is no usable maximum button, the hint moves on to the confirm button.
        if (maximum && maximum->Owner().IsActive() && slider && slider->Value() < slider->Max()) {
            Show(L::T("tutorial.tour_shop_max", have), RectOf(maximum), nullptr, amountPanel);
        } else {
            Show(L::T("tutorial.tour_shop_confirm", have), RectOf(shop->prodat.Get()), nullptr, amountPanel);
        }
    } else {
        Show(L::T("tutorial.tour_shop_sell", have), ShownRect(inventory->SellButton()), nullptr,
             RectOf(shop->panel_shop.Get()));
    }
    return true;
}

// The stop is done when the weapon's level exceeds the one noted at the start. The hints go
// through opening the inventory, placing the weapon, placing the material and pressing upgrade.
bool NewPlayerTutorial::RunScientistStop() {
    InventoryUI* inventory = InventoryUI::Instance.Get();
    Object* panel = inventory ? inventory->UpgradePanel() : nullptr;
    if (!IsShown(panel)) return false;
    MissionNavigationController::ClearTutorialTarget();
    const SlotCanvas* weapon = FindUpgradeWeapon(*inventory);
    if (!weapon) {
        CompleteTourStop(L::T("tutorial.tour_upgrade_no_weapon"));
        Show(_tourExplainText);
        return true;
    }
    // Needed when the stop began without a weapon or inventory. It must precede the comparison, or
    // -1 would be below any level and an untouched weapon would pass as upgraded.
    if (_tourStartWeaponUpgrade < 0) _tourStartWeaponUpgrade = weapon->upgradeLevel;
    // A weapon noted at level 2 completes the stop once it shows 3; the new level goes into the
    // message.
    if (_tourStartWeaponUpgrade < weapon->upgradeLevel) {
        CompleteTourStop(L::T("tutorial.tour_upgrade_done", weapon->upgradeLevel));
        Show(_tourExplainText);
        return true;
    }
    UiRect* light = RectOf(panel);
    Object* inventoryPanel = inventory->InventoryItem();
    const SlotCanvas* itemSlot = inventory->UpgradeItemSlot();
    const bool itemSlotEmpty = !HoldsItem(itemSlot);
    // A closed inventory comes first, since the weapon and the material cannot be dragged out of
    // hidden slots.
    if (inventoryPanel && !inventoryPanel->IsActive()) {
        Show(L::T("tutorial.open_inventory"), RectOf(FindInventoryButton()), nullptr, light);
    } else if (itemSlotEmpty && weapon->slotType == SlotType::Equipment && !weapon->Owner().IsActive()) {
        // An equipped weapon on a hidden equipment page has to be made visible before the drag
        // hint can point at it.
        Show(L::T("tutorial.quick_open_equipment"), RectOf(FindEquipmentButton()), nullptr, light);
    } else if (itemSlotEmpty) {
        Show(L::T("tutorial.tour_upgrade_drag_weapon"), Alternate(RectOf(weapon), RectOf(itemSlot)), nullptr, light);
    } else if (SlotCanvas* material = FindInventoryItem(*inventory, UpgradeMaterialName, false); !material) {
        // Having no material ends the stop with an explanation, so a player who cannot upgrade is
        // not held here.
        CompleteTourStop(L::T("tutorial.tour_upgrade_no_material"));
        Show(_tourExplainText);
    } else if (HoldsItem(inventory->UpgradeMaterialSlot())) {
        Button* upgrade = FindButtonByPersistentMethod("OnUpgradePanelUpgradeClick", panel);
        // If the button is not found, glow is null and the last argument is false, so the hint
        // does not block clicks without a button to press.
        UiRect* glow = RectOf(upgrade);
        // The one hint that blocks: a click beside the button would lose the prepared upgrade.
        Show(L::T("tutorial.tour_upgrade_press"), glow, nullptr, light, upgrade != nullptr);
    } else {
        Show(L::T("tutorial.tour_upgrade_drag_material"),
             Alternate(RectOf(material), RectOf(inventory->UpgradeMaterialSlot())), nullptr, light);
    }
    return true;
}

// Success is read from the barter window's count of completed trades, so it does not matter which
// offer the player takes.
bool NewPlayerTutorial::RunMechanicStop() {
    const BarterUI* barter = BarterUI::Instance.Get();
    if (!barter || !IsShown(barter->panel_barter.Get())) return false;
    MissionNavigationController::ClearTutorialTarget();
    // Covers a barter window that was missing when the stop began. Trades made before this point
    // are not counted: a start of 4 needs a count of 5.
    if (_tourStartSuccessfulTrades < 0) _tourStartSuccessfulTrades = barter->SuccessfulTrades();
    if (_tourStartSuccessfulTrades < barter->SuccessfulTrades()) {
        CompleteTourStop(L::T("tutorial.tour_barter_done"));
        Show(_tourExplainText);
        return true;
    }
    // The confirmation panel is checked before the list, because an offer is already chosen while
    // it is shown and pointing at the list would lead the player back.
    if (IsShown(barter->panel_vibr_item_barter.Get())) {
        Show(L::T("tutorial.tour_barter_confirm"), ShownRect(barter->button_barter.Get()), nullptr,
             RectOf(barter->panel_vibr_item_barter.Get()));
        return true;
    }
    UiRect* light = RectOf(barter->panel_barter.Get());
    if (Barter_slot* offer = FindFirstAffordableBarterOffer(*barter)) {
        Show(L::T("tutorial.tour_barter_select"), RectOf(offer), nullptr, light);
    } else {
        // The stop stays open without an affordable offer. The hint changes by itself once one
        // comes within reach, and the skip button remains the other way out.
        Show(L::T("tutorial.tour_barter_no_affordable"), nullptr, nullptr, light);
    }
    return true;
}

// Has two halves, divided by _tourStorageDeposited: first the player puts the chosen item into
// storage, then he takes it back. The stored count, compared with the starting count, decides
// both.
bool NewPlayerTutorial::RunStorekeeperStop() {
    const CompositionUI* storage = CompositionUI::instance.Get();
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!storage || !IsShown(storage->panel_sclad.Get()) || !inventory) return false;
    MissionNavigationController::ClearTutorialTarget();
    const auto complete = [this](std::string_view key) {
        CompleteTourStop(L::T(key));
        Show(_tourExplainText);
        return true;
    };
    // No item was chosen at the start of the stop, so it is chosen now. The count and the slot
    // amounts must be taken together, before the deposit, or there would be nothing to compare
    // with.
    if (_tourStorageItemName.empty()) {
        const SlotCanvas* item = FindTutorialStorageItem(*inventory);
        if (!item) return complete("tutorial.tour_storage_empty");
        _tourStorageItemName = item->itemVizual->itemName;
        _tourStartStorageAmount = CountItemInSlots(inventory->StorageSlots(), _tourStorageItemName);
        RememberStorageSlots(*inventory);
    }
    Object* inventoryPanel = inventory->InventoryItem();
    if (inventoryPanel && !inventoryPanel->IsActive()) {
        UiRect* button = RectOf(FindInventoryButton());
        Show(L::T("tutorial.open_inventory"), button, button);
        return true;
    }
    const std::vector<SlotCanvas*>& storageSlots = inventory->StorageSlots();
    const int stored = CountItemInSlots(storageSlots, _tourStorageItemName);
    // The flag stays set once the count has risen. Without it, the count falling back to its start
    // would look like a deposit not yet made.
    if (!_tourStorageDeposited && stored > _tourStartStorageAmount) {
        _tourStorageDeposited = true;
        for (const SlotCanvas* slot : storageSlots) {
            if (!HoldsItem(slot, _tourStorageItemName)) continue;
            const auto before = _tourStorageBefore.find(slot->slotId);
            // The receiving slot is the first that holds more than before, and a slot not noted
            // earlier counts as 0. If slot 4 held 3 and now holds 5, slot 4 is remembered.
            if (slot->slotAmount > (before == _tourStorageBefore.end() ? 0 : before->second)) {
                _tourStorageSlotId = slot->slotId;
                break;
            }
        }
    }
    UiRect* light = RectOf(storage->panel_sclad.Get());
    const SlotCanvas* selected = inventory->SelectedSlot();
    if (_tourStorageDeposited) {
        // The item is back out once the count has returned to the start: from 3 up to 4 on the
        // deposit, then 3 again on the return.
        if (stored <= _tourStartStorageAmount) return complete("tutorial.tour_storage_done");
        SlotCanvas* target = nullptr;
        for (SlotCanvas* slot : storageSlots) {
            if (slot && slot->slotId == _tourStorageSlotId && HoldsItem(slot, _tourStorageItemName)) target = slot;
        }
        // Used when the remembered slot no longer holds the item, or when none was identified. Any
        // stored stack of that name will do for the way back, even one in an inactive slot.
        if (!target) target = FindItemInSlots(storageSlots, _tourStorageItemName, true);
        const SkladPages* pages = SkladPages::Instance.Get();
        // The slot may lie on another storage page, so the player is sent to that page first. With
        // 20 slots per page, slot 45 belongs to page index 2. The test for a positive page size
        // also guards the division.
        if (target && pages && pages->slotsPerPage > 0 &&
            (target->slotId < pages->PageStartSlot() || target->slotId > pages->PageEndSlot())) {
            Show(L::T("tutorial.tour_storage_shelf"), RectOf(pages->PageButton(target->slotId / pages->slotsPerPage)),
                 nullptr, light);
        } else if (selected && selected == target && selected->slotType == SlotType::Sklad) {
            Show(L::T("tutorial.tour_storage_take"), ShownRect(storage->button_vzat.Get()), nullptr, light);
        } else {
            Show(L::T("tutorial.tour_storage_select_back"), RectOf(target), nullptr, light);
        }
        return true;
    }
    // The deposit hint requires a free storage slot; with none the stop ends with an explanation.
    if (!inventory->FindEmptySlot(SlotType::Sklad)) return complete("tutorial.tour_storage_full");
    // Inactive slots are left out this time, because the hint has to point at a slot the player
    // can click.
    SlotCanvas* item = FindInventoryItem(*inventory, _tourStorageItemName, false);
    if (!item) return complete("tutorial.tour_storage_empty");
    if (!IsInventory(selected) || !HoldsItem(selected, _tourStorageItemName)) {
        Show(L::T("tutorial.tour_storage_select"), RectOf(item), nullptr, RectOf(inventory->InventoryItem()));
    } else {
        Show(L::T("tutorial.tour_storage_put"), ShownRect(storage->button_pologit.Get()), nullptr, light);
    }
    return true;
}

// The map tour --------------------------------------------------------------------------------------------------------

void NewPlayerTutorial::ShowMapNext(bool shown) {
    // Comparing first avoids calling SetActive on every pass when nothing changes. The button's
    // own flag is used, so a hidden parent does not confuse the comparison.
    if (_mapNextButton && _mapNextButton->IsActiveSelf() != shown) _mapNextButton->SetActive(shown);
}

// Next lets the player pass a step without doing what it asks. Open and OpenWorld ignore it, as
// those steps need the window itself, and on Travel it ends the tour.
void NewPlayerTutorial::OnMapNextClicked() {
    if (_closing || _phase != Phase::Map) return;
    switch (_mapStep) {
        case MapStep::PickLocation:
        case MapStep::LocationInfo: _mapStep = MapStep::Travel; break;
        case MapStep::Travel: SkipMapTour(); break;
        case MapStep::Local: _mapStep = MapStep::OpenWorld; break;
        default: break;
    }
}

// Runs one step per call, from the stored step and from which panels are open now. A change of
// step may return without a new hint; the next call shows it.
void NewPlayerTutorial::RunMapTour() {
    const MapUI* map = MapUI::Instance.Get();
    if (!map || !map->Panel_Map) return SkipMapTour();
    // Closing the map does not lose progress: _mapStep is kept, and the tour resumes there when
    // the map opens again.
    if (!map->Panel_Map->IsActive()) {
        ShowMapNext(false);
        UiRect* button = RectOf(FindMapButton());
        return Show(L::T("tutorial.map_open"), button, button);
    }
    const bool worldOpen = IsShown(map->panelGlobalMap.Get());
    if (_mapStep == MapStep::Open) _mapStep = MapStep::Local;
    // The later steps need the world map. If the player closes it, he is asked to open it again,
    // but the step stays as it is, so he returns to Travel and not to the beginning.
    const bool pickingWithoutWorld = !worldOpen && (_mapStep == MapStep::PickLocation ||
                                                    _mapStep == MapStep::LocationInfo || _mapStep == MapStep::Travel);
    if (_mapStep == MapStep::Local) {
        // The player opened the world map by himself, so the hint to open it is passed over.
        if (worldOpen) {
            _mapStep = MapStep::PickLocation;
            return;
        }
        ShowMapNext(true);
        return Show(L::T("tutorial.map_local"), nullptr, nullptr, RectOf(map->panelLocalMap.Get()));
    }
    if (_mapStep == MapStep::OpenWorld || pickingWithoutWorld) {
        if (worldOpen) {
            _mapStep = MapStep::PickLocation;
            return;
        }
        ShowMapNext(false);
        UiRect* button = RectOf(FindButtonByPersistentMethod("PanelGlobalMapEn"));
        return Show(L::T("tutorial.map_open_world"), button, button);
    }
    if (_mapStep == MapStep::PickLocation) {
        const Label* name = map->nameScene.Get();
        const std::string shown = name ? name->Text() : std::string();
        // A change of language names the same location anew, which picks nothing.
        if (const std::string_view language = LocalizationManager::CurrentLanguage();
            !_mapStartLocationName || _mapStartLanguage != language) {
            // The name shown at the start is the point of comparison, so the location already
            // displayed does not count as the player's pick.
            _mapStartLocationName = shown;
            _mapStartLanguage = language;
        }
        // A different name in the same language means a location was picked: a start of "A" and a
        // label now reading "B" moves on to its description.
        if (shown != *_mapStartLocationName) {
            _mapStep = MapStep::LocationInfo;
            return;
        }
        Button* location = FindButtonByPersistentMethod("GoLocalOnline1");
        // Next appears here only when no location button can be found, so the player is not left
        // without a way on.
        ShowMapNext(location == nullptr);
        UiRect* rect = RectOf(location);
        return Show(L::T("tutorial.map_pick_location"), rect, rect);
    }
    if (_mapStep == MapStep::LocationInfo) {
        // The unified panel takes precedence where it exists. ShownRect gives null for a hidden
        // panel, and the text is then shown without a highlighted area.
        const Object* info = map->unifiedMapInfoPanel ? map->unifiedMapInfoPanel.Get() : map->infoGlobalMap.Get();
        ShowMapNext(true);
        return Show(L::T("tutorial.map_location_info"), nullptr, nullptr, ShownRect(info));
    }
    UiRect* travel = ShownRect(map->buttomPerehod.Get());
    // Second choice when the main travel button is missing or hidden. If this is not found either,
    // the text still appears and Next still ends the tour.
    if (!travel) travel = RectOf(FindButtonByPersistentMethod("GoLocalOnline1S"));
    ShowMapNext(true);
    Show(L::T("tutorial.map_travel"), travel, travel);
}

}  // namespace cinder
