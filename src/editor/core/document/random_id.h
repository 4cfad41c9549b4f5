#pragma once

#include <string>

namespace cinder {

/// The first `digits` lower-case hexadecimal digits of a new random 128-bit identifier.
std::string NewHexId(int digits);

}  // namespace cinder
