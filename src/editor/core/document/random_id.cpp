/*
 * Cuts random lower-case hexadecimal ids from two 64-bit draws of a per-thread generator, with the
 * length clamped to 0..32.
 */
#include "editor/core/document/random_id.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

namespace cinder {

std::string NewHexId(int digits) {
    thread_local std::mt19937_64 generator{std::random_device()()};
    const std::string full = fmt::format("{:016x}{:016x}", generator(), generator());
    return full.substr(0, static_cast<size_t>(std::clamp(digits, 0, 32)));
}

}  // namespace cinder
