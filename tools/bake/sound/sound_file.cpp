/*
 * Turns sound files into recordings, and recordings into WAV files or Opus bytes. Decoding lets
 * libsndfile read the bytes in memory through the MemoryFile callbacks, then deals the interleaved
 * floats out to one vector per channel. Both writers go the other way through Interleaved.
 * Unreadable input comes back as a failed Result, while a failed write or encoding step throws.
 */
#include "tools/bake/sound/sound_file.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <opusenc.h>
#include <sndfile.h>

namespace cinder::bake {
namespace {

// The rate covers the whole stream, so stereo gets 56,000 bits a second per channel against 80,000
// for mono.
constexpr int kBitsPerSecondMono = 80'000;
constexpr int kBitsPerSecondStereo = 112'000;
constexpr int kEffort = 5;  // Of 10: more is slower and not audibly better at these rates.

/// Lets the decoder read bytes in memory as if they were a file.
struct MemoryFile {
    std::string_view bytes;
    sf_count_t place = 0;

    static MemoryFile& Of(void* file) { return *static_cast<MemoryFile*>(file); }
    static sf_count_t Length(void* file) { return std::ssize(Of(file).bytes); }
    static sf_count_t Tell(void* file) { return Of(file).place; }
    static sf_count_t Seek(sf_count_t offset, int from, void* file) {
        const sf_count_t origin = from == SEEK_SET ? 0 : from == SEEK_CUR ? Tell(file) : Length(file);
        // The clamp keeps the place within the bytes, as Read needs: string_view::copy throws for
        // a start beyond the end. In 100 bytes, a seek to 150 lands at 100, and the next read
        // returns 0, which ends the data.
        return Of(file).place = std::clamp<sf_count_t>(origin + offset, 0, Length(file));
    }
    static sf_count_t Read(void* target, sf_count_t count, void* file) {
        const auto copied = static_cast<sf_count_t>(Of(file).bytes.copy(static_cast<char*>(target), count, Tell(file)));
        Of(file).place += copied;
        return copied;
    }
};

using SoundFile = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

// Needs at least one channel, and each as long as the first, whose size sets the number of frames.
// Left {1, 2} and right {3, 4} become 1, 3, 2, 4.
Samples Interleaved(const Recording& recording) {
    Samples samples;
    for (size_t frame = 0; frame < recording.channels[0].size(); ++frame) {
        for (const Samples& channel : recording.channels) samples.push_back(channel[frame]);
    }
    return samples;
}

void Check(int status) {
    if (status != OPE_OK) throw std::runtime_error(std::string("cannot encode the sound: ") + ope_strerror(status));
}

}  // namespace

Result<Recording> DecodeSoundFile(std::string_view bytes) {
    MemoryFile memory{bytes};
    SF_VIRTUAL_IO access{MemoryFile::Length, MemoryFile::Seek, MemoryFile::Read, nullptr, MemoryFile::Tell};
    SF_INFO format{};
    // Declared after `memory`, so it is closed while the bytes it reads through are still there.
    const SoundFile file(sf_open_virtual(&access, SFM_READ, &format, &memory), sf_close);
    if (!file) return Fail("not a readable sound file");
    if (format.channels > 2) return Fail("a sound has one channel or two");

    Recording recording{std::vector<Samples>(format.channels), format.samplerate};
    Samples block(4096);
    while (const sf_count_t count = sf_read_float(file.get(), block.data(), std::ssize(block))) {
        // 4096 divides evenly by one channel or two, so each block begins with the first channel
        // and the remainder picks the right one.
        for (sf_count_t i = 0; i < count; ++i) recording.channels[i % format.channels].push_back(block[i]);
    }
    if (recording.channels[0].empty()) return Fail("the sound file is empty");
    return recording;
}

void WriteWav(const Recording& recording, const std::filesystem::path& path) {
    SF_INFO format{.samplerate = recording.sampleRate,
                   .channels = static_cast<int>(recording.channels.size()),
                   .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16};
    const SoundFile file(sf_open(path.c_str(), SFM_WRITE, &format), sf_close);
    const Samples samples = Interleaved(recording);
    // A short count, as on a full disk, is as much a failure as a file that did not open.
    if (!file || sf_write_float(file.get(), samples.data(), std::ssize(samples)) != std::ssize(samples)) {
        throw std::runtime_error("Cannot write " + path.string());
    }
}

std::string EncodeOpus(const Recording& recording) {
    const auto channelCount = static_cast<int>(recording.channels.size());
    std::string bytes;
    // The encoder hands `&bytes` back as `target`. Both `bytes` and `output` are declared before
    // the encoder and so outlive it.
    const OpusEncCallbacks output{
        .write =
            [](void* target, const unsigned char* page, opus_int32 size) {
                static_cast<std::string*>(target)->append(reinterpret_cast<const char*>(page), size);
                return 0;
            },
        .close = [](void*) { return 0; },
    };
    const std::unique_ptr<OggOpusComments, decltype(&ope_comments_destroy)> comments(ope_comments_create(),
                                                                                     ope_comments_destroy);
    int status = OPE_OK;
    const std::unique_ptr<OggOpusEnc, decltype(&ope_encoder_destroy)> encoder(
        ope_encoder_create_callbacks(&output, &bytes, comments.get(), recording.sampleRate, channelCount, 0, &status),
        ope_encoder_destroy);
    Check(status);
    Check(ope_encoder_ctl(encoder.get(), OPE_SET_SERIALNO(1)));  // Otherwise random, and no two bakes would match.
    Check(ope_encoder_ctl(encoder.get(), OPE_SET_COMMENT_PADDING(0)));
    Check(ope_encoder_ctl(encoder.get(),
                          OPUS_SET_BITRATE(channelCount == 1 ? kBitsPerSecondMono : kBitsPerSecondStereo)));
    Check(ope_encoder_ctl(encoder.get(), OPUS_SET_COMPLEXITY(kEffort)));
    // The length counts frames, not floats: a second of stereo at 48,000 Hz holds 96,000 floats
    // but passes 48,000.
    Check(ope_encoder_write_float(encoder.get(), Interleaved(recording).data(),
                                  static_cast<int>(recording.channels[0].size())));
    // Pushes out what the encoder still buffers; without it the end of the sound would be missing
    // from `bytes`.
    Check(ope_encoder_drain(encoder.get()));
    return bytes;
}

}  // namespace cinder::bake
