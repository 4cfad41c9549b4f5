#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/items/inventory/bag_contents.h"
#include "client/items/inventory/item_stats_text.h"
#include "client/items/inventory/sort_locks.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/catalogs/items/worn_gear.h"
#include "shared/protocol/message_codec.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

class NoticeText;

class Image;
class PlayerInputClient;
class Label;
class Slider;
class Sprite;
class SlotCanvas;
class AudioClip;
class AudioSource;
struct ConsumableCooldownStateMsg;
struct InventoryFullStateMessage;
struct StorageCraftTotalsMsg;
struct InventorySlotStateMessage;
struct UpgradePityStateMsg;
struct PointerEvent;
struct WeaponAmmoDeltaMsg;

/// The inventory window, and the client's mirror of what the player carries, keeps in the warehouse ("sklad") and
/// wears. The server owns the contents: full and one-slot states fill the three slot lists, and every change the
/// player asks for leaves as one request. A few moves are predicted until the server's next state.
class InventoryUI final : public Component {
public:
    static inline Ref<InventoryUI> Instance;

    static constexpr int TransportEquipSlotId = 10;
    static constexpr int WeaponEquipSlotId = 4;
    static constexpr int WarehouseSlotsPerRegion = 50;
    static constexpr float DoubleTapThreshold = 0.3f;
    static constexpr int MaxUpgradeLevel = WornGear::kMaxUpgradeLevel;

    static void Describe(TypeBuilder<InventoryUI>& type);

    /// The local player's input, or null before there is one.
    PlayerInputClient* LocalPlayer() const;

    // The slot model and the server's state.
    std::vector<SlotCanvas*>* GetSlotListByType(SlotType type);
    bool IsManagedSlot(const SlotCanvas* slot) const;
    SlotCanvas* FindEmptySlot(SlotType type);
    void ClearSlot(SlotCanvas* slot);
    void SetEmptySlotIcon(SlotCanvas* slot);
    Asset<Sprite> GetEmptyEquipmentSlotSprite(const SlotCanvas* slot) const;
    /// Shows or hides the HUD button of a quick slot; nothing for another slot.
    void ShowFastSlotButton(int slotId, bool shown);
    /// The HUD buttons of the quick slots, in the order of their numbers.
    const std::array<Ref<Object>, 4>& FastSlotButtons() const { return button_fast_slot; }
    static Color GetRarityColor(ItemRarity rarity);
    /// What a slot holding `amount` of an item shows: nothing for a backpack or a thing that does not stack.
    static std::string AmountTextFor(const ItemDef& item, int amount);
    void InitSlotLists();
    void EnsureWarehouseSlotCapacity();
    void OnFullStateMessage(const InventoryFullStateMessage& state);
    void ClearAllLocalSlots();
    void ApplySlotState(const InventorySlotStateMessage& state);
    void OnSlotStateMessage(const InventorySlotStateMessage& state);
    void OnWeaponAmmoDeltaMessage(const WeaponAmmoDeltaMsg& delta);
    /// The equipment slots by slot number (4 is the weapon in the hand); empty until the lists are built.
    const std::vector<SlotCanvas*>& EquipmentSlots() const { return slotsAmynitions; }
    /// The carried slots, in order.
    const std::vector<SlotCanvas*>& CarriedSlots() const { return slots_inventory; }
    /// The shot that the attack predicts, taken off the weapon's magazine.
    void ConsumeLocalRound(SlotCanvas* slot);
    static bool IsTradeableItem(const SlotCanvas* slot);
    void RefreshTradeDimming();
    static bool IsEquippedWeaponUsableOnTransport();
    static bool IsCompanionItem(const ItemDef& item) { return item.clothType == ClothTypeOnline::Сompanion; }
    static bool IsTransportItem(const ItemDef& item) { return item.clothType == ClothTypeOnline::Transport; }
    void RefreshPowerInventoryText(bool logBreakdown = false);

    // Opening and closing.
    bool IsOpen() const;
    void buttonInventoryToogle();
    void CloseInventoryView(bool suppressCorpseUi);
    /// The window's own close button.
    void CloseInventory() { CloseInventoryView(true); }
    /// A chest, backpack, recycler or the warehouse beside the window has a close button of its own; while one
    /// shows, the window's hides, so that one close button closes one thing at a time. Each calls this as it opens
    /// or closes.
    void RefreshCloseButton();
    /// Shows or hides a chest's, backpack's or recycler's panel beside the window, and with it the window's close
    /// button.
    static void ShowBeside(Object& panel, bool shown);
    void CloseInventoryFromLoot() { CloseInventoryView(false); }
    void CloseInventoryForCombat() { CloseInventoryView(false); }
    void CloseInventoryForEmote() { CloseInventoryView(false); }
    void CloseInventoryAfterTrade();
    void CloseInventoryForWorldAction();
    void EnsureInventoryOpen();
    void buttonAmonitionToogle();

