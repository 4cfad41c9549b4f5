#include "client/startup/services/my_tracker_bridge.h"

#include <exception>
#include <map>

#include "base/log.h"
#include "base/text.h"
#include "engine/platform/analytics.h"
#include "engine/platform/deployment.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

/// The deployment's setting that holds the SDK's key.
struct AnalyticsSettings {
    std::string myTrackerSdkKey;

    static void Fields(auto& field, auto& self) { field("myTrackerSdkKey", self.myTrackerSdkKey); }
};

Analytics& Sdk() {
    return Service<Analytics>();
}

}  // namespace

void MyTrackerBridge::EnsureInitialized() {
    if (std::exchange(_initAttempted, true)) return;
    try {
        Sdk().Initialize(Service<Deployment>().Read<AnalyticsSettings>().myTrackerSdkKey);
        Log::Info("[MyTracker] SDK initialised");
    } catch (const std::exception& error) {
        Log::Warning("[MyTracker] initialisation skipped: {}", error.what());
    }
}

void MyTrackerBridge::OnAppStart() {
    Reset();
    auto& preferences = Service<Preferences>();
    if (preferences.GetInt(kPrefFirstLaunch) == 1) return;
    // Set first, so that a failing SDK still reports the first launch at most once.
    preferences.SetInt(kPrefFirstLaunch, 1);
    TryTrackEvent("first_launch");
    Log::Info("[MyTracker] first launch recorded");
}

void MyTrackerBridge::SetUserId(std::string_view userId) {
    if (userId.empty()) return;
    EnsureInitialized();
    try {
        Sdk().SetCustomUserId(userId);
    } catch (const std::exception& error) {
        Log::Warning("[MyTracker] SetUserId: {}", error.what());
    }
}

void MyTrackerBridge::TrackLogin(std::string_view userId) {
    EnsureInitialized();
    SetUserId(userId);
    try {
        Sdk().TrackLogin();
        Log::Info("[MyTracker] login {}", userId);
    } catch (const std::exception& error) {
        Log::Warning("[MyTracker] TrackLogin: {}", error.what());
    }
}

void MyTrackerBridge::TrackRegistration(std::string_view userId) {
    EnsureInitialized();
    SetUserId(userId);
    try {
        Sdk().TrackRegistration();
        Log::Info("[MyTracker] registration {}", userId);
    } catch (const std::exception& error) {
        Log::Warning("[MyTracker] TrackRegistration: {}", error.what());
    }
}

bool MyTrackerBridge::TryTrackEvent(std::string_view eventName, std::span<const std::string> keyValuePairs) {
    EnsureInitialized();
    try {
        if (keyValuePairs.empty()) {
            Sdk().TrackEvent(eventName, nullptr);
        } else {
            std::map<std::string, std::string> parameters;
            for (size_t index = 0; index + 1 < keyValuePairs.size(); index += 2)
                parameters[keyValuePairs[index]] = keyValuePairs[index + 1];
            Sdk().TrackEvent(eventName, &parameters);
        }
        Log::Info("[MyTracker] event {}", eventName);
        return true;
    } catch (const std::exception& error) {
        Log::Warning("[MyTracker] event {}: {}", eventName, error.what());
        return false;
    }
}

}  // namespace cinder
