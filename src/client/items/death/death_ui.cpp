#include "client/items/death/death_ui.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "base/log.h"
#include "base/math.h"
#include "base/text.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/notice_text.h"
#include "client/outlets/progression_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/message_codec.h"
#include "shared/protocol/messages/session/scene_change.h"

namespace cinder {
namespace {

constexpr int32_t kRewardPerWave = 350;

/// An empty line takes no room on the sheet.
void SetText(const Ref<Label>& label, std::string_view text) {
    if (Label* target = label.Get()) {
        target->SetText(text);
        target->Owner().SetActive(!text.empty());
    }
}

/// Likewise for a line of ours, which is made again when the player changes the language.
void ShowLine(const Ref<Label>& label, std::function<std::string()> make) {
    if (Label* target = label.Get()) {
        LocalizedText::Show(*target, std::move(make));
        target->Owner().SetActive(!target->Text().empty());
    }
}

/// Likewise for the text of a key, none for an empty one.
void ShowKey(const Ref<Label>& label, std::string_view key) {
    Label* target = label.Get();
    if (!target) return;
    if (key.empty()) {
        LocalizedText::Clear(*target);
    } else {
        LocalizedText::Bind(*target, key);
    }
    target->Owner().SetActive(!key.empty());
}

/// A death whose cause the server leaves unnamed gets no cause line rather than a "killed by" with nobody after it.
std::string CauseLine(std::string_view name) {
    if (IsBlank(name)) return {};
    if (name == DeathUi::DrownedCause) return L::T("death.drowned");
    return L::T("death.killed_by", NpcNaming::GetDisplayName(name));
}

}  // namespace

void DeathUi::Describe(TypeBuilder<DeathUi>& type) {
    type.Field("panelDeatch", &DeathUi::panelDeatch);
    type.Field("deathSheet", &DeathUi::deathSheet);
    type.Field("textDeatcEx", &DeathUi::textDeatcEx);
    type.Field("textDeatcName", &DeathUi::textDeatcName);
    type.Field("textDeatcItems", &DeathUi::textDeatcItems);
    type.Field("panelDeatchItems", &DeathUi::panelDeatchItems);
    type.Field("textDeatchItemsReason", &DeathUi::textDeatchItemsReason);
    type.Field("textRespawnTimer", &DeathUi::textRespawnTimer);
    type.Field("buttonRespawn", &DeathUi::buttonRespawn);
    type.Field("respawnDelaySeconds", &DeathUi::respawnDelaySeconds);
    type.Field("panelDeatchOborona", &DeathUi::panelDeatchOborona);
    type.Field("textDeatcOborona", &DeathUi::textDeatcOborona);
    type.Field("textStatisticaOborona", &DeathUi::textStatisticaOborona);
    type.Field("textNagradaOborona", &DeathUi::textNagradaOborona);
    type.Method("ConfirmRespawn", &DeathUi::ConfirmRespawn);
    type.Method("deatch_panel_ex", &DeathUi::deatch_panel_ex);
    type.Method("DeatchPanelOboronaEx", &DeathUi::DeatchPanelOboronaEx);
}

void DeathUi::OnCreate() {
    ClaimInstance(Instance, *this);
}

void DeathUi::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

// The death panel.

void DeathUi::deatch_paneL(int32_t exp, std::string_view name, std::function<std::string()> lostItems,
                           std::string_view itemsReasonKey) {
    // After a reconnect the server tells a death again in answer to the state request; a respawn asked for meanwhile
    // reaches it later and has already ended that death.
    if (AwaitsRespawn()) {
        Log::Info("[DeathUi] The death was told again before the respawn reached the server: the panel stays closed");
        return;
    }
    Service<ProgressionOutlet>().HidePlayerContextMenu();
    if (Service<ModesOutlet>().IsInPvpMatch()) return;
    // A dead player's bag and the chest beside him would still be open after the respawn.
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->CloseInventoryForCombat();
    SetShown(panelDeatch, true);
    _shownLoss = exp;
    ShowLine(textDeatcEx, [exp] { return exp < 1 ? std::string() : L::T("death.lost_exp", exp); });
    ShowLine(textDeatcName, [name = std::string(name)] { return CauseLine(name); });
    SetShown(panelDeatchItems, lostItems != nullptr);
    if (lostItems) {
        ShowLine(textDeatcItems, std::move(lostItems));
    } else if (Label* list = textDeatcItems.Get()) {
        LocalizedText::Clear(*list);
        list->Owner().SetActive(false);
    }
    ShowKey(textDeatchItemsReason, itemsReasonKey);
    ShowRespawnButton(false);
    _respawnReady = false;
    _countdownActive = true;
    _respawnDeadline = Time::UnscaledNow() + (respawnDelaySeconds < 2 ? 1 : respawnDelaySeconds);
}

void DeathUi::OnFrame() {
    AwaitsRespawn();
    if (!_countdownActive) return;
    const double left = _respawnDeadline - Time::UnscaledNow();
    if (left > 0) {
        SetText(textRespawnTimer, L::T("death.respawn_in", CeilToInt<int64_t>(left)));
        return;
    }
    _respawnReady = true;
    _countdownActive = false;
    ShowLine(textRespawnTimer, [] { return L::T("death.respawn_ready"); });
    ShowRespawnButton(true);
}

void DeathUi::ShowRespawnButton(bool shown) {
    Button* button = buttonRespawn.Get();
    if (!button) return;
    button->Owner().SetActive(shown);
    button->SetInteractable(shown);
}

void DeathUi::ConfirmRespawn() {
    if (!_respawnReady) return;
    TcpGameClient* client = TcpGameClient::Connected();
    // A request that cannot go out would leave a dead player without the button.
    if (!client) return;
    client->SendPacket(DeatchSceneMsg::kId, MessageCodec::Pack(DeatchSceneMsg{}));
    HideDeathPanel();
    _respawnAsked = true;
}

bool DeathUi::AwaitsRespawn() {
    if (!_respawnAsked) return false;
    // Alive again, the respawn has been done and a death told now is a new one. A request on a lost connection may
    // never have arrived, so the death that the next connection tells stands.
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    if (!TcpGameClient::Connected() || (players && players->Healch() > 0)) _respawnAsked = false;
    return _respawnAsked;
}

bool DeathUi::IsShown() {
    const DeathUi* ui = Instance.Get();
    return ui && ui->panelDeatch && ui->panelDeatch->IsActiveSelf();
}

std::optional<int32_t> DeathUi::ShownLoss() {
    if (!IsShown()) return std::nullopt;
    return Instance->_shownLoss;
}

void DeathUi::HideDeathPanel() {
    _countdownActive = false;
    ShowRespawnButton(false);
    SetShown(panelDeatch, false);
}

// The defense result.

int32_t DeathUi::DefenseReward(int32_t damageDealt, int32_t damageReceived, int32_t currentWave, int32_t reward) {
    if (reward > 0) return reward;
    // Summed wide and then brought back into 32 bits as the server's integers wrap, without overflowing here.
    const int64_t sum = int64_t{damageReceived} + damageDealt / 3 + int64_t{currentWave} * kRewardPerWave;
    const auto wrapped = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(sum)));
    return std::max(0, wrapped / 2);
}

