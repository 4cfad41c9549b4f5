// Corpses: the lootable corpses near the local player, their timed search with its pose and sound, the server's loot
// action, the loot panel and the take responses. The server decides what may be taken; the client asks and shows.

#include "base/scope_exit.h"
#include "base/text.h"
#include "client/items/corpses/corpse_client_registry.h"
#include "client/items/corpses/corpse_view.h"
#include "client/items/corpses/loot_panel_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notice_text.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/downed_ui.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/effects/player_swim_visual.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/l.h"
#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

bool IsMounted() {
    return Service<VehicleOutlet>().IsLocalPlayerMounted();
}

void RefreshContextButtons() {
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) hud->RefreshContextButtons();
}

// Gives 0 while there is no registry.
int32_t LocalConnectionId() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    return registry ? registry->LocalConnectionId : 0;
}

}  // namespace

// Rules over corpse data.

float PlayerInputClient::EffectiveCorpseTakeDistance(const CorpseState& state) {
    // A corpse whose distance is zero or negative uses the default reach.
    return state.takeDistance > 0 ? state.takeDistance : DefaultCorpseTakeDistance;
}

// Compares squares, which saves the root, and the edge itself counts as within reach: with a reach
// of 2, an offset of (1.2, 1.6) gives 4 <= 4.
bool PlayerInputClient::IsPlayerInCorpseRange(Vec2 point, const CorpseState& state) {
    const float reach = EffectiveCorpseTakeDistance(state);
    return LengthSquared(point - state.pos) <= reach * reach;
}

bool PlayerInputClient::HasCorpseLoot(const std::optional<std::vector<CorpseLootSlot>>& slots) {
    return CorpseView::HasLoot(slots);
}

// The name is matched by a word stem, so that different endings of the word fit, while the path
// must hold the full form.
bool PlayerInputClient::IsDebrisCorpseState(const CorpseState& state) {
    return ContainsIgnoreCase(state.npcName, "обломк") || ContainsIgnoreCase(state.viewPath, "обломки");
}

bool PlayerInputClient::IsChestCorpseState(const CorpseState& state) {
    return ContainsIgnoreCase(state.npcName, "сундук") || ContainsIgnoreCase(state.viewPath, "сундук");
}

// Debris is tested first, so a state that matches both kinds reads as debris.
NoticeText PlayerInputClient::GetLootProgressText(const CorpseState& state) {
    if (IsDebrisCorpseState(state)) return NoticeText::Of("action.collecting_debris");
    if (IsChestCorpseState(state)) return NoticeText::Of("action.searching_chest");
    return NoticeText::Of("action.searching_corpse");
}

// Falls back to the plain corpse text when the registry is absent or does not know the id.
NoticeText PlayerInputClient::GetLootProgressText(int32_t corpseId) {
    const CorpseClientRegistry* registry = CorpseClientRegistry::Instance.Get();
    const CorpseState* state = registry ? registry->Find(corpseId) : nullptr;
    return state ? GetLootProgressText(*state) : NoticeText::Of("action.searching_corpse");
}

// A view listed under the id decides alone, even if it has no animator. Without one, the local
// player still gets his pose through the registry's view or, last, this component's own animator.
// The result can be null.
Animator* PlayerInputClient::ResolveLootAnimator(int32_t looterId) const {
    const auto& views = PlayerView::ById();
    if (const auto found = views.find(looterId); found != views.end() && found->second) {
        const PlayerView& view = *found->second;
        return view.animator ? view.animator.Get() : view.anim.Get();
    }
    if (looterId != LocalConnectionId()) return nullptr;  // Another player's pose is not ours to take.
    if (const PlayerView* local = PlayerClientRegistry::LocalPlayerView()) {
        if (Animator* animator = local->animator ? local->animator.Get() : local->anim.Get()) return animator;
    }
    return anim.Get();
}

// Nearby corpses.

CorpseClientRegistry* PlayerInputClient::BindCorpseRegistry() {
    // Remembers the registry without subscribing to it, which is why SubscribeCorpseRegistryEvents
    // also checks whether its subscriptions are empty.
    if (!_corpseRegistryClient) _corpseRegistryClient = CorpseClientRegistry::Instance;
    return _corpseRegistryClient.Get();
}

