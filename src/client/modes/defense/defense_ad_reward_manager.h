#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/ref.h"
#include "client/progression/rewards/rewarded_advert.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine_set.h"
#include "shared/protocol/messages/modes/defense_capture.h"

namespace cinder {

class Image;

/// Offers, on the defense result, a rewarded advert that doubles the reward: shown when there is a reward, the player
/// has no VIP and an advert has loaded. A watched advert is claimed through the advert reward claim service. It also
/// carries its own claim of the doubled defense reward, kept in the preferences and tried again until the server
/// answers.
class DefenseAdRewardManager final : public Component {
public:
    static void Describe(TypeBuilder<DefenseAdRewardManager>& type);
    static inline Ref<DefenseAdRewardManager> Instance;

    static constexpr std::string_view PendingClaimKey = "PendingDefenseAdClaim";
    static constexpr double ClaimGiveUpSeconds = 300;
    static constexpr double ClaimFirstDelaySeconds = 3;
    static constexpr double ClaimLongestDelaySeconds = 12;
    static constexpr double ClaimReplySeconds = 6;
    /// The answer's error that says the reward was received already.
    static constexpr std::string_view AlreadyReceived = "уже получена";

    void PrepareForDefenseReward(int32_t rewardAmount);
    void OnDefensePanelClosed();
    void OnWatchAdClicked();
    void RefreshButton();
    void BeginAdRewardClaim();
    /// Hands a watched advert's claim to the advert reward claim service; the amount is the server's business.
    void SendDoubleRewardRequest(int32_t amount);
    void OnDoubleRewardResponse(bool ok, std::string_view error);
    void OnDoubleRewardResponseMsg(const DefenseDoubleRewardResponseMsg& response);

    /// The unit that adverts load from: the deployment's, or the service's demonstration unit in a development build
    /// that asks for it.
    static std::string AdUnitId();

    bool IsAdReady() const { return _adReady; }
    bool IsLoading() const { return _isLoading; }
    bool IsClaimLoopRunning() const { return _claimLoopRunning; }
    int32_t PendingReward() const { return _pendingReward; }

    Ref<Image> loadingCircle;
    /// Degrees a second.
    float rotationSpeed = 200;
    Ref<Object> buttonWatchAd;
    Ref<Object> buttonWatchAdLoading;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void LoadAd();
    void OnAdLoaded(std::unique_ptr<RewardedAdvert> advert);
    void OnAdFailedToLoad();
    void OnAdShown();
    void OnAdRewarded();
    void OnAdDismissed();
    void OnAdFailedToShow();
    void DestroyAd();
    void SetLoading(bool loading);
    void FitOfferRow();
    void SetButtonShown(bool shown);
    static bool IsClaimPending();
    Routine ClaimLoop();

    bool _isLoading = false;
    std::unique_ptr<RewardedAdvert> _ad;
    std::unique_ptr<RewardedAdvertLoad> _loader;
    bool _adReady = false;
    bool _adUsed = false;
    bool _rewardGranted = false;
    int32_t _pendingReward = 0;
    bool _claimLoopRunning = false;
    bool _claimWaitingResponse = false;
    bool _claimTerminal = false;
};

}  // namespace cinder
