#pragma once

#include <vector>

namespace cinder {

class SlotCanvas;

/// Dresses the inventory's figure in what the equipment slots hold, by slot number, with the paint of each, and
/// colours what is left bare.
void DressInventoryDoll(const std::vector<SlotCanvas*>& equipment);

}  // namespace cinder
