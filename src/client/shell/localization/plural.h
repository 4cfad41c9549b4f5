#pragma once

#include <cstdint>

namespace cinder {

/// The form of a noun after a number: "1 попытка", "2 попытки", "5 попыток". English has only the first two.
enum class PluralForm { One, Few, Many };

/// By the rules of the current language.
PluralForm PluralFormOf(int64_t count);

}  // namespace cinder
