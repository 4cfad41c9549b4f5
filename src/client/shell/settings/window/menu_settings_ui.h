#pragma once

#include <optional>
#include <string>

#include "client/shell/settings/window/setting_controls.h"
#include "engine/scene/component.h"

namespace cinder {

class Dropdown;
class Label;
class Slider;
class Toggle;

/// The settings that the menus offer: language, music, effects and silence. The window of the game world has the same
/// controls, and so this component too.
class MenuSettingsUi final : public Component {
public:
    static void Describe(TypeBuilder<MenuSettingsUi>& type);

    void PrevLanguage() { StepLanguage(-1); }
    void NextLanguage() { StepLanguage(1); }
    void PrevMusicTrack();
    void NextMusicTrack();

    void OnMusicVolumeChanged(float volume);
    void OnSfxVolumeChanged(float volume);
    void OnMuteAllSoundChanged(bool on);
    void OnLanguageDropdownChanged(int index);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override { RefreshTrackName(); }

    void SyncAll();
    void RefreshLanguageUI();
    void RefreshTrackName();
    void StepLanguage(int direction);

    // A template has either or both.
    Ref<Label> _languageValueText;
    Ref<Dropdown> _languageDropdown;
    Ref<Label> _musicTrackNameText;
    Ref<Slider> _musicVolumeSlider;
    Ref<Label> _musicVolumeValueText;
    Ref<Slider> _sfxVolumeSlider;
    Ref<Label> _sfxVolumeValueText;
    Ref<Toggle> _muteAllSoundToggle;
    /// The clip whose title the label shows; none after a change of language.
    std::optional<std::string> _shownTrack;
    SettingControls _controls;
};

}  // namespace cinder
