/*
 * Takes the local player through one cast, from request to result. StartFishing sets _busy and
 * asks the server; an accepted answer in OnFishingStarted sets _fishing, opens the panel and
 * starts WaitBite, which requests the catch when its delay is over. OnFishingCaught then ends the
 * cast and tells the result. Meanwhile OnFrame cancels on movement or lost health. Close,
 * CancelFishing and OnFishingCaught each stop the wait and reset both flags, because StartFishing
 * refuses while either is set.
 */
#include "client/building/stations/fishing_ui.h"

#include <algorithm>

#include "client/building/stations/fishing_zone.h"
#include "client/combat/attack/attack_ui.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/tcp_game_client.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/effects/player_swim_visual.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"

namespace cinder {
namespace {

/// Moving the stick or the keys further than this breaks the wait off.
constexpr float kMoveInputSquared = 0.02f;
constexpr float kMinimumWait = 0.1f;

void Notify(const NoticeText& text) {
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) hud->ShowNotification(text);
}

}  // namespace

void FishingUI::Describe(TypeBuilder<FishingUI>& type) {
    type.Field("panel", &FishingUI::panel);
    type.Field("castingPanel", &FishingUI::castingPanel);
    type.Field("statusText", &FishingUI::statusText);
    type.Field("biteIndicator", &FishingUI::biteIndicator);
    type.Field("resultPanel", &FishingUI::resultPanel);
    type.Field("closeButton", &FishingUI::closeButton);
    type.Method("Close", &FishingUI::Close);
}

void FishingUI::OnCreate() {
    if (!ClaimInstance(Instance, *this)) return;
    // What the panel tells is of a pond in the location he has left, and a cast there ends with the scene.
    Listen(Scenes::OnActiveChanged(), [this](const Ref<Scene>&, const Ref<Scene>&) { Close(); });
}

void FishingUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void FishingUI::OnStart() {
    if (closeButton) closeButton->OnClick.Subscribe(*this, &FishingUI::Close);
    for (Object* part : {resultPanel.Get(), castingPanel.Get(), biteIndicator.Get(), panel.Get()}) {
        if (part) part->SetActive(false);
    }
}

void FishingUI::Open() {
    if (panel) panel->SetActive(true);
    for (Object* part : {resultPanel.Get(), castingPanel.Get(), biteIndicator.Get()}) {
        if (part) part->SetActive(false);
    }
    SetStatus("");
}

// Serves the close button and the change of scene alike, so it also ends a running cast. The pose
// is reset only if one was under way.
void FishingUI::Close() {
    StopCasting();
    if (_fishing) {
        EndPose();
        _fishing = false;
    }
    _busy = false;
    if (panel) panel->SetActive(false);
}

void FishingUI::SetStatus(const std::string& text) {
    if (statusText) statusText->SetText(text);
}

PlayerView* FishingUI::LocalView() const {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const PlayerInputClient* input = registry ? registry->LocalInput() : nullptr;
    return input ? input->Owner().Get<PlayerView>() : nullptr;
}

Vec2 FishingUI::LocalPos() const {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const PlayerInputClient* input = registry ? registry->LocalInput() : nullptr;
    return input ? input->Owner().Position2D() : Vec2(0);
}

// Without a registry the health reads as 0, which OnFrame takes for a loss if the last value was
// above 0.01.
float FishingUI::CurrentHealth() const {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    return registry ? registry->Healch() : 0;
}

void FishingUI::EndPose() {
    if (PlayerView* view = LocalView()) view->SetFishing(false);
}

void FishingUI::StartFishing() {
    TcpGameClient* client = TcpGameClient::Connected();
    if (_busy || _fishing || !client) return;
    if (PlayerSwimVisual::IsLocalSwimming()) return PlayerSwimVisual::Notify(PlayerSwimVisual::NoLootText);
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    PlayerInputClient* input = registry ? registry->LocalInput() : nullptr;
    const Object* current = input ? input->CurrentInteractionObject() : nullptr;
    // The zone is looked for among the parents too, as the object being interacted with may be a
    // child of the pond.
    if (!current || !current->FindInParents<FishingZone>(Include::Inactive)) return;
    // Set before the answer comes, so pressing again in the meantime sends no second request.
    _busy = true;
    client->Send(FishingStartRequestMsg{});
}

