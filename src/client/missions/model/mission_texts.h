#pragma once

#include <string>

#include "shared/records/mission.h"

/// A mission's texts in the player's language, falling back to the Russian of the catalog.
namespace cinder::MissionTexts {

std::string Name(const Mission& mission);
/// The goal line.
std::string Goal(const Mission& mission);
/// Empty in a language that the catalog does not tell it in.
std::string Description(const Mission& mission);
/// Where the mission leads: the name of its target's location in the player's language, as the catalog names it in
/// Russian. A seasonal event's camp and wilds are named after the event; a place the game has no name for keeps the
/// catalog's. Empty when the catalog names no place.
std::string Region(const Mission& mission);

}  // namespace cinder::MissionTexts
