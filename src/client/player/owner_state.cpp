// The owner's own state: the core snapshot, the deltas' setters and the texts that show them.

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "base/date_time.h"
#include "base/format.h"
#include "base/math.h"
#include "client/items/containers/recycle_panel_ui.h"
#include "client/items/equipment/ammunition_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/economy_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/social_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/text/localized_text.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr int32_t kLowestDefenseFloor = 1;
constexpr int32_t kHighestDefenseFloor = 17;
constexpr float kLeastMaxHealth = 0.001f;

/// A figure of the character on the inventory window, while there is one.
void WriteInventoryFigure(Ref<Label> InventoryUI::* field, std::string_view text) {
    // Without a window or its label the figure is simply dropped; RefreshOwnerStatsUiIfNeeded
    // writes it once a window exists.
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (Label* label = inventory ? (inventory->*field).Get() : nullptr) label->SetText(text);
}

/// One that is written as readers of the language write numbers, again when the player changes it.
void WriteInventoryFigure(Ref<Label> InventoryUI::* field, std::function<std::string()> make) {
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (Label* label = inventory ? (inventory->*field).Get() : nullptr) LocalizedText::Show(*label, std::move(make));
}

void WriteInventoryHeader(std::string_view name, int32_t level) {
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) {
        inventory->ShowCharacter(name, level);
    }
}

// With a maximum of zero or less the text is still written, but the bar keeps its fill, since
// there is nothing to divide by.
void WriteInventoryExperience(int32_t experience, int32_t maximum) {
    WriteInventoryFigure(&InventoryUI::experionsInventory, fmt::format("{}/{}", experience, maximum));
    InventoryUI* inventory = InventoryUI::Instance.Get();
    Image* bar = inventory ? inventory->bar_experienc_inventory.Get() : nullptr;
    if (bar && maximum > 0) bar->SetFillAmount(static_cast<float>(experience) / static_cast<float>(maximum));
}

// A maximum of 0.001 or less gives an empty bar instead of a division by almost zero. Health 50 of
// 200 gives 0.25; the result is not limited to 1 here.
float HealthFill(float health, float maximum) {
    return maximum > kLeastMaxHealth ? health / maximum : 0;
}

/// The open recycler, whose upgrade button shows whether the player can pay for it.
void TellUpgradePanels() {
    if (RecyclePanelUI* recycler = RecyclePanelUI::Instance.Get()) recycler->OnGoldChanged();
}

}  // namespace

