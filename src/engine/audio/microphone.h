#pragma once

#include <memory>

#include "engine/audio/sample_feed.h"

namespace cinder {

/// Records mono sound for as long as it exists; `Read` gives what came in since the last call.
/// `Mixer::OpenMicrophone` makes one.
class Microphone : public SampleFeed {
public:
    /// The system's default input; null when there is none.
    static std::unique_ptr<Microphone> OpenDevice();
    /// One that hears whatever is written to `input`.
    static std::unique_ptr<Microphone> OpenLoopback(std::shared_ptr<SampleQueue> input);

    /// False once the device has been unplugged.
    virtual bool IsRecording() const = 0;
};

}  // namespace cinder
