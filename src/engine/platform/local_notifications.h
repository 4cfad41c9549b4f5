#pragma once

#include <string_view>

#include "base/date_time.h"
#include "engine/platform/analytics.h"

namespace cinder {

/// The device's own scheduled notifications, which fire while the game is closed: `Service<LocalNotifications>()`.
/// Every call throws `PlatformServiceUnavailable` on a desktop.
struct LocalNotifications {
    /// The platform's scale of importance, of which 4 is high.
    static constexpr int ImportanceHigh = 4;

    virtual ~LocalNotifications() = default;

    virtual void RegisterChannel(std::string_view /*id*/, std::string_view /*name*/, std::string_view /*description*/,
                                 int /*importance*/) {
        throw PlatformServiceUnavailable("LocalNotifications");
    }
    /// Schedules a notification at `fireTime`, in the device's local time, and gives the id that cancels it.
    virtual int Send(std::string_view /*channelId*/, std::string_view /*title*/, std::string_view /*text*/,
                     DateTime /*fireTime*/) {
        throw PlatformServiceUnavailable("LocalNotifications");
    }
    virtual void Cancel(int /*id*/) { throw PlatformServiceUnavailable("LocalNotifications"); }
};

}  // namespace cinder
