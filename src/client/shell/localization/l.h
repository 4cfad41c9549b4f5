#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "base/format.h"

/// Texts in the player's language. Safe to call before the languages are loaded: keys then stand for themselves.
namespace cinder::L {

/// The text of `key` in the current language, else in Russian, else the key itself.
std::string T(std::string_view key);

/// The same with its "{0}" filled in; without arguments the markers stay.
/// Throws `std::invalid_argument` for a text that is malformed or asks for more arguments.
std::string TWithArgs(std::string_view key, std::span<const FormatArg> arguments);

template <class First, class... Rest>
std::string T(std::string_view key, const First& first, const Rest&... rest) {
    return TWithArgs(key, std::array{FormatArg(first), FormatArg(rest)...});
}

/// Translates a Russian text that a server sent. One that no "srv." key describes comes back as it is.
std::string Srv(std::string_view text);

}  // namespace cinder::L