void DeathUi::DeatchPanelOborona(int32_t damageDealt, int32_t damageReceived, int32_t currentWave, int32_t reward) {
    // A notice of the match that has ended would wait hidden under the result, with the button that doubles the
    // reward by an advert where its own Ok was: a press meant for the notice would start the advert.
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) hud->YvedCanvasPanelEx();
    SetShown(panelDeatchOborona, true);
    // A defense ends in a death too: the death's sheet, taller and narrower, would stand out above and below the
    // result, dimmed but legible. It comes back, its countdown run meanwhile, once the result is closed.
    SetShown(deathSheet, false);
    ShowLine(textDeatcOborona, [currentWave] { return L::T("death.oborona_congrats", currentWave); });
    ShowLine(textStatisticaOborona,
             [damageDealt, damageReceived] { return L::T("death.oborona_stats", damageDealt, damageReceived); });
    nagradaOborona = DefenseReward(damageDealt, damageReceived, currentWave, reward);
    ShowLine(textNagradaOborona, [doubled = PlayerClientRegistry::HasActiveVip(), reward = nagradaOborona] {
        return L::T(doubled ? "death.oborona_reward_doubled" : "death.oborona_reward", reward);
    });
    Service<ModesOutlet>().PrepareForDefenseReward(nagradaOborona);
}

void DeathUi::ShowDoubleRewardConfirmed() {
    const int64_t doubled = int64_t{nagradaOborona} * 2;
    ShowLine(textNagradaOborona, [doubled] { return L::T("death.oborona_reward_doubled", doubled); });
}

void DeathUi::SetDefenseRewardText(const NoticeText& text) {
    ShowLine(textNagradaOborona, [text] { return text.Make(); });
}

void DeathUi::DeatchPanelOboronaEx() {
    SetShown(panelDeatchOborona, false);
    SetShown(deathSheet, true);
    Service<ModesOutlet>().OnDefensePanelClosed();
    nagradaOborona = 0;
}

}  // namespace cinder
