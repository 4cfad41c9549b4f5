/*
 * Keeps one row per effect id, driven by three messages from the game client: a snapshot that
 * replaces the list, an upsert and a remove. Each change updates the map of rows and then the
 * column's visibility, which hides with a short delay once the map is empty. The same map decides
 * the light mode, which OnFrame hands to the local player's view every frame. Subscribing is
 * retried every frame until a client exists.
 */
#include "client/combat/effects/effects_timer_ui.h"

#include <algorithm>

#include "base/log.h"
#include "client/combat/effects/effect_info_panel.h"
#include "client/combat/effects/effect_row.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "shared/protocol/messages/world/radio_weather.h"

namespace cinder {
namespace {

constexpr std::string_view kTorch = "Факел";
constexpr std::string_view kFlare = "Фальшфейер";

/// The fixed effects whose icon is borrowed from an item, with its tint.
struct BorrowedIcon {
    std::string_view effect;
    std::string_view item;
    Color tint;
};

constexpr BorrowedIcon kBorrowedIcons[] = {
    {"Горение", "Костёр", {1, 0.55f, 0.2f, 1}},
    {"Метка убийцы", "Кость мутанта", PlayerView::KillerNameColor},
    {"Песчаная буря", "Радиоактивная пыль", {1, 0.85f, 0.45f, 1}},
    {"Кислотный дождь", "Токсин", {0.75f, 1, 0.1f, 1}},
    {"Отравление", "Токсин", {0.55f, 1, 0.35f, 1}},
};
constexpr std::string_view kNoExperience = "Без опыта";
constexpr Color kNoExperienceTint{1, 0.35f, 0.35f, 1};

// Null when the item is unknown or has no icon; EffectRow::SetIcon then hides the image.
Asset<Sprite> IconOf(const TcpGameClient& client, std::string_view item) {
    const auto asset = client.GetItem(item);
    return asset ? asset->icon.Get() : nullptr;
}

}  // namespace

void EffectsTimerUI::Describe(TypeBuilder<EffectsTimerUI>& type) {
    type.Field("container", &EffectsTimerUI::container);
    type.Field("rowPrefab", &EffectsTimerUI::rowPrefab);
    type.Field("root", &EffectsTimerUI::root);
}

void EffectsTimerUI::OnCreate() {
    if (!ClaimInstance(Instance, *this)) return;
    if (!root && container) root = container;
    // The column stays hidden until RefreshVisibility finds a first row.
    SetShown(root, false);
    TrySubscribe();
}

void EffectsTimerUI::OnDestroy() {
    for (Subscription& subscription : _subscriptions) subscription.Cancel();
    _subscriptions.clear();
    // Only the component that holds Instance may clear it, so destroying another one leaves the
    // registered column in place.
    if (Instance.Get() != this) return;
    Instance = nullptr;
    rows.clear();
}

// The client may not exist yet when the HUD is created, so OnFrame calls this again. The flag
// keeps the handlers from being attached twice.
void EffectsTimerUI::TrySubscribe() {
    if (subscribed) return;
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    _subscriptions.push_back(
        client->OnActiveEffectsSnapshot.Subscribe(*this, &EffectsTimerUI::HandleActiveEffectsSnapshot));
    _subscriptions.push_back(client->OnActiveEffectUpsert.Subscribe(*this, &EffectsTimerUI::HandleActiveEffectUpsert));
    _subscriptions.push_back(client->OnActiveEffectRemove.Subscribe(*this, &EffectsTimerUI::HandleActiveEffectRemove));
    subscribed = true;
}

void EffectsTimerUI::OnFrame() {
    TrySubscribe();
    // A negative _hideAt means that no hide is pending. The rows are checked once more before the
    // column goes.
    if (_hideAt > 0 && Time::UnscaledNow() >= _hideAt) {
        _hideAt = -1;
        if (rows.empty() && root) root->SetActive(false);
    }
    ApplyLightMode();
}

void EffectsTimerUI::HandleActiveEffectsSnapshot(const ActiveEffectsSnapshotMsg& msg) {
    // ClearAll starts the hide delay and the first Upsert below cancels it, so replacing a full
    // list doesn't make the column blink. A snapshot without items lets the delay run out.
    ClearAll();
    if (msg.items) {
        for (const ActiveEffectStateMsg& item : *msg.items) {
            Upsert(item.id, item.remainingSeconds, item.durationSeconds);
        }
    }
    // Upsert leaves the light mode alone, so it is worked out once, after the whole list is in.
    RecomputeLightMode();
}

void EffectsTimerUI::HandleActiveEffectUpsert(const ActiveEffectUpsertMsg& msg) {
    Upsert(msg.item.id, msg.item.remainingSeconds, msg.item.durationSeconds);
    RecomputeLightMode();
}

void EffectsTimerUI::HandleActiveEffectRemove(const ActiveEffectRemoveMsg& msg) {
    Remove(msg.id);
}

bool EffectsTimerUI::HasEffect(std::string_view id) const {
    return !id.empty() && rows.contains(id);
}

// A known id gets its existing row back, so a refreshed effect keeps its place and its icon. An
// entry whose row is gone falls through and is overwritten with a new row. Returns null when the
// template or the container isn't set.
EffectRow* EffectsTimerUI::CreateRow(const std::string& effectId) {
    if (const auto found = rows.find(effectId); found != rows.end()) {
        if (EffectRow* row = found->second.Get()) return row;
    }
    if (!rowPrefab || !container) {
        Log::Warning("[EffectsTimerUI] Не задан rowPrefab или container");
        return nullptr;
    }
    Object& object = rowPrefab->Instantiate(container.Get());
    object.SetAsLastSibling();
    EffectRow& row = object.Require<EffectRow>();
    row.EffectId = effectId;
    rows[effectId] = row;
    ApplyIcon(row, effectId);
    return &row;
}

void EffectsTimerUI::Upsert(const std::string& effectId, float remainingSeconds, float durationSeconds) {
    if (effectId.empty()) return;
    EffectRow* row = CreateRow(effectId);
    if (!row) return;
    row->SetRemainingTime(remainingSeconds, durationSeconds);
    row->Owner().SetActive(true);
    RefreshVisibility();
}

// Takes an absolute end time, where the other overload takes the seconds left from now.
void EffectsTimerUI::Upsert(const EffectNetState& st) {
    if (st.id.empty()) return;
    EffectRow* row = CreateRow(st.id);
    if (!row) return;
    row->SetEndTime(st.endTime, st.duration);
    row->Owner().SetActive(true);
    RefreshVisibility();
}

// Runs once per new row. The fixed effects are matched first, because their icons come from items
// with other names; any other id is looked up as an item name and keeps the tint it was authored
// with.
void EffectsTimerUI::ApplyIcon(EffectRow& row, const std::string& effectId) const {
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    if (effectId == kNoExperience) {
        Asset<Sprite> icon;
        for (const std::string_view scroll : ExpScrollIconNames) {
            icon = IconOf(*client, scroll);
            if (icon) break;
        }
        row.SetIcon(icon);
        row.SetIconColor(kNoExperienceTint);
        return;
    }
    for (const BorrowedIcon& borrowed : kBorrowedIcons) {
        if (effectId != borrowed.effect) continue;
        row.SetIcon(IconOf(*client, borrowed.item));
        row.SetIconColor(borrowed.tint);
        return;
    }
    row.SetIcon(IconOf(*client, effectId));
}

void EffectsTimerUI::Remove(const std::string& id) {
    if (const auto found = rows.find(id); found != rows.end()) {
        if (EffectRow* row = found->second.Get()) {
            // The panel has to hear of the row while it still exists, so this comes before
            // Destroy.
            EffectInfoPanel::HideFor(*row);
            row->Owner().Destroy();
        }
        rows.erase(found);
    }
    RecomputeLightMode();
    RefreshVisibility();
}

void EffectsTimerUI::ClearAll() {
    EffectInfoPanel::Hide();
    for (const auto& [id, row] : rows) {
        if (row) row->Owner().Destroy();
    }
    rows.clear();
    desiredLocalLightMode = 0;
    RefreshVisibility();
}

// Appends to `result` without clearing it and then sorts the whole vector, so pass it empty. The
// sort is needed because the map runs in order of id, not in column order.
void EffectsTimerUI::CollectActiveRows(std::vector<EffectRow*>& result) const {
    for (const auto& [id, ref] : rows) {
        if (EffectRow* row = ref.Get(); row && row->Owner().IsActive()) result.push_back(row);
    }
    std::ranges::sort(result, {}, [](const EffectRow* row) { return row->Owner().SiblingIndex(); });
}

void EffectsTimerUI::RefreshVisibility() {
    if (!root) return;
    if (!rows.empty()) {
        _hideAt = -1;
        if (!root->IsActiveSelf()) root->SetActive(true);
    } else if (root->IsActiveSelf() && _hideAt < 0) {
        _hideAt = Time::UnscaledNow() + HideDelay;
    }
}

void EffectsTimerUI::RecomputeLightMode() {
    // The flare wins when both effects are active: torch alone gives 1, flare with or without
    // torch gives 2.
    desiredLocalLightMode = rows.contains(kFlare) ? 2 : rows.contains(kTorch) ? 1 : 0;
}

// Applied every frame, so a view that appears after the effect still gets its light.
void EffectsTimerUI::ApplyLightMode() const {
    PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    PlayerView* view = players ? players->LocalView() : nullptr;
    if (!view) return;
    view->SetLightMode(static_cast<LightMode>(desiredLocalLightMode));
    players->isTorchActive = desiredLocalLightMode == 1;
    players->isFaerActive = desiredLocalLightMode == 2;
}

}  // namespace cinder
