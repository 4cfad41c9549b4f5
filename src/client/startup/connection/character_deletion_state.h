#pragma once

#include <cstdint>
#include <string>

namespace cinder {

/// A deletion that the account asked for and that has not happened yet.
struct CharacterDeletionState {
    int32_t player_id = 0;
    bool delete_pending = false;
    std::string delete_requested_at_utc;
    std::string delete_scheduled_at_utc;
    int64_t delete_seconds_remaining = 0;
};

}  // namespace cinder
