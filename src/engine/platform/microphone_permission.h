#pragma once

#include <functional>

namespace cinder {

/// The system's leave to record sound: `Service<MicrophonePermission>()`. A desktop needs none.
struct MicrophonePermission {
    virtual ~MicrophonePermission() = default;

    virtual bool IsGranted() const { return true; }
    /// Asks the player. `onGranted` may be called on any thread, or never.
    virtual void Request(std::function<void()> onGranted) { onGranted(); }
};

}  // namespace cinder
