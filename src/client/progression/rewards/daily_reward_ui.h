#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ref.h"
#include "base/signal.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;
class Image;
class Label;
class RewardedAdvert;
class RewardedAdvertLoad;
struct ClaimRewardResponse;
struct DailyDoubleRewardResponse;
struct GetRewardsResponse;

/// The journal's rewards tab: a calendar of day cards for the login reward cycle, the claim, and the offer to take the
/// day's reward doubled after a rewarded advert. A player with VIP gets the double without the advert. The server keeps
/// the cycle and grants everything.
class DailyRewardUI final : public Component {
public:
    static constexpr std::string_view AutoRewardsRoot = "AutoRewards";

    static inline Ref<DailyRewardUI> Instance;

    static void Describe(TypeBuilder<DailyRewardUI>& type);

    /// Asks for the calendar (9200).
    static void GetRewardsRequest();
    /// Shows the tab; the journal's tab button asks for the calendar beside it.
    void Open();
    /// Closes the tab, and drops an advert that was not used ("GetRewardsEx").
    void GetRewardsEx();
    void ClaimReward();
    void OnDoubleRewardClicked();

    void OnGetRewardsResponse(const GetRewardsResponse& reply);
    void OnClaimRewardResponse(const ClaimRewardResponse& reply);
    void OnDailyDoubleRewardResponse(const DailyDoubleRewardResponse& reply);

    /// The calendar for a day of the cycle: its status line, claim button and cards.
    void GetRewards_1(bool canClaim, int32_t currentDay);
    /// The advertising unit of the deployment, or the service's demonstration unit in a development build that asks.
    static std::string AdUnitId();
    int32_t CycleLength() const { return static_cast<int32_t>(dayTexts.size()); }
    bool IsOpen() const;

    int32_t CachedRewardDay = 0;
    bool IsCachedRewardClaimable = false;

    bool autoFillDayRewards = true;
    bool claimButtonResolved = false;
    bool dayRewardsFilled = false;
    /// Images waiting for the icons of their items.
    std::vector<std::pair<Ref<Image>, int32_t>> pendingRewardIcons;
    Ref<Object> panel_nagrad;
    Ref<Label> text_nagrada;
    Ref<Button> buttonClaimReward;
    Ref<Object> buttonDoubleReward;
    Ref<Object> buttonDoubleRewardLoading;
    Ref<Object> vipRewardInfoRoot;
    Ref<Label> vipRewardInfoText;
    Ref<Label> vipRewardInfoTmpText;
    std::vector<Ref<Image>> dayTexts;
    std::vector<Ref<Label>> dayStatusLabels;
    std::vector<Ref<Image>> dayCardBackgrounds;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void ResolveClaimRewardButton();
    void SetClaimButtonShown(bool shown);
    void SetVipRewardInfoVisible(bool visible);
    void RefreshDayCards(bool canClaim, int32_t currentDay);
    void FillDayRewards();
    void FillDayCell(Object& card, int32_t day);
    void OnItemsSynced();
    void AdvanceClaimedDay();
    void ClaimReward_1();

    // The advert double.
    void PrepareDoubleReward();
    void LoadDoubleAd();
    void OnAdLoaded(std::unique_ptr<RewardedAdvert> advert);
    void OnAdFailedToLoad();
    void OnAdDismissed();
    void OnAdFailedToShow();
    void DestroyDoubleAd();
    void SendDoubleRewardRequest();
    void HideDoubleOffer();

    bool _adReady = false;
    bool _adUsed = false;
    bool _rewardGranted = false;
    bool _doublePrepared = false;
    std::unique_ptr<RewardedAdvertLoad> _adLoader;
    std::unique_ptr<RewardedAdvert> _advert;
    Subscription _itemsSynced;
};

}  // namespace cinder