std::string PlayerClientRegistry::FormatMoney(int32_t money) {
    if (money >= 1'000'000'000) return FormatNumber(static_cast<float>(money / 1e9f), "0.###") + "b";
    if (money >= 1'000'000) return FormatNumber(static_cast<float>(money / 1e6f), "0.###") + "m";
    return FormatAmount(money);
}

// Replaces the whole owner state with the server's. Most values go through the same setters as
// single changes, so the windows are updated along the way; values without a setter are stored
// directly. What needs the complete state, such as the view's identity and the end of loading,
// comes last.
void PlayerClientRegistry::HandleOwnerCoreSnapshot(const OwnerCoreSnapshotMsg& msg) {
    const OwnerCoreState& s = msg.state;
    LocalConnectionId = s.connectionId;
    SetPlayerAdministrator(s.playerAdministrator);
    // A text missing from the message becomes empty, here and below, so nothing from an earlier
    // snapshot survives.
    SetName(s.login.value_or(""));
    _captureModeAvailableNow = s.captureModeAvailableNow;

    SetLevel(s.level);
    SetExperience(s.experience);
    SetMaxExperience(s.maxExperience);
    SetSkillPoints(s.skillPoints);
    // Each of the two health setters redraws text and bar from both values, so the first briefly
    // pairs the new maximum with the old health and the second puts it right. Experience above
    // works the same way.
    SetMaxHealth(static_cast<float>(s.maxHealth));
    SetHealth(static_cast<float>(s.healch));
    SetRegenHealch(static_cast<float>(s.regen_healch));
    SetArmore(s.armore);
    SetDamage(s.damage);
    SetServerSpeed(s.speed);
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
    // Keeps the floor between 1 and 17 whatever arrives: 0 becomes 1 and 20 becomes 17.
    defenseUnlockedFloor = std::clamp(s.defenseUnlockedFloor, kLowestDefenseFloor, kHighestDefenseFloor);
    Service<SocialOutlet>().SetCurrentClanName(clan_name);

    Education1 = s.Education1;
    vipEnd = s.vipEnd.value_or("");
    server_now = s.server_now.value_or("");
    // The time texts are stored before this step, and the synchronisation runs before the tickets
    // are normalized and the VIP timer is refreshed.
    CaptureServerTimeSync(server_now);
    NormalizeDefenseParticipationTicketsLocal();
    Service<EconomyOutlet>().RefreshVipTimerFromSnapshot(vipEnd, server_now);

    // An empty text means an empty slot, so these calls also clear slots that were taken before
    // the snapshot.
    SetSlotFast_1(s.slot_fast.value_or(""));
    SetSlotFast_2(s.slot_fast_2.value_or(""));
    SetSlotFast_3(s.slot_fast_3.value_or(""));
    SetSlotFast_4(s.slot_fast_4.value_or(""));
    SetTransportSlot(s.transportSlot.value_or(""));
    SetCompanionSlot(s.companionSlot.value_or(""));

    // Raised only after every field above is filled, and before the attempt to finish loading.
    _hasOwnerCore = true;
    RepaintAllHealthBars();
    ApplyLocalDataToView(_localView.Get());
    Service<ModesOutlet>().RefreshDefenseTickets();
    Service<BuildingOutlet>().RefreshDefenseTicketsText();
    TryFinishLoading();
}

// False without a registry or when the end does not parse, as with the empty text of a player
// without VIP. The stored server time is preferred; the local UTC clock is used only when that
// text cannot be parsed. An end equal to the present moment no longer counts.
bool PlayerClientRegistry::HasActiveVip() {
    const PlayerClientRegistry* registry = Instance.Get();
    if (!registry) return false;
    const std::optional<DateTime> end = DateTime::Parse(registry->vipEnd);
    if (!end) return false;
    const DateTime now = DateTime::Parse(registry->server_now).value_or(DateTime(Time::UtcNow()));
    return *end > now;
}

// Does nothing without a view. The connection id and the name must already be set, as both are
// handed over here.
void PlayerClientRegistry::ApplyLocalDataToView(PlayerView* view) {
    if (view) view->Init(LocalConnectionId, nickName);
}

void PlayerClientRegistry::SetPlayerAdministrator(int32_t v) {
    playerAdministrator = v;
    // The recycler is told to check its button again on a change of this status too, not only on a
    // change of money.
    TellUpgradePanels();
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->HandleModeratorStatusChanged(v);
}

void PlayerClientRegistry::SetName(std::string_view newName) {
    nickName = std::string(newName);
    // The header takes name and level together, so SetName and SetLevel each repeat the other's
    // stored value.
    WriteInventoryHeader(nickName, level);
    if (PlayerView* view = _localView.Get()) view->UpdateDisplayName(nickName);
}

void PlayerClientRegistry::SetLevel(int32_t v) {
    level = v;
    WriteInventoryHeader(nickName, level);
}

void PlayerClientRegistry::SetExperience(int32_t v) {
    experience = v;
    WriteInventoryExperience(experience, maxExperience);
}

void PlayerClientRegistry::SetMaxExperience(int32_t v) {
    maxExperience = v;
    WriteInventoryExperience(experience, maxExperience);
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

// Shared by both health setters because the bars and the inventory text need the health and its
// maximum at once. The bar over the head and the one in the inventory are independent: either is
// skipped when its view or window is absent.
void PlayerClientRegistry::WriteHealthTexts() {
    if (PlayerView* view = _localView.Get()) {
        if (Image* bar = view->BarHelchNadGolovoi.Get()) bar->SetFillAmount(HealthFill(healch, maxHealth));
        // Over the head the health rounds halves to the even neighbour; the inventory truncates.
        if (Label* text = view->healchTextNadGolovoi.Get()) {
            text->SetText(Format("{0}", RoundToInt<int64_t>(healch)));
        }
    }
    // Health 99.6 of 120 reads "99/120" here, while the text over the head shows 100.
    WriteInventoryFigure(&InventoryUI::helchInventory,
                         fmt::format("{}/{}", TruncateToInt<int64_t>(healch), TruncateToInt<int64_t>(maxHealth)));
    if (InventoryUI* inventory = InventoryUI::Instance.Get(); inventory && inventory->bar_healch_inventory) {
        inventory->bar_healch_inventory->SetFillAmount(HealthFill(healch, maxHealth));
    }
}

void PlayerClientRegistry::SetRegenHealch(float v) {
    regenHealch = v;
    // The number is captured by value because the text may be made again long after this call,
    // when the language changes.
    WriteInventoryFigure(&InventoryUI::regen_helch_inventory, [v] { return " " + FormatNumber(v); });
}

void PlayerClientRegistry::SetArmore(int32_t v) {
    armore = v;
    WriteInventoryFigure(&InventoryUI::armorInventory, fmt::format(" {}", v));
}

void PlayerClientRegistry::SetDamage(int32_t v) {
    damage = v;
    WriteInventoryFigure(&InventoryUI::damagInventory, fmt::format(" {}", v));
}

void PlayerClientRegistry::SetSpeed(float v) {
    speed = v;
    WriteInventoryFigure(&InventoryUI::speedInventory, [v] { return " " + FormatNumber(v, "0.00"); });
}

// Remembers the server's figure apart from the shown speed, which SetSpeed can change on its own
// without touching it.
void PlayerClientRegistry::SetServerSpeed(float v) {
    _serverSpeed = v;
    SetSpeed(v);
}

// The new sum is stored before the shop and the recycler are told, so that whatever they read from
// the registry is already current.
void PlayerClientRegistry::SetMony(int32_t v) {
    mony = v;
    WriteInventoryFigure(&InventoryUI::monyInventory, [v] { return " " + FormatMoney(v); });
    Service<EconomyOutlet>().UpdateShopValueText();
    TellUpgradePanels();
}

// The number is the index in the inventory's list of equipment slots. The quick slots use 5, 7, 8
// and 9, so the indices do not run on without a gap; transport and companion follow at 10 and 11.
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

// Null without an inventory window, without a list of equipment slots or for an index outside it,
// so callers must check the result.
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

// Stores the value even when there is no window, then brings the slot's button and empty picture
// in line with it. The icon of a taken slot is not set here; only an empty one gets its
// placeholder.
void PlayerClientRegistry::ApplySlot(std::string& field, std::string_view value, int slotIndex) {
    field = std::string(value);
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!inventory) return;
    constexpr int kTransportSlotIndex = 10;
    constexpr int kCompanionSlotIndex = 11;
    const bool taken = !value.empty();
    Image* icon = TryGetEquipmentSlotImage(slotIndex);
    // A placeholder needs both the slot's icon and the ammunition panel.
    const bool canShowPlaceholder = icon && AmmunitionUI::instance;
    if (slotIndex == kTransportSlotIndex || slotIndex == kCompanionSlotIndex) {
        // These buttons keep their state while the slot cannot show its placeholder.
        if (!taken && !canShowPlaceholder) return;
        const bool transport = slotIndex == kTransportSlotIndex;
        // The companion's button follows the slot alone, while the transport's also requires that
        // the player has vehicles. An empty slot hides either one.
        SetShown(transport ? inventory->buttonTransport : inventory->buttonCompanion,
                 taken && (!transport || Service<VehicleOutlet>().HasVehicles()));
    } else {
        // Quick slots update their button even when no placeholder can be shown, unlike the two
        // buttons above.
        inventory->ShowFastSlotButton(slotIndex, taken);
    }
    if (taken || !canShowPlaceholder) return;
    // The ammunition panel's placeholders are kept by the inventory window.
    icon->SetSprite(inventory->GetEmptyEquipmentSlotSprite(EquipmentSlot(slotIndex)));
    // Full white shows the placeholder in its own colours, whatever tint or transparency the icon
    // had before.
    icon->SetColor(Color{1, 1, 1, 1});
}

// Brings the inventory's figures up to date when the window appeared or was replaced after the
// setters ran. The setters do not touch the remembered copies, so a value changed through them is
// written once more here and then rests until the next change.
void PlayerClientRegistry::RefreshOwnerStatsUiIfNeeded() {
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!inventory) return;
    const bool unchanged = _statNick == nickName && _statLevel == level && _statExperience == experience &&
                           _statMaxExperience == maxExperience && _statHealch == healch &&
                           _statMaxHealth == maxHealth && _statMony == mony && _statSpeed == speed &&
                           _statArmore == armore && _statDamage == damage && _statRegenHealch == regenHealch;
    // All three conditions are needed: the flag covers the first call, when fresh values might
    // equal the initial copies, and the window comparison covers a new window whose labels are
    // still unwritten.
    if (_statsApplied && _statsUiInstance == inventory && unchanged) return;
    WriteInventoryHeader(nickName, level);
    WriteInventoryFigure(&InventoryUI::experionsInventory, fmt::format("{}/{}", experience, maxExperience));
    if (Image* bar = inventory->bar_experienc_inventory.Get()) {
        // A maximum below 1 empties the bar here, while WriteInventoryExperience leaves the old
        // fill.
        bar->SetFillAmount(maxExperience >= 1 ? static_cast<float>(experience) / static_cast<float>(maxExperience) : 0);
    }
    WriteInventoryFigure(&InventoryUI::helchInventory,
                         fmt::format("{}/{}", TruncateToInt<int64_t>(healch), TruncateToInt<int64_t>(maxHealth)));
    if (Image* bar = inventory->bar_healch_inventory.Get()) bar->SetFillAmount(HealthFill(healch, maxHealth));
    // The captures copy the members instead of holding the registry, so a text remade later shows
    // the sum of this refresh.
    WriteInventoryFigure(&InventoryUI::monyInventory, [money = mony] { return " " + FormatMoney(money); });
    WriteInventoryFigure(&InventoryUI::speedInventory, [shown = speed] { return " " + FormatNumber(shown, "0.00"); });
    WriteInventoryFigure(&InventoryUI::armorInventory, fmt::format(" {}", armore));
    WriteInventoryFigure(&InventoryUI::damagInventory, fmt::format(" {}", damage));
    WriteInventoryFigure(&InventoryUI::regen_helch_inventory,
                         [shown = regenHealch] { return " " + FormatNumber(shown); });
    // Remembered only after everything is written. A new figure on the window needs its copy here
    // and its comparison above, or its changes would go unnoticed.
    _statsUiInstance = inventory;
    _statNick = nickName;
    _statLevel = level;
    _statExperience = experience;
    _statMaxExperience = maxExperience;
    _statHealch = healch;
    _statMaxHealth = maxHealth;
    _statMony = mony;
    _statSpeed = speed;
    _statArmore = armore;
    _statDamage = damage;
    _statRegenHealch = regenHealch;
    _statsApplied = true;
}

}  // namespace cinder
