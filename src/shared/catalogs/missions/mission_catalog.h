#pragma once

#include <cstdint>
#include <span>

#include "shared/records/mission.h"

/// Every mission of the game. The server holds the same ones and sends only progress.
namespace cinder::MissionCatalog {

/// In the server's order, which is not that of the story; MissionOrder gives that.
std::span<const Mission> Defs();
/// Null for an unknown id.
const Mission* Get(int32_t id);

}  // namespace cinder::MissionCatalog
