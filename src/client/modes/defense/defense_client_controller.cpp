/*
 * Turns the player's defense requests into messages to the server, and the server's answers into
 * calls on the defense window, the player registry and the death screen. A request changes little
 * by itself: the match counts as running only when its start arrives, or when a wave state arrives
 * after a lost connection. The handlers share the pending loading, the id of the open offer, where
 * 0 means none, and the static active flag that other code reads. They depend on TrySubscribe
 * having reached the current connection, which is why it runs again on each frame.
 */
#include "client/modes/defense/defense_client_controller.h"

#include <utility>

#include "base/log.h"
#include "client/combat/attack/attack_button_handler.h"
#include "client/items/death/death_ui.h"
#include "client/modes/defense/defense_mode_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/notice_text.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/input/joystick.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"

namespace cinder {
namespace {

/// The reason of an end that the server sends when a match is wound up after the real end.
constexpr uint8_t kTechnicalEndReason = 2;

// Looked up anew at each use. When it is null the callers leave out the window's step and still do
// the rest of their work, such as clearing the offer or the active flag.
DefenseModeUi* Window() {
    return DefenseModeUi::Instance.Get();
}

void ShowInformation(const NoticeText& text) {
    Service<NotificationOutlet>().YvedCanvasPanelEn(text);
}

void ShowSpectatorPanel(bool shown) {
    if (DefenseModeUi* window = Window()) window->ShowSpectatorPanel(shown);
}

void StopSpectating() {
    if (PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get()) registry->StopDefenseSpectator();
}

// Puts the movement and attack sticks away while the player only watches. The handlers that end
// spectating call SettingsMenuUi::ApplyJoystickVisibility instead of showing the sticks directly,
// so the settings decide what comes back.
void HideSticks() {
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get(); hud && hud->jostick) hud->jostick->SetActive(false);
    if (AttackButtonHandler* attack = AttackButtonHandler::Instance.Get()) {
        if (attack->joystickAttack) attack->joystickAttack->Owner().SetActive(false);
        if (attack->stickJostick) attack->stickJostick->SetActive(false);
    }
}

/// The connection, or null after logging why the request is not sent.
TcpGameClient* ConnectedOrWarn(std::string_view disconnectedWarning) {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) {
        Log::Warning("[DefenseClientController] TcpGameClient.Instatnce == null");
        return nullptr;
    }
    if (!client->IsConnected()) {
        // The warning goes in as an argument, so braces inside it would not be read as format
        // placeholders.
        Log::Warning("{}", disconnectedWarning);
        return nullptr;
    }
    return client;
}

}  // namespace

// Life

void DefenseClientController::OnCreate() {
    if (!ClaimInstance(Instance, *this)) return;
    // A new game begins outside any match.
    _isDefenseActive = false;
    // The client may not exist yet at this point; OnFrame repeats the attempt until it does.
    TrySubscribe();
}

void DefenseClientController::OnFrame() {
    TrySubscribe();
}

void DefenseClientController::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void DefenseClientController::TrySubscribe() {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    // This runs on each frame, so without the comparison the same handlers would be added again
    // and again and one message would be handled many times. A client that replaces the old one
    // differs from _subscribed and gets its own subscriptions.
    if (!client || _subscribed == client) return;
    _subscribed = *client;
    client->OnDefenseQueueStatus.Subscribe(*this, &DefenseClientController::OnDefenseQueueStatus);
    client->OnDefenseMatchStarted.Subscribe(*this, &DefenseClientController::OnDefenseMatchStarted);
    client->OnDefenseWaveState.Subscribe(*this, &DefenseClientController::OnDefenseWaveState);
    client->OnDefenseMatchEnded.Subscribe(*this, &DefenseClientController::OnDefenseMatchEnded);
    client->OnDefenseMatchOffer.Subscribe(*this, &DefenseClientController::OnDefenseMatchOffer);
    client->OnDefenseMatchConfirmStatus.Subscribe(*this, &DefenseClientController::OnDefenseMatchConfirmStatus);
    client->OnDefenseSpectatorStarted.Subscribe(*this, &DefenseClientController::OnDefenseSpectatorStarted);
    client->OnDefenseSpectatorEnded.Subscribe(*this, &DefenseClientController::OnDefenseSpectatorEnded);
    client->OnDisconnected.Subscribe(*this, &DefenseClientController::OnConnectionLost);
}

