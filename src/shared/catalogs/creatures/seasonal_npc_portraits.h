#pragma once

#include <cstdint>
#include <string>

/// The portraits of the seasonal creatures by kind.
namespace cinder::SeasonalNpcPortraits {

/// The key of the first portrait's sprite of the kind; empty when the kind has none.
std::string FindKey(int32_t kind);

}  // namespace cinder::SeasonalNpcPortraits