    /// Every inventory request leaves through here, and only while connected.
    template <Message Record>
    void Send(MessageId id, const Record& record) {
        SendPayload(id, MessageCodec::Pack(record));
    }

    // Moves, locks and transfers.
    /// A drop of `oldSlot`'s item on `newSlot`: fills up a stack of the same item, or else the two change places.
    void ExchangeSlotData(SlotCanvas* newSlot, SlotCanvas* oldSlot);
    void SendRequest(SlotType fromType, SlotType toType, int fromId, int toId, bool isStack);
    void HandleSlotPointerUp(SlotCanvas* tapped, const PointerEvent& event);
    bool TryQuickTransfer(SlotCanvas* source);
    bool IsSkladOpen() const;
    bool TryMoveToSlotType(SlotCanvas* source, SlotType target);
    bool TryQuickUnequip(SlotCanvas* source, SlotType target);
    bool TryQuickEquip(SlotCanvas* source);
    SlotCanvas* FindBestEquipmentTarget(const SlotCanvas* source);
    SlotCanvas* FindBestTransferTarget(SlotType type, std::string_view itemName, int amount);
    SlotCanvas* FindTransferTargetInRange(const std::vector<SlotCanvas*>& slots, std::string_view itemName, int amount,
                                          int from, int to, bool allowPartial);
    bool CanEquipFromShop(SlotCanvas* source);
    bool TryEquipFromShop(SlotCanvas* source);
    bool TryMoveFromShop(SlotCanvas* source, SlotType target);
    void OnEquipSelectedButton();
    bool CanEquipIntoFreeSlot(SlotCanvas* source);
    void TakeAllFromSklad();
    void PutAllToSklad();
    static bool IsLockedWarehouseSlot(const SlotCanvas* slot);
    static void NotifyLockedWarehouseSlot(const SlotCanvas* slot);
    static void NotifyLockedWarehouseSlotId(int slotId);
    static bool IsUsableItemType(ItemTypeOnline type);
    static bool IsTransportSlotLockedLocal(const SlotCanvas* slot);
    static bool IsTransportSlotLockedLocal(SlotType type, int slotId);
    static void NotifyTransportSlotLocked();
    /// True, once the player is told that only what is used from a quick slot goes into one, when `target` is a quick
    /// slot and `item` is not such a thing. Every move onto a quick slot, from the bag or out of a backpack, asks it.
    static bool RefusesForQuickSlot(const SlotCanvas* target, const ItemDef* item);
    static void ApplyItemZamok(SlotCanvas* slot);
    /// While the local player reloads, a weapon stays where it is.
    static bool IsLocalPlayerReloading();

    // The selection and the item card.
    void SetSelectedSlot(SlotCanvas* newSlot);
    void ClearSelectedSlotAndInfo();
    void SetItemCardVisible(bool selected);
    void ResetSelectedItemView();
    void CloseTransientItemPanels();
    void UpdatePointerDown(SlotCanvas* pressed);
    /// Shows or hides the card's use and equip buttons, the second captioned for what the item is.
    void ShowUseAndEquipButtons(const ItemDef& item, bool use, bool equip);
    void UpdateValueTextDivide();
    void UpdateValueTextDelet();

    // Throwing away part of a stack, and splitting one.
    void DeletItemPanelToogle();
    void DecreaseValueDelete();
    void IncreaseValueDelete();
    void DeletItem();
    void DeletItem(int amountToDelete);
    void DivideItemPanelToogle();
    void DecreaseValueDivide();
    void IncreaseValueDivide();
    void DivideItem();
    void DivideItem(int amountToMove);
    void SendRemoveFromSlotRequest(SlotType type, int slotId, int amount);
    void SendSplitStackRequest(SlotType type, int sourceSlotId, int amountToMove);
    /// Takes the amount off the slot ahead of the server's answer.
    void SellItemClient(SlotType type, int idSlot, int amount);

    SlotCanvas* SelectedSlot() const { return slot; }