// The list is emptied before the early returns, so a caller that reuses it never sees corpses of
// an earlier scan. Inactive, empty and distant corpses are left out.
void PlayerInputClient::CollectNearbyCorpses(Vec2 scanCenter, std::vector<CorpseView*>& output) {
    output.clear();
    // A downed player searches no corpse, so none is offered to his action.
    if (DownedUI::IsLocalPlayerDowned()) return;
    const CorpseClientRegistry* registry = BindCorpseRegistry();
    if (!registry) return;
    for (CorpseView* view : registry->Views()) {
        if (!view->Owner().IsActive()) continue;
        if (HasCorpseLoot(view->State.loot) && IsPlayerInCorpseRange(scanCenter, view->State)) output.push_back(view);
    }
}

// Stored as Refs, since a view may be gone by the time the list is read; the readers below test
// each entry.
void PlayerInputClient::ReplaceNearbyBodies(const std::vector<CorpseView*>& scanned) {
    nearbyBodies.clear();
    for (CorpseView* view : scanned) {
        if (view) nearbyBodies.emplace_back(view);
    }
}

bool PlayerInputClient::HasNearbyCorpse() const {
    return std::ranges::any_of(nearbyBodies, [](const Ref<CorpseView>& view) { return bool(view); });
}

// Drops stale entries, then makes the nearest corpse the interaction object, or clears a corpse
// target and closes the panel when none is left. Distance only ranks the corpses here; the range
// was tested when they were collected.
void PlayerInputClient::RefreshNearbyCorpseInteraction() {
    std::erase_if(nearbyBodies, [](const Ref<CorpseView>& view) {
        return !view || !view->Owner().IsActive() || !HasCorpseLoot(view->State.loot);
    });
    CorpseView* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Ref<CorpseView>& view : nearbyBodies) {
        const float d = LengthSquared(view->Owner().Position() - Owner().Position());
        // Of two corpses equally near, the first in the list stays.
        if (d < best) {
            best = d;
            nearest = view.Get();
        }
    }
    if (nearest) {
        SetCurrentInteractionObject(&nearest->Owner());
        // Does not open a corpse by itself: it only brings back the panel of the one already
        // recorded as open, and not while that one is suppressed.
        if (_openedCorpseId == nearest->Id && _openedCorpseId != _suppressedCorpseId) OpenCorpse(nearest);
        return;
    }
    // Another kind of interaction object, such as one that is no corpse, keeps its place.
    if (bl_game_obg && bl_game_obg->Get<CorpseView>()) {
        bl_game_obg = nullptr;
        _hasInteractionObject = false;
    }
    RefreshContextButtons();
    CloseCorpseUI(false);
}

// Opening and closing.

void PlayerInputClient::OpenCorpse(CorpseView* view) {
    // Without a panel nothing is recorded, so no corpse counts as open that the player cannot see.
    LootPanelUI* panel = LootPanelUI::Instance.Get();
    if (!view || !panel) return;
    _openedCorpse = view;
    // Turning to another corpse lifts the suppression of the earlier one. For the same corpse a
    // visible panel is left as it is, while a hidden one is opened again.
    if (view->Id != _openedCorpseId) {
        _openedCorpseId = view->Id;
        _suppressedCorpseId = -1;
    } else if (panel->IsVisible() && panel->OpenedCorpseId() == view->Id) {
        return;
    }
    panel->Open(view->Id);
}

// With suppression, the closed corpse does not open again by itself until the player leaves its
// range or asks for it. The id must be copied before it is reset: closing corpse 7 leaves 7
// suppressed and -1 open.
void PlayerInputClient::CloseCorpseUI(bool suppressUntilLeave) {
    if (suppressUntilLeave && _openedCorpseId >= 0) _suppressedCorpseId = _openedCorpseId;
    _openedCorpse = nullptr;
    _openedCorpseId = -1;
    if (LootPanelUI* panel = LootPanelUI::Instance.Get()) panel->Close();
}

// The first call leaves the pose and the sound alone while a loot action of the server's runs; the
// second ends them in either case. Closing comes last and turns the open corpse into the
// suppressed one.
void PlayerInputClient::SuppressCorpseUiUntilLeave() {
    CancelPendingCorpseInspect();
    CancelActiveLootLocal();
    CloseCorpseUI(true);
}

