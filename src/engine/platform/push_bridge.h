#pragma once

#include <string_view>

#include "engine/platform/analytics.h"

namespace cinder {

/// The phone's push providers and notification permission: `Service<PushBridge>()`. A fetched token arrives later, on
/// the main thread, as a call of the phone's bridge class into the game. Every call throws
/// `PlatformServiceUnavailable` on a desktop.
struct PushBridge {
    virtual ~PushBridge() = default;

    virtual void RequestNotificationPermission() { throw PlatformServiceUnavailable("Push"); }
    virtual void FetchRuStoreToken() { throw PlatformServiceUnavailable("Push"); }
    /// False when the provider could not be started.
    virtual bool InitFirebase(std::string_view /*apiKey*/, std::string_view /*applicationId*/,
                              std::string_view /*projectId*/, std::string_view /*senderId*/) {
        throw PlatformServiceUnavailable("Push");
    }
    virtual void FetchFcmToken() { throw PlatformServiceUnavailable("Push"); }
};

}  // namespace cinder
