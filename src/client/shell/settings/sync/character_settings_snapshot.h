#pragma once

#include <string>
#include <string_view>

/// The settings that follow a character between devices, as one JSON text.
///
/// Every text that comes out is normalized: all settings in a fixed order, each of its own type and within its range.
/// Two such texts are therefore equal exactly when their settings are. Whatever is broken reads as its default.
namespace cinder::CharacterSettingsSnapshot {

/// Of no text, the defaults.
std::string Normalize(std::string_view text = {});
/// The defaults, but in the language that `text` names: a character that has never saved his settings does not switch
/// the game to another language.
std::string DefaultsSpeaking(std::string_view text);
/// Takes from `local` what it changed since `baseline`, and all else from `remote`.
std::string Merge(std::string_view baseline, std::string_view local, std::string_view remote);

/// What the preferences hold now.
std::string Capture();
/// Writes the preferences, then calls `RefreshRuntime`.
void Apply(std::string_view text);
/// Puts the stored settings into effect in the running game.
void RefreshRuntime();

}  // namespace cinder::CharacterSettingsSnapshot
