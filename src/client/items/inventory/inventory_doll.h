#pragma once

#include <vector>

namespace cinder {

class SlotCanvas;
struct CharacterLook;

/// Dresses the inventory's figure in what the equipment slots hold, by slot number, with the paint of each, and
/// colours what is left bare: with `look`, or with the local player's look when none is given.
void DressInventoryDoll(const std::vector<SlotCanvas*>& equipment);
void DressInventoryDoll(const std::vector<SlotCanvas*>& equipment, const CharacterLook* look);

}  // namespace cinder
