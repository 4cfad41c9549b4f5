#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cinder {

/// A platform without the service.
class PlatformServiceUnavailable : public std::runtime_error {
public:
    explicit PlatformServiceUnavailable(std::string_view service)
        : std::runtime_error(std::string(service) + " is not available on this platform") {}
};

/// The phone's analytics SDK: `Service<Analytics>()`. Every call throws `PlatformServiceUnavailable` on a desktop.
struct Analytics {
    virtual ~Analytics() = default;

    virtual void Initialize(std::string_view /*sdkKey*/) { throw PlatformServiceUnavailable("Analytics"); }
    virtual void SetCustomUserId(std::string_view /*userId*/) { throw PlatformServiceUnavailable("Analytics"); }
    virtual void TrackLogin() { throw PlatformServiceUnavailable("Analytics"); }
    virtual void TrackRegistration() { throw PlatformServiceUnavailable("Analytics"); }
    virtual void TrackEvent(std::string_view /*name*/, const std::map<std::string, std::string>* /*parameters*/) {
        throw PlatformServiceUnavailable("Analytics");
    }
};

}  // namespace cinder
