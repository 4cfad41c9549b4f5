#include "client/items/inventory/inventory_ui.h"

#include <string>

#include "base/log.h"
#include "client/combat/attack/attack_ui.h"
#include "client/combat/companions/companion_loot_filter_ui.h"
#include "client/items/containers/recycle_panel_ui.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/death/death_ui.h"
#include "client/items/inventory/composition_ui.h"
#include "client/items/inventory/sklad_pages.h"
#include "client/items/inventory/slots/drag_and_drop_item_online.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/economy_outlet.h"
#include "client/outlets/missions_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/players_outlet.h"
#include "client/outlets/progression_outlet.h"
#include "client/outlets/social_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/doll/doll.h"
#include "client/player/view/figure/bare_body.h"
#include "client/player/view/figure/figure_parts.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/texture_ui.h"
#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/routine.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/characters/character_look.h"
#include "shared/catalogs/items/equipment_paint.h"
#include "shared/catalogs/items/magazine_layers.h"
#include "shared/catalogs/progression/reputation_catalog.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"

namespace cinder {
namespace {

/// Gives the figure's worn pieces the paint of the slots they come from; bare skin stays as it is.
void PaintDoll(Doll& doll, const std::vector<SlotCanvas*>& equipment) {
    const auto paintOf = [&](int slotId) {
        const SlotCanvas* worn = slotId < std::ssize(equipment) ? equipment[slotId] : nullptr;
        return worn && worn->item() ? EquipmentPaint::GetId(worn->bagContents) : 0;
    };
    const FigureParts<Image>& figure = doll.Figure();
    const auto paintWorn = [&](std::span<const BodyPart> parts, int slotId) {
        for (const BodyPart part : parts) {
            Image* image = figure[part];
            if (!image) continue;
            const bool bare = image->GetSprite() == BareBody::Current(part);
            EquipmentPaintVisuals::Apply(image, bare ? 0 : paintOf(slotId));
        }
    };
    EquipmentPaintVisuals::Apply(figure.hat.Get(), paintOf(0));
    paintWorn(kTorsoParts, 1);
    paintWorn(kLegParts, 2);
    paintWorn(kBootParts, 3);
    EquipmentPaintVisuals::Apply(figure.weapon.Get(), paintOf(InventoryUI::WeaponEquipSlotId));
    constexpr int kSpareWeaponSlotId = 6;
    EquipmentPaintVisuals::Apply(figure.secondWeapon.Get(), paintOf(kSpareWeaponSlotId));
}

/// Dresses the inventory's figure in what the equipment slots hold, and colours what is left bare.
void DressDoll(std::vector<SlotCanvas*>* equipment) {
    Doll* doll = TextureUI::Instance ? Doll::Of(*TextureUI::Instance, false) : nullptr;
    if (!doll || !equipment) return;
    constexpr int kSpareWeaponSlotId = 6;
    const auto held = [&](int slotId) -> ItemAsset {
        if (slotId >= std::ssize(*equipment) || !(*equipment)[slotId]) return nullptr;
        return (*equipment)[slotId]->item();
    };
    doll->SetHead(held(0));
    doll->SetBody(held(1));
    doll->SetLegs(held(2));
    doll->SetBoots(held(3));
    doll->SetWeapon(held(InventoryUI::WeaponEquipSlotId));
    doll->SetSecondWeapon(held(kSpareWeaponSlotId));
    const PlayerView* local = PlayerClientRegistry::Instance ? PlayerClientRegistry::Instance->LocalView() : nullptr;
    const CharacterLook* look = local ? local->Look() : nullptr;
    doll->SetLook(look ? std::optional(*look) : std::nullopt);
    PaintDoll(*doll, *equipment);
}

/// The camps, where the warehouse opens beside the inventory by itself.
constexpr int kFirstCampScene = 10;
constexpr int kLastCampScene = 14;
constexpr Seconds kSkillPrefetchPeriod = 0.5s;

}  // namespace

void InventoryUI::Describe(TypeBuilder<InventoryUI>& type) {
    type.Field("inventoryPanel", &InventoryUI::inventoryPanel);
    type.Field("skladPanel", &InventoryUI::skladPanel);
    type.Field("amynitionsPanel", &InventoryUI::amynitionsPanel);
    type.Field("Common", &InventoryUI::Common);
    type.Field("Standard", &InventoryUI::Standard);
    type.Field("Rare", &InventoryUI::Rare);
    type.Field("Valuable", &InventoryUI::Valuable);
    type.Field("Legendary", &InventoryUI::Legendary);
    type.Field("inventoryItem", &InventoryUI::inventoryItem);
    type.Field("panelAmynition", &InventoryUI::panelAmynition);
    type.Field("panel_osnovnie_pokazateli", &InventoryUI::panel_osnovnie_pokazateli);
    type.Field("powerInventory", &InventoryUI::powerInventory);
    type.Field("nameInventory", &InventoryUI::nameInventory);
    type.Field("levelInventory", &InventoryUI::levelInventory);
    type.Field("experionsInventory", &InventoryUI::experionsInventory);
    type.Field("bar_experienc_inventory", &InventoryUI::bar_experienc_inventory);
    type.Field("helchInventory", &InventoryUI::helchInventory);
    type.Field("bar_healch_inventory", &InventoryUI::bar_healch_inventory);
    type.Field("regen_helch_inventory", &InventoryUI::regen_helch_inventory);
    type.Field("armorInventory", &InventoryUI::armorInventory);
    type.Field("damagInventory", &InventoryUI::damagInventory);
    type.Field("speedInventory", &InventoryUI::speedInventory);
    type.Field("monyInventory", &InventoryUI::monyInventory);
    type.Field("panel_sclad", &InventoryUI::panel_sclad);
    type.Field("spriteNulIconAmunitionHead", &InventoryUI::spriteNulIconAmunitionHead);
    type.Field("sprite_nul_icon_amunition_boody", &InventoryUI::sprite_nul_icon_amunition_boody);
    type.Field("sprite_nul_icon_amunition_legs", &InventoryUI::sprite_nul_icon_amunition_legs);
    type.Field("sprite_nul_icon_amunition_boots", &InventoryUI::sprite_nul_icon_amunition_boots);
    type.Field("sprite_nul_icon_amunition_wepon", &InventoryUI::sprite_nul_icon_amunition_wepon);
    type.Field("sprite_nul_icon_amunition_slot_fast", &InventoryUI::sprite_nul_icon_amunition_slot_fast);
    type.Field("sprite_nul_icon_amunition_SlotTransport", &InventoryUI::sprite_nul_icon_amunition_SlotTransport);
    type.Field("sprite_nul_icon_amunition_slotCompanion", &InventoryUI::sprite_nul_icon_amunition_slotCompanion);
    type.Field("selectedItemCard", &InventoryUI::selectedItemCard);
    type.Field("emptyItemCard", &InventoryUI::emptyItemCard);
    type.Field("buttonIspolzovat", &InventoryUI::buttonIspolzovat);
    type.Field("buttonNadet", &InventoryUI::buttonNadet);
    type.Field("buttonSniat", &InventoryUI::buttonSniat);
    type.Field("buttonProdatItem", &InventoryUI::buttonProdatItem);
    type.Field("buttonKypitItem", &InventoryUI::buttonKypitItem);
    type.Field("buttonDeletItem", &InventoryUI::buttonDeletItem);
    type.Field("buttonDivideItem", &InventoryUI::buttonDivideItem);
    type.Field("buttonDischargeItem", &InventoryUI::buttonDischargeItem);
    type.Field("buttonZariditItem", &InventoryUI::buttonZariditItem);
    type.Field("buttonUpgradeItem", &InventoryUI::buttonUpgradeItem);
    type.Field("buttonCompanionConfigure", &InventoryUI::buttonCompanionConfigure);
    type.Field("buttonTransport", &InventoryUI::buttonTransport);
    type.Field("buttonCompanion", &InventoryUI::buttonCompanion);
    type.Field("buttonEmote", &InventoryUI::buttonEmote);
    type.Field("name_predmet", &InventoryUI::name_predmet);
    type.Field("image_predmet", &InventoryUI::image_predmet);
    type.Field("image_predmet_backing", &InventoryUI::image_predmet_backing);
    type.Field("rarity_predmet", &InventoryUI::rarity_predmet);
    type.Field("discriptionItem", &InventoryUI::discriptionItem);
    type.Field("button_vzat", &InventoryUI::button_vzat);
    type.Field("button_pologit", &InventoryUI::button_pologit);
    type.Field("panelDeleteItem", &InventoryUI::panelDeleteItem);
    type.Field("nameItemDelete", &InventoryUI::nameItemDelete);
    type.Field("iconItemDelete", &InventoryUI::iconItemDelete);
    type.Field("sliderDelete", &InventoryUI::sliderDelete);
    type.Field("valueTextDelete", &InventoryUI::valueTextDelete);
    type.Field("panelDivideItem", &InventoryUI::panelDivideItem);
    type.Field("nameItemDivide", &InventoryUI::nameItemDivide);
    type.Field("iconItemDivide", &InventoryUI::iconItemDivide);
    type.Field("sliderDivide", &InventoryUI::sliderDivide);
    type.Field("valueTextDivide", &InventoryUI::valueTextDivide);
    type.Field("upgradePanel", &InventoryUI::upgradePanel);
    type.Field("upgradeItemSlot", &InventoryUI::upgradeItemSlot);
    type.Field("upgradeMutagenSlot", &InventoryUI::upgradeMutagenSlot);
    type.Field("upgradeChanceText", &InventoryUI::upgradeChanceText);
    type.Field("upgradeResultText", &InventoryUI::upgradeResultText);
    type.Field("upgradePityText", &InventoryUI::upgradePityText);

    // The quick slots: "button_fast_slot_1", "icon_fast_slot_1", "col_fast_slot_1", "circularProgressBar", then "_2"...
    for (size_t i = 0; i < kFastSlotIds.size(); ++i) {
        const std::string suffix = fmt::format("_{}", i + 1);
        const auto indexed = [&type, i](std::string name, auto member) {
            type.Field(
                std::move(name), [member, i](const InventoryUI& self) { return (self.*member)[i]; },
                [member, i](InventoryUI& self, auto value) { (self.*member)[i] = std::move(value); });
        };
        indexed("button_fast_slot" + suffix, &InventoryUI::button_fast_slot);
        indexed("icon_fast_slot" + suffix, &InventoryUI::icon_fast_slot);
        indexed("col_fast_slot" + suffix, &InventoryUI::col_fast_slot);
        indexed(i == 0 ? "circularProgressBar" : "circularProgressBar" + suffix, &InventoryUI::circularProgressBar);
    }
    type.Field("foodUseClip", &InventoryUI::foodUseClip);
    type.Field("medicineUseClip", &InventoryUI::medicineUseClip);
    type.Field("consumableAudioSource", &InventoryUI::consumableAudioSource);
    type.Field("consumableAudioVolume", &InventoryUI::consumableAudioVolume);
    type.Field("sortLockButtonText", &InventoryUI::sortLockButtonText);

    type.Method("ButtonSlotFastActiv_1", &InventoryUI::ButtonSlotFastActiv_1);
    type.Method("ButtonSlotFastActiv_2", &InventoryUI::ButtonSlotFastActiv_2);
    type.Method("ButtonSlotFastActiv_3", &InventoryUI::ButtonSlotFastActiv_3);
    type.Method("ButtonSlotFastActiv_4", &InventoryUI::ButtonSlotFastActiv_4);
    type.Method("ActiveInventButon", &InventoryUI::ActiveInventButon);
    type.Method("RazriditItem", &InventoryUI::RazriditItem);
    type.Method("ZariditItem", &InventoryUI::ZariditItem);
    type.Method("ButtonDischargeItem", &InventoryUI::ButtonDischargeItem);
    type.Method("Sortirovka", &InventoryUI::Sortirovka);
    type.Method("SortSkladCurrentPage", &InventoryUI::SortSkladCurrentPage);
    type.Method("ToggleSortLockSelectedSlot", &InventoryUI::ToggleSortLockSelectedSlot);
    type.Method("buttonInventoryToogle", &InventoryUI::buttonInventoryToogle);
    type.Method("buttonAmonitionToogle", &InventoryUI::buttonAmonitionToogle);
    type.Method("CloseInventory", &InventoryUI::CloseInventory);
    type.Method("OnEquipSelectedButton", &InventoryUI::OnEquipSelectedButton);
    type.Method("UpdateValueTextDivide", &InventoryUI::UpdateValueTextDivide);
    type.Method("DeletItemPanelToogle", &InventoryUI::DeletItemPanelToogle);
    type.Method("DecreaseValueDelete", &InventoryUI::DecreaseValueDelete);
    type.Method("IncreaseValueDelete", &InventoryUI::IncreaseValueDelete);
    type.Method("DeletItem", static_cast<void (InventoryUI::*)()>(&InventoryUI::DeletItem));
    type.Method("DivideItemPanelToogle", &InventoryUI::DivideItemPanelToogle);
    type.Method("DecreaseValueDivide", &InventoryUI::DecreaseValueDivide);
    type.Method("IncreaseValueDivide", &InventoryUI::IncreaseValueDivide);
    type.Method("DivideItem", static_cast<void (InventoryUI::*)()>(&InventoryUI::DivideItem));
    type.Method("UpdateValueTextDelet", &InventoryUI::UpdateValueTextDelet);
    type.Method("OnUpgradePanelUpgradeClick", &InventoryUI::OnUpgradePanelUpgradeClick);
    type.Method("CloseUpgradePanel", &InventoryUI::CloseUpgradePanel);
    type.Method("OnEmoteButtonClick", &InventoryUI::OnEmoteButtonClick);
}

void InventoryUI::OnCreate() {
    Instance = *this;  // The newest window wins.
    EnsureUpgradeButton();
    EnsureCompanionConfigureButton();
    if (buttonNadet) {
        if (auto* equip = buttonNadet->Get<Button>())
            equip->OnClick.Subscribe(*this, [this] { OnEquipSelectedButton(); });
    }
    InitSlotLists();
    // The upgrade previews stand for no slot of the lists, so that no pin or lock of one shows on them.
    for (const Ref<SlotCanvas>* preview : {&upgradeItemSlot, &upgradeMutagenSlot}) {
        if (*preview) (*preview)->slotId = -1;
    }
    ClearAllLocalSlots();
    ResetSelectedItemView();
    for (int slotId : kFastSlotIds) HideFastSlotButton(slotId);
}

void InventoryUI::OnStart() {
    StartRoutine(PrefetchSkills());
}

void InventoryUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

Routine InventoryUI::PrefetchSkills() {
    // The skill bonuses of the item cards need the tree, which is asked for once the player is known.
    while (true) {
        const auto& client = TcpGameClient::Instatnce;
        const auto& registry = PlayerClientRegistry::Instance;
        const std::string nick = registry ? registry->NickName() : std::string();
        if (client && client->IsConnected() && !nick.empty()) {
            Send(MessageId::GetPlayerSkillsRequest, GetPlayerSkillsRequest{.playerName = nick});
            co_return;
        }
        co_await Delay(kSkillPrefetchPeriod);
    }
}

void InventoryUI::SendPayload(MessageId id, PayloadView payload) {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendPacket(id, payload);
}

PlayerInputClient* InventoryUI::LocalPlayer() const {
    const auto& registry = PlayerClientRegistry::Instance;
    return registry ? registry->LocalInput() : nullptr;
}

std::vector<SlotCanvas*>* InventoryUI::GetSlotListByType(SlotType type) {
    switch (type) {
        case SlotType::Inventory: return &slots_inventory;
        case SlotType::Sklad: return &slots_sklad;
        case SlotType::Equipment: return &slotsAmynitions;
    }
    return nullptr;
}

bool InventoryUI::IsManagedSlot(const SlotCanvas* candidate) const {
    if (!candidate) return false;
    const auto* slots = const_cast<InventoryUI*>(this)->GetSlotListByType(candidate->slotType);
    return slots && candidate->slotId >= 0 && candidate->slotId < std::ssize(*slots) &&
           (*slots)[candidate->slotId] == candidate;
}

SlotCanvas* InventoryUI::FindEmptySlot(SlotType type) {
    const auto* slots = GetSlotListByType(type);
    if (!slots) return nullptr;
    for (SlotCanvas* candidate : *slots) {
        if (candidate->isEmpty && !IsLockedWarehouseSlot(candidate)) return candidate;
    }
    return nullptr;
}

Color InventoryUI::GetRarityColor(ItemRarity rarity) {
    const auto pick = [rarity](Color common, Color standard, Color rare, Color valuable, Color legendary) {
        switch (rarity) {
            case ItemRarity::Standard: return standard;
            case ItemRarity::Rare: return rare;
            case ItemRarity::Valuable: return valuable;
            case ItemRarity::Legendary: return legendary;
            case ItemRarity::Common: break;
        }
        return common;
    };
    if (!Instance) return pick(kCommon, kStandard, kRare, kValuable, kLegendary);
    const InventoryUI& window = *Instance;
    return pick(window.Common, window.Standard, window.Rare, window.Valuable, window.Legendary);
}

std::string InventoryUI::AmountTextFor(const ItemDef& item, int amount) {
    if (item.itemType == ItemTypeOnline::Backpack || item.maximumAmount == 1) return {};
    return std::to_string(amount);
}

Asset<Sprite> InventoryUI::GetEmptyEquipmentSlotSprite(const SlotCanvas* target) const {
    if (!target) return nullptr;
    switch (target->slotId) {
        case 0: return spriteNulIconAmunitionHead;
        case 1: return sprite_nul_icon_amunition_boody;
        case 2: return sprite_nul_icon_amunition_legs;
        case 3: return sprite_nul_icon_amunition_boots;
        case 4:
        case 6: return sprite_nul_icon_amunition_wepon;
        case 5:
        case 7:
        case 8:
        case 9: return sprite_nul_icon_amunition_slot_fast;
        case 10: return sprite_nul_icon_amunition_SlotTransport;
        case 11: return sprite_nul_icon_amunition_slotCompanion;
        default: break;
    }
    switch (target->clothType) {
        case ClothTypeOnline::Head: return spriteNulIconAmunitionHead;
        case ClothTypeOnline::Body: return sprite_nul_icon_amunition_boody;
        case ClothTypeOnline::Legs: return sprite_nul_icon_amunition_legs;
        case ClothTypeOnline::Boots: return sprite_nul_icon_amunition_boots;
        case ClothTypeOnline::Slot_fast: return sprite_nul_icon_amunition_slot_fast;
        case ClothTypeOnline::Transport: return sprite_nul_icon_amunition_SlotTransport;
        case ClothTypeOnline::Сompanion: return sprite_nul_icon_amunition_slotCompanion;
        default: return sprite_nul_icon_amunition_wepon;
    }
}

void InventoryUI::SetEmptySlotIcon(SlotCanvas* target) {
    Image* icon = target ? target->IconImage() : nullptr;
    if (!icon) return;
    Asset<Sprite> placeholder = target->slotType == SlotType::Equipment ? GetEmptyEquipmentSlotSprite(target) : nullptr;
    icon->SetColor(colors::kWhite.WithAlpha(placeholder ? 1.0f : 0.0f));
    icon->SetSprite(std::move(placeholder));
}

void InventoryUI::ClearSlot(SlotCanvas* target) {
    if (!target) return;
    const bool isWeapon = target->slotType == SlotType::Equipment && target->slotId == WeaponEquipSlotId;
    if (AttackUI* attack = AttackUI::Instance(); attack && isWeapon) attack->CancelReloadVisual();
    target->SetItem(nullptr);
    target->isEmpty = true;
    target->slotAmount = 0;
    target->slotFmmunitionSafety = 0;
    target->nameBoezopas.clear();
    target->ammoUnder.clear();
    target->typeBoezopas = 0;
    target->SetUpgradeLevel(0);
    target->bagPrice = 0;
    target->bagContents.clear();
    target->bagIsOwn = false;
    target->SetZamok(false, false);
    target->SetAmountText("");
    EquipmentPaintVisuals::Apply(target->IconImage(), 0);
    if (target->slotType == SlotType::Equipment) {
        SetEmptySlotIcon(target);
    } else if (Image* icon = target->IconImage()) {
        icon->SetColor(colors::kWhite.WithAlpha(0));
        icon->SetSprite(nullptr);
    }
    if (isWeapon) RefreshAmmoText();
}

void InventoryUI::InitSlotLists() {
    EnsureWarehouseSlotCapacity();
    const auto collect = [](const Ref<Object>& panel, SlotType type, std::vector<SlotCanvas*>& slots) {
        slots.clear();
        if (!panel) return;
        for (Object& child : panel->Children()) {
            auto* widget = child.Get<SlotCanvas>();
            if (!widget) continue;
            widget->slotId = static_cast<int32_t>(slots.size());
            widget->slotType = type;
            slots.push_back(widget);
        }
    };
    collect(inventoryPanel, SlotType::Inventory, slots_inventory);
    collect(skladPanel, SlotType::Sklad, slots_sklad);
    collect(amynitionsPanel, SlotType::Equipment, slotsAmynitions);
    if (SkladPages::Instance) SkladPages::Instance->RequestVisibilityRefresh();
}

void InventoryUI::EnsureWarehouseSlotCapacity() {
    if (!skladPanel) return;
    Object* original = nullptr;
    int count = 0;
    for (Object& child : skladPanel->Children()) {
        if (!child.Get<SlotCanvas>()) continue;
        if (!original) original = &child;
        ++count;
    }
    if (!original) return;
    const int wanted = WarehouseSlotsPerRegion * static_cast<int>(ReputationCatalog::Regions().size());
    for (; count < wanted; ++count) {
        Object& clone = original->Clone(skladPanel.Get());
        clone.SetName(fmt::format("WarehouseSlot {}", count));
        auto& widget = clone.Require<SlotCanvas>();
        widget.SetItem(nullptr);
        widget.isEmpty = true;
        widget.slotAmount = 0;
        widget.SetLockOverlay(false, {});
    }
}

void InventoryUI::ClearAllLocalSlots() {
    for (auto* slots : {&slots_inventory, &slots_sklad, &slotsAmynitions}) {
        for (SlotCanvas* each : *slots) ClearSlot(each);
    }
}

void InventoryUI::OnFullStateMessage(const InventoryFullStateMessage& state) {
    ClearAllLocalSlots();
    InitSlotLists();
    // The list that a record comes in decides its kind of slot, whatever the record says.
    const auto apply = [this](const std::vector<InventorySlotDto>& records, SlotType type) {
        for (const InventorySlotDto& record : records) {
            InventorySlotStateMessage state = InventorySlotStateMessage::Of(record);
            state.slotType = type;
            ApplySlotState(state);
        }
    };
    apply(state.inventory, SlotType::Inventory);
    apply(state.sklad, SlotType::Sklad);
    apply(state.equipment, SlotType::Equipment);
    DressDoll(GetSlotListByType(SlotType::Equipment));

    Service<ProgressionOutlet>().OnLocalEquipmentChanged(-1);
    RefreshUpgradePanelPreview();
    Service<MissionsOutlet>().TryCompleteInventoryCollectionMissions();
}

void InventoryUI::ApplyEmptyRecord(SlotCanvas& target, SlotType type, bool wasSelected) {
    ClearSlot(&target);
    if (type == SlotType::Equipment) AfterEquipmentChange(target, false);
    if (wasSelected) ClearSelectedSlotAndInfo();
}

void InventoryUI::AfterEquipmentChange(SlotCanvas& target, bool filled) {
    DressDoll(GetSlotListByType(SlotType::Equipment));
    if (filled && target.item()) {
        AmunitionUpdateLocal(true, target.item()->itemInfo.itemName, target.slotId);
    } else {
        HideFastSlotButton(target.slotId);
    }
    RefreshPowerInventoryText();
}

void InventoryUI::ApplySlotState(const InventorySlotStateMessage& state) {
    const bool isWeapon = state.slotType == SlotType::Equipment && state.slotId == WeaponEquipSlotId;
    if (AttackUI* attack = AttackUI::Instance(); attack && isWeapon) attack->CancelReloadVisual();
    auto* slots = GetSlotListByType(state.slotType);
    if (!slots || state.slotId < 0 || state.slotId >= std::ssize(*slots)) return;
    SlotCanvas& target = *(*slots)[state.slotId];

    if (state.itemName.empty() || state.amount < 1) return ApplyEmptyRecord(target, state.slotType, slot == &target);

    const ItemAsset asset = TcpGameClient::Instatnce ? TcpGameClient::Instatnce->GetItem(state.itemName) : nullptr;
    if (!asset) {
        Log::Warning("[Items] Нет предмета \"{}\" для слота {} {}", state.itemName, static_cast<int>(state.slotType),
                     state.slotId);
        ClearSlot(&target);
        if (state.slotType == SlotType::Equipment) AfterEquipmentChange(target, false);
        return;
    }

    target.SetItem(asset);
    target.slotAmount = state.amount;
    target.slotFmmunitionSafety = state.ammoInWeapon;
    target.typeBoezopas = state.ammoType;
    target.nameBoezopas = state.ammoName;
    target.ammoUnder = state.ammoUnder;
    target.SetUpgradeLevel(state.upgradeLevel);
    target.bagPrice = state.bagPrice;
    target.bagContents = state.bagContents;
    target.isEmpty = false;
    target.bagIsOwn = state.bagIsOwn;
    target.SetIcon(asset->icon.Get());

    target.SetAmountText(AmountTextFor(asset->itemInfo, state.amount));
    ApplyItemZamok(&target);

    if (state.slotType == SlotType::Equipment) AfterEquipmentChange(target, true);
    if (isWeapon) RefreshAmmoText();
    if (slot == &target) UpdatePointerDown(&target);
}

void InventoryUI::OnSlotStateMessage(const InventorySlotStateMessage& state) {
    if (!Service<PlayersOutlet>().LocalPlayer()) return;  // The next full state brings it.
    ApplySlotState(state);
    if (state.slotType == SlotType::Equipment) Service<ProgressionOutlet>().OnLocalEquipmentChanged(state.slotId);
    if (state.slotType != SlotType::Sklad) {
        const AttackUI* attack = AttackUI::Instance();
        if (!attack || !attack->isReloading_1) RefreshAmmoText();
    }
    Service<BuildingOutlet>().RefreshBuildInventoryIfOpen();
    Service<BuildingOutlet>().MarkCountsDirty();
    RefreshUpgradePanelPreview();
    Service<MissionsOutlet>().TryCompleteInventoryCollectionMissions();
}

void InventoryUI::OnWeaponAmmoDeltaMessage(const WeaponAmmoDeltaMsg& delta) {
    auto* slots = GetSlotListByType(delta.slotType);
    if (!slots || delta.slotId < 0 || delta.slotId >= std::ssize(*slots)) return;
    SlotCanvas& target = *(*slots)[delta.slotId];
    if (target.isEmpty || !target.item()) return;

    target.slotFmmunitionSafety = delta.ammoInWeapon;
    target.ammoUnder = delta.ammoUnder;
    // Without lower layers the server leaves out the kind of ammunition, and the loaded one stays.
    if (!target.ammoUnder.empty()) {
        if (!delta.ammoName.empty()) target.nameBoezopas = delta.ammoName;
        target.typeBoezopas = delta.ammoType;
    }
    if (delta.slotType == SlotType::Equipment && delta.slotId == WeaponEquipSlotId) RefreshAmmoText();
}

void InventoryUI::ConsumeLocalRound(SlotCanvas* weapon) {
    if (!weapon) return;
    if (const MenuGameOnline* hud = MenuGameOnline::Instance.Get(); hud && hud->AdminInfiniteAmmoEnabled()) return;
    if (MagazineLayers::ConsumeOne(weapon->slotFmmunitionSafety, weapon->nameBoezopas, weapon->ammoUnder)) {
        const auto& client = TcpGameClient::Instatnce;
        if (const ItemAsset ammo = client ? client->GetItemBoezopas(weapon->nameBoezopas) : nullptr) {
            weapon->typeBoezopas = ammo->itemInfo.tipBoezopas;
        }
    }
}

bool InventoryUI::IsTradeableItem(const SlotCanvas* candidate) {
    if (!candidate || !candidate->item() || candidate->isEmpty) return true;
    const ItemDef& def = candidate->item()->itemInfo;
    if (def.itemType == ItemTypeOnline::Backpack) return candidate->bagContents.empty();
    return def.isAuctionable;
}

void InventoryUI::RefreshTradeDimming() {
    for (auto* slots : {&slots_inventory, &slots_sklad}) {
        for (SlotCanvas* each : *slots) each->RefreshTradeDim();
    }
}

bool InventoryUI::IsEquippedWeaponUsableOnTransport() {
    if (!Instance || std::ssize(Instance->slotsAmynitions) <= WeaponEquipSlotId) return false;
    const SlotCanvas* weapon = Instance->slotsAmynitions[WeaponEquipSlotId];
    return weapon->item() && weapon->item()->itemInfo.usableOnTransport;
}

void InventoryUI::RefreshPowerInventoryText(bool /*logBreakdown*/) {
    if (!powerInventory || !PlayerClientRegistry::Instance) return;
    powerInventory->SetText(fmt::format(" {}", Service<PlayersOutlet>().CalculatePlayerPower()));
}

void InventoryUI::RefreshAmmoText() {
    if (AttackUI* attack = AttackUI::Instance()) attack->UpdateReloadText();
}

bool InventoryUI::IsOpen() const {
    return inventoryItem && inventoryItem->IsActiveSelf();
}

void InventoryUI::buttonInventoryToogle() {
    if (IsOpen()) {
        CloseInventoryView(true);
    } else {
        // The dead have no bag until they are back: the death panel closed it, and it would stay open after respawn.
        if (DeathUi::IsShown()) return;
        inventoryItem->SetActive(true);
        RefreshEmoteButton();
        if (MenuGameOnline* hud = MenuGameOnline::Instance.Get())
            hud->RefreshInventoryPreviewCombatPoseFromLocalPlayer();
        RefreshPowerInventoryText();
        const int scene = Owner().GetScene() ? Owner().GetScene()->BuildIndex() : -1;
        const auto& registry = PlayerClientRegistry::Instance;
        const bool administrator = registry && registry->PlayerAdministrator() == 1;
        if ((scene >= kFirstCampScene && scene <= kLastCampScene) || administrator) {
            if (CompositionUI::instance) CompositionUI::instance->sclad_en();
        }
    }
    ClearSelectedSlotAndInfo();
    RefreshAmmoText();
}

void InventoryUI::CloseInventoryView(bool suppressCorpseUi) {
    SetShown(inventoryItem, false);
    auto& economy = Service<EconomyOutlet>();
    economy.OnInventoryClosed();
    economy.CloseCreatePanelPublic();
    CloseUpgradePanel();
    CompanionLootFilterUI::ClosePanel();
    Service<SocialOutlet>().CloseEmotePanel();
    if (suppressCorpseUi && Service<PlayersOutlet>().LocalPlayer()) {
        if (PlayerInputClient* input = PlayerInputClient::Instance()) input->SuppressCorpseUiUntilLeave();
    }
    PlayerInputClient::CloseCorpsePanelGlobal();
    Service<ModesOutlet>().CloseDungeonChest();
    if (StoragePanelUI* panel = StoragePanelUI::Instance.Get()) panel->Close();
    if (RecyclePanelUI* panel = RecyclePanelUI::Instance.Get()) panel->Close();
    if (CompositionUI::instance) {
        CompositionUI::instance->sclad_ex();
    } else if (panel_sclad) {
        panel_sclad->SetActive(false);
    }
    economy.HideTraderShop();
    ReturnDraggedIcon();
}

void InventoryUI::ReturnDraggedIcon() {
    if (!slot || !slot->dr_drop || !slot->dr_drop->IsDraggingItem()) return;
    slot->dr_drop->ResetInteractionState();
    if (Image* icon = slot->IconImage()) {
        icon->SetColor(colors::kWhite);
        icon->SetHitTarget(true);
    }
    SetSelectedSlot(slot);
}

void InventoryUI::CloseInventoryAfterTrade() {
    if (IsOpen()) CloseInventoryView(false);
}

void InventoryUI::CloseInventoryForWorldAction() {
    if (IsOpen()) CloseInventoryView(false);
}

void InventoryUI::RefreshEmoteButton() {
    SetShown(buttonEmote, Service<SocialOutlet>().HasEmotePanel());
}

void InventoryUI::EnsureInventoryOpen() {
    if (!IsOpen() && inventoryItem) {
        inventoryItem->SetActive(true);
        RefreshEmoteButton();
        ClearSelectedSlotAndInfo();
        RefreshPowerInventoryText();
    }
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) hud->RefreshInventoryPreviewCombatPoseFromLocalPlayer();
    RefreshAmmoText();
}

void InventoryUI::buttonAmonitionToogle() {
    SetShown(panelAmynition, !panelAmynition->IsActiveSelf());
    if (panel_osnovnie_pokazateli) {
        panel_osnovnie_pokazateli->SetActive(!panel_osnovnie_pokazateli->IsActiveSelf());
        MenuGameOnline* hud = MenuGameOnline::Instance.Get();
        if (hud && panel_osnovnie_pokazateli->IsActiveSelf()) hud->RefreshInventoryPreviewCombatPoseFromLocalPlayer();
    }
}

}  // namespace cinder
