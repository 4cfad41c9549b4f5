/*
 * Runs the advert offer on the defense result and, apart from it, a claim that is repeated until
 * it is settled. PrepareForDefenseReward stores the reward and loads an advert; a loaded advert
 * brings up the button, a click shows the advert, and its dismissal decides whether a claim goes
 * to AdRewardClaimService. BeginAdRewardClaim instead raises a flag in the preferences, and
 * ClaimLoop sends requests until OnDoubleRewardResponse lowers it or the time is up. The flag
 * outlives the run, so OnStart can resume the claim.
 */
#include "client/modes/defense/defense_ad_reward_manager.h"

#include <algorithm>
#include <optional>

#include "base/log.h"
#include "base/math.h"
#include "base/text.h"
#include "client/items/death/death_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notice_text.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/progression/rewards/ad_reward_claim_service.h"
#include "client/progression/rewards/rewarded_advert.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

void ShowInformation(std::string_view key) {
    Service<NotificationOutlet>().YvedCanvasPanelEn(NoticeText::Of(key));
}

}  // namespace

void DefenseAdRewardManager::Describe(TypeBuilder<DefenseAdRewardManager>& type) {
    type.Field("loadingCircle", &DefenseAdRewardManager::loadingCircle);
    type.Field("rotationSpeed", &DefenseAdRewardManager::rotationSpeed);
    type.Field("buttonWatchAd", &DefenseAdRewardManager::buttonWatchAd);
    type.Field("buttonWatchAdLoading", &DefenseAdRewardManager::buttonWatchAdLoading);
    type.Method("OnWatchAdClicked", &DefenseAdRewardManager::OnWatchAdClicked);
}

// Life

void DefenseAdRewardManager::OnCreate() {
    ClaimInstance(Instance, *this);
}

void DefenseAdRewardManager::OnStart() {
    SetLoading(false);
    SetButtonShown(false);
    // A doubled reward that a former run did not get claimed is claimed now.
    if (IsClaimPending() && !_claimLoopRunning) StartRoutine(ClaimLoop());
}

void DefenseAdRewardManager::OnDestroy() {
    DestroyAd();
    ReleaseInstance(Instance, *this);
}

void DefenseAdRewardManager::OnFrame() {
    if (!_isLoading) return;
    if (Image* circle = loadingCircle.Get()) {
        Object& spun = circle->Owner();
        // Scaling by the frame time keeps the speed independent of the frame rate: at 200 degrees
        // a second, a frame of 0.02 seconds turns the circle by 4 degrees.
        spun.SetLocalRotation(spun.LocalRotation() * RotationZ(-rotationSpeed * Time::Delta()));
    }
}

// The offer

void DefenseAdRewardManager::RefreshButton() {
    // All three conditions must hold, so this can be called whenever one of them changes;
    // PrepareForDefenseReward and OnAdLoaded both do so.
    SetButtonShown(!_adUsed && _pendingReward >= 1 && _adReady);
}

void DefenseAdRewardManager::SetButtonShown(bool shown) {
    SetShown(buttonWatchAd, shown);
    FitOfferRow();
}

void DefenseAdRewardManager::SetLoading(bool loading) {
    _isLoading = loading;
    SetShown(buttonWatchAdLoading, loading);
    FitOfferRow();
}

void DefenseAdRewardManager::FitOfferRow() {
    // The row that holds the button and its loading indicator keeps its height while either shows, so that the
    // result does not jump when the advert has loaded; with neither it leaves no gap under the reward.
    Object* button = buttonWatchAd.Get();
    Object* loading = buttonWatchAdLoading.Get();
    // The row is switched only when both objects share it as their parent; otherwise hiding one's
    // parent could take unrelated content along. The objects' own active flags are read because a
    // hidden row would make both count as inactive and could then never come back.
    if (!button || !loading || button->Parent() != loading->Parent()) return;
    SetShown(button->Parent(), button->IsActiveSelf() || loading->IsActiveSelf());
}

