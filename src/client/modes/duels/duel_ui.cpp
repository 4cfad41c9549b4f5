/*
 * Runs the client's side of a duel from four events of TcpGameClient: invite, countdown, end and
 * disconnect. An invite opens the panel and a routine that counts down to a refusal, while both
 * buttons go through one answer path that stops that routine first. The countdown names the
 * opponent, whose id is kept in static state together with the time of a local loss, so that other
 * code can ask for them without a window. Subscribing is tried when the component is enabled and
 * again on later frames, since the client may appear after it or be replaced.
 */
#include "client/modes/duels/duel_ui.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/log.h"
#include "base/math.h"
#include "base/text.h"
#include "client/building/vehicles/bike_client_registry.h"
#include "client/combat/companions/companion_client_registry.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/text/localized_text.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/modes/duel.h"

namespace cinder {
namespace {

// Accepts the text only if all of it is a number that fits: "3" gives 3, while "3s", " 3", an
// empty text or an overflowing number gives nullopt.
std::optional<int32_t> WholeNumber(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

void Notify(const NoticeText& text) {
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) hud->ShowNotification(text);
}

}  // namespace

void DuelUI::Describe(TypeBuilder<DuelUI>& type) {
    type.Field("invitePanel", &DuelUI::invitePanel);
    type.Field("challengerText", &DuelUI::challengerText);
    type.Field("btnAccept", &DuelUI::btnAccept);
    type.Field("btnDecline", &DuelUI::btnDecline);
    type.Field("inviteAcceptSeconds", &DuelUI::inviteAcceptSeconds);
    type.Field("countdownText", &DuelUI::countdownText);
    type.Field("countdownDisplaySeconds", &DuelUI::countdownDisplaySeconds);
    type.Method("AcceptDuel", &DuelUI::AcceptDuel);
    type.Method("DeclineDuel", &DuelUI::DeclineDuel);
}

void DuelUI::OnCreate() {
    Instance = *this;
    SetShown(invitePanel, false);
    if (countdownText) countdownText->Owner().SetActive(false);
    if (btnAccept) btnAccept->OnClick.Subscribe(*this, [this] { AcceptDuel(); });
    if (btnDecline) btnDecline->OnClick.Subscribe(*this, [this] { DeclineDuel(); });
}

void DuelUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void DuelUI::OnEnable() {
    TrySubscribe();
}

void DuelUI::OnDisable() {
    // The subscriptions end by themselves.
    _subscribed = false;
    // Both are reset here, or TrySubscribe would return early at the next OnEnable and leave the
    // window without events.
    _subscribedClient = nullptr;
}

void DuelUI::OnFrame() {
    // An empty reference means that the client subscribed to has gone, so the flag drops and
    // TrySubscribe can take up a new one.
    if (_subscribed && !_subscribedClient) _subscribed = false;
    TrySubscribe();
}

void DuelUI::TrySubscribe() {
    if (_subscribed) return;
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    Listen(client->OnDuelInviteNotify, &DuelUI::OnInviteNotify);
    Listen(client->OnDuelCountdown, &DuelUI::OnCountdown);
    Listen(client->OnDuelEnded, &DuelUI::OnDuelEnded);
    Listen(client->OnDisconnected, &DuelUI::OnDisconnected);
    _subscribedClient = *client;
    _subscribed = true;
}

// The invite

void DuelUI::OnInviteNotify(const DuelInviteNotify& invite) {
    Log::Info("[DuelUI] Вызов на дуэль от '{}', панель {}", invite.challengerName, invitePanel ? "есть" : "НЕТ");
    // Without a panel the invite is dropped here: no timer starts and no answer is sent.
    if (!invitePanel) return;
    _challengerName = invite.challengerName;
    _challengerPower = invite.challengerPower;
    BuildInviteText(CeilToInt<int32_t>(inviteAcceptSeconds));
    invitePanel->SetActive(true);
    // A second invite replaces the first and starts the time again.
    _inviteTimer.Stop();
    // The earlier routine has to be stopped by now, as it would go on rewriting the text and then
    // refuse the newer invite at the older one's deadline.
    _inviteTimer = StartRoutine(InviteTimer());
}

void DuelUI::BuildInviteText(int32_t secondsLeft) {
    if (!challengerText) return;
    LocalizedText::Bind(*challengerText, "duel.challenge_text").SetArgs(_challengerName, _challengerPower, secondsLeft);
}

// Counts unscaled time, so the game's time scale doesn't stretch the deadline. Seconds are rounded
// up: 9.2 left reads 10, and the last value shown is 1, not 0. Running out sends the same refusal
// as the decline button, plus a notice.
Routine DuelUI::InviteTimer() {
    float left = inviteAcceptSeconds;
    while (left > 0) {
        BuildInviteText(CeilToInt<int32_t>(left));
        co_await NextFrame();
        left -= Time::UnscaledDelta();
    }
    _inviteTimer = {};
    // If something else has hidden the panel in the meantime, no refusal and no notice go out.
    if (!IsInviteShown()) co_return;
    invitePanel->SetActive(false);
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendDuelResponse(false);
    Notify(NoticeText::Of("duel.time_expired"));
}

bool DuelUI::IsInviteShown() const {
    return invitePanel && invitePanel->IsActiveSelf();
}

void DuelUI::AcceptDuel() {
    Answer(true);
}

void DuelUI::DeclineDuel() {
    Answer(false);
}

void DuelUI::Answer(bool accepted) {
    // Stopped before the answer goes out, so that the timer can't send a refusal after it.
    _inviteTimer.Stop();
    _inviteTimer = {};
    SetShown(invitePanel, false);
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendDuelResponse(accepted);
}

// The duel

void DuelUI::OnCountdown(const DuelCountdownMsg& countdown) {
    // An id of 0 leaves the known opponent as it is. This comes before the label check, so the
    // opponent is set even in a window without a countdown label.
    if (countdown.opponentConnId != 0) {
        _duelOpponentConnId = countdown.opponentConnId;
        RefreshHealthBarsOf(_duelOpponentConnId);
    }
    if (!countdownText) return;
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) hud->CancelNotificationFade();
    countdownText->SetAlpha(1);
    const std::optional<int32_t> seconds = WholeNumber(countdown.text);
    if (seconds) {
        LocalizedText::Bind(*countdownText, "duel.countdown_prepare").SetArgs(*seconds);
    } else {
        // The server's word for the start, as it says it.
        LocalizedText::ShowFromServer(*countdownText, countdown.text);
    }
    countdownText->Owner().SetActive(true);
    // The previous text's hide would otherwise cut this one short.
    _countdownHide.Stop();
    // With the default 0.8 s, a number stays for max(0.8, 1.5) = 1.5 s unless the next message
    // replaces it, and a word such as the start stays for 0.8 s.
    const double shown = seconds ? std::max(countdownDisplaySeconds, kLeastNumberSeconds) : countdownDisplaySeconds;
    _countdownHide = StartRoutine(HideCountdownAfter(shown));
}

