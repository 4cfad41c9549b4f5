/*
 * Applies the saved effects volume to the sounds of buttons and toggles. A control whose authored
 * press handlers target audio sources has its own sound, and ScanAndApply scales those sources
 * from their remembered base volumes. For other controls, Click plays the shared sound of this
 * object. Scans follow enabling, volume changes and scene loads, and a timer repeats them to catch
 * controls that appear in between.
 */
#include "client/shell/audio/ui_click_sound_volume.h"

#include <vector>

#include "client/shell/audio/volumes.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/control_feedback.h"
#include "engine/ui/controls/toggle.h"

namespace cinder {
namespace {

constexpr double kScanInterval = 2;
constexpr float kNearlyFullVolume = 0.999f;

const AuthoredHandlers* PressHandlersOf(const Control& control) {
    if (const auto* button = dynamic_cast<const Button*>(&control)) return &button->OnClick.authored;
    if (const auto* toggle = dynamic_cast<const Toggle*>(&control)) return &toggle->OnValueChanged.authored;
    return nullptr;
}

std::vector<AudioSource*> OwnSourcesOf(const Control& control) {
    std::vector<AudioSource*> sources;
    if (const AuthoredHandlers* handlers = PressHandlersOf(control)) {
        for (const AuthoredHandler& handler : handlers->list) {
            // The static_cast below relies on this check of the type name.
            if (handler.type != TypeOf<AudioSource>().name) continue;
            if (Component* source = handler.Target(control.Owner()))
                sources.push_back(static_cast<AudioSource*>(source));
        }
    }
    return sources;
}

}  // namespace

void UiClickSoundVolume::Boot() {
    Instantiate("Audio/UiClickSoundVolumeRunner").MakePersistent();
}

void UiClickSoundVolume::OnEnable() {
    Listen(Service<ControlFeedback>().OnPressed, &UiClickSoundVolume::Click);
    Listen(SfxVolume::VolumeChanged(), &UiClickSoundVolume::ScanAndApply);
    Listen(Scenes::OnLoaded(), &UiClickSoundVolume::ScanAndApply);
    ScanAndApply();
}

void UiClickSoundVolume::OnFrame() {
    if (Time::UnscaledNow() < _nextScanAt) return;
    _nextScanAt = Time::UnscaledNow() + kScanInterval;
    ScanAndApply();
}

void UiClickSoundVolume::Click(const Control& control) {
    // The control's own handler already plays a sound, so the shared click would be a second one.
    if (!OwnSourcesOf(control).empty()) return;
    auto& source = Owner().Require<AudioSource>();
    source.PlayOneShot(source.Clip(), SfxVolume::SavedVolume());
}

void UiClickSoundVolume::ScanAndApply() {
    const float volume = SfxVolume::SavedVolume();
    // Near full volume, sources that were never scaled can stay as authored, which spares the
    // search. Once a base volume is stored the scan must go on, or a return to full volume would
    // not restore the sources.
    if (volume > kNearlyFullVolume && _baseVolume.empty()) return;

    for (const Control* control : Scenes::FindComponents<Control>(Include::Inactive)) {
        // try_emplace keeps the first volume seen. A source at 0.8 is set to 0.4 when the saved
        // volume is 0.5; storing that 0.4 as the base would make it 0.2 on the next scan.
        for (AudioSource* source : OwnSourcesOf(*control)) _baseVolume.try_emplace(source, source->volume);
    }
    // Must come before the loop below, which dereferences every key.
    std::erase_if(_baseVolume, [](const auto& entry) { return !entry.first; });
    for (const auto& [source, baseVolume] : _baseVolume) source->volume = Clamp01(volume * baseVolume);
}

}  // namespace cinder
