#pragma once

#include <string>

#include "shared/records/mission.h"

/// A mission's texts in the player's language, falling back to the Russian of the catalog.
namespace cinder::MissionTexts {

std::string Name(const Mission& mission);
/// The goal line.
std::string Goal(const Mission& mission);
std::string Description(const Mission& mission);

}  // namespace cinder::MissionTexts
