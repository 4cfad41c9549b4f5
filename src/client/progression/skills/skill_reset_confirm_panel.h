#pragma once

#include <cstdint>

#include "shared/protocol/slot_type.h"

namespace cinder {

class Component;

/// Asks before every skill tree is reset, through the one ConfirmationBox: from the skills tab, or when a reset item
/// is used in the inventory.
class SkillResetConfirmPanel final {
public:
    /// From the skills tab: the question goes away with `asker`.
    static void TryOpen(Component& asker);
    /// From a reset item. The item used is not sent, as the server finds it. False without a connection, when nothing
    /// is asked.
    static bool Show(SlotType slotType, int32_t slotId, int32_t amount);

private:
    static void Open(Component& asker);
    static void OnConfirm();
};

}  // namespace cinder
