/*
 * Loads OpenAL while the program runs, so that the game also starts on a system without it. `Get`
 * loads on its first call and gives the same answer from then on; the sound card and microphone
 * code calls it before opening anything and goes without sound on null. After that they use
 * `Loaded`, which does not check.
 */
#include "engine/audio/openal_library.h"

#include <optional>

#include "engine/platform/shared_library.h"

namespace cinder {
namespace {

// It is all or nothing: the chain stops at the first function that is not found, and the result is
// then empty. Callers therefore need not test single pointers. A new member of the struct needs
// its own `Find` here, or it stays null.
std::optional<OpenAlLibrary> Load() {
    const auto library = SharedLibrary::Open("libopenal.so.1", "the game is silent and hears no microphone");
    OpenAlLibrary al{};
    const bool found =
        library && library->Find(al.alBufferData, "alBufferData") &&
        library->Find(al.alDeleteBuffers, "alDeleteBuffers") && library->Find(al.alDeleteSources, "alDeleteSources") &&
        library->Find(al.alDistanceModel, "alDistanceModel") && library->Find(al.alGenBuffers, "alGenBuffers") &&
        library->Find(al.alGenSources, "alGenSources") && library->Find(al.alGetSourcei, "alGetSourcei") &&
        library->Find(al.alSource3f, "alSource3f") && library->Find(al.alSourcePlay, "alSourcePlay") &&
        library->Find(al.alSourceQueueBuffers, "alSourceQueueBuffers") &&
        library->Find(al.alSourceUnqueueBuffers, "alSourceUnqueueBuffers") &&
        library->Find(al.alSourcef, "alSourcef") && library->Find(al.alSourcei, "alSourcei") &&
        library->Find(al.alcCaptureCloseDevice, "alcCaptureCloseDevice") &&
        library->Find(al.alcCaptureOpenDevice, "alcCaptureOpenDevice") &&
        library->Find(al.alcCaptureSamples, "alcCaptureSamples") &&
        library->Find(al.alcCaptureStart, "alcCaptureStart") && library->Find(al.alcCloseDevice, "alcCloseDevice") &&
        library->Find(al.alcCreateContext, "alcCreateContext") &&
        library->Find(al.alcDestroyContext, "alcDestroyContext") &&
        library->Find(al.alcGetCurrentContext, "alcGetCurrentContext") &&
        library->Find(al.alcGetIntegerv, "alcGetIntegerv") &&
        library->Find(al.alcLoopbackOpenDeviceSOFT, "alcLoopbackOpenDeviceSOFT") &&
        library->Find(al.alcMakeContextCurrent, "alcMakeContextCurrent") &&
        library->Find(al.alcOpenDevice, "alcOpenDevice") &&
        library->Find(al.alcRenderSamplesSOFT, "alcRenderSamplesSOFT");
    return found ? std::optional(al) : std::nullopt;
}

}  // namespace

const OpenAlLibrary* OpenAlLibrary::Get() {
    // A static local is initialised once, even when several threads arrive together. A failed load
    // is remembered too and not tried again.
    static const std::optional<OpenAlLibrary> loaded = Load();
    return loaded ? &*loaded : nullptr;
}

}  // namespace cinder