std::string DefenseAdRewardManager::AdUnitId() {
    return AdvertSettings::Read().UnitId();
}

// Starts a new offer, so the marks of the previous advert are cleared before RefreshButton reads
// them. A reward below 1 loads no advert.
void DefenseAdRewardManager::PrepareForDefenseReward(int32_t rewardAmount) {
    _pendingReward = rewardAmount;
    _adUsed = false;
    _rewardGranted = false;
    if (rewardAmount < 1) return SetButtonShown(false);
    RefreshButton();
    if (!PlayerClientRegistry::HasActiveVip()) {
        // The button keeps what it shows while the new advert loads.
        LoadAd();
        return;
    }
    // A VIP has the reward doubled already, as the death screen says.
    SetButtonShown(false);
}

void DefenseAdRewardManager::OnDefensePanelClosed() {
    _pendingReward = 0;
    SetButtonShown(false);
    DestroyAd();
}

// The advert

void DefenseAdRewardManager::LoadAd() {
    // The former advert and load go first. SetLoading(true) has to follow, because DestroyAd
    // switches the loading indicator off.
    DestroyAd();
    _adReady = false;
    SetLoading(true);
    auto* adverts = FindService<RewardedAdverts>();
    // A missing advert service is treated like a failed load, so the indicator does not keep
    // spinning.
    if (!adverts) return OnAdFailedToLoad();
    // The callbacks may run after this component is gone, so they carry a reference to test before
    // they touch `this`.
    const Ref<DefenseAdRewardManager> alive(*this);
    _loader = adverts->Load(
        AdUnitId(),
        [this, alive](std::unique_ptr<RewardedAdvert> advert) {
            if (alive) OnAdLoaded(std::move(advert));
        },
        [this, alive] {
            if (alive) OnAdFailedToLoad();
        });
}

void DefenseAdRewardManager::OnAdLoaded(std::unique_ptr<RewardedAdvert> advert) {
    _loader.reset();
    _ad = std::move(advert);
    _adReady = true;
    SetLoading(false);
    RefreshButton();
}

void DefenseAdRewardManager::OnAdFailedToLoad() {
    _loader.reset();
    _adReady = false;
    SetLoading(false);
    SetButtonShown(false);
    Log::Warning("[DefenseAd] Ошибка загрузки: {}", "реклама недоступна");
}

void DefenseAdRewardManager::DestroyAd() {
    // Dropping them takes the advert off and cancels a load; no callback of theirs runs afterwards.
    _ad.reset();
    _loader.reset();
    _adReady = false;
    if (_isLoading) SetLoading(false);
}

void DefenseAdRewardManager::OnWatchAdClicked() {
    Log::Info("[DefenseAd] OnWatchAdClicked — adUsed={} adReady={} adNull={} pendingReward={}", _adUsed, _adReady,
              _ad == nullptr, _pendingReward);
    // The button can still be visible while a replacement advert loads, so a click is checked
    // again and answered with a notice.
    if (_adUsed || !_adReady || !_ad) return ShowInformation("defense.ad_not_loaded");
    // The overlay state begins before the advert is shown, and both OnAdDismissed and
    // OnAdFailedToShow end it. A new way for the advert to finish must end it too.
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->BeginRewardedAdOverlay();
    const Ref<DefenseAdRewardManager> alive(*this);
    _ad->Show({.shown =
                   [this, alive] {
                       if (alive) OnAdShown();
                   },
               .rewarded =
                   [this, alive] {
                       if (alive) OnAdRewarded();
                   },
               .dismissed =
                   [this, alive] {
                       if (alive) OnAdDismissed();
                   },
               .failedToShow =
                   [this, alive] {
                       if (alive) OnAdFailedToShow();
                   }});
}

void DefenseAdRewardManager::OnAdShown() {
    Log::Info("[DefenseAd] Реклама показана");
    PlayerClientRegistry::SuppressNextClanWarEntryPanelOnce();
}

