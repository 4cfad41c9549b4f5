#pragma once

#include <cstdint>

namespace cinder {

/// The area that one of a player's item slots belongs to. `Sklad` is the warehouse.
enum class SlotType : int32_t { Inventory, Sklad, Equipment };

}  // namespace cinder