    // The card of an item shown by another panel, and the upgrade panel.
    static int GetDisplayedPriceForSlot(const SlotCanvas* source);
    /// The card of an item that lies in a storage, a recycler or a corpse rather than in one of the lists.
    void ShowExternalItemInfo(const ItemAsset& item, int upgradeLevel, int bagPrice, std::string_view bagContents);

    void EnsureUpgradeButton();
    void EnsureCompanionConfigureButton();
    void OnUpgradeItemButtonClick();
    void OnCompanionConfigureButtonClick();
    void OnEmoteButtonClick();
    /// The emote button shows only when there is an emote window for it to open.
    void RefreshEmoteButton();
    void OpenUpgradePanel(SlotCanvas* source);
    void OpenUpgradePanelEmpty();
    void CloseUpgradePanel();
    bool IsUpgradePanelShown() const;
    bool TryDropOnUpgradePanelSlot(SlotCanvas* target, SlotCanvas* source);
    void OnUpgradePanelUpgradeClick();
    void RefreshUpgradePanelPreview();
    void OnUpgradePityState(const UpgradePityStateMsg& state);

    // The entry of a backpack or storage that the player selected.
    static bool IsUsableFromBackpack(const ItemDef& info);

    /// What `SendStorageItemAction` asks the server to do with a storage entry.
    enum StorageItemAction : uint8_t { StorageDelete = 0, StorageSplit = 1, StorageUse = 2, StorageEquip = 3 };

    bool BackpackSelectionActive() const { return _bpSelActive; }
    void ShowBackpackItemActions(SlotType bpSlotType, int bpSlotId, int contentIndex, const ItemAsset& item, int amount,
                                 int upgradeLevel, int paintColor);
    void ShowStorageItemActions(int storageId, int slotIndex, const ItemAsset& item, int amount, int upgradeLevel,
                                int paintColor);
    void ClearBackpackSelection();
    void ClearBackpackItemActions();
    void TryBackpackUseSelected();
    void TryBackpackEquipSelected();
    bool TryBackpackWithdrawSelected();
    void SendStorageItemAction(uint8_t action, int amount, int equipSlotId);
    SlotCanvas* FindBestEquipmentTargetForCloth(ClothTypeOnline cloth);

    // Item use, the quick slots on the game screen and the shared cooldown of consumables.
    static constexpr float ConsumableCooldownSeconds = 3;
    static constexpr int MaxPlacedBuildsPerCategoryClient = 8;
    static constexpr float RepairSearchRadius = 1.5f;
    void ButtonSlotFastActiv_1() { ButtonSlotFastActiv(5); }
    void ButtonSlotFastActiv_2() { ButtonSlotFastActiv(7); }
    void ButtonSlotFastActiv_3() { ButtonSlotFastActiv(8); }
    void ButtonSlotFastActiv_4() { ButtonSlotFastActiv(9); }
    void ActiveInventButon();
    void ActiveInventLocal(SlotType type, std::string_view itemName, int slotId, int amount,
                           std::optional<ItemTypeOnline> knownType = std::nullopt);
    void SendUseItemRequest1(SlotType type, int slotId, int amount, bool isBuild, bool flipX, int repairAllyNetId,
                             int repairFenceId, int repairRadioId);
    void SendUsePostroikaRequest(Vec2 position, SlotType type, int slotId, int amount, bool isBuild, bool flipX,
                                 int repairAllyNetId, int repairFenceId, int repairRadioId);
    /// Repairs ("ustanovka", setting up) with the item in the slot, after the player's timed action.
    Routine CyrYstanovkaPredmetSlot_New(SlotType type, std::string itemName, int slotId, int amount,
                                        int repairAllyNetId, int repairFenceId, int repairRadioId);
    /// True when the player already owns as many objects of the item's kind as allowed; it says so.
    bool TryShowPlacedBuildLimitWarning(const ItemAsset& item);
    void AmunitionUpdateLocal(bool action, std::string_view itemName, int slotId);
    void HideFastSlotButton(int slotId);
    static void SetFastSlotCount(Label* label, const ItemAsset& item, int count);
    void RefreshFastSlotTotals();
    void RefreshFastSlotTotal(int slotId, Object* button, Label* label);
    void ButtonSlotFastActivInformation(int slotId);
    void BeginConsumableCooldown(SlotCanvas* source);
    void ReloadSlot(SlotType type, int slotId);
    void ApplyConsumableCooldownState(const ConsumableCooldownStateMsg& state);
    void UpdateConsumableCooldown();
    void ResetConsumableCooldown();
    Image* EnsureProgressBar(SlotCanvas* target);
    void ApplyUsableReloadProgress(SlotCanvas* source, float progress, std::set<Image*>& touched);
    void ApplyUsableReloadProgress(const std::vector<SlotCanvas*>& slots, SlotCanvas* source, float progress,
                                   std::set<Image*>& touched);
    void SetFastSlotReloadProgress(int slotId, Image* ring, float progress, std::set<Image*>& touched);
    static bool HoldsUsableItem(const SlotCanvas* slot);
    static bool IsCooldownItemType(ItemTypeOnline type);
    Routine ReloadCoroutine(int slotId) { return ReloadCoroutineSlotInventoru(SlotType::Equipment, slotId); }
    Routine ReloadCoroutineSlotInventoru(SlotType type, int slotId);
    /// Unloads ("razryadit") the selected weapon.
    void RazriditItem();
    /// Loads ("zaryadit") the selected cartridges into the weapon in the hand.
    void ZariditItem();
    void ButtonDischargeItem();
    void SendDischargeWeaponRequest(SlotType type, int slotId);
    void PlayConsumableClip(const Asset<AudioClip>& clip);
    bool IsConsumableCooldownRunning() const { return isReloading; }

