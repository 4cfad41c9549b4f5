#pragma once

#include "base/signal.h"
#include "client/shell/settings/settings.h"
#include "engine/scene/service.h"

namespace cinder {

/// A stored volume from 0 to 1 that announces its changes.
template <const NumberSetting<float>& kSetting>
class StoredVolume {
public:
    static float SavedVolume() { return kSetting.Value(); }
    static void SetVolume(float volume) { VolumeChanged().Raise(kSetting.Store(volume)); }
    static Signal<float>& VolumeChanged() { return Service<StoredVolume>()._changed; }

private:
    Signal<float> _changed;
};

/// Every sound effect multiplies its own volume by this one when it plays.
using SfxVolume = StoredVolume<Settings::kSfxVolume>;
/// The voices of group members.
using VoiceVolume = StoredVolume<Settings::kVoiceVolume>;

}  // namespace cinder
