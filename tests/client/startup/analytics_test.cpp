/*
 * Drives MyTrackerBridge against a recording Analytics service and checks which calls reach the
 * SDK. The fixture installs the recorder while it is being constructed, so what start-up reports
 * during the first frames lands in the recorder's vectors. The tests then call the bridge's static
 * functions and compare the notes in order. The last test does without the fixture and uses the
 * plain Analytics class.
 */
#include "engine/platform/analytics.h"

#include <gmock/gmock.h>

#include "client/startup/services/my_tracker_bridge.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::Pair;

/// An SDK that notes what it is told, and can refuse to start.
struct RecordingAnalytics final : Analytics {
    void Initialize(std::string_view key) override {
        // Counted before the refusal, so that a failed start still shows up as an attempt.
        ++initializations;
        if (refuse) throw PlatformServiceUnavailable("Analytics");
        sdkKey = key;
    }
    void SetCustomUserId(std::string_view userId) override { userIds.emplace_back(userId); }
    void TrackLogin() override { events.emplace_back("login"); }
    void TrackRegistration() override { events.emplace_back("registration"); }
    void TrackEvent(std::string_view name, const std::map<std::string, std::string>* parameters) override {
        events.emplace_back(name);
        // An event without parameters leaves the map of an earlier event in place.
        if (parameters) lastParameters = *parameters;
    }

    bool refuse = false;
    int initializations = 0;
    std::string sdkKey;
    std::vector<std::string> userIds;
    std::vector<std::string> events;
    std::map<std::string, std::string> lastParameters;
};

class Tracker : public Play {
protected:
    RecordingAnalytics& sdk = ProvideService<Analytics, RecordingAnalytics>();
};

TEST_F(Tracker, TheFirstLaunchIsReportedOncePerInstallation) {
    RunFrames(2);
    EXPECT_THAT(sdk.events, ElementsAre("first_launch"));
    MyTrackerBridge::OnAppStart();
    EXPECT_THAT(sdk.events, ElementsAre("first_launch"));
    // The mark of the first launch is kept in the preferences, so clearing them makes the next
    // start count as a new installation.
    Service<Preferences>().Clear();
    MyTrackerBridge::OnAppStart();
    EXPECT_THAT(sdk.events, ElementsAre("first_launch", "first_launch"));
}

TEST_F(Tracker, LoginsAndRegistrationsNameThePlayer) {
    RunFrames(2);
    MyTrackerBridge::TrackRegistration("ivan");
    MyTrackerBridge::TrackLogin("Путник");
    // An empty id is dropped before the SDK, which is why userIds ends with two entries.
    MyTrackerBridge::SetUserId("");
    EXPECT_THAT(sdk.userIds, ElementsAre("ivan", "Путник"));
    EXPECT_THAT(sdk.events, ElementsAre("first_launch", "registration", "login"));
}

TEST_F(Tracker, ParametersComeInPairsAndALoneKeyIsLeftOut) {
    RunFrames(2);
    const std::vector<std::string> pairs{"key1", "value1", "key2"};
    EXPECT_TRUE(MyTrackerBridge::TryTrackEvent("shop_open", pairs));
    EXPECT_THAT(sdk.lastParameters, ElementsAre(Pair("key1", "value1")));
}

TEST_F(Tracker, AFailedStartIsNotTriedAgainAndCallersNeverSeeIt) {
    // Has to be set before the first frames, because start-up initializes the SDK in them.
    sdk.refuse = true;
    RunFrames(2);
    MyTrackerBridge::TrackLogin("Путник");
    EXPECT_TRUE(MyTrackerBridge::TryTrackEvent("again"));
    EXPECT_EQ(sdk.initializations, 1);
}

TEST(DesktopAnalytics, IsNotAvailable) {
    Analytics desktop;
    EXPECT_THROW(desktop.TrackLogin(), PlatformServiceUnavailable);
}

}  // namespace
}  // namespace cinder