// Goes through the local input where there is one, so that its record of the open corpse is reset
// along with the panel.
void PlayerInputClient::CloseCorpsePanelGlobal() {
    if (PlayerInputClient* input = Instance()) return input->CloseCorpseUI(false);
    if (LootPanelUI* panel = LootPanelUI::Instance.Get()) panel->Close();
}

// Interacting.

void PlayerInputClient::TryInspectAndOpenCorpse(CorpseView* view, bool forceByUser) {
    // Decides between refusing, opening at once and starting the timed search. The reasons for a
    // refusal are told to the player only when he asked himself; automatic calls stay silent.
    if (!view || DownedUI::IsLocalPlayerDowned()) return;
    if (IsMounted()) {
        if (forceByUser) Service<NotificationOutlet>().Say("bike.dismount_first");
        return;
    }
    if (PlayerSwimVisual::IsLocalSwimming()) {
        if (forceByUser) PlayerSwimVisual::Notify(PlayerSwimVisual::NoLootText);
        return;
    }
    // A corpse that the player closed stays closed to automatic calls, and his own request lifts
    // that.
    if (view->Id == _suppressedCorpseId) {
        if (!forceByUser) return;
        _suppressedCorpseId = -1;
    }
    // A corpse once searched opens without a second wait, until it is emptied or removed.
    if (_inspectedCorpseIds.contains(view->Id)) return OpenCorpse(view);
    // One search at a time: the flag is also set while a loot action of the server's runs.
    if (_corpseInspectCoroutine.IsRunning() || isTimerRunning) return;
    _corpseInspectCoroutine = StartRoutine(CyrInspectCorpseAndOpen(Ref<CorpseView>(view)));
}

// Runs the timed search of one corpse: pose, sound, request to the server, progress, then the
// panel. CancelPendingCorpseInspect can stop it during the wait.
Routine PlayerInputClient::CyrInspectCorpseAndOpen(Ref<CorpseView> view) {
    if (!view) {
        _corpseInspectCoroutine = {};
        co_return;
    }
    // Copied now, because the view may be gone after the wait, when the id is still needed.
    const int32_t id = view->Id;
    // Tells the cleanup whether the wait ran to its end or the routine was cut short. It is
    // declared before the cleanup, which refers to it and is destroyed first.
    bool counted = false;
    const ScopeExit cleanup([this, &counted] {
        _pendingCorpseInspectId = -1;
        _corpseInspectCoroutine = {};
        // Cut short, the search leaves the sound, the pose and the panel to a loot action of the server's that runs
        // meanwhile: that action ends them itself.
        if (!counted && _activeLootCorpseId != -1) return;
        StopInteractionLoop();
        SetLootAnim(anim.Get(), false);
        isTimerRunning = false;
        EndWorldActionUI();
    });
    _pendingCorpseInspectId = id;
    isTimerRunning = true;
    SetLootAnim(anim.Get(), true);
    StartInteractionLoop(corpseLootClip);
    // Sent before the wait, so the server's answer can arrive while the progress is still running.
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendCorpseTakeLootRequest(id, {}, -1);
    co_await RunWorldActionUI(GetLootProgressText(view->State), maxTimeObisk);
    counted = true;
    // Much can change during the wait: the flag may have been cleared, the corpse removed or
    // emptied, or the player may have walked off, mounted or gone down. In those cases the corpse
    // is not marked as searched.
    if (isTimerRunning && view && CanInteractWithCorpse(view.Get())) {
        _inspectedCorpseIds.insert(id);
        _suppressedCorpseId = -1;
        OpenCorpse(view.Get());
    }
}

// The common test before a searched corpse is opened, both after the local wait and when
// MarkCorpseInspected cuts it short. It measures from the player's present position.
bool PlayerInputClient::CanInteractWithCorpse(const CorpseView* view) const {
    if (!view || IsMounted() || PlayerSwimVisual::IsLocalSwimming() || DownedUI::IsLocalPlayerDowned() ||
        !HasCorpseLoot(view->State.loot)) {
        return false;
    }
    return IsPlayerInCorpseRange(Owner().Position2D(), view->State);
}

