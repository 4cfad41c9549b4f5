// The owner's own state: the core snapshot, the deltas' setters and the texts that show them.

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/economy_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/social_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/l.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr int32_t kLowestDefenseFloor = 1;
constexpr int32_t kHighestDefenseFloor = 17;
constexpr float kLeastMaxHealth = 0.001f;

float HealthFill(float health, float maximum) {
    return maximum > kLeastMaxHealth ? health / maximum : 0;
}

}  // namespace

std::string PlayerClientRegistry::FormatMoney(int32_t money) {
    if (money >= 1'000'000'000) return FormatNumber(static_cast<float>(money / 1e9f), "0.###") + "b";
    if (money >= 1'000'000) return FormatNumber(static_cast<float>(money / 1e6f), "0.###") + "m";
    return FormatNumber(money, "N0");
}

void PlayerClientRegistry::HandleOwnerCoreSnapshot(const OwnerCoreSnapshotMsg& msg) {
    const OwnerCoreState& s = msg.state;
    LocalConnectionId = s.connectionId;
    SetPlayerAdministrator(s.playerAdministrator);
    SetName(s.login.value_or(""));
    _captureModeAvailableNow = s.captureModeAvailableNow;

    SetLevel(s.level);
    SetExperience(s.experience);
    SetMaxExperience(s.maxExperience);
    SetSkillPoints(s.skillPoints);
    SetMaxHealth(static_cast<float>(s.maxHealth));
    SetHealth(static_cast<float>(s.healch));
    SetRegenHealch(static_cast<float>(s.regen_healch));
    SetArmore(s.armore);
    SetDamage(s.damage);
    SetSpeed(s.speed);
    distAtak = s.dist_atak;
    SetMony(s.money);

    skills = s;
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->RefreshPowerInventoryText();

    time_game = s.time_game;
    day_play = s.day_play;
    data_nagrad = s.data_nagrad.value_or("");
    defenseParticipationTicketsUsedToday = s.defenseParticipationTicketsUsedToday;
    defenseParticipationTicketsDate = s.defenseParticipationTicketsDate.value_or("");
    clan_name = s.clan_name.value_or("");
    defenseUnlockedFloor = std::clamp(s.defenseUnlockedFloor, kLowestDefenseFloor, kHighestDefenseFloor);
    Service<SocialOutlet>().SetCurrentClanName(clan_name);

    Education1 = s.Education1;
    vipEnd = s.vipEnd.value_or("");
    server_now = s.server_now.value_or("");
    // TODO(PlayerClientRegistry): capture the server clock from server_now and move the defense tickets to today.
    Service<EconomyOutlet>().RefreshVipTimerFromSnapshot(vipEnd, server_now);

    SetSlotFast_1(s.slot_fast.value_or(""));
    SetSlotFast_2(s.slot_fast_2.value_or(""));
    SetSlotFast_3(s.slot_fast_3.value_or(""));
    SetSlotFast_4(s.slot_fast_4.value_or(""));
    SetTransportSlot(s.transportSlot.value_or(""));
    SetCompanionSlot(s.companionSlot.value_or(""));

    _hasOwnerCore = true;
    RepaintAllHealthBars();
    ApplyLocalDataToView(_localView.Get());
    Service<ModesOutlet>().RefreshDefenseTickets();
    Service<BuildingOutlet>().RefreshDefenseTicketsText();
    TryFinishLoading();
}

void PlayerClientRegistry::ApplyLocalDataToView(PlayerView* view) {
    if (view) view->Init(LocalConnectionId, nickName);
}

void PlayerClientRegistry::SetPlayerAdministrator(int32_t v) {
    playerAdministrator = v;
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->RefreshModeratorAvailability();
}

void PlayerClientRegistry::SetName(std::string_view newName) {
    nickName = std::string(newName);
    // TODO(InventoryUI): nameInventory shows the nick.
    if (PlayerView* view = _localView.Get()) view->UpdateDisplayName(nickName);
}

void PlayerClientRegistry::SetLevel(int32_t v) {
    level = v;
    // TODO(InventoryUI): levelInventory shows L::T("common.level_label", level).
}

void PlayerClientRegistry::SetExperience(int32_t v) {
    experience = v;
    // TODO(InventoryUI): experionsInventory shows "{0}/{1}", and bar_experienc_inventory the share when the maximum is
    // above 0.
}

void PlayerClientRegistry::SetMaxExperience(int32_t v) {
    maxExperience = v;
    // TODO(InventoryUI): as in SetExperience.
}

void PlayerClientRegistry::SetSkillPoints(int32_t v) {
    skillPoints = v;
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->SetSkillsNotificationCount(v);
}

void PlayerClientRegistry::SetHealth(float v) {
    healch = v;
    WriteHealthTexts();
}

void PlayerClientRegistry::SetMaxHealth(float v) {
    maxHealth = v;
    WriteHealthTexts();
}

void PlayerClientRegistry::WriteHealthTexts() {
    if (PlayerView* view = _localView.Get()) {
        if (Image* bar = view->BarHelchNadGolovoi.Get()) bar->SetFillAmount(HealthFill(healch, maxHealth));
        // Over the head the health rounds halves to the even neighbour; the inventory truncates.
        if (Label* text = view->healchTextNadGolovoi.Get()) {
            text->SetText(Format("{0}", static_cast<int64_t>(std::nearbyint(healch))));
        }
    }
    // TODO(InventoryUI): helchInventory shows "{0}/{1}" with both truncated, bar_healch_inventory the same fill.
}

void PlayerClientRegistry::SetRegenHealch(float v) {
    regenHealch = v;
    // TODO(InventoryUI): regen_helch_inventory shows " " and the value.
}

void PlayerClientRegistry::SetArmore(int32_t v) {
    armore = v;
    // TODO(InventoryUI): armorInventory shows " " and the value.
}

void PlayerClientRegistry::SetDamage(int32_t v) {
    damage = v;
    // TODO(InventoryUI): damagInventory shows " " and the value.
}

void PlayerClientRegistry::SetSpeed(float v) {
    speed = v;
    // TODO(InventoryUI): speedInventory shows " " and the value with two decimals.
}

void PlayerClientRegistry::SetMony(int32_t v) {
    mony = v;
    // TODO(InventoryUI): monyInventory shows " " + FormatMoney(v).
    Service<EconomyOutlet>().UpdateShopValueText();
}

void PlayerClientRegistry::SetSlotFast_1(std::string_view v) {
    ApplySlot(slotFast_1, v, 5);
}
void PlayerClientRegistry::SetSlotFast_2(std::string_view v) {
    ApplySlot(slotFast_2, v, 7);
}
void PlayerClientRegistry::SetSlotFast_3(std::string_view v) {
    ApplySlot(slotFast_3, v, 8);
}
void PlayerClientRegistry::SetSlotFast_4(std::string_view v) {
    ApplySlot(slotFast_4, v, 9);
}
void PlayerClientRegistry::SetTransportSlot(std::string_view v) {
    ApplySlot(transportSlot, v, 10);
}
void PlayerClientRegistry::SetCompanionSlot(std::string_view v) {
    ApplySlot(companionSlot, v, 11);
}

namespace {

SlotCanvas* EquipmentSlot(int slotIndex) {
    InventoryUI* inventory = InventoryUI::Instance.Get();
    const std::vector<SlotCanvas*>* slots = inventory ? inventory->GetSlotListByType(SlotType::Equipment) : nullptr;
    if (!slots || slotIndex < 0 || slotIndex >= static_cast<int>(slots->size())) return nullptr;
    return (*slots)[slotIndex];
}

}  // namespace

Image* PlayerClientRegistry::TryGetEquipmentSlotImage(int slotIndex) {
    const SlotCanvas* slot = EquipmentSlot(slotIndex);
    const Object* icon = slot ? slot->iconGo.Get() : nullptr;
    return icon ? icon->Get<Image>() : nullptr;
}

void PlayerClientRegistry::ApplySlot(std::string& field, std::string_view value, int slotIndex) {
    field = std::string(value);
    const InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!inventory) return;
    // TODO(InventoryUI): show button_fast_slot_1 to _4, buttonTransport and buttonCompanion exactly when the slot is
    // taken; the vehicle and companion buttons keep their state while the placeholder below cannot be put.
    Image* icon = TryGetEquipmentSlotImage(slotIndex);
    if (!value.empty() || !icon) return;
    // The ammunition panel's placeholders are kept by the inventory window.
    icon->SetSprite(inventory->GetEmptyEquipmentSlotSprite(EquipmentSlot(slotIndex)));
    icon->SetColor(Color{1, 1, 1, 1});
}

void PlayerClientRegistry::RefreshOwnerStatsUiIfNeeded() {
    // TODO(InventoryUI): write the statistics block into a new window instance, or when a value changed since.
}

}  // namespace cinder