    // Counting what the player has, local changes of the lists, sorting and the slot pins.
    static bool HasBagPayload(const SlotCanvas* slot);
    int GetItemCountInventory(SlotType type, std::string_view name);
    int GetItemCountInBackpacks(SlotType type, std::string_view name);
    int GetCarriedAmmoCount(std::string_view ammoName);
    int GetCraftItemCount(std::string_view name);
    int GetCraftCountInSlots(SlotType type, std::string_view name);
    static int GetStorageCraftCount(std::string_view name);
    static void ApplyStorageCraftTotals(const StorageCraftTotalsMsg& totals);
    static void RequestStorageCraftTotals();
    bool CanAddItem(std::string_view name, int amount);
    void AddItem(SlotType type, std::string_view name, int amount, int loadedCartridges);
    void AddItemId(SlotType type, int slotId, std::string_view name, int amount, int loadedCartridges);
    void RemoveItems(SlotType type, std::string_view name, int amount);
    /// Bound to the sort buttons ("sortirovka").
    void Sortirovka(bool isInventory) { SendSortRequest(isInventory); }
    void SortSkladCurrentPage() { SendSortRequest(false); }
    void SendSortRequest(bool isInventory);
    void ToggleSortLockSelectedSlot();
    void RefreshSortLockButtonText();
    void RefreshSortLockButtonLabel(bool locked);

    /// The HUD's vehicle and companion buttons, shown while their equipment slots hold something.
    Ref<Object> buttonTransport;
    Ref<Object> buttonCompanion;

    /// The header's name and level, with the dot between them only while there are both.
    /// The level is said again in the language that the player changes to.
    void ShowCharacter(std::string_view name, int32_t level);

