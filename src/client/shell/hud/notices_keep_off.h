#pragma once

#include <span>

#include "engine/scene/component.h"

namespace cinder {

/// A part of the interface that the notification lines never stand over, its texts and whatever else it draws, as the
/// version strip at the top of the screen or the cards of the invitations below it: where an open window leaves them
/// room only there, a line that answers the player goes into the window, and another waits unseen. A part drawn over
/// the lines, as the tutorial's plate, is kept off as a whole. It sits on that part.
class NoticesKeepOff final : public Component {
public:
    /// Those that are shown, in the order in which they came.
    static std::span<NoticesKeepOff* const> Shown();

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cinder
