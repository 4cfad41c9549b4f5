/*
 * Keeps playbacks in step with the clock and lends the card's channels to those loud enough to be
 * heard. `Update` moves time on, copies settings from the sources, feeds the channels and then
 * drops what has ended. `_playbacks` holds what is running, while `_pool` keeps objects for reuse.
 * A channel that `SoundPlaybacks` takes away waits in `_retired`, so that it can fall silent
 * before it is destroyed.
 */
#include "engine/audio/mixer.h"

#include <algorithm>

#include "base/log.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/playback.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

constexpr int kMostChannels = 64;
constexpr int kPooledPlaybacks = 128;
constexpr float kFaintestGain = 0.0005f;
/// Enough for the card to fade a channel out, or to catch up with the clock at the end of a clip.
constexpr double kRetirementSeconds = 0.3;

}  // namespace

Mixer::Mixer() {
    _pool.reserve(kPooledPlaybacks);
    for (int index = 0; index < kPooledPlaybacks; ++index) _pool.push_back(std::make_shared<Playback>(nullptr));
    _playbacks.reserve(kPooledPlaybacks);
}

Mixer::~Mixer() {
    Close();
}

bool Mixer::OpenDevice() {
    Close();
    _card = SoundCard::OpenDevice();
    // Set even when there is no card, so `OpenMicrophone` still tries the device.
    _output = Output::Device;
    if (!_card) Log::Info("There is no sound device; the game will be silent.");
    return _card != nullptr;
}

bool Mixer::OpenLoopback() {
    Close();
    _card = SoundCard::OpenLoopback();
    _output = _card ? Output::Loopback : Output::None;
    return _card != nullptr;
}

std::shared_ptr<Playback> Mixer::Play(Asset<AudioClip> clip) {
    ++_playsStarted;
    // A count of 1 means that only the pool holds it: neither a caller nor `_playbacks` does.
    // Assigning a new `Playback` then resets its time, flags and settings together.
    const auto free = std::ranges::find_if(_pool, [](const auto& playback) { return playback.use_count() == 1; });
    if (free == _pool.end()) return _playbacks.emplace_back(std::make_shared<Playback>(std::move(clip)));
    **free = Playback(std::move(clip));
    return _playbacks.emplace_back(*free);
}

std::shared_ptr<LiveSound> Mixer::OpenLiveSound() {
    return _liveSounds.emplace_back(std::make_shared<LiveSound>());
}

std::unique_ptr<Microphone> Mixer::OpenMicrophone() {
    switch (_output) {
        case Output::Device: return Microphone::OpenDevice();
        case Output::Loopback: return Microphone::OpenLoopback(_microphoneInput);
        case Output::None: break;
    }
    return nullptr;
}

void Mixer::Update() {
    const double now = Time::RealNow();
    // Must come before `_now` is replaced, because it renders the stretch from the old `_now` to
    // `now`. `Output::Loopback` is set only with a card, so none is checked for there.
    if (_output == Output::Loopback) RenderLoopback(now);
    const double elapsed = now - std::exchange(_now, now);

    for (const auto& playback : _playbacks) {
        playback->Advance(elapsed);
        if (playback->source && !playback->IsOver()) playback->source->CopySettingsTo(*playback);
    }
    if (_card) SoundPlaybacks();
    for (const auto& sound : _liveSounds) sound->Sound(_card.get(), _volume);

    // Comes after `SoundPlaybacks`, where the zero gain of a finished playback has already moved
    // its channel to `_retired`.
    std::erase_if(_playbacks, [](const auto& playback) { return playback->IsOver(); });
    // A pooled playback that nobody holds is over, and lets go of its channel as a destroyed one would.
    for (const auto& playback : _pool) {
        if (playback.use_count() == 1) playback->TakeChannel();
    }
    std::erase_if(_liveSounds, [](const auto& sound) { return sound.use_count() == 1; });
    std::erase_if(_retired, [&](const Retired& retired) { return now > retired.until || !retired.channel->IsBusy(); });
}

// Callers may hold playbacks and live sounds for longer than the card exists, so their channels
// are taken from them before it goes. A playback keeps its time and can take a channel on the next
// card.
void Mixer::Close() {
    for (const auto& playback : _playbacks) playback->TakeChannel();
    for (const auto& playback : _pool) playback->TakeChannel();
    for (const auto& sound : _liveSounds) sound->_channel.reset();
    _retired.clear();
    _card.reset();
}

void Mixer::RenderLoopback(double now) {
    const size_t start = _heard.size();
    // Both ends are rounded, not their difference, so rounding errors never add up. From 0.01 to
    // 0.03 seconds gives 1440 - 480 = 960 frames, or 1920 floats.
    _heard.resize(start + 2 * (std::llround(now * kAudioRate) - std::llround(_now * kAudioRate)));
    if (_heard.size() > start) _card->Render(std::span(_heard).subspan(start));
}

void Mixer::SoundPlaybacks() {
    // The listener added last is the one that hears; when none is left, the last known place stays
    // in use.
    if (!_listeners.empty()) _ears = _listeners.back()->Owner().Position2D();
    // Order matters only when channels may run out. Lower priority numbers come first, and the
    // louder of two equals: priority 0 at gain 0.2 goes before priority 128 at gain 1.
    if (_playbacks.size() > kMostChannels) {
        std::ranges::sort(_playbacks, {}, [&](const auto& playback) {
            return std::pair(playback->settings.priority, -playback->GainFor(_ears));
        });
    }

    int channelsLeft = kMostChannels;
    for (const auto& playback : _playbacks) {
        const float gain = _volume * playback->GainFor(_ears);
        // The count goes down only for sounds that are loud enough, so faint ones use up no
        // channel.
        const bool heard = gain >= kFaintestGain && channelsLeft-- > 0;
        // A stale channel is retired and replaced at once, since `Sound` then opens a new one at
        // the current time.
        if (!heard || playback->IsChannelStale()) Retire(*playback);
        if (heard) playback->Sound(*_card, gain, playback->settings.PanAt(playback->position - _ears));
    }
}

void Mixer::Retire(Playback& playback) {
    auto channel = playback.TakeChannel();
    if (!channel) return;
    // A clip that reached its end may still have its last samples queued, and they keep their
    // gain. One that was stopped, paused or crowded out is muted.
    if (!playback.HasPlayedOut()) channel->SetGain(0);
    _retired.push_back({std::move(channel), _now + kRetirementSeconds});
}

}  // namespace cinder
