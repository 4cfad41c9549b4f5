#pragma once

#include "client/outlets/maps_outlet.h"
#include "engine/assets/asset.h"

namespace cinder {

class Sprite;

/// The icons of the map's symbols, and the rule of the quest symbols.
namespace MapSymbols {

/// The sprite "MapSymbols/<role>", loaded once; null while the resource is missing, which is tried again next time.
Asset<Sprite> Get(MapSymbol role);
/// The symbol of a quest marker from what the NPC has for the player.
MapSymbol Quest(bool turnIn, bool inProgress, bool available);

}  // namespace MapSymbols

}  // namespace cinder