Routine DuelUI::HideCountdownAfter(double seconds) {
    co_await RealDelay(seconds);
    // Tested again, as the label may have gone during the wait.
    if (countdownText) countdownText->Owner().SetActive(false);
}

// Forgets the opponent in any case, even when both names are empty and no result is shown. The
// loser's name decides whether a loss is marked for ConsumeRecentLocalDuelLoss, the winner's name
// which notice appears.
void DuelUI::OnDuelEnded(const DuelEndedMsg& ended) {
    ClearOpponent();
    if (ended.winnerName.empty() && ended.loserName.empty()) return;
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    const std::string local = players ? players->NickName() : std::string();
    if (EqualsIgnoreCase(ended.loserName, local)) _localDuelLossTime = Time::UnscaledNow();
    if (EqualsIgnoreCase(ended.winnerName, local)) {
        Notify(NoticeText::Of("duel.you_won", ended.loserName));
    } else {
        Notify(NoticeText::Of("duel.you_lost", ended.winnerName));
    }
}

void DuelUI::OnDisconnected() {
    ClearOpponent();
}

void DuelUI::ClearOpponent() {
    // Set to 0 before the refresh, so that a bar asking IsDuelOpponent while it recolours already
    // gets the new answer.
    const int32_t former = std::exchange(_duelOpponentConnId, 0);
    if (former != 0) RefreshHealthBarsOf(former);
}

void DuelUI::RefreshHealthBarsOf(int32_t connId) {
    if (PlayerView* view = PlayerView::Find(connId)) view->UpdateHealthBarColor();
    if (const BikeClientRegistry* bikes = BikeClientRegistry::Instance.Get()) {
        bikes->ForEachView([connId](int32_t, BikeView& bike) {
            // A bike counts if the player rides it or owns it, so a borrowed one and a parked one
            // are both recoloured.
            if (bike.RiderConnectionId() == connId || bike.OwnerConnId == connId) bike.UpdateHealthBarColor();
        });
    }
    if (CompanionClientRegistry* companions = CompanionClientRegistry::Instance.Get()) {
        companions->RefreshHealthColorForOwner(connId);
    }
}

// What others ask

bool DuelUI::IsDuelOpponent(int32_t connId) {
    // The test against 0 keeps an id of 0 from matching while no duel runs.
    return _duelOpponentConnId != 0 && _duelOpponentConnId == connId;
}

bool DuelUI::ConsumeRecentLocalDuelLoss() {
    // Reading clears the mark whatever the answer. After a loss at 100 s, a call at 104 s gives
    // true and the next one false; a first call at 106 s gives false and uses up the mark too.
    const double lostAt = std::exchange(_localDuelLossTime, -1);
    if (!(lostAt >= 0)) return false;
    return Time::UnscaledNow() - lostAt <= DuelLossDeathWindow;
}

// Statics outlive the window, so they need this explicit reset. Unlike ClearOpponent, it doesn't
// recolour health bars.
void DuelUI::ResetStatics() {
    _duelOpponentConnId = 0;
    _localDuelLossTime = -1;
}

}  // namespace cinder
