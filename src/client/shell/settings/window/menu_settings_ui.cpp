/*
 * Connects the controls for language, music, effects and silence to the managers that hold those
 * values. OnCreate binds the controls that the template has; OnEnable shows the present values and
 * then listens for reloaded settings and a new language. A change by the player first notifies the
 * cloud sync and then goes to the manager or the store. The track title has no event here and is
 * compared on each frame.
 */
#include "client/shell/settings/window/menu_settings_ui.h"

#include "client/shell/audio/music_manager.h"
#include "client/shell/audio/volumes.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "client/shell/settings/sync/account_settings_cloud_sync.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

using LocalizationManager::Languages;

// An index outside the list is wrapped: -1 gives the last language, and Languages.size() the
// first. The cloud sync is told before the change, as in the volume and mute handlers.
void ChooseLanguage(int index) {
    AccountSettingsCloudSync::ChangingOutsideTheWorld();
    LocalizationManager::SetLanguage(Languages.at(FloorModulo(index, static_cast<int>(Languages.size()))).code);
}

// The names keep the order of Languages, so an index in the dropdown is also an index into
// Languages.
std::vector<std::string> LanguageNames() {
    std::vector<std::string> names;
    for (const auto& language : Languages) names.emplace_back(language.displayName);
    return names;
}

}  // namespace

void MenuSettingsUi::Describe(TypeBuilder<MenuSettingsUi>& type) {
    type.Field("languageValueText", &MenuSettingsUi::_languageValueText);
    type.Field("languageDropdown", &MenuSettingsUi::_languageDropdown);
    type.Field("musicTrackNameText", &MenuSettingsUi::_musicTrackNameText);
    type.Field("musicVolumeSlider", &MenuSettingsUi::_musicVolumeSlider);
    type.Field("musicVolumeValueText", &MenuSettingsUi::_musicVolumeValueText);
    type.Field("sfxVolumeSlider", &MenuSettingsUi::_sfxVolumeSlider);
    type.Field("sfxVolumeValueText", &MenuSettingsUi::_sfxVolumeValueText);
    type.Field("muteAllSoundToggle", &MenuSettingsUi::_muteAllSoundToggle);
    type.Method("PrevLanguage", &MenuSettingsUi::PrevLanguage);
    type.Method("NextLanguage", &MenuSettingsUi::NextLanguage);
    type.Method("PrevMusicTrack", &MenuSettingsUi::PrevMusicTrack);
    type.Method("NextMusicTrack", &MenuSettingsUi::NextMusicTrack);
}

void MenuSettingsUi::OnCreate() {
    // A slider is bound only together with its label; if the template lacks one of the two, the
    // other stays unbound.
    if (_musicVolumeSlider && _musicVolumeValueText) {
        _controls.BindShare(*_musicVolumeSlider, *_musicVolumeValueText, MusicManager::SavedVolume,
                            [this](float volume) { OnMusicVolumeChanged(volume); });
    }
    if (_sfxVolumeSlider && _sfxVolumeValueText) {
        _controls.BindShare(*_sfxVolumeSlider, *_sfxVolumeValueText, SfxVolume::SavedVolume,
                            [this](float volume) { OnSfxVolumeChanged(volume); });
    }
    if (_muteAllSoundToggle) {
        _controls.BindToggle(*_muteAllSoundToggle, SettingsMenuUi::IsMuteAllSound,
                             [this](bool on) { OnMuteAllSoundChanged(on); });
    }
    if (_languageDropdown) {
        _languageDropdown->SetOptions(LanguageNames());
        _languageDropdown->OnValueChanged.Subscribe(*this, &MenuSettingsUi::OnLanguageDropdownChanged);
    }
}

void MenuSettingsUi::OnMusicVolumeChanged(float volume) {
    AccountSettingsCloudSync::ChangingOutsideTheWorld();
    // With no music manager present, the volume is only stored.
    if (MusicManager::Instance) return MusicManager::Instance->SetVolume(volume);
    Settings::kMusicVolume.Store(volume);
}

void MenuSettingsUi::OnSfxVolumeChanged(float volume) {
    AccountSettingsCloudSync::ChangingOutsideTheWorld();
    SfxVolume::SetVolume(volume);
}

void MenuSettingsUi::OnMuteAllSoundChanged(bool on) {
    AccountSettingsCloudSync::ChangingOutsideTheWorld();
    // ApplyMuteAllSound is given no value, so the choice has to be stored first.
    Settings::kMuteAllSound.Store(on);
    SettingsMenuUi::ApplyMuteAllSound();
}

void MenuSettingsUi::OnLanguageDropdownChanged(int index) {
    // Without this check, ChooseLanguage would wrap a -1 to the last language.
    if (index >= 0 && index < std::ssize(Languages)) ChooseLanguage(index);
}

void MenuSettingsUi::OnEnable() {
    SyncAll();
    Listen(LocalizationManager::OnLanguageChanged(), &MenuSettingsUi::RefreshLanguageUI);
    Listen(SettingsMenuUi::OnReloaded(), &MenuSettingsUi::SyncAll);
}

void MenuSettingsUi::SyncAll() {
    _controls.Refresh();
    RefreshLanguageUI();
    RefreshTrackName();
}

void MenuSettingsUi::RefreshLanguageUI() {
    // The clip stays the same when the language changes, so the remembered one is dropped. That
    // makes RefreshTrackName set the title again, later in SyncAll or on the next frame.
    _shownTrack.reset();
    if (_languageValueText) _languageValueText->SetText(LocalizationManager::CurrentLanguageDisplay());
    if (_languageDropdown) _languageDropdown->SetValueSilently(LocalizationManager::CurrentLanguageIndex());
}

void MenuSettingsUi::StepLanguage(int direction) {
    ChooseLanguage(LocalizationManager::CurrentLanguageIndex() + direction);
}

void MenuSettingsUi::RefreshTrackName() {
    const auto& music = MusicManager::Instance;
    const std::string_view clip = music ? std::string_view(music->CurrentTrackName()) : "";
    // This runs on every frame, so the label is left alone while the clip is the same. An unset
    // _shownTrack equals no name, not even the empty one used when there is no music manager, so
    // the first call after a reset sets the label.
    if (_shownTrack == clip) return;
    _shownTrack = std::string(clip);
    _musicTrackNameText->SetText(MusicManager::TrackTitle(clip));
}

void MenuSettingsUi::PrevMusicTrack() {
    if (MusicManager::Instance) MusicManager::Instance->PreviousTrack();
}

void MenuSettingsUi::NextMusicTrack() {
    if (MusicManager::Instance) MusicManager::Instance->SkipTrack();
}

}  // namespace cinder
