#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "client/shell/localization/l.h"

namespace cinder {

/// The texts of the map editor's windows: each one is made in the player's language whenever it is shown, so that an
/// open window follows a change of language.
namespace KitTexts {

/// A text made in the player's language each time it is asked for.
using Text = std::function<std::string()>;

/// The text of `key` with its "{0}" filled in by `arguments`.
template <class... Args>
Text Of(std::string_view key, Args&&... arguments) {
    return [fill = L::Filling(std::forward<Args>(arguments)...), key = std::string(key)] { return fill(key); };
}
/// A text that came from elsewhere, which stays as it is.
Text Plain(std::string text);
/// A server's answer, in the player's language where a "srv." key knows it.
Text Said(std::string text);
/// Why a file or a platform failed: the text of a key where the failure names one, else the system's own words.
Text Failure(std::string error);
/// The key of a hint that names how the player points at the map: `key`, which speaks of taps, on a phone, and its
/// "_mouse" twin, which speaks of clicks, with a mouse.
std::string ForPointer(std::string_view key);
/// What a player wrote, as a title or a name, to be shown among texts of ours: nothing in it is taken for a tag.
std::string Player(std::string_view text);

}  // namespace KitTexts

}  // namespace cinder