// Remembers the corpse even if no search for it is pending, so that a later request opens it at
// once. If it is the pending one, the rest of the wait is skipped; should the player no longer be
// able to interact, the search is left running.
void PlayerInputClient::MarkCorpseInspected(int32_t corpseId) {
    if (corpseId < 1) return;
    _inspectedCorpseIds.insert(corpseId);
    if (corpseId != _pendingCorpseInspectId) return;
    const CorpseClientRegistry* registry = BindCorpseRegistry();
    CorpseView* view = nullptr;
    if (!registry || !registry->TryGetView(corpseId, view) || !CanInteractWithCorpse(view)) return;
    // Stops the search before the panel opens, so that the routine cannot reach its end and open
    // the corpse again.
    CancelPendingCorpseInspect();
    OpenCorpse(view);
}

// The server's loot action.

void PlayerInputClient::OnLootStarted(const CorpseLootStartedMsg& msg) {
    HandleLootStarted(msg);
}

void PlayerInputClient::OnLootFinished(const CorpseLootFinishedMsg& msg) {
    HandleLootFinished(msg);
}

// The pose is shown for whichever player loots, while sound, timer and progress follow only for
// the local one.
void PlayerInputClient::HandleLootStarted(const CorpseLootStartedMsg& msg) {
    SetLootAnim(ResolveLootAnimator(msg.looterId), true);
    if (msg.looterId != LocalConnectionId()) return;
    StartInteractionLoop(corpseLootClip);
    _activeLootCorpseId = msg.corpseId;
    // Must be set before the routine runs, since LootProgress ends as soon as it finds the flag
    // cleared.
    isTimerRunning = true;
    // Ends an earlier progress first, or two routines would write to the same display.
    StopLootProgress();
    _lootProgressCoroutine = StartRoutine(LootProgress(msg.duration, GetLootProgressText(msg.corpseId)));
}

// Ends when the time is up or isTimerRunning is cleared. With a duration of 2 and frames of 0.5 it
// shows 0.25 with 1.5 left, then 0.5, 0.75 and 1, and returns on the next frame. A duration of 0
// shows full at once. The display stays up until StopLootProgress ends it.
Routine PlayerInputClient::LootProgress(float duration, NoticeText label) {
    BeginWorldActionUI(label, duration);
    float t = 0;
    while (true) {
        if (t >= duration || !isTimerRunning) {
            UpdateWorldActionUI(label, 1, 0);
            _lootProgressCoroutine = {};
            co_return;
        }
        t += Time::Delta();
        UpdateWorldActionUI(label, duration > 0 ? t / duration : 1, std::max(0.0f, duration - t));
        co_await NextFrame();
    }
}

// Undoes what HandleLootStarted set up. The corpse panel is not touched here: the take response
// and the monitoring see to it.
void PlayerInputClient::HandleLootFinished(const CorpseLootFinishedMsg& msg) {
    SetLootAnim(ResolveLootAnimator(msg.looterId), false);
    if (msg.looterId != LocalConnectionId()) return;
    isTimerRunning = false;
    StopInteractionLoop();
    StopLootProgress();
    _activeLootCorpseId = -1;
    // A failure without a reason from the server gets the general text about an interrupted
    // search.
    if (!msg.success)
        Service<NotificationOutlet>().ShowNotification(msg.reason.empty() ? NoticeText::Of("action.search_interrupted")
                                                                          : NoticeText::FromServer(msg.reason));
}

void PlayerInputClient::OnTakeLootResponse(const CorpseTakeLootResponseMsg& msg) {
    // During a loot action, an answer about another corpse must not end it. With no action
    // running, an answer for whichever corpse is handled.
    if (_activeLootCorpseId != -1 && _activeLootCorpseId != msg.corpseId) return;
    LootPanelUI* panel = LootPanelUI::Instance.Get();
    // Read before the steps below, which clear the request. A null panel tells them that this was
    // no take-all.
    const bool takeAll = panel && panel->WasTakeAllRequestedFor(msg.corpseId);
    CancelActiveLootLocal();
    if (msg.ok) {
        AfterLootTaken(msg, takeAll ? panel : nullptr);
    } else {
        AfterLootRefused(msg, takeAll ? panel : nullptr);
    }
    // Comes last, so that the nearest corpse is chosen after the emptied or removed one has left
    // the list.
    RefreshNearbyCorpseInteraction();
}

