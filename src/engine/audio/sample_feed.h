#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <span>

namespace cinder {

/// Frames per second of all sound in the engine: clips, the microphone and the mix.
inline constexpr int kAudioRate = 48000;

/// Gives out 16-bit samples in order; those of a stereo feed alternate between left and right.
class SampleFeed {
public:
    virtual ~SampleFeed() = default;

    /// Returns how many samples it wrote: fewer than asked for when it has no more at the moment.
    virtual size_t Read(std::span<int16_t> samples) = 0;
};

/// Samples that wait to be read. It keeps the latest second, so a reader that falls behind skips ahead.
class SampleQueue final : public SampleFeed {
public:
    bool IsEmpty() const { return _samples.empty(); }
    void Clear() { _samples.clear(); }

    void Write(std::span<const int16_t> samples) {
        _samples.insert(_samples.end(), samples.begin(), samples.end());
        if (_samples.size() > kAudioRate) _samples.erase(_samples.begin(), _samples.end() - kAudioRate);
    }

    size_t Read(std::span<int16_t> samples) override {
        const auto count = std::min(std::ssize(samples), std::ssize(_samples));
        std::copy_n(_samples.begin(), count, samples.begin());
        _samples.erase(_samples.begin(), _samples.begin() + count);
        return static_cast<size_t>(count);
    }

private:
    std::deque<int16_t> _samples;
};

}  // namespace cinder
