#pragma once

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace cinder {

/// The functions of OpenAL that the game calls, from the library that is loaded the first time a sound card or a
/// microphone is opened.
struct OpenAlLibrary {
    decltype(&::alBufferData) alBufferData;
    decltype(&::alDeleteBuffers) alDeleteBuffers;
    decltype(&::alDeleteSources) alDeleteSources;
    decltype(&::alDistanceModel) alDistanceModel;
    decltype(&::alGenBuffers) alGenBuffers;
    decltype(&::alGenSources) alGenSources;
    decltype(&::alGetSourcei) alGetSourcei;
    decltype(&::alSource3f) alSource3f;
    decltype(&::alSourcePlay) alSourcePlay;
    decltype(&::alSourceQueueBuffers) alSourceQueueBuffers;
    decltype(&::alSourceUnqueueBuffers) alSourceUnqueueBuffers;
    decltype(&::alSourcef) alSourcef;
    decltype(&::alSourcei) alSourcei;
    decltype(&::alcCaptureCloseDevice) alcCaptureCloseDevice;
    decltype(&::alcCaptureOpenDevice) alcCaptureOpenDevice;
    decltype(&::alcCaptureSamples) alcCaptureSamples;
    decltype(&::alcCaptureStart) alcCaptureStart;
    decltype(&::alcCloseDevice) alcCloseDevice;
    decltype(&::alcCreateContext) alcCreateContext;
    decltype(&::alcDestroyContext) alcDestroyContext;
    decltype(&::alcGetCurrentContext) alcGetCurrentContext;
    decltype(&::alcGetIntegerv) alcGetIntegerv;
    decltype(&::alcLoopbackOpenDeviceSOFT) alcLoopbackOpenDeviceSOFT;
    decltype(&::alcMakeContextCurrent) alcMakeContextCurrent;
    decltype(&::alcOpenDevice) alcOpenDevice;
    decltype(&::alcRenderSamplesSOFT) alcRenderSamplesSOFT;

    /// Null when the system has no OpenAL, which is logged once: then there is neither sound nor microphone.
    static const OpenAlLibrary* Get();
    /// Once `Get` has given one.
    static const OpenAlLibrary& Loaded() { return *Get(); }
};

}  // namespace cinder
