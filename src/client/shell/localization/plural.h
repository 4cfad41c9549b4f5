#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cinder {

/// The form of a noun after a number: "1 попытка", "2 попытки", "5 попыток". English has only the first two.
enum class PluralForm { One, Few, Many };

/// By the rules of the current language.
PluralForm PluralFormOf(int64_t count);

/// The noun that goes after `count`, in the current language: the text of `stem` followed by "_form1", "_form24" or
/// "_form5", as in "common.attempt_form24".
std::string CountedWord(int64_t count, std::string_view stem);

}  // namespace cinder
