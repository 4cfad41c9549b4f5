/*
 * Wraps an OpenAL device and context as a `SoundCard`, and a source with its queue of buffers as a
 * `SoundChannel`. `Fill` pulls samples from a feed into spare buffers and queues them; buffers
 * that have been played come back as spare on a later call. OpenAL calls on sources act on the
 * current context, which the card's constructor sets, so channels are made after the card and
 * destroyed before it.
 */
#include "engine/audio/sound_card.h"

#include <array>
#include <cmath>

#include "engine/audio/openal_library.h"

namespace cinder {
namespace {

// Together two seconds, which carries music through the loading of a scene.
constexpr size_t kFramesPerBuffer = kAudioRate / 10;
// 20 buffers of 4800 frames make 96000 frames, two seconds at normal speed; a pitch of 2 uses them
// up in one.
constexpr size_t kBuffersPerChannel = 20;
/// A channel builds up its reserve over several frames, so that starting a sound stays cheap.
constexpr int kBuffersPerFill = 4;

ALint SourceValue(ALuint source, ALenum name) {
    ALint value = 0;
    OpenAlLibrary::Loaded().alGetSourcei(source, name, &value);
    return value;
}

}  // namespace

// Members are destroyed in reverse order, so the context goes before the device it belongs to.
struct SoundCard::Handles {
    std::unique_ptr<ALCdevice, decltype(&::alcCloseDevice)> device;
    std::unique_ptr<ALCcontext, decltype(&::alcDestroyContext)> context;

    /// Takes over `device`, which may be null.
    static std::unique_ptr<SoundCard> Start(ALCdevice* device, const ALCint* attributes) {
        if (!device) return nullptr;
        const OpenAlLibrary& al = OpenAlLibrary::Loaded();
        std::unique_ptr<Handles> handles(
            new Handles{{device, al.alcCloseDevice}, {al.alcCreateContext(device, attributes), al.alcDestroyContext}});
        // Returning here destroys `handles`, which closes the device.
        if (!handles->context) return nullptr;
        return std::unique_ptr<SoundCard>(new SoundCard(std::move(handles)));
    }
};

std::unique_ptr<SoundCard> SoundCard::OpenDevice() {
    // OpenAL reads name and value pairs up to the closing 0.
    constexpr std::array<ALCint, 5> kAttributes{ALC_FREQUENCY, kAudioRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    const OpenAlLibrary* al = OpenAlLibrary::Get();
    return al ? Handles::Start(al->alcOpenDevice(nullptr), kAttributes.data()) : nullptr;
}

std::unique_ptr<SoundCard> SoundCard::OpenLoopback() {
    // A loopback device has no format of its own, so it is named here. It must match `Render`,
    // which passes floats in stereo.
    constexpr std::array<ALCint, 7> kAttributes{
        ALC_FREQUENCY, kAudioRate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, 0};
    const OpenAlLibrary* al = OpenAlLibrary::Get();
    return al ? Handles::Start(al->alcLoopbackOpenDeviceSOFT(nullptr), kAttributes.data()) : nullptr;
}

SoundCard::SoundCard(std::unique_ptr<Handles> handles) : _handles(std::move(handles)) {
    const OpenAlLibrary& al = OpenAlLibrary::Loaded();
    al.alcMakeContextCurrent(_handles->context.get());
    al.alDistanceModel(AL_NONE);  // Distance is already in each channel's gain.
}

SoundCard::~SoundCard() {
    const OpenAlLibrary& al = OpenAlLibrary::Loaded();
    // A context should not be current when it is destroyed, and `_handles` destroys it right after
    // this body. The comparison leaves another context that has become current alone.
    if (al.alcGetCurrentContext() == _handles->context.get()) al.alcMakeContextCurrent(nullptr);
}

void SoundCard::Render(std::span<float> samples) {
    OpenAlLibrary::Loaded().alcRenderSamplesSOFT(_handles->device.get(), samples.data(),
                                                 static_cast<ALCsizei>(samples.size() / 2));
}

// The card goes unused because the source belongs to the current context; the parameter makes the
// caller have one.
SoundChannel::SoundChannel(SoundCard&, int channels) : _channels(channels), _buffers(kBuffersPerChannel) {
    const OpenAlLibrary& al = OpenAlLibrary::Loaded();
    al.alGenSources(1, &_source);
    // Positions count from the listener, so `SetPan` need not know where it is.
    al.alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
    // Stereo samples go straight to their own speakers, while mono is placed by its position.
    al.alSourcei(_source, AL_DIRECT_CHANNELS_SOFT, channels == 2);
    al.alGenBuffers(kBuffersPerChannel, _buffers.data());
    _spareBuffers = _buffers;
    SetPan(0);
}

SoundChannel::~SoundChannel() {
    const OpenAlLibrary& al = OpenAlLibrary::Loaded();
    // The source goes first, because OpenAL does not delete buffers that are still queued on one.
    al.alDeleteSources(1, &_source);
    al.alDeleteBuffers(kBuffersPerChannel, _buffers.data());
}

void SoundChannel::SetGain(float gain) {
    OpenAlLibrary::Loaded().alSourcef(_source, AL_GAIN, gain);
}

void SoundChannel::SetPan(float pan) {
    // Puts the sound on a half circle of radius 1 in front of the listener: a pan of 0.6 gives x =
    // 0.6 and z = -0.8. Beyond -1 to 1 the root would be NaN.
    OpenAlLibrary::Loaded().alSource3f(_source, AL_POSITION, pan, 0, -std::sqrt(1 - pan * pan));
}

void SoundChannel::SetSpeed(float speed) {
    OpenAlLibrary::Loaded().alSourcef(_source, AL_PITCH, speed);
}

// Each call adds at most four buffers, 0.4 seconds, so a new channel has its full reserve after
// five calls. With no spare buffer left it queues nothing.
void SoundChannel::Fill(SampleFeed& feed) {
    // Asked first: restarting a channel that stopped after the reclaim would replay its old buffers.
    const bool wasBusy = IsBusy();
    ReclaimPlayedBuffers();

    const OpenAlLibrary& al = OpenAlLibrary::Loaded();
    std::array<int16_t, 2 * kFramesPerBuffer> samples;
    int queued = 0;
    for (; queued < kBuffersPerFill && !_spareBuffers.empty(); ++queued) {
        const size_t count = feed.Read(std::span(samples).first(kFramesPerBuffer * _channels));
        // The feed has nothing at the moment. A short read is still queued, at its real length.
        if (count == 0) break;
        // OpenAL copies the samples, so the array can be filled again for the next buffer.
        al.alBufferData(_spareBuffers.back(), _channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                        static_cast<ALsizei>(count * sizeof(int16_t)), kAudioRate);
        al.alSourceQueueBuffers(_source, 1, &_spareBuffers.back());
        _spareBuffers.pop_back();
    }
    // Also restarts a channel that ran dry, once there is something new to play.
    if (queued > 0 && !wasBusy) al.alSourcePlay(_source);
}

bool SoundChannel::IsBusy() const {
    return SourceValue(_source, AL_SOURCE_STATE) == AL_PLAYING;
}

void SoundChannel::ReclaimPlayedBuffers() {
    for (ALint played = SourceValue(_source, AL_BUFFERS_PROCESSED); played > 0; --played) {
        // OpenAL writes the name of the released buffer into the new slot.
        OpenAlLibrary::Loaded().alSourceUnqueueBuffers(_source, 1, &_spareBuffers.emplace_back());
    }
}

}  // namespace cinder
