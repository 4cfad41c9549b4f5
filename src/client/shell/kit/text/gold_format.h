#pragma once

#include <cstdint>
#include <string>

/// The one way in which money is written.
namespace cinder::GoldFormat {

/// "1 234 567", with no-break spaces.
std::string Grouped(int64_t value);
/// A price for one piece: up to one decimal below 10, and whole from there. Halves go to the even neighbour.
std::string Unit(float value);

}  // namespace cinder::GoldFormat