void FishingUI::OnFishingStarted(const FishingStartResponseMsg& msg) {
    if (!msg.ok) {
        _busy = false;
        return Notify(NoticeText::FromServer(msg.error));
    }
    if (AttackUI* attack = AttackUI::Instance()) attack->CancelReloadVisual();
    if (PlayerView* view = LocalView()) view->SetFishing(true);
    // Taken before OnFrame starts watching, so the first comparison does not use a value left from
    // an earlier cast.
    _lastHealth = CurrentHealth();
    _fishing = true;
    // The panel tells that the line is out while the wait runs.
    Open();
    // Open hides this part, so it has to be shown after that call.
    if (castingPanel) castingPanel->SetActive(true);
    _waitRoutine = StartRoutine(WaitBite(msg.waitSeconds));
}

Routine FishingUI::WaitBite(float seconds) {
    // A wait of 0 or less from the server becomes 0.1 seconds. _fishing stays set after the
    // request goes out, so moving can still cancel until the answer arrives.
    co_await Delay(static_cast<double>(std::max(seconds, kMinimumWait)));
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->Send(FishingCatchRequestMsg{});
}

void FishingUI::OnFrame() {
    if (!_fishing) return;
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const PlayerInputClient* input = registry ? registry->LocalInput() : nullptr;
    if (input) {
        const Vec2 move = input->CurrentMoveInput();
        // The length is compared squared: an input of (0.1, 0) gives 0.01 and is ignored, while
        // (0.2, 0) gives 0.04 and breaks the cast off.
        if (glm::dot(move, move) > kMoveInputSquared) return CancelFishing(NoticeText::Of("fishing.interrupted"));
    }
    const float health = CurrentHealth();
    // Loss is measured from the previous frame, not from the start of the cast: after healing from
    // 50 to 60, a drop to 55 still cancels.
    if (health < _lastHealth - 0.01f) return CancelFishing(NoticeText::Of("fishing.interrupted"));
    _lastHealth = health;
}

// Unlike Close, this leaves the panel open so that the reason can be read there.
void FishingUI::CancelFishing(const NoticeText& reason) {
    StopCasting();
    EndPose();
    _busy = false;
    _fishing = false;
    // The lambda holds its own copy of the reason, as callers pass a temporary.
    if (statusText) LocalizedText::Show(*statusText, [reason] { return reason.Make(); });
    if (!reason.IsEmpty()) Notify(reason);
}

// Stopping the routine keeps a finished cast from sending its catch request. The flags and the
// pose are left to the caller.
void FishingUI::StopCasting() {
    _waitRoutine.Stop();
    if (castingPanel) castingPanel->SetActive(false);
    if (biteIndicator) biteIndicator->SetActive(false);
}

void FishingUI::OnFishingCaught(const FishingCatchResponseMsg& msg) {
    // The cast is cleaned up before the answer is checked, so a refused catch also leaves the
    // player free to cast again.
    StopCasting();
    _busy = false;
    _fishing = false;
    EndPose();
    if (!msg.ok) return Notify(NoticeText::FromServer(msg.error));
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    const ItemAsset item = client ? client->GetItem(msg.itemName) : nullptr;
    // The catch is named as the bag names it, in the language that the player reads the panel in.
    const auto name = [item, itemName = msg.itemName] { return item ? ItemNaming::GetDisplayName(item) : itemName; };
    // Amounts below 2 are told without a number. An item the client can't find is named by the
    // server's itemName.
    const NoticeText text = msg.amount < 2 ? NoticeText::Of("fishing.caught", name)
                                           : NoticeText::Of("fishing.caught_with_amount", name, msg.amount);
    if (statusText) LocalizedText::Show(*statusText, [text] { return text.Make(); });
    if (resultPanel) resultPanel->SetActive(true);
    Notify(text);
}

}  // namespace cinder
