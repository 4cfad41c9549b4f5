#include "client/progression/rewards/rewarded_advert.h"

#include <memory>
#include <utility>

#include "base/ref.h"
#include "client/progression/rewards/stand_in_advert_window.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "engine/platform/deployment.h"
#include "engine/platform/platform.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/routine_set.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"

namespace cinder {

AdvertSettings AdvertSettings::Read() {
    // Without a deployment service the default settings apply, and their "none" sends every load
    // down the failing branch.
    const auto* deployment = FindService<Deployment>();
    return deployment ? deployment->Read<AdvertSettings>() : AdvertSettings{};
}

std::string AdvertSettings::UnitId() const {
    return useTestAd && Service<Platform>().isDevelopmentBuild ? TestAdUnitId : adUnitIdAndroid;
}

namespace {

/// A load whose answer is still to come; dropping it tells the routine not to answer.
class PendingLoad final : public RewardedAdvertLoad {
public:
    // The routine holds its own share of the flag, so it can still read it once this handle is
    // gone.
    PendingLoad() : _wanted(std::make_shared<bool>(true)) {}
    ~PendingLoad() override { *_wanted = false; }

    std::shared_ptr<bool> Wanted() const { return _wanted; }

private:
    std::shared_ptr<bool> _wanted;
};

class StandInAdvert final : public RewardedAdvert {
public:
    explicit StandInAdvert(StandInAdvertScript script) : _script(script) {}
    ~StandInAdvert() override {
        if (_window) _window->Owner().Destroy();
    }

    void Show(RewardedAdvertEvents events) override {
        // A second Show drops the earlier window without a `dismissed` event, which only the
        // window's Close sends.
        if (_window) _window->Owner().Destroy();
        auto& window = UiPrefabLibrary::Create("StandInAdvert").Require<StandInAdvertWindow>();
        window.Play(std::move(events), _script);
        _window = window;
    }

private:
    StandInAdvertScript _script;
    Ref<StandInAdvertWindow> _window;
};

/// The adverts that the deployment names: the stand-in's, or none, whose every load fails.
class DeploymentAdverts final : public RewardedAdverts {
public:
    std::unique_ptr<RewardedAdvertLoad> Load(std::string_view /*unitId*/, Loaded loaded, Failed failed) override {
        auto load = std::make_unique<PendingLoad>();
        const bool standIn = AdvertSettings::Read().rewardedAdverts == AdvertSettings::kStandIn;
        // Copied as the load starts: a later change of the script affects neither this load nor
        // its advert.
        const StandInAdvertScript script = Service<StandInAdvertScript>();
        _routines.Start([wanted = load->Wanted(), standIn, script, loaded = std::move(loaded),
                         failed = std::move(failed)]() -> Routine {
            if (standIn) {
                co_await RealDelay(script.loadSeconds);
            } else {
                // Even a certain failure waits a frame, so that Load has returned its handle
                // before `failed` runs.
                co_await NextFrame();
            }
            // Read after the wait, because the handle may be dropped during it.
            if (!*wanted) co_return;
            if (!standIn || script.failLoading) {
                if (failed) failed();
            } else if (loaded) {
                loaded(std::make_unique<StandInAdvert>(script));
            }
        });
        return load;
    }

private:
    RoutineSet _routines;
};

}  // namespace

void ProvideRewardedAdverts() {
    ProvideService<RewardedAdverts, DeploymentAdverts>();
}

}  // namespace cinder