// A removed corpse counts as empty even if the message still lists loot. After a take-all that
// left something behind, the panel stays open and only its request is cleared.
void PlayerInputClient::AfterLootTaken(const CorpseTakeLootResponseMsg& msg, LootPanelUI* takeAllPanel) {
    const bool keepsLoot = HasCorpseLoot(msg.remainingLoot) && !msg.corpseRemoved;
    if (!keepsLoot) ClearCorpseInteractionTarget(msg.corpseId);
    if (!takeAllPanel) return;
    takeAllPanel->ClearTakeAllRequested();
    if (!keepsLoot) {
        if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->CloseInventoryFromLoot();
        CloseCorpseUI(false);
    }
}

void PlayerInputClient::AfterLootRefused(const CorpseTakeLootResponseMsg& msg, LootPanelUI* takeAllPanel) {
    Service<NotificationOutlet>().ShowNotification(msg.error);
    if (takeAllPanel) takeAllPanel->ClearTakeAllRequested();
    // A corpse that lay its time out while its panel showed it is gone from the server: the panel lets it go rather
    // than offer loot that nobody can take any more.
    if (msg.corpseRemoved) {
        ClearCorpseInteractionTarget(msg.corpseId);
        // The player may have opened another corpse meanwhile, whose panel stays.
        if (_openedCorpseId == msg.corpseId) CloseCorpseUI(false);
    }
}

// Monitoring.

void PlayerInputClient::MonitorActiveLootState() {
    if (DownedUI::IsLocalPlayerDowned()) {
        // A downed player searches nothing: his search stops and its panel closes, so that the way up stays clear.
        if (_pendingCorpseInspectId != -1) CancelPendingCorpseInspect();
        if (_activeLootCorpseId != -1) CancelActiveLootLocal();
        if (_openedCorpseId != -1) CloseCorpseUI(false);
        return;
    }
    // Without a registry no state is found below, which counts as the corpse being gone and ends
    // whatever refers to it.
    const CorpseClientRegistry* registry = BindCorpseRegistry();
    const Vec2 at = Owner().Position2D();
    if (_pendingCorpseInspectId != -1) {
        const CorpseState* state = registry ? registry->Find(_pendingCorpseInspectId) : nullptr;
        // The loot is not tested for a pending search; its routine does so after the wait.
        if (!state || !IsPlayerInCorpseRange(at, *state)) CancelPendingCorpseInspect();
    }
    if (_activeLootCorpseId != -1) {
        const CorpseState* state = registry ? registry->Find(_activeLootCorpseId) : nullptr;
        // A running loot action also ends when the corpse has become empty.
        if (!state || !HasCorpseLoot(state->loot) || !IsPlayerInCorpseRange(at, *state)) CancelActiveLootLocal();
    }
    MonitorOpenedCorpseState();
}

void PlayerInputClient::MonitorOpenedCorpseState() {
    const CorpseClientRegistry* registry = BindCorpseRegistry();
    const Vec2 at = Owner().Position2D();
    // Ends the suppression once the player is out of range or the corpse is gone, so that it can
    // open again on his return.
    if (_suppressedCorpseId != -1) {
        const CorpseState* state = registry ? registry->Find(_suppressedCorpseId) : nullptr;
        if (!state || !IsPlayerInCorpseRange(at, *state)) _suppressedCorpseId = -1;
    }
    if (_openedCorpseId == -1) return;
    const CorpseState* state = registry ? registry->Find(_openedCorpseId) : nullptr;
    if (!state || !HasCorpseLoot(state->loot) || !IsPlayerInCorpseRange(at, *state)) CloseCorpseUI(false);
}

// Registry events.

void PlayerInputClient::OnCorpseRemovedClient(int32_t corpseId) {
    // Forgets the id throughout. The target is cleared before the refresh, which would otherwise
    // be able to choose the removed corpse again.
    _inspectedCorpseIds.erase(corpseId);
    if (_suppressedCorpseId == corpseId) _suppressedCorpseId = -1;
    ClearCorpseInteractionTarget(corpseId);
    if (_pendingCorpseInspectId == corpseId) CancelPendingCorpseInspect();
    if (_openedCorpseId == corpseId) CloseCorpseUI(false);
    if (_activeLootCorpseId == corpseId) CancelActiveLootLocal();
    RefreshNearbyCorpseInteraction();
}

