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

/// Reads or writes the pending deletion that the account script's replies carry beside a character's id, under the
/// script's own names.
void DeletionFields(auto& field, auto& self) {
    field("delete_pending", self.delete_pending);
    field("delete_requested_at_utc", self.delete_requested_at_utc);
    field("delete_scheduled_at_utc", self.delete_scheduled_at_utc);
    field("delete_seconds_remaining", self.delete_seconds_remaining);
}

}  // namespace cinder
