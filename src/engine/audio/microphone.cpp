/*
 * Implements two microphones behind one interface: one reads from an OpenAL capture device, the
 * other from a queue that the program fills itself. Both hand over what is there without waiting,
 * so a short or empty read is normal.
 */
#include "engine/audio/microphone.h"

#include "engine/audio/openal_library.h"

namespace cinder {
namespace {

class DeviceMicrophone final : public Microphone {
public:
    // Takes ownership of an open, non-null `device`. `OpenDevice` has already had `Get` succeed,
    // which `Loaded` relies on.
    explicit DeviceMicrophone(ALCdevice* device) : _device(device, OpenAlLibrary::Loaded().alcCaptureCloseDevice) {
        OpenAlLibrary::Loaded().alcCaptureStart(device);
    }

    bool IsRecording() const override { return Query(ALC_CONNECTED) != 0; }

    size_t Read(std::span<int16_t> samples) override {
        // OpenAL refuses a request for more samples than it has captured, so the count is cut to
        // what is there.
        const size_t count = std::min(samples.size(), static_cast<size_t>(Query(ALC_CAPTURE_SAMPLES)));
        if (count > 0)
            OpenAlLibrary::Loaded().alcCaptureSamples(_device.get(), samples.data(), static_cast<ALCsizei>(count));
        return count;
    }

private:
    ALCint Query(ALCenum name) const {
        ALCint value = 0;
        OpenAlLibrary::Loaded().alcGetIntegerv(_device.get(), name, 1, &value);
        return value;
    }

    std::unique_ptr<ALCdevice, decltype(&::alcCaptureCloseDevice)> _device;
};

class LoopbackMicrophone final : public Microphone {
public:
    // Samples written before the microphone was opened are dropped, as a real one would not have
    // heard them.
    explicit LoopbackMicrophone(std::shared_ptr<SampleQueue> input) : _input(std::move(input)) { _input->Clear(); }

    bool IsRecording() const override { return true; }
    size_t Read(std::span<int16_t> samples) override { return _input->Read(samples); }

private:
    std::shared_ptr<SampleQueue> _input;
};

}  // namespace

std::unique_ptr<Microphone> Microphone::OpenDevice() {
    const OpenAlLibrary* al = OpenAlLibrary::Get();
    // The capture buffer holds 48000 frames, one second between reads.
    ALCdevice* device =
        al ? al->alcCaptureOpenDevice(nullptr, kAudioRate, AL_FORMAT_MONO16, /*buffersize=*/kAudioRate) : nullptr;
    return device ? std::make_unique<DeviceMicrophone>(device) : nullptr;
}

std::unique_ptr<Microphone> Microphone::OpenLoopback(std::shared_ptr<SampleQueue> input) {
    return std::make_unique<LoopbackMicrophone>(std::move(input));
}

}  // namespace cinder
