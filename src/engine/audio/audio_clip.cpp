/*
 * Holds a sound either as Opus bytes or as samples, and opens feeds that read from it. A long
 * encoded clip keeps its bytes, and each feed decodes them as it is read. A short one is decoded
 * whole by the first Load or Open, which then drops the bytes. Both kinds of feed point into the
 * clip's own storage.
 */
#include "engine/audio/audio_clip.h"

#include <opusfile.h>

namespace cinder {
namespace {

// Counted in frames, so eight seconds whatever the channels. A clip of exactly this length is
// still decoded whole.
constexpr int64_t kLongestDecodedClip = 8 * kAudioRate;

/// Decodes Ogg Opus from memory. Damaged data ends the feed.
class OpusFeed final : public SampleFeed {
public:
    explicit OpusFeed(const std::string& bytes)
        : _file(op_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr), op_free) {
        if (!_file || op_link_count(_file.get()) != 1) throw PackError("not a sound");
    }

    int Channels() const { return op_channel_count(_file.get(), 0); }
    int64_t Frames() const { return op_pcm_total(_file.get(), 0); }
    // A failed seek ends the feed, so it gives no samples instead of playing from the wrong place.
    // Frame 0 needs no seek in a newly opened file.
    void Seek(int64_t frame) { _ended = frame > 0 && op_pcm_seek(_file.get(), frame) != 0; }

    size_t Read(std::span<int16_t> samples) override {
        size_t filled = 0;
        while (!_ended && filled < samples.size()) {
            const int frames =
                op_read(_file.get(), &samples[filled], static_cast<int>(samples.size() - filled), nullptr);
            _ended = frames <= 0;
            // op_read counts frames for one channel and may fill less than was asked, hence the
            // loop. 960 stereo frames advance by 1920 samples.
            if (!_ended) filled += static_cast<size_t>(frames) * Channels();
        }
        return filled;
    }

private:
    std::unique_ptr<OggOpusFile, decltype(&op_free)> _file;
    bool _ended = false;
};

class DecodedFeed final : public SampleFeed {
public:
    explicit DecodedFeed(std::span<const int16_t> samples) : _rest(samples) {}

    size_t Read(std::span<int16_t> samples) override {
        const size_t count = std::min(samples.size(), _rest.size());
        std::ranges::copy(_rest.first(count), samples.begin());
        _rest = _rest.subspan(count);
        return count;
    }

private:
    std::span<const int16_t> _rest;
};

}  // namespace

Asset<AudioClip> AudioClip::FromEntry(Entry entry) {
    auto clip = std::make_shared<AudioClip>();
    clip->_name = KeyName(entry.key);
    clip->_encoded = std::move(entry.bytes);
    // Opened only to check the data and learn its shape. It reads the clip's own copy, so the
    // bytes must be moved in first.
    const OpusFeed feed(clip->_encoded);
    clip->_channels = feed.Channels();
    clip->_frames = feed.Frames();
    if (clip->_channels > 2 || clip->_frames <= 0) throw PackError("a sound is empty, or neither mono nor stereo");
    return clip;
}

Asset<AudioClip> AudioClip::FromSamples(std::string name, int channels, std::vector<int16_t> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->_name = std::move(name);
    clip->_channels = channels;
    // The channel count must not be 0. These clips have no encoded bytes, so they are never
    // streamed, however long.
    clip->_frames = std::ssize(samples) / channels;
    clip->_samples = std::move(samples);
    return clip;
}

bool AudioClip::IsStreamed() const {
    return !_encoded.empty() && _frames > kLongestDecodedClip;
}

bool AudioClip::Load() {
    if (IsStreamed()) return true;
    if (!_encoded.empty()) {
        _samples.resize(_frames * _channels);
        // The first resize makes room for the whole clip, and this one cuts it to what was
        // decoded. Damaged data leaves fewer samples, which the comparison below reports, on later
        // calls too.
        _samples.resize(OpusFeed(_encoded).Read(_samples));
        _encoded = {};
    }
    return std::ssize(_samples) == _frames * _channels;
}

std::unique_ptr<SampleFeed> AudioClip::Open(double seconds) {
    const auto frame = static_cast<int64_t>(seconds * kAudioRate);
    if (IsStreamed()) {
        auto feed = std::make_unique<OpusFeed>(_encoded);
        feed->Seek(frame);
        return feed;
    }
    Load();
    return std::make_unique<DecodedFeed>(
        std::span(_samples).subspan(std::min(frame * _channels, std::ssize(_samples))));
}

}  // namespace cinder