void DefenseClientController::SetDefenseActive(bool active) {
    // The exchange stores the new value and yields the old one, so a repeated call with the same
    // value stops here and the home window is refreshed only on a real change. The flag is already
    // set when the refresh runs, so the window reads the new state.
    if (std::exchange(_isDefenseActive, active) == active) return;
    // The home window hides its defense button while a defense runs.
    Service<BuildingOutlet>().RefreshHomeWindow();
}

// Requests

void DefenseClientController::PlaySolo(int32_t floor) {
    TcpGameClient* client = ConnectedOrWarn("[DefenseClientController] что ?");
    if (!client) return;
    // Begun only after the connection check, so a start that cannot be sent leaves no loading
    // behind. The match start, a queue status, an offer, an end or a lost connection cancels it.
    _pendingModeLoading.Begin(*this, "defense.preparing_defense_mode");
    client->SendDefenseStartSolo(floor);
}

void DefenseClientController::PlayGroup() {
    TcpGameClient* client = ConnectedOrWarn("[DefenseClientController] что ? ");
    if (!client) return;
    _pendingModeLoading.Begin(*this, "defense.preparing_defense_mode");
    client->SendDefenseStartGroup();
}

void DefenseClientController::PlayHome() {
    TcpGameClient* client = ConnectedOrWarn("[DefenseClientController] нет соединения");
    if (!client) return;
    client->SendDefenseStartHome();
}

bool DefenseClientController::PlayFind() {
    TcpGameClient* client = ConnectedOrWarn("[DefenseClientController] Клиент не подключён");
    if (!client) return false;
    _pendingModeLoading.Begin(*this, "defense.preparing_defense_search");
    client->SendDefenseQueueEnter();
    // True means the request was handed to the client, not that the server has put the player in
    // the queue; OnDefenseQueueStatus reports that.
    return true;
}

void DefenseClientController::CancelFind() {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    _pendingModeLoading.Cancel();
    client->SendDefenseQueueCancel();
}

void DefenseClientController::AcceptCurrentOffer() {
    if (_currentOfferId == 0) return;
    // Pressed twice, it accepts twice: the server counts each player once.
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendDefenseMatchAccept(_currentOfferId);
}

void DefenseClientController::DeclineCurrentOffer() {
    // An id of 0 means that no offer is open, so a late press sends nothing.
    if (_currentOfferId == 0) return;
    if (DefenseModeUi* window = Window()) window->StopSearchAndConfirmation();
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendDefenseMatchDecline(_currentOfferId);
    // Cleared last because the message above needs the id. From here a second press does nothing,
    // and the queue status that may follow finds no offer and shows no notice.
    _currentOfferId = 0;
}

void DefenseClientController::ForfeitMatch() {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendDefenseForfeit();
}

void DefenseClientController::SkipWait() {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendDefenseSkipWait();
}

// The server's messages

void DefenseClientController::OnDefenseQueueStatus(const DefenseQueueStatusMsg& status) {
    _pendingModeLoading.Cancel();
    if (status.inQueue) {
        if (DefenseModeUi* window = Window())
            window->InformationPlayerAddPoisk(status.foundPlayers, status.needPlayers);
        return;
    }
    // Read before the id is cleared below. It separates an offer that fell through, which the
    // player is told about, from simply leaving the queue, which stays silent.
    const bool hadOffer = _currentOfferId != 0;
    if (DefenseModeUi* window = Window()) window->StopSearchAndConfirmation();
    _currentOfferId = 0;
    if (hadOffer) ShowInformation(NoticeText::Of("defense.match_wont_start"));
}

void DefenseClientController::OnDefenseMatchOffer(const DefenseMatchOfferMsg& offer) {
    _pendingModeLoading.Cancel();
    _currentOfferId = offer.offerId;
    // The offer's own time-out is not shown: the window runs its own clock.
    if (DefenseModeUi* window = Window()) window->InformationConfirmMatch(0, offer.needPlayers);
}

void DefenseClientController::OnDefenseMatchConfirmStatus(const DefenseMatchConfirmStatusMsg& status) {
    if (DefenseModeUi* window = Window()) window->InformationConfirmMatch(status.confirmedPlayers, status.needPlayers);
}

