#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace cinder {

/// The rewarded adverts of the deployment: which unit to load, and where adverts come from.
struct AdvertSettings {
    /// Without a platform advertising service, as on the desktop, every load fails.
    static constexpr std::string_view kNone = "none";
    /// The stand-in's advert, which the player watches or closes in a window of the game.
    static constexpr std::string_view kStandIn = "standin";

    std::string rewardedAdverts{kNone};
    std::string adUnitIdAndroid;
    /// The advertising service's demonstration unit, for development builds that ask for it.
    std::string TestAdUnitId;
    bool useTestAd = false;

    static void Fields(auto& field, auto& self) {
        field("rewardedAdverts", self.rewardedAdverts);
        field("advertUnitId", self.adUnitIdAndroid);
        field("advertTestUnitId", self.TestAdUnitId);
        field("useTestAdvert", self.useTestAd);
    }

    /// From the deployment file.
    static AdvertSettings Read();
    /// The demonstration unit when a development build asks for it, else the deployment's own.
    std::string UnitId() const;
};

/// What a shown advert reports, each on a frame after `Show` returned. A handler may destroy the advert.
struct RewardedAdvertEvents {
    std::function<void()> shown;
    /// The player has watched enough to earn the reward; `dismissed` follows.
    std::function<void()> rewarded;
    std::function<void()> dismissed;
    std::function<void()> failedToShow;
};

/// A loaded rewarded advert. Destroying it takes it off the screen; its events stop.
class RewardedAdvert {
public:
    virtual ~RewardedAdvert() = default;

    virtual void Show(RewardedAdvertEvents events) = 0;
};

/// An advert on its way. Dropping it cancels the loading, and neither of its callbacks runs afterwards.
class RewardedAdvertLoad {
public:
    virtual ~RewardedAdvertLoad() = default;
};

/// The platform's rewarded-advertising service, `Service<RewardedAdverts>()`. Of the two callbacks of a load exactly
/// one runs, on a later frame, unless the load is dropped first.
class RewardedAdverts {
public:
    using Loaded = std::function<void(std::unique_ptr<RewardedAdvert>)>;
    using Failed = std::function<void()>;

    virtual ~RewardedAdverts() = default;

    virtual std::unique_ptr<RewardedAdvertLoad> Load(std::string_view unitId, Loaded loaded, Failed failed) = 0;
};

/// Makes the deployment's service `Service<RewardedAdverts>()`: the stand-in's adverts, or none.
void ProvideRewardedAdverts();

/// How the stand-in's adverts behave; tests change it to script them.
struct StandInAdvertScript {
    double loadSeconds = 1;
    /// How long the advert plays before closing it earns the reward.
    double watchSeconds = 5;
    bool failLoading = false;
    bool failShowing = false;
};

}  // namespace cinder
