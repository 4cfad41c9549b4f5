#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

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

namespace detail {

/// A view would dangle by the time the text is made again.
template <class T>
auto Keep(T&& argument) {
    if constexpr (std::is_convertible_v<T, std::string_view> && !std::is_invocable_v<T>) {
        return std::string(std::string_view(argument));
    } else {
        return std::decay_t<T>(std::forward<T>(argument));
    }
}

template <class T>
decltype(auto) Resolve(const T& argument) {
    if constexpr (std::is_invocable_v<const T&>) {
        return std::string(argument());
    } else {
        return (argument);
    }
}

}  // namespace detail

/// Fills in the "{0}" of a key with these arguments in the language of each call, for a text that is made again when
/// the player changes the language. An argument may be a function that gives a text, as a name of ours does, so that
/// it too follows the language.
template <class... Args>
std::function<std::string(std::string_view key)> Filling(Args&&... arguments) {
    return [... kept = detail::Keep(std::forward<Args>(arguments))](std::string_view key) {
        return T(key, detail::Resolve(kept)...);
    };
}

/// Translates a Russian text that a server sent. One that no "srv." key describes comes back as it is.
std::string Srv(std::string_view text);
/// The same for a text that is told again when the player changes the language: a value that names an item, a creature
/// or a location (`CatalogNames::ValueNames`), which the server sent in the language that its reader had then, is put
/// in in the player's language now. Any other value stays as it was sent, and so does a text that no "srv." key
/// describes.
std::string SrvWithNames(std::string_view text);

}  // namespace cinder::L