// Only notes the reward; the claim is made in OnAdDismissed, once the advert has closed. The flag
// must therefore be set before the dismissal arrives.
void DefenseAdRewardManager::OnAdRewarded() {
    _rewardGranted = true;
    Log::Info("[DefenseAd] OnRewarded! amount={}", _pendingReward);
}

void DefenseAdRewardManager::OnAdDismissed() {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->EndRewardedAdOverlay();
    Log::Info("[DefenseAd] Реклама закрыта. Reward получен: {}", _rewardGranted);
    // The offer is used up even when the advert was closed too early; only the next
    // PrepareForDefenseReward opens it again.
    _adUsed = true;
    SetButtonShown(false);
    if (_rewardGranted) {
        SendDoubleRewardRequest(_pendingReward);
    } else {
        ShowInformation("defense.ad_not_watched");
    }
    DestroyAd();
}

void DefenseAdRewardManager::OnAdFailedToShow() {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->EndRewardedAdOverlay();
    Log::Warning("[DefenseAd] Ошибка показа: {}", "реклама не показана");
    SetButtonShown(false);
    ShowInformation("reward.ad_show_failed");
}

// The claims

void DefenseAdRewardManager::SendDoubleRewardRequest(int32_t /*amount*/) {
    AdRewardClaimService::Instance().Claim();
}

bool DefenseAdRewardManager::IsClaimPending() {
    return Service<Preferences>().GetInt(PendingClaimKey) == 1;
}

void DefenseAdRewardManager::BeginAdRewardClaim() {
    // The flag is stored before the loop starts because the loop runs only while it is set. A loop
    // that is already running carries the claim on, so a second one is not started.
    Service<Preferences>().SetInt(PendingClaimKey, 1);
    if (!_claimLoopRunning) StartRoutine(ClaimLoop());
}

// Each round sends a request if there is a connection, waits for the answer and then pauses. The
// pauses grow by half: 3, 4.5, 6.75 and 10.125 seconds, then 12 each time. The limit of 300
// seconds is tested between rounds, so the last round may run past it. Giving up leaves the
// preference flag set, and a later OnStart tries again.
Routine DefenseAdRewardManager::ClaimLoop() {
    _claimTerminal = false;
    _claimLoopRunning = true;
    const double giveUpAt = Time::RealNow() + ClaimGiveUpSeconds;
    double delay = ClaimFirstDelaySeconds;
    while (IsClaimPending() && Time::RealNow() < giveUpAt) {
        if (TcpGameClient* client = TcpGameClient::Connected()) {
            // Raised before sending, so that an answer that comes at once is not overwritten.
            _claimWaitingResponse = true;
            client->SendDefenseDoubleRewardRequest(0);
            co_await Until([this] { return !_claimWaitingResponse; }, Seconds(ClaimReplySeconds));
            // A settled claim leaves without the pause; a missing answer or another error goes on
            // to the next round.
            if (_claimTerminal) break;
        }
        co_await RealDelay(delay);
        delay = std::min(delay * 1.5, ClaimLongestDelaySeconds);
    }
    _claimLoopRunning = false;
}

// Success and an error containing the AlreadyReceived text, in any case, both settle the claim and
// clear the stored flag. Other errors only end the wait, so ClaimLoop asks again after its pause.
// An answer that comes after the wait has run out still settles the claim.
void DefenseAdRewardManager::OnDoubleRewardResponse(bool ok, std::string_view error) {
    _claimWaitingResponse = false;
    if (!ok && !ContainsIgnoreCase(error, AlreadyReceived)) return;
    _claimTerminal = true;
    Service<Preferences>().SetInt(PendingClaimKey, 0);
    // The confirmation is shown for a success only, not for a reward that had been received
    // before.
    if (DeathUi* death = DeathUi::Instance.Get(); ok && death) death->ShowDoubleRewardConfirmed();
}

void DefenseAdRewardManager::OnDoubleRewardResponseMsg(const DefenseDoubleRewardResponseMsg& response) {
    OnDoubleRewardResponse(response.ok, response.error);
}

}  // namespace cinder
