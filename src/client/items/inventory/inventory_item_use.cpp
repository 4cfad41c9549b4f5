// Using items: the item card's use button and the quick slots' buttons, by the kind of item, unloading weapons and
// the sounds of eating and healing.

#include <algorithm>
#include <functional>

#include "base/log.h"
#include "base/text.h"
#include "client/combat/allies/ally_npc_client_registry.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/combat/attack/attack_ui.h"
#include "client/combat/explosives/explosives_client.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/equipment/ammo_box_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/paint/equipment_paint_ui.h"
#include "client/net/item_lookup.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/economy_outlet.h"
#include "client/outlets/notice_text.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/progression_outlet.h"
#include "client/outlets/social_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/audio/volumes.h"
#include "client/shell/localization/l.h"
#include "client/startup/rename_player_panel.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/characters/emote_animations.h"
#include "shared/catalogs/items/item_rules.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/player/combat.h"

namespace cinder {
namespace {

// Turns a press on the item card or a quick slot into one of three things: a request to the
// server, an open window, or a placing or planting mode. Both buttons lead to ActiveInventLocal,
// which checks the item, the player, the type and the cooldown, and then UseByType picks the path.
// None of the functions below lowers a slot's amount itself; they send the slot's type and id. A
// repair kit differs from the direct uses because its request leaves only after a timed routine
// has run to its end. This constant is for the log, while the player is shown a localized message
// by key.
constexpr std::string_view kNotEnoughItems = "Недостаточно предметов для использования";

bool IsPlaceable(ItemTypeOnline type) {
    return BuildRules::IsBuildType(type);
}

// The same key goes to the log and to the player, so the log holds the key and not the translated
// text.
void SayAndLog(std::string_view key) {
    Log::Info("[Items] {}", key);
    Service<NotificationOutlet>().Say(key);
}

/// Puts a building from a slot on the grid to be placed. A quick slot may still hold such an item where there is no
/// grid to build on.
void StartPlacing(const ItemDef& def, SlotType type, int slotId, int amount) {
    // No use request is sent from here. A false result means that placing did not begin, and the
    // player is told so instead of the press passing silently.
    if (!Service<BuildingOutlet>().StartPlacing(def.itemName, type, slotId, amount)) {
        Log::Info("[Items] Нет сетки строительства для \"{}\"", def.itemName);
        Service<NotificationOutlet>().Say("inventory.building_unavailable");
    }
}

/// Opens the window that an item of this type is used through, or says that there is none. Whether the type is one
/// of those.
bool OpenWindowFor(ItemTypeOnline itemType, const ItemDef& def, SlotType type, int slotId, int amount) {
    using enum ItemTypeOnline;
    auto& notifications = Service<NotificationOutlet>();
    // A matched type returns true even when its window is missing and only a notice was shown.
    // Returning false there would let UseByType go on and send a use request for an item that
    // needs a window first.
    switch (itemType) {
        case Backpack:
            if (StoragePanelUI* panel = StoragePanelUI::Instance.Get()) {
                panel->OpenBackpack(type, slotId, def.backpackSlots);
            } else {
                notifications.Say("inventory.item_not_suitable");
            }
            return true;
        case RenameToken:
            if (RenamePlayerPanel::Instance) {
                RenamePlayerPanel::Instance->Show(type, slotId, amount);
            } else {
                notifications.Say("inventory.rename_panel_missing");
            }
            return true;
        case SkillReset:
            if (!Service<ProgressionOutlet>().ShowSkillResetConfirm(type, slotId, amount)) {
                notifications.Say("inventory.skillreset_panel_missing");
            }
            return true;
        case AmmoBox: AmmoBoxUI::OpenPanel(type, slotId, def); return true;
        case CaseToken:
            if (!Service<EconomyOutlet>().OpenCaseFromItem(def.caseId, type, slotId)) {
                notifications.Say("inventory.cases_panel_missing");
            }
            return true;
        // False hands the item back to UseByType, which goes on to its own switch.
        default: return false;
    }
}

}  // namespace

// --- Using an item ---

void InventoryUI::ButtonSlotFastActiv(int slotId) {
    // An id equal to the list's size is already one past the end: with 10 slots, 9 is the last
    // that passes. Such a press is dropped without a notice.
    if (slotId >= std::ssize(slotsAmynitions)) return;
    const SlotCanvas& worn = *slotsAmynitions[slotId];
    if (!worn.item()) return SayAndLog("inventory.no_item_in_slot");
    if (worn.slotAmount > 0) {
        // No known type is passed, so ActiveInventLocal takes the type from the catalogue entry
        // that it finds by name.
        return ActiveInventLocal(worn.slotType, worn.item()->itemInfo.itemName, worn.slotId, 1);
    }
    Log::Info("[Items] {}", kNotEnoughItems);
    Service<NotificationOutlet>().Say("inventory.not_enough_items");
}

// A selection in the backpack takes the press before the ordinary selected slot is looked at, so
// the two are not used at once. After that the checks run from a missing item to an empty amount
// to an unsuitable type, each with its own notice.
void InventoryUI::ActiveInventButon() {
    if (_bpSelActive) return TryBackpackUseSelected();
    if (!slot || !slot->item()) return SayAndLog("inventory.item_not_found_use");
    if (slot->slotAmount < 1) {
        Log::Info("[Items] {}", kNotEnoughItems);
        return Service<NotificationOutlet>().Say("inventory.not_enough_items");
    }
    const ItemDef& def = slot->item()->itemInfo;
    // Paint cans leave here for their own panel, because the common path below has no branch that
    // opens it.
    if (def.itemType == ItemTypeOnline::PaintCan) return EquipmentPaintUI::OpenPanel(slot->slotType, slot->slotId, def);
    if (IsUsableItemType(def.itemType) || ExplosiveRules::IsExplosiveType(def.itemType)) {
        // One item is used per press, whatever the size of the stack. The type is passed along so
        // that it need not be taken from the catalogue again.
        return ActiveInventLocal(slot->slotType, def.itemName, slot->slotId, 1, def.itemType);
    }
    SayAndLog("inventory.item_not_suitable");
}

// The common gate for both buttons. It looks the item up again by name, so a name without a
// catalogue entry, or a press without a local player, ends here with no notice.
void InventoryUI::ActiveInventLocal(SlotType type, std::string_view itemName, int slotId, int amount,
                                    std::optional<ItemTypeOnline> knownType) {
    const ItemAsset asset = FindItem(itemName);
    if (!asset || !LocalPlayer()) return;
    // A type given by the caller wins over the catalogue's; the catalogue is the fallback.
    const ItemTypeOnline itemType = knownType.value_or(asset->itemInfo.itemType);
    if (!IsUsableItemType(itemType) && !ExplosiveRules::IsExplosiveType(itemType)) {
        Service<NotificationOutlet>().Say("inventory.item_not_suitable");
        Log::Info("[Items] Неподходящий предмет для использования (ActiveInventLocal)");
        return;
    }
    // The running cooldown holds back just the types that IsCooldownItemType names. Other items,
    // such as one that opens a window, may pass if their type is not among them.
    if (isReloading && IsCooldownItemType(itemType))
        return Service<NotificationOutlet>().Say("inventory.item_on_cooldown");
    UseByType(type, asset, itemType, slotId, amount);
}

// The arguments 0, -1, 0 stand for no ally, no fence and no radio to repair. The fence differs
// because its absent value is -1 in UseRepairKit too.
void InventoryUI::CooldownAndSend(SlotType type, int slotId, int amount) {
    ReloadSlot(type, slotId);
    SendUseItemRequest1(type, slotId, amount, false, false, 0, -1, 0);
}

// The order matters: buildings and explosives go to their own systems, then come the types with
// windows, and what remains is used directly. A type caught early does not reach the direct
// requests below.
void InventoryUI::UseByType(SlotType type, const ItemAsset& asset, ItemTypeOnline itemType, int slotId, int amount) {
    const ItemDef& def = asset->itemInfo;
    using enum ItemTypeOnline;
    if (IsPlaceable(itemType)) return StartPlacing(def, type, slotId, amount);
    if (ExplosiveRules::IsExplosiveType(itemType)) {
        return ExplosivesClient::Instance().UseFromSlot(type, slotId);
    }
    if (OpenWindowFor(itemType, def, type, slotId, amount)) return;
    switch (itemType) {
        case EmoteToken:
            // A token whose emote cannot be read does nothing. One whose emote is already unlocked
            // gives a notice and sends no request. The amount sent is fixed at 1, even if the
            // caller passed more.
            if (const auto emote = EmoteTokenRules::TryGetEmote(def)) {
                if (Service<SocialOutlet>().IsEmoteUnlocked(static_cast<int32_t>(*emote))) {
                    return Service<NotificationOutlet>().Say("emote.unlock.already");
                }
                SendUseItemRequest1(type, slotId, 1, false, false, 0, -1, 0);
            }
            return;
        case RepairKit: return UseRepairKit(type, def.itemName, slotId, amount);
        case Food:
            // The slot's reload and the sound start at once, without waiting for the server's
            // answer.
            ReloadSlot(type, slotId);
            PlayConsumableClip(foodUseClip);
            return SendUseItemRequest1(type, slotId, amount, false, false, 0, -1, 0);
        case Medicine: {
            const auto& registry = PlayerClientRegistry::Instance;
            // The health check comes before the reload, the sound and the request, so a refused
            // medicine causes none of them. At 100 of 100 it is refused, at 99 it goes on. Without
            // a registry the check is skipped and the request is sent.
            if (registry && registry->Healch() >= registry->MaxHealth())
                return Service<NotificationOutlet>().Say("inventory.max_health");
            ReloadSlot(type, slotId);
            PlayConsumableClip(medicineUseClip);
            return SendUseItemRequest1(type, slotId, amount, false, false, 0, -1, 0);
        }
        case Other:
            // Seeds and fireworks share the type Other and are told apart by name, with both sides
            // folded so that letter case does not matter. Changing these names in the catalogue
            // would send the items down the plain request path. The player object takes over the
            // planting, so no request is sent here.
            if (FoldCase(def.itemName) == FoldCase("Семена") && LocalPlayer()) {
                return LocalPlayer()->StartSeedPlanting(type, slotId, amount);
            }
            if (FoldCase(def.itemName) == FoldCase("Фейерверк") && LocalPlayer()) {
                return LocalPlayer()->StartFireworkPlanting(type, slotId, amount);
            }
            return CooldownAndSend(type, slotId, amount);
        default:
            // Tokens, books, scrolls, stimulants and loot bags.
            return CooldownAndSend(type, slotId, amount);
    }
}

// Picks one target within RepairSearchRadius, in the order fence, ally, radio, and starts the
// timed repair on it. With fence 12 and a damaged ally both in reach, the ids become fence 12,
// ally 0 and radio 0.
void InventoryUI::UseRepairKit(SlotType type, std::string_view itemName, int slotId, int amount) {
    const auto& building = Service<BuildingOutlet>();
    int fenceId = -1;
    int allyId = 0;
    int radioId = 0;
    const AllyNpcClientRegistry* allies = AllyNpcClientRegistry::Instance.Get();
    const PlayerInputClient* self = LocalPlayer();
    // Allies are searched only when no fence is in reach, since a fence would win anyway. The
    // search also needs the local player, whose position is its centre.
    const AllyNpcView* ally =
        allies && self && !building.FindRepairableFenceAroundPlayer(RepairSearchRadius)
            ? allies->FindRepairableAllyAroundPlayer(self->Owner().Position2D(), RepairSearchRadius)
            : nullptr;
    if (const auto fence = building.FindRepairableFenceAroundPlayer(RepairSearchRadius)) {
        fenceId = *fence;
    } else if (ally) {
        allyId = ally->Id;
    } else if (const auto radio = building.FindRepairableRadioAroundPlayer(RepairSearchRadius)) {
        radioId = *radio;
    } else {
        return Service<NotificationOutlet>().Say("inventory.no_repair_object");
    }
    PlayerInputClient* input = LocalPlayer();
    if (!input) return;
    // The ids are passed as ally, fence, radio, which is not the order they are declared in above.
    // All three are plain integers, so the compiler would not notice a swap.
    _repairRoutine = StartRoutine(
        CyrYstanovkaPredmetSlot_New(type, std::string(itemName), slotId, amount, allyId, fenceId, radioId));
    // A hit stops it as it stops the player's own actions.
    input->myCoroutine = _repairRoutine;
}

// The name is taken by value because the routine outlives the call that started it; a view could
// point to text that is gone by the time the routine resumes.
Routine InventoryUI::CyrYstanovkaPredmetSlot_New(SlotType type, std::string itemName, int slotId, int amount,
                                                 int repairAllyNetId, int repairFenceId, int repairRadioId) {
    Ref<PlayerInputClient> input = LocalPlayer();
    if (!input) co_return;
    // The reference is tested on each call, as the player object may have disappeared while the
    // routine was waiting.
    const auto setPose = [&input](int legs, int body) {
        if (!input || !input->anim) return;
        input->anim->SetInt("Ноги", legs);
        input->anim->SetInt("Тело", body);
    };
    // However the routine ends, even when it is stopped, the player stands again and is free.
    struct Cleanup {
        std::function<void()> run;
        // The destructor runs on a normal end and also when the suspended routine is destroyed.
        // The object is declared after input and setPose, so it is destroyed before them and may
        // still use both.
        ~Cleanup() { run(); }
    } cleanup{[&input, &setPose] {
        setPose(0, 0);
        if (!input) return;
        input->isTimerRunning = false;
        input->EndWorldActionUI();
    }};

    // Set after the cleanup object exists, so that from here on each way out resets the flag and
    // the pose.
    input->isTimerRunning = true;
    setPose(3, 6);
    const ItemAsset asset = FindItem(itemName);
    // The type decides just the caption: a repair kit shows repairing, and anything else, an
    // unknown item included, shows interacting.
    const bool isRepair = asset && asset->itemInfo.itemType == ItemTypeOnline::RepairKit;
    co_await input->RunWorldActionUI(
        NoticeText::Of(isRepair ? "inventory.action_repairing" : "inventory.action_interacting"), input->maxTimeObisk);
    // If the player is gone or the flag was cleared during the wait, the action counts as
    // interrupted and no request is sent.
    if (input && input->isTimerRunning) {
        SendUseItemRequest1(type, slotId, amount, false, false, repairAllyNetId, repairFenceId, repairRadioId);
    }
}

// True means that the limit is reached and the player has been told. False also covers the cases
// where nothing can be counted: no item, a clan object, no valid connection id or an unknown
// number.
bool InventoryUI::TryShowPlacedBuildLimitWarning(const ItemAsset& item) {
    if (!item) return false;
    const ItemDef& def = item->itemInfo;
    if (SocialOutlet::IsClanObject(def.itemName)) return false;
    const auto& registry = PlayerClientRegistry::Instance;
    if (!registry || registry->LocalConnectionId < 1) return false;
    const int owner = registry->LocalConnectionId;
    const auto& building = Service<BuildingOutlet>();
    using Kind = BuildingOutlet::PlacedKind;
    std::string_view category;
    std::optional<int32_t> owned;
    switch (def.itemType) {
        case ItemTypeOnline::Turret:
            category = "inventory.cat_turrets";
            if (const AllyNpcClientRegistry* allies = AllyNpcClientRegistry::Instance.Get()) {
                // Entries without a view are skipped. If the registry itself is missing, owned
                // stays empty rather than zero.
                owned = static_cast<int32_t>(std::ranges::count_if(allies->Views(), [owner](const auto& entry) {
                    return entry.second && entry.second->OwnerConnId == owner;
                }));
            }
            break;
        case ItemTypeOnline::Bonfire:
            category = "inventory.cat_campfires";
            owned = building.CountOwnedPlaced(Kind::Bonfire, owner);
            break;
        case ItemTypeOnline::Fence:
            category = "inventory.cat_fences";
            owned = building.CountOwnedPlaced(Kind::Fence, owner);
            break;
        default:
            // Medical centres are recognised by item name and not by type, so they are tested in
            // the default branch. Other types have no limit here.
            if (!building.PlacesMedicalCenter(def.itemName)) return false;
            category = "inventory.cat_medcenters";
            owned = building.CountOwnedPlaced(Kind::MedicalCenter, owner);
            break;
    }
    // The count is of objects already placed, so reaching the limit is enough: with a limit of 5,
    // owning 5 warns and owning 4 does not.
    if (!owned || *owned < MaxPlacedBuildsPerCategoryClient) return false;
    // The category is captured by value. It views a string literal, so it stays valid even if the
    // text is built after this method has returned.
    Service<NotificationOutlet>().Say("inventory.max_placed", [category] { return L::T(category); });
    return true;
}

// Sends a use without a position; pos keeps its default. Placing something at a point goes through
// SendUsePostroikaRequest, which uses the same message id.
void InventoryUI::SendUseItemRequest1(SlotType type, int slotId, int amount, bool isBuild, bool flipX,
                                      int repairAllyNetId, int repairFenceId, int repairRadioId) {
    Send(MessageId::InventoryUseItemRequest, InventoryUseItemRequest{.slotType = type,
                                                                     .slotId = slotId,
                                                                     .amount = amount,
                                                                     .isBuild = isBuild,
                                                                     .flipX = flipX,
                                                                     .repairAllyNetId = repairAllyNetId,
                                                                     .repairFenceId = repairFenceId,
                                                                     .repairRadioId = repairRadioId});
}

// The variant with a position. Unlike SendUseItemRequest1, it sends nothing when there is no local
// player.
void InventoryUI::SendUsePostroikaRequest(Vec2 position, SlotType type, int slotId, int amount, bool isBuild,
                                          bool flipX, int repairAllyNetId, int repairFenceId, int repairRadioId) {
    if (!LocalPlayer()) return;
    InventoryUseItemRequest request{.pos = position};
    request.slotType = type;
    request.slotId = slotId;
    request.amount = amount;
    request.isBuild = isBuild;
    request.flipX = flipX;
    request.repairAllyNetId = repairAllyNetId;
    request.repairFenceId = repairFenceId;
    request.repairRadioId = repairRadioId;
    Send(MessageId::InventoryUseItemRequest, request);
}

// --- Unloading ---

void InventoryUI::RazriditItem() {
    // Nothing is asked of the server when the weapon holds no rounds. The local count is not
    // changed here; the server's slot state or ammunition delta brings the new one.
    if (!slot || slot->slotFmmunitionSafety < 1) return;
    SendDischargeWeaponRequest(slot->slotType, slot->slotId);
    RefreshAmmoText();
}

void InventoryUI::ZariditItem() {
    if (!slot || !slot->item()) return;
    // The selected item is the ammunition to load, not the weapon. Without the attack display the
    // press does nothing.
    if (AttackUI* hud = AttackUI::Instance()) hud->ReloadWithAmmo(slot->item()->itemName);
}

// Unlike RazriditItem, this does not look at the loaded rounds and sends a different message, so
// the decision is left to the receiver.
void InventoryUI::ButtonDischargeItem() {
    if (!slot || !slot->item()) return;
    Send(MessageId::DischargeItemRequest, DischargeItemRequestMsg{.slotType = slot->slotType, .idSlot = slot->slotId});
}

void InventoryUI::SendDischargeWeaponRequest(SlotType type, int slotId) {
    Send(MessageId::InventoryDischargeWeaponRequest,
         InventoryDischargeWeaponRequest{.slotType = type, .slotId = slotId});
}

// --- Sounds ---

void InventoryUI::PlayConsumableClip(const Asset<AudioClip>& clip) {
    if (!clip) return;
    // The source is found on the first sound and then kept. One already on the object is reused
    // with its own loop and start settings; a new one is set not to loop or play by itself.
    if (!consumableAudioSource) {
        AudioSource* own = Owner().Get<AudioSource>();
        if (!own) {
            own = &Owner().Add<AudioSource>();
            own->playOnEnable = false;
            own->loop = false;
        }
        // Zero makes the sound flat, so it does not fade with distance from the object.
        own->spatialBlend = 0;
        consumableAudioSource = *own;
    }
    // The saved volume is read for each sound, so a changed setting counts from the next one. A
    // clip volume of 0.8 with a saved volume of 0.5 plays at 0.4.
    consumableAudioSource->PlayOneShot(clip, consumableAudioVolume * SfxVolume::SavedVolume());
}

}  // namespace cinder
