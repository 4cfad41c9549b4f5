/*
 * Repeats two kinds of reward claim until a reply settles them, each with its own stored flag and
 * its own routine. A claim stores its flag before its loop starts, and the response methods clear
 * it, which also stops the loop. A loop that gives up leaves the flag set, so a later resume can
 * start it again.
 */
#include "client/progression/rewards/ad_reward_claim_service.h"

#include <algorithm>

#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "shared/protocol/message_id.h"

namespace cinder {

AdRewardClaimService& AdRewardClaimService::Instance() {
    return EnsurePersistentInstance<AdRewardClaimService>("AdRewardClaimService");
}

void AdRewardClaimService::ResumePendingClaims() {
    // The flags are read before Instance is called, so the service is not created here when
    // nothing is pending.
    if (IsPending(PendingKey)) Instance().StartLoop();
    if (IsPending(PendingDailyDoubleKey)) Instance().ResumeDailyDouble();
}

bool AdRewardClaimService::IsPending(std::string_view key) {
    return Service<Preferences>().GetInt(key) == 1;
}

void AdRewardClaimService::OnStart() {
    if (IsPending(PendingKey)) StartLoop();
}

void AdRewardClaimService::Claim() {
    Service<Preferences>().SetInt(PendingKey, 1);
    StartLoop();
}

void AdRewardClaimService::StartLoop() {
    // A claim made while the loop runs only sets the flag again; the running loop carries it.
    if (!_loopRunning) StartRoutine(ClaimLoop());
}

Routine AdRewardClaimService::ClaimLoop() {
    _terminal = false;
    _loopRunning = true;
    const double giveUpAt = Time::RealNow() + GiveUpSeconds;
    double delay = FirstDelaySeconds;
    while (IsPending(PendingKey) && Time::RealNow() < giveUpAt) {
        if (TcpGameClient* client = TcpGameClient::Connected()) {
            _waitingResponse = true;
            client->SendAdRewardClaimRequest();
            // Ends with a reply or after 6 seconds. A refusal that is not final also ends the wait
            // but leaves _terminal false, so the loop pauses and sends again.
            co_await Until([this] { return !_waitingResponse; }, Seconds(ReplySeconds));
            if (_terminal) break;
        }
        co_await RealDelay(delay);
        // The pauses grow as 3, 4.5, 6.75 and 10.125 seconds and then stay at 12, since 15.1875 is
        // over the limit. They also pass while there is no connection.
        delay = std::min(delay * 1.5, LongestDelaySeconds);
    }
    _loopRunning = false;
}

// The doubled daily reward

void AdRewardClaimService::ClaimDailyDouble() {
    Service<Preferences>().SetInt(PendingDailyDoubleKey, 1);
    ResumeDailyDouble();
}

void AdRewardClaimService::ResumeDailyDouble() {
    if (!_dailyClaimLoopRunning && IsPending(PendingDailyDoubleKey)) StartRoutine(DailyDoubleClaimLoop());
}

Routine AdRewardClaimService::DailyDoubleClaimLoop() {
    _dailyClaimLoopRunning = true;
    const double giveUpAt = Time::RealNow() + GiveUpSeconds;
    double delay = FirstDelaySeconds;
    while (IsPending(PendingDailyDoubleKey) && Time::RealNow() < giveUpAt) {
        if (TcpGameClient* client = TcpGameClient::Connected()) {
            _dailyClaimResponded = false;
            client->SendPacket(MessageId::DailyDoubleRewardMsg);
            co_await Until([this] { return _dailyClaimResponded; }, Seconds(ReplySeconds));
            // Unlike the loop above, any reply is final here, so no separate flag for the outcome
            // is needed.
            if (_dailyClaimResponded) break;
        }
        co_await RealDelay(delay);
        delay = std::min(delay * 1.5, LongestDelaySeconds);
    }
    _dailyClaimLoopRunning = false;
}

void AdRewardClaimService::OnDailyDoubleResponse() {
    _dailyClaimResponded = true;
    // Whatever it says, and also when it comes after its wait ended.
    Service<Preferences>().SetInt(PendingDailyDoubleKey, 0);
}

void AdRewardClaimService::OnClaimResponse(bool ok, std::string_view error) {
    _waitingResponse = false;
    // An error with this text, "already received", means that nothing is left to claim, so it ends
    // the claim like a success but without the notice. Other errors keep the flag for another try.
    if (!ok && (error.empty() || !ContainsIgnoreCase(error, "уже получена"))) return;
    _terminal = true;
    Service<Preferences>().SetInt(PendingKey, 0);
    if (ok) Service<NotificationOutlet>().YvedCanvasPanelEn(NoticeText::Of("reward.ad_reward_credited"));
}

}  // namespace cinder
