#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "base/format.h"

namespace cinder {

struct ItemDef;

/// What a line of the log quotes, texts of the tables and names of the catalogs, in the log's
/// own language whatever language the player reads, so that a developer reads one language there and finds the same
/// line in every player's log. Numbers are written as in files.
namespace LogText {

/// The log's language.
inline constexpr std::string_view Language = "en";

std::string T(std::string_view key);
/// Throws `std::invalid_argument` for a text that is malformed or asks for more arguments.
std::string TWithArgs(std::string_view key, std::span<const FormatArg> arguments);

template <class First, class... Rest>
std::string T(std::string_view key, const First& first, const Rest&... rest) {
    return TWithArgs(key, std::array{FormatArg(first), FormatArg(rest)...});
}

std::string ItemName(const ItemDef& item);
/// A name that the server sends for a creature, or for whatever else killed or hit someone: a creature of the catalog
/// by the catalog's name, anything else (a player's name) as sent.
std::string CreatureName(std::string_view sentName);

}  // namespace LogText
}  // namespace cinder
