// The short lessons that the tutorial's running step interleaves with the story: equipment, reloading, quick slots,
// skills, the flare, the bike and the companion, and the two attack controls. Each shows its hint and returns true, or
// returns false when it has nothing to show, so that the running step goes on to its next rule.

#include <cmath>

#include "client/combat/attack/attack_button_handler.h"
#include "client/combat/attack/attack_joystick.h"
#include "client/combat/attack/attack_ui.h"
#include "client/combat/companions/companion_client_registry.h"
#include "client/combat/companions/companion_view.h"
#include "client/combat/effects/effects_timer_ui.h"
#include "client/items/equipment/ammunition_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/missions/tutorial/new_player_tutorial.h"
#include "client/missions/tutorial/tutorial_targets.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/input/joystick.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/progression/skills/manual_skill_tree.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_sheet.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "client/shell/settings/keys/key_bindings.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"

namespace cinder {
namespace {

using namespace TutorialTargets;

// Position in the inventory's equipment list that the reload lesson takes for the weapon, so that
// list needs at least five entries before the lesson can run.
constexpr size_t kWeaponSlot = 4;

/// The journal's panel while it is open over the HUD; null while it is closed.
Object* OpenJournalPanel() {
    const JournalUI* journal = JournalUI::Instance.Get();
    Object* panel = journal ? journal->MainPanel() : nullptr;
    return panel && panel->IsActiveSelf() ? panel : nullptr;
}

// Points into the slot's own item instead of copying it, so the result is for use within the
// current step and not for keeping across frames.
const ItemDef* DefOf(const SlotCanvas* slot) {
    return NewPlayerTutorial::HoldsItem(slot) ? &slot->itemVizual->itemInfo : nullptr;
}

}  // namespace

// The choice comes from the clock alone, with no state of its own: 2.5 periods floor to 2, which
// is even and gives `first`, while 3.2 floor to 3 and give `second`. Where `second` is null the
// glow stays on `first`.
UiRect* NewPlayerTutorial::Alternate(UiRect* first, UiRect* second) {
    const auto period = static_cast<int64_t>(std::floor(Time::UnscaledNow() / DragHintSwapSeconds));
    return period % 2 == 1 && second ? second : first;
}

// False for a slot without an item as well, so a caller that looks for ordinary equipment must
// test for an item first.
bool NewPlayerTutorial::IsQuickSlotItem(const SlotCanvas* slot) {
    const ItemDef* def = DefOf(slot);
    return def && def->clothType == ClothTypeOnline::Slot_fast;
}

// Walks all the carried slots even after the first match, because the hints name the whole number
// left. The flag splits the items between two lessons: the equip step asks for the ordinary ones,
// the quick slot step for the others. `count` is zero exactly when the result is null.
SlotCanvas* NewPlayerTutorial::FindNextEquippable(InventoryUI& inventory, bool quickSlotItems, int& count) {
    count = 0;
    SlotCanvas* first = nullptr;
    for (SlotCanvas* slot : inventory.CarriedSlots()) {
        if (!HoldsItem(slot) || IsQuickSlotItem(slot) != quickSlotItems || !inventory.CanEquipIntoFreeSlot(slot)) {
            continue;
        }
        ++count;
        if (!first) first = slot;
    }
    return first;
}

// `count` takes in free slots whose objects are inactive, while the result must be active so that
// a glow can be put on it. Null together with a count above zero is therefore possible.
SlotCanvas* NewPlayerTutorial::FindFreeQuickSlot(const InventoryUI& inventory, int& count) {
    count = 0;
    SlotCanvas* first = nullptr;
    for (SlotCanvas* slot : inventory.EquipmentSlots()) {
        if (!slot || slot->clothType != ClothTypeOnline::Slot_fast || slot->isReloadingThisSlot) continue;
        // A slot is taken only when it has an item's visual and is not marked empty; either sign
        // alone leaves it free.
        if (slot->itemVizual && !slot->isEmpty) continue;
        ++count;
        if (!first && slot->Owner().IsActive()) first = slot;
    }
    return first;
}

// Leads from opening the inventory to selecting an item and then putting it on, judging anew at
// each call from what is open and selected. It ends when no ordinary item is left that fits a free
// slot.
bool NewPlayerTutorial::RunEquipStep(InventoryUI& inventory, bool inventoryOpen) {
    int count = 0;
    SlotCanvas* next = FindNextEquippable(inventory, false, count);
    if (inventoryOpen) {
        // Remembered for the time after the inventory is closed, and shared with the quick slot
        // step. Until it is set, the player is asked to open the inventory even when nothing is
        // left to put on.
        _inventoryWasOpened = true;
        UiRect* light = RectOf(inventory.InventoryItem());
        if (!next) {
            WriteKey("tutorial_equip_done_");
            // Starts the closing message's time only where the inventory is open; the end reached
            // with it closed, further down, writes the key alone.
            _equipDoneMessageLeft = EquipDoneMessageSeconds;
            return false;
        }
        SlotCanvas* selected = inventory.SelectedSlot();
        Object* putOn = inventory.PutOnButton();
        // The selected item must itself fit a free slot, or else the hint goes back to pointing at
        // the first item that does.
        if (selected && HoldsItem(selected) && inventory.CanEquipIntoFreeSlot(selected) && IsShown(putOn)) {
            Show(L::T("tutorial.equip", count), RectOf(putOn), nullptr, light);
        } else {
            Show(L::T("tutorial.select_item", count), RectOf(next), nullptr, light);
        }
        return true;
    }
    if (!next && _inventoryWasOpened) {
        WriteKey("tutorial_equip_done_");
        return false;
    }
    UiRect* button = RectOf(FindInventoryButton());
    Show(L::T("tutorial.open_inventory"), button, button);
    return true;
}

// Asks for a reload while a ranged weapon is short of rounds, and is over once a reload has begun,
// the rounds have risen, or no ammunition is carried. A weapon slot with nothing to reload ends it
// too.
bool NewPlayerTutorial::RunReloadStep(InventoryUI& inventory, bool inventoryOpen) {
    const std::vector<SlotCanvas*>& equipment = inventory.EquipmentSlots();
    // No key is written here, so the lesson stays open for a later call when the list is long
    // enough.
    if (equipment.size() <= kWeaponSlot) return false;
    const SlotCanvas* weapon = equipment[kWeaponSlot];
    const ItemDef* def = DefOf(weapon);
    if (def && def->dist_damage && def->cartridges > 0 && weapon->slotFmmunitionSafety < def->cartridges) {
        // Negative means not yet measured. The first count is kept: starting at 12, firing down to
        // 9 leaves the lesson running, while 13 or more ends it.
        if (_reloadStartAmmo < 0) _reloadStartAmmo = weapon->slotFmmunitionSafety;
        const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
        const AttackUI* attack = AttackUI::Instance();
        // Either flag is enough, so the lesson ends as soon as a reload is under way, without
        // waiting for the rounds to arrive.
        const bool reloading = (registry && registry->perezaradka) || (attack && attack->isReloading_1);
        if (!reloading && weapon->slotFmmunitionSafety <= _reloadStartAmmo) {
            const std::string& loaded = weapon->nameBoezopas;
            // The kind named in the slot is looked for first, then each kind the weapon accepts.
            // With none carried the hint could not be followed, so the lesson is recorded as done.
            if (loaded.empty() || inventory.GetItemCountInventory(SlotType::Inventory, loaded) < 1) {
                bool carried = false;
                for (const std::string& ammo : def->ammoNames) {
                    if (inventory.GetItemCountInventory(SlotType::Inventory, ammo) >= 1) {
                        carried = true;
                        break;
                    }
                }
                if (!carried) {
                    WriteKey("tutorial_reload_done_");
                    return false;
                }
            }
            if (inventoryOpen) {
                Show(L::T("tutorial.reload_close_inventory"), nullptr, nullptr, RectOf(inventory.InventoryItem()));
                return true;
            }
            const AmmunitionUI* ammunition = AmmunitionUI::instance.Get();
            Object* reloadButton = ammunition ? ammunition->button_perezaridka.Get() : nullptr;
            // The HUD element stands in when the ammunition panel's button is not shown. It may be
            // null too, and then the hint is text without a glow.
            UiRect* target = IsShown(reloadButton) ? RectOf(reloadButton) : FindHudButton("25");
            // Read at each call, so the hint names the key bound at that moment.
            const std::string key = KeyBindings::KeyName(KeyBindings::Get(KeyBindings::Action::Reload));
            Show(L::T("tutorial.reload_weapon", key), target, target);
            return true;
        }
    }
    WriteKey("tutorial_reload_done_");
    return false;
}

// Needs both an item for a quick slot and a free slot to drag it to; with the inventory open, the
// lack of either ends the lesson.
bool NewPlayerTutorial::RunQuickSlotStep(InventoryUI& inventory, bool inventoryOpen) {
    int items = 0;
    SlotCanvas* next = FindNextEquippable(inventory, true, items);
    int freeSlots = 0;
    SlotCanvas* free = FindFreeQuickSlot(inventory, freeSlots);
    if (inventoryOpen && (!next || freeSlots == 0)) {
        WriteKey("tutorial_quick_done_");
        _equipDoneMessageLeft = EquipDoneMessageSeconds;
        return false;
    }
    // The equip step may have set this flag already, so a player with no such items can pass this
    // lesson without opening the inventory again.
    if (!next && _inventoryWasOpened) {
        WriteKey("tutorial_quick_done_");
        return false;
    }
    if (!inventoryOpen) {
        UiRect* button = RectOf(FindInventoryButton());
        Show(L::T("tutorial.quick_open_inventory"), button, button);
        return true;
    }
    _inventoryWasOpened = true;
    UiRect* light = RectOf(inventory.InventoryItem());
    if (IsShown(inventory.EquipmentPage())) {
        // `next` is not null here, as the open inventory without one returned above. `free` may be
        // null where the free slots are inactive, and the glow then rests on the item.
        UiRect* glow = Alternate(RectOf(next), RectOf(free));
        const std::string name = next ? ItemNaming::GetDisplayName(next->itemVizual->itemInfo) : std::string();
        // The number is what can really be placed: three items and two free slots give 2.
        Show(L::T("tutorial.quick_drag", name, std::min(items, freeSlots)), glow, nullptr, light);
    } else {
        Show(L::T("tutorial.quick_open_equipment"), RectOf(FindEquipmentButton()), nullptr, light);
    }
    return true;
}

// Keeps the message and its time so that the skills step repeats it on later calls; the lesson's
// key is written only when that time has run out.
void NewPlayerTutorial::StartSkillsMessage(std::string_view key, UiRect* light) {
    _skillsMessage = key;
    _skillsMessageLeft = SkillsMessageSeconds;
    Show(L::T(_skillsMessage), nullptr, nullptr, light);
}

bool NewPlayerTutorial::RunSkillsStep() {
    const ManualSkillTree* tree = ManualSkillTree::Instance.Get();
    const bool treeOpen = tree && tree->IsOpen();
    // Zero or more means a closing message is running. It comes before all other rules, so closing
    // the journal meanwhile does not bring back the hint to open it. With 0.01 s left and a frame
    // of 0.016 s the time turns negative, and the lesson is over.
    if (_skillsMessageLeft >= 0) {
        _skillsMessageLeft -= Time::UnscaledDelta();
        if (_skillsMessageLeft < 0) {
            WriteKey("tutorial_skills_done_");
            return false;
        }
        Show(L::T(_skillsMessage), nullptr, nullptr, treeOpen ? RectOf(tree->panelRoot.Get()) : nullptr);
        return true;
    }
    const JournalUI* journal = JournalUI::Instance.Get();
    Object* panel = journal ? journal->MainPanel() : nullptr;
    if (!panel) return false;
    if (!panel->IsActiveSelf()) {
        UiRect* button = RectOf(FindJournalButton());
        Show(L::T("tutorial.open_journal"), button, button);
        return true;
    }
    if (!treeOpen) {
        // The journal's skills tab ("navyki").
        const Button* buttonNavok =
            journal->Sheet().HasContent(JournalTab::Navok) ? &journal->Sheet().TabButton(JournalTab::Navok) : nullptr;
        UiRect* skillsButton = RectOf(buttonNavok);
        // Needed before the hint, because `Show` scrolls to its target by itself only in the tour
        // and map phases.
        ScrollIntoView(skillsButton);
        Show(L::T("tutorial.open_skills"), skillsButton, nullptr, RectOf(panel));
        return true;
    }
    UiRect* light = RectOf(tree->panelRoot.Get());
    // The points are not read before the tree has its state: a count of zero taken too early would
    // end the lesson with the message that there are none.
    if (!tree->HasState()) {
        Show(L::T("tutorial.open_skills"), nullptr, nullptr, light);
        return true;
    }
    const int points = tree->Points();
    if (_skillsStartPoints < 0) {
        if (points < 1) {
            StartSkillsMessage("tutorial.skills_no_points", light);
            return true;
        }
        _skillsStartPoints = points;
    }
    // Spending is seen as a drop below the first count: from 3 to 2 ends the lesson. Points gained
    // meanwhile raise the bar, as 3 to 4 and back to 3 is no drop.
    if (points < _skillsStartPoints) {
        StartSkillsMessage("tutorial.skills_done", light);
        return true;
    }
    Show(L::T("tutorial.upgrade_skill", points), RectOf(tree->FindUpgradeButton()), nullptr, light);
    return true;
}

// Its key is written only once the flare's effect is seen. By day, or with no flare in a quick
// slot, it returns false and stays open for another night.
bool NewPlayerTutorial::RunFlareStep(InventoryUI& inventory) {
    if (IsDone("tutorial_flare_done_")) return false;
    // Tested before the night, so that a flare lit by day counts as learnt too.
    if (const EffectsTimerUI* effects = EffectsTimerUI::Instance.Get(); effects && effects->HasEffect(FlareItemName)) {
        WriteKey("tutorial_flare_done_");
        return false;
    }
    const MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    if (!hud || !hud->IsNightNow()) return false;
    const std::vector<SlotCanvas*>& equipment = inventory.EquipmentSlots();
    // The two id arrays run in parallel: entry `i` of one is the equipment slot, and entry `i` of
    // the other its button on the HUD.
    for (size_t i = 0; i < QuickSlotIds.size(); ++i) {
        const auto index = static_cast<size_t>(QuickSlotIds[i]);
        if (index >= equipment.size() || !HoldsItem(equipment[index], FlareItemName)) continue;
        // A flare whose button is not on view is passed over, and the search goes on with the next
        // quick slot.
        if (UiRect* button = FindHudButton(QuickSlotHudIds[i])) {
            // The open journal covers the quick slot's button: it is closed first, and nothing glows beneath it.
            if (Object* journal = OpenJournalPanel()) {
                Show(L::T("tutorial.flare_close_journal"), nullptr, nullptr, RectOf(journal));
                return true;
            }
            Show(L::T("tutorial.use_flare"), button);
            return true;
        }
    }
    return false;
}

// Compares connection ids, as the registry holds the companions of other players too. Without a
// registry or a local view the answer is false.
bool NewPlayerTutorial::IsLocalCompanionSpawned() {
    const CompanionClientRegistry* companions = CompanionClientRegistry::Instance.Get();
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    if (!companions || !view) return false;
    for (const auto& [id, companion] : companions->Views()) {
        if (companion && companion->OwnerConnId() == view->ConnId()) return true;
    }
    return false;
}

// The bike comes first and holds the companion back: while its key is unwritten and its button is
// not shown, the companion's part is not reached.
bool NewPlayerTutorial::RunRideAndCompanionStep(InventoryUI& inventory) {
    const float delta = Time::UnscaledDelta();
    if (!IsDone("tutorial_bike_done_")) {
        if (Service<VehicleOutlet>().IsLocalPlayerMounted()) {
            // No return here, so a mounted player goes on to the companion in the same call.
            WriteKey("tutorial_bike_done_");
        } else {
            Object* transport = inventory.buttonTransport.Get();
            if (!IsShown(transport)) return false;
            // The open journal covers the button: it is closed first, and the lesson's time waits meanwhile.
            if (Object* journal = OpenJournalPanel()) {
                Show(L::T("tutorial.ride_close_journal"), nullptr, nullptr, RectOf(journal));
                return true;
            }
            _rideStepSeconds += delta;
            // The time adds up over all calls that show this hint, so a player who ignores it is
            // not held at it for good.
            if (_rideStepSeconds > RideStepGiveUpSeconds) {
                WriteKey("tutorial_bike_done_");
                return false;
            }
            UiRect* button = RectOf(transport);
            Show(L::T("tutorial.ride_bike"), button, button);
            return true;
        }
    }
    if (IsDone("tutorial_companion_done_")) return false;
    if (IsLocalCompanionSpawned()) {
        WriteKey("tutorial_companion_done_");
        return false;
    }
    Object* companion = inventory.buttonCompanion.Get();
    if (!IsShown(companion)) return false;
    if (Object* journal = OpenJournalPanel()) {
        Show(L::T("tutorial.companion_close_journal"), nullptr, nullptr, RectOf(journal));
        return true;
    }
    // Counted apart from the bike's time but measured against the same limit.
    _companionStepSeconds += delta;
    if (_companionStepSeconds > RideStepGiveUpSeconds) {
        WriteKey("tutorial_companion_done_");
        return false;
    }
    UiRect* button = RectOf(companion);
    Show(L::T("tutorial.call_companion"), button, button);
    return true;
}

Object& NewPlayerTutorial::GetAttackUiRoot(const AttackButtonHandler& handler) {
    return handler.attackUiRoot ? *handler.attackUiRoot : handler.Owner();
}

// Mouse aim with the joysticks visible gets no hint: it fails the test here, and the touch step
// turns mouse aim away.
bool NewPlayerTutorial::RunAttackStep() {
    if (AttackButtonHandler::Instance && AttackButtonHandler::UseDesktopMouseAim() && !JoysticksVisible()) {
        return RunDesktopAttackStep();
    }
    return RunTouchAttackStep();
}

// Relies on the caller having checked that the handler exists. Manual aim is taught before
// automatic attack, and each part has its own key, so a finished part is not repeated.
bool NewPlayerTutorial::RunDesktopAttackStep() {
    const AttackButtonHandler& handler = *AttackButtonHandler::Instance;
    if (IsDone("tutorial_attack_done_")) return false;
    const float delta = Time::UnscaledDelta();
    if (!IsDone("tutorial_attack_joystick_done_")) {
        // The time only adds up, so the attack may be made in several short bursts; letting go
        // does not reset it.
        if (handler.IsDesktopManualAttackActive()) _attackJoystickProgress += delta;
        if (_attackJoystickProgress < AttackRequiredSeconds) {
            Show(L::T("education.pc_aim_attack_hint"));
            return true;
        }
        WriteKey("tutorial_attack_joystick_done_");
    }
    if (!IsDone("tutorial_attack_button_done_")) {
        if (handler.IsDesktopAutoAttackActive()) _attackButtonProgress += delta;
        if (_attackButtonProgress < AttackRequiredSeconds) {
            Show(L::T("education.pc_auto_attack_hint"));
            return true;
        }
        WriteKey("tutorial_attack_button_done_");
    }
    // Reached only with both parts done; this key spares later calls from asking about each.
    WriteKey("tutorial_attack_done_");
    return false;
}

bool NewPlayerTutorial::RunTouchAttackStep() {
    const AttackButtonHandler* handler = AttackButtonHandler::Instance.Get();
    if (!handler || AttackButtonHandler::UseDesktopMouseAim() || !JoysticksVisible() ||
        IsDone("tutorial_attack_done_")) {
        return false;
    }
    const float delta = Time::UnscaledDelta();
    const AttackJoystick* aimStick = AttackJoystick::Instance.Get();
    // One drag serves both parts: with the pointer outside the aim stick it counts for the button,
    // inside it for the joystick.
    const bool insideStick = aimStick && aimStick->isPointerInsideJoystick;
    if (!IsDone("tutorial_attack_button_done_")) {
        if (handler->isDragging && !insideStick) _attackButtonProgress += delta;
        if (_attackButtonProgress < AttackRequiredSeconds) {
            UiRect* button = handler->button_dist_bl ? RectOf(handler->button_dist_bl.Get()) : RectOf(handler);
            Show(L::T("tutorial.attack_button"), button, button);
            return true;
        }
        WriteKey("tutorial_attack_button_done_");
    }
    if (!IsDone("tutorial_attack_joystick_done_")) {
        const Joystick* stick = handler->joystickAttack.Get();
        if (handler->isDragging && insideStick && stick) {
            const Vec2 deflection = stick->Direction();
            // The squared length is compared, so the limit applies to the square: a deflection of
            // (0.3, 0.4) counts as 0.25, not 0.5. A finger resting near the stick's centre earns
            // no time.
            if (deflection.x * deflection.x + deflection.y * deflection.y > kStickDeadZone) {
                _attackJoystickProgress += delta;
            }
        }
        if (_attackJoystickProgress < AttackRequiredSeconds) {
            // Without a stick the glow goes round the whole attack interface.
            UiRect* target = stick ? RectOf(stick) : RectOf(&GetAttackUiRoot(*handler));
            Show(L::T("tutorial.attack_joystick"), target, target);
            return true;
        }
        WriteKey("tutorial_attack_joystick_done_");
    }
    WriteKey("tutorial_attack_done_");
    return false;
}

}  // namespace cinder
