#pragma once

#include <string_view>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

/// Claims the rewards of watched adverts from the server until the server answers, also across restarts of the game:
/// the advert reward of the game modes ("PendingAdRewardClaim") and the doubled daily reward
/// ("PendingDailyDoubleClaim"). Each claim waits under its key until a reply ends it. A hidden persistent service, so
/// that closing the journal ends no claim in flight.
class AdRewardClaimService final : public Component {
public:
    static constexpr std::string_view PendingKey = "PendingAdRewardClaim";
    static constexpr std::string_view PendingDailyDoubleKey = "PendingDailyDoubleClaim";
    static constexpr double GiveUpSeconds = 300;
    static constexpr double FirstDelaySeconds = 3;
    static constexpr double LongestDelaySeconds = 12;
    static constexpr double ReplySeconds = 6;

    /// The service, made when there is none.
    static AdRewardClaimService& Instance();
    /// Resumes the claims that a former run of the game left pending; for after the login is confirmed.
    static void ResumePendingClaims();

    /// After a watched advert: keeps the claim and sends it until the server answers.
    void Claim();
    /// The reply to the claim (9901), after the connection has set the money it names.
    void OnClaimResponse(bool ok, std::string_view error);

    /// After an advert that doubles the day's reward: keeps the claim and sends it until the server answers.
    void ClaimDailyDouble();
    /// Resumes a pending double claim, unless one runs.
    void ResumeDailyDouble();
    /// Any reply to the double claim (9205) ends it.
    void OnDailyDoubleResponse();
    bool IsClaimingDailyDouble() const { return _dailyClaimLoopRunning; }

private:
    void OnStart() override;

    static bool IsPending(std::string_view key);
    void StartLoop();
    Routine ClaimLoop();
    Routine DailyDoubleClaimLoop();

    bool _loopRunning = false;
    bool _waitingResponse = false;
    bool _terminal = false;
    bool _dailyClaimLoopRunning = false;
    bool _dailyClaimResponded = false;
};

}  // namespace cinder
