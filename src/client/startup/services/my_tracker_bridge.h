#pragma once

#include <span>
#include <string>
#include <string_view>

namespace cinder {

/// The client's one contact with the analytics of phones: the first launch on a device, registrations and logins.
/// Nothing it does can fail for its callers; where there is no analytics, each call leaves a warning.
class MyTrackerBridge {
public:
    static constexpr std::string_view kPrefFirstLaunch = "analytics_first_launch_sent";

    /// After the first scene: reports the first launch, once for each installation.
    static void OnAppStart();
    static void TrackRegistration(std::string_view userId);
    static void TrackLogin(std::string_view userId);
    /// Pairs of texts, key then value; a key without a value is left out.
    static bool TryTrackEvent(std::string_view eventName, std::span<const std::string> keyValuePairs = {});
    static void SetUserId(std::string_view userId);

    /// Initialisation is tried once in a run, even when it fails.
    static void EnsureInitialized();
    /// For a new application.
    static void Reset() { _initAttempted = false; }

private:
    static inline bool _initAttempted = false;
};

}  // namespace cinder