    // The character's figures, which the player registry writes.
    Ref<Label> nameInventory;
    Ref<Object> nameSeparatorInventory;
    Ref<Label> levelInventory;
    Ref<Label> experionsInventory;
    Ref<Image> bar_experienc_inventory;
    Ref<Label> helchInventory;
    Ref<Image> bar_healch_inventory;
    Ref<Label> regen_helch_inventory;
    Ref<Label> armorInventory;
    Ref<Label> damagInventory;
    Ref<Label> speedInventory;
    Ref<Label> monyInventory;
    Object* InventoryItem() const { return inventoryItem.Get(); }
    /// The parent of the carried slots.
    Object* InventoryPanel() const { return inventoryPanel.Get(); }
    // What the new-player tutorial points at.
    Object* EquipmentPage() const { return panelAmynition.Get(); }
    Object* PutOnButton() const { return buttonNadet.Get(); }
    Object* SellButton() const { return buttonProdatItem.Get(); }
    Object* UpgradePanel() const { return upgradePanel.Get(); }
    SlotCanvas* UpgradeItemSlot() const { return upgradeItemSlot.Get(); }
    SlotCanvas* UpgradeMaterialSlot() const { return upgradeMutagenSlot.Get(); }
    const std::vector<SlotCanvas*>& StorageSlots() const { return slots_sklad; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;

    void SendPayload(MessageId id, PayloadView payload);
    Routine PrefetchSkills();
    void RefreshAmmoText();
    void ApplyEmptyRecord(SlotCanvas& target, SlotType type, bool wasSelected);
    void AfterEquipmentChange(SlotCanvas& target, bool filled);
    void ReturnDraggedIcon(SlotCanvas* dragged);
    /// Moves as much of `source` onto the same item in `target` as its stack has room for. False when none moves.
    bool TryStackOnto(SlotCanvas& target, SlotCanvas& source);
    /// The two slots change places: a full stack, or things that do not stack.
    void SwapSlots(SlotCanvas& target, SlotCanvas& source);
    bool IsWeaponSwapBlocked(const SlotCanvas* target) const;
    void MoveAll(SlotType from, SlotType to);
    void ShowCardText(SlotCanvas& selected);
    /// The card's rarity line and the backing of its picture, in the rarity's colour.
    void ShowCardRarity(const ItemDef& def);
    std::vector<std::string> WeaponInHandAmmoNames() const;
    void TogglePanel(const Ref<Object>& panel, Label* name, Image* icon, Slider* slider);
    void ButtonSlotFastActiv(int slotId);
    /// The quick-slot button, its icon, count and ring of an equipment slot; -1 for another slot.
    static int FastSlotIndex(int slotId);
    void UseByType(SlotType type, const ItemAsset& asset, ItemTypeOnline itemType, int slotId, int amount);
    void CooldownAndSend(SlotType type, int slotId, int amount);
    void UseRepairKit(SlotType type, std::string_view itemName, int slotId, int amount);
    void SetSlotAmount(SlotCanvas& target, int amount);
    void FillCountPanel(Object* panel, Label* name, Image* icon, Slider* slider, const SlotCanvas& selected);
    static void Notify(const NoticeText& text);
    void ShowEntryCard(const ItemAsset& item, int upgradeLevel, int paintColor);
    void ClearUpgradePanelSlots();
    void ClearPreviewSlot(SlotCanvas& preview);
    void CopySlotView(SlotCanvas& preview, const SlotCanvas& source, int amount);
    int CurrentUpgradeMutagenCost() const;
    void UpdateUpgradeChanceText();
    void RequestUpgradePity();
    /// The text of the key under the upgrade panel; none for an empty key.
    void SetUpgradeResult(std::string_view key);
    Object* CopyUseButton(std::string_view name, std::string_view label);

    // The three lists and their parents.
    Ref<Object> inventoryPanel;
    Ref<Object> skladPanel;
    Ref<Object> amynitionsPanel;  ///< Equipment ("amunitsiya").
    std::vector<SlotCanvas*> slots_inventory;
    std::vector<SlotCanvas*> slots_sklad;
    std::vector<SlotCanvas*> slotsAmynitions;

    static constexpr Color kCommon = Color::FromBytes({174, 174, 174, 204});
    static constexpr Color kStandard = Color::FromBytes({0, 200, 0, 255});
    static constexpr Color kRare = Color::FromBytes({0, 112, 221, 255});
    static constexpr Color kValuable = Color::FromBytes({220, 20, 60, 255});
    static constexpr Color kLegendary = Color::FromBytes({210, 0, 255, 255});
    Color Common = kCommon;
    Color Standard = kStandard;
    Color Rare = kRare;
    Color Valuable = kValuable;
    Color Legendary = kLegendary;

    Ref<Object> inventoryItem;  ///< The window; it is open while this is active.
    Ref<Object> panelAmynition;
    Ref<Object> panel_osnovnie_pokazateli;  ///< The page of the main stats ("osnovnye pokazateli").
    Ref<Label> powerInventory;
    Ref<Object> panel_sclad;  ///< The warehouse, beside the window.

    // The empty equipment slots' pictures, by the part of the body.
    Asset<Sprite> spriteNulIconAmunitionHead;
    Asset<Sprite> sprite_nul_icon_amunition_boody;
    Asset<Sprite> sprite_nul_icon_amunition_legs;
    Asset<Sprite> sprite_nul_icon_amunition_boots;
    Asset<Sprite> sprite_nul_icon_amunition_wepon;
    Asset<Sprite> sprite_nul_icon_amunition_slot_fast;
    Asset<Sprite> sprite_nul_icon_amunition_SlotTransport;
    Asset<Sprite> sprite_nul_icon_amunition_slotCompanion;

    SlotCanvas* slot = nullptr;  ///< The selected one.
    double _lastSlotTapTime = 0;
    SlotCanvas* _lastTappedSlot = nullptr;

    // The item card and its buttons: use, equip, unequip, sell, buy, delete, split, unload, load, upgrade, companion.
    Ref<Object> selectedItemCard;
    Ref<Object> emptyItemCard;
    Ref<Object> buttonIspolzovat;
    Ref<Object> buttonNadet;
    Ref<Object> buttonSniat;
    Ref<Object> buttonProdatItem;
    Ref<Object> buttonKypitItem;
    Ref<Object> buttonDeletItem;
    Ref<Object> buttonDivideItem;
    Ref<Object> buttonDischargeItem;
    Ref<Object> buttonZariditItem;
    Ref<Object> buttonUpgradeItem;
    Ref<Object> buttonCompanionConfigure;
    Ref<Object> buttonEmote;  ///< Beside the money; shown where there is an emote window.
    Ref<Label> name_predmet;
    Ref<Image> image_predmet;
    Ref<Image> image_predmet_backing;
    Ref<Label> rarity_predmet;
    Ref<Label> discriptionItem;
    Ref<Object> button_vzat;     ///< Take from the warehouse.
    Ref<Object> button_pologit;  ///< Put into the warehouse.

    // An entry inside a backpack or storage, selected instead of a slot.
    bool _bpSelActive = false;
    SlotType _bpSelSlotType = SlotType::Inventory;
    int32_t _bpSelSlotId = -1;  ///< The backpack's slot; -1 for a storage.
    int32_t _bpSelIndex = 0;    ///< The entry's cell.
    std::string _bpSelItem;
    int32_t _bpSelAmount = 0;
    int32_t _bpSelUpgrade = 0;
    int32_t _bpSelPaint = 0;  ///< The entry's paint, which its icons show.
    ItemAsset _bpSelItemDef;
    bool _bpSelIsStorage = false;
    int32_t _bpSelStorageId = -1;

    // The upgrade panel: the item and the mutagens put in, as previews of the inventory slots they come from.
    Ref<Object> upgradePanel;
    Ref<SlotCanvas> upgradeItemSlot;
    Ref<SlotCanvas> upgradeMutagenSlot;
    Ref<Label> upgradeChanceText;
    Ref<Label> upgradeResultText;
    Ref<Label> upgradePityText;
    SlotCanvas* upgradeItemSourceSlot = nullptr;
    SlotCanvas* upgradeMutagenSourceSlot = nullptr;
    /// What the two sources held when an upgrade went out: the item's level and the mutagens. The server's slot
    /// states that change either answer it.
    struct AwaitedUpgrade {
        int level = 0;
        int mutagens = 0;
    };
    std::optional<AwaitedUpgrade> _awaitedUpgrade;

    Ref<Object> panelDeleteItem;
    Ref<Label> nameItemDelete;
    Ref<Image> iconItemDelete;
    Ref<Slider> sliderDelete;
    Ref<Label> valueTextDelete;
    Ref<Object> panelDivideItem;
    Ref<Label> nameItemDivide;
    Ref<Image> iconItemDivide;
    Ref<Slider> sliderDivide;
    Ref<Label> valueTextDivide;

    // The quick slots: equipment slots 5, 7, 8 and 9.
    static constexpr std::array<int, 4> kFastSlotIds = {5, 7, 8, 9};
    std::array<Ref<Object>, 4> button_fast_slot;
    std::array<Ref<Image>, 4> icon_fast_slot;
    std::array<Ref<Label>, 4> col_fast_slot;
    std::array<Ref<Image>, 4> circularProgressBar;
    float _fastCountTimer = 0;
    RoutineHandle _repairRoutine;

    // The consumable cooldown, in real seconds since start-up.
    bool isReloading = false;
    SlotCanvas* slot_Reload = nullptr;
    double _consumableCooldownUntil = 0;
    float _consumableCooldownDuration = ConsumableCooldownSeconds;
    std::set<Image*> _consumableCooldownBars;
    std::vector<SlotCanvas*> _backpackReloadSlots;

    Asset<AudioClip> foodUseClip;
    Asset<AudioClip> medicineUseClip;
    Ref<AudioSource> consumableAudioSource;
    float consumableAudioVolume = 0.85f;

    Ref<Label> sortLockButtonText;
    static inline std::map<std::string, int, std::less<>> _storageCraftTotals;
};

}  // namespace cinder