// Acts only on a corpse that has become empty. Its searched mark goes too, so if loot appears in
// it later, it has to be searched anew.
void PlayerInputClient::OnCorpseUpdatedClient(int32_t corpseId, const CorpseState& state) {
    if (HasCorpseLoot(state.loot)) return;
    _inspectedCorpseIds.erase(corpseId);
    ClearCorpseInteractionTarget(corpseId);
    RefreshNearbyCorpseInteraction();
}

// Clean-up.

void PlayerInputClient::CancelPendingCorpseInspect() {
    // Also works with no search pending. The routine is stopped before its handle is dropped,
    // since an empty handle could no longer stop it.
    if (_corpseInspectCoroutine.IsRunning()) _corpseInspectCoroutine.Stop();
    _corpseInspectCoroutine = {};
    _pendingCorpseInspectId = -1;
    // The flag, the sound, the pose and the progress display are shared with the server's loot
    // action, so they stay as they are while one runs.
    if (_activeLootCorpseId != -1) return;
    isTimerRunning = false;
    StopInteractionLoop();
    EndWorldActionUI();
    SetLootAnim(anim.Get(), false);
}

// Ends the loot action on this client alone: no message goes to the server. Resetting the id lets
// OnTakeLootResponse accept answers about other corpses again.
void PlayerInputClient::CancelActiveLootLocal() {
    isTimerRunning = false;
    StopInteractionLoop();
    StopLootProgress();
    SetLootAnim(anim.Get(), false);
    _activeLootCorpseId = -1;
}

// Ends the display even when no routine runs, because LootProgress leaves it up after it has
// finished by itself.
void PlayerInputClient::StopLootProgress() {
    if (_lootProgressCoroutine.IsRunning()) _lootProgressCoroutine.Stop();
    _lootProgressCoroutine = {};
    EndWorldActionUI();
}

// Drops entries whose view is gone along with those of this corpse. The interaction object is
// cleared only if it is this very corpse, so another target survives.
void PlayerInputClient::ClearCorpseInteractionTarget(int32_t corpseId) {
    std::erase_if(nearbyBodies, [&](const Ref<CorpseView>& view) { return !view || view->Id == corpseId; });
    if (const CorpseView* current = bl_game_obg ? bl_game_obg->Get<CorpseView>() : nullptr;
        current && current->Id == corpseId) {
        SetCurrentInteractionObject(nullptr);
    }
    RefreshContextButtons();
}

// Event wiring.

void PlayerInputClient::SubscribeLootEvents() {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    // A repeated call with the same client changes nothing, which keeps each message from being
    // handled twice.
    if (!client || client == _lootClient.Get()) return;
    // Must come before the new client is stored, because it also resets _lootClient.
    UnsubscribeLootEvents();
    _lootClient = client;
    _lootSubscriptions = {client->OnCorpseLootStarted.Subscribe(*this, &PlayerInputClient::OnLootStarted),
                          client->OnCorpseLootFinished.Subscribe(*this, &PlayerInputClient::OnLootFinished),
                          client->OnCorpseTakeLootResponse.Subscribe(*this, &PlayerInputClient::OnTakeLootResponse)};
}

void PlayerInputClient::UnsubscribeLootEvents() {
    for (Subscription& subscription : _lootSubscriptions) subscription.Cancel();
    _lootSubscriptions.clear();
    _lootClient = nullptr;
}

void PlayerInputClient::SubscribeCorpseRegistryEvents() {
    CorpseClientRegistry* registry = CorpseClientRegistry::Instance.Get();
    // A known registry is not enough to return: BindCorpseRegistry may have stored it without
    // subscribing.
    if (!registry || (registry == _corpseRegistryClient.Get() && !_corpseRegistrySubscriptions.empty())) return;
    UnsubscribeCorpseRegistryEvents();
    _corpseRegistryClient = registry;
    _corpseRegistrySubscriptions = {
        registry->OnCorpseRemoved.Subscribe(*this, &PlayerInputClient::OnCorpseRemovedClient),
        registry->OnCorpseUpdated.Subscribe(*this, &PlayerInputClient::OnCorpseUpdatedClient)};
}

void PlayerInputClient::UnsubscribeCorpseRegistryEvents() {
    for (Subscription& subscription : _corpseRegistrySubscriptions) subscription.Cancel();
    _corpseRegistrySubscriptions.clear();
    // Dropping the remembered registry makes BindCorpseRegistry fetch the current instance at its
    // next call.
    _corpseRegistryClient = nullptr;
}

}  // namespace cinder