void DefenseClientController::OnDefenseMatchStarted(const DefenseMatchStartedMsg& started) {
    _lostWhileActive = false;
    _pendingModeLoading.Cancel();
    // Each match judges its own ends: a mark left from the previous match would make
    // OnDefenseMatchEnded swallow an empty end of this one.
    _receivedMeaningfulDefenseEnd = false;
    _currentOfferId = 0;
    SetDefenseActive(true);
    if (DefenseModeUi* window = Window()) window->OnDefenseStarted(started);
}

void DefenseClientController::OnDefenseWaveState(const DefenseWaveStateMsg& wave) {
    if (_lostWhileActive) {
        // The match outlived a reconnect.
        _lostWhileActive = false;
        SetDefenseActive(true);
    }
    if (DefenseModeUi* window = Window()) window->OnDefenseWaveState(wave);
}

void DefenseClientController::OnDefenseMatchEnded(const DefenseMatchEndedMsg& ended) {
    _lostWhileActive = false;
    _pendingModeLoading.Cancel();
    // Done before the check for a repeated end, so the active flag falls even when the rest of the
    // message is ignored.
    SetDefenseActive(false);

    const bool meaningful = ended.reward > 0 || ended.damageDealt > 0 || ended.damageReceived > 0;
    // For example, an end with reward 30 at wave 5 is meaningful and is shown; a following one
    // with reason 2, no reward, no damage and wave 5 is empty and is dropped. Had the empty one
    // come alone, it would be shown.
    const bool empty = ended.reason == kTechnicalEndReason && ended.reward <= 0 && ended.damageDealt <= 0 &&
                       ended.damageReceived <= 0 && ended.currentWave > 0;
    // The server may wind a match up once more after its real end; that second, empty end is not shown.
    if (empty && _receivedMeaningfulDefenseEnd) return;
    if (meaningful) _receivedMeaningfulDefenseEnd = true;

    if (DefenseModeUi* window = Window()) window->OnDefenseEnded(ended);
    PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // The window records the floor too, but this also covers an end that arrives while no window
    // exists. Zero or less means that the message carries no floor.
    if (ended.unlockedFloor > 0 && registry) registry->SetDefenseUnlockedFloor(ended.unlockedFloor);

    _currentOfferId = 0;
    StopSpectating();
    ShowSpectatorPanel(false);
    SettingsMenuUi::ApplyJoystickVisibility();
    if (DeathUi* death = DeathUi::Instance.Get()) {
        death->DeatchPanelOborona(ended.damageDealt, ended.damageReceived, ended.currentWave, ended.reward);
    }
}

void DefenseClientController::OnDefenseSpectatorStarted(const DefenseSpectatorStartedMsg& started) {
    ShowInformation(NoticeText::Of("defense.out_of_battle_wait", started.secondsLeft));
    if (PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get()) {
        registry->StartDefenseSpectator(started.followPlayerId, static_cast<float>(started.secondsLeft));
    }
    HideSticks();
    ShowSpectatorPanel(true);
}

void DefenseClientController::OnDefenseSpectatorEnded(const DefenseSpectatorEndedMsg& /*ended*/) {
    StopSpectating();
    ShowSpectatorPanel(false);
    SettingsMenuUi::ApplyJoystickVisibility();
    ShowInformation(NoticeText::Of("defense.back_in_battle"));
}

void DefenseClientController::OnConnectionLost() {
    // During a scene transition a closed connection is not treated as a loss: the match, the offer
    // and the window keep their state.
    if (const TcpGameClient* client = TcpGameClient::Instatnce.Get(); client && client->IsSceneTransitionInProgress()) {
        return;
    }
    _pendingModeLoading.Cancel();
    // A reconnect's failed attempts close the connection again; the match that was lost stays lost until it speaks.
    _lostWhileActive = _lostWhileActive || _isDefenseActive;
    // Must follow the line above, which reads the flag this one clears. On a first loss in a match
    // the mark becomes true and the flag false; on a second loss the flag is already false and the
    // mark keeps its value.
    SetDefenseActive(false);
    _currentOfferId = 0;
    StopSpectating();
    if (DefenseModeUi* window = Window()) {
        window->ResetAfterDisconnect();
        window->ShowSpectatorPanel(false);
    }
    SettingsMenuUi::ApplyJoystickVisibility();
}

}  // namespace cinder
