#include "client/progression/rewards/install.h"

#include "client/net/message_routes.h"
#include "client/net/session_news.h"
#include "client/progression/rewards/ad_reward_claim_service.h"
#include "client/progression/rewards/daily_reward_ui.h"
#include "client/progression/rewards/rewarded_advert.h"
#include "client/progression/rewards/stand_in_advert_window.h"
#include "client/shell/journal/journal_ui.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"

namespace cinder {

void InstallRewards(Application& app) {
    app.RegisterComponents<DailyRewardUI, AdRewardClaimService, StandInAdvertWindow>();
    ProvideRewardedAdverts();
    auto& routes = Service<MessageRoutes>();
    routes.To(DailyRewardUI::Instance, &DailyRewardUI::OnGetRewardsResponse);
    // The journal makes the window as it first opens; the state asked for on entering a location, which comes before,
    // still puts the day's reward on the journal's button.
    routes.AddFallback<GetRewardsResponse>([](const GetRewardsResponse& reply) {
        if (JournalUI* journal = JournalUI::Instance.Get())
            journal->SetRewardsNotificationCount(reply.canClaim ? 1 : 0);
    });
    routes.To(DailyRewardUI::Instance, &DailyRewardUI::OnClaimRewardResponse);
    // Any reply ends the pending double claim, whether the journal is there to show it or not.
    routes.Add<DailyDoubleRewardResponse>(
        [](const auto&) { AdRewardClaimService::Instance().OnDailyDoubleResponse(); });
    routes.To(DailyRewardUI::Instance, &DailyRewardUI::OnDailyDoubleRewardResponse);
    routes.Add<AdRewardClaimResponseMsg>(
        [](const auto& reply) { AdRewardClaimService::Instance().OnClaimResponse(reply.ok, reply.error); });
    // Only once the character is logged in may a claim that a former run left pending be sent again.
    Service<SessionNews>().OnLiveLogin.Subscribe([] { AdRewardClaimService::ResumePendingClaims(); });
}

}  // namespace cinder
