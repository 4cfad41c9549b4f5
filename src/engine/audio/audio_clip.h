#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/sample_feed.h"

namespace cinder {

/// A sound or a piece of music. A short one is decoded when it is first heard, a long one as it plays.
class AudioClip {
public:
    static constexpr EntryKind kKind = EntryKind::Sound;
    static Asset<AudioClip> FromEntry(Entry entry);
    static Asset<AudioClip> FromSamples(std::string name, int channels, std::vector<int16_t> samples);

    /// The last part of its key.
    const std::string& Name() const { return _name; }
    /// Seconds.
    float Length() const { return static_cast<float>(_frames) / kAudioRate; }
    int Channels() const { return _channels; }
    bool IsStreamed() const;

    /// Decodes a short clip ahead of its first use. False when its data is damaged.
    bool Load();

    /// The samples from a time on. The feed must not outlive the clip.
    std::unique_ptr<SampleFeed> Open(double seconds);

private:
    std::string _name;
    int _channels = 1;
    int64_t _frames = 0;
    std::string _encoded;  ///< Empty once decoded.
    std::vector<int16_t> _samples;
};

}  // namespace cinder
