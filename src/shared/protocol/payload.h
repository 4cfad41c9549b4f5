#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace cinder {

/// The bytes of one message, without its id or length. Some hold secrets, so never log one.
using Payload = std::vector<uint8_t>;
using PayloadView = std::span<const uint8_t>;

}  // namespace cinder
