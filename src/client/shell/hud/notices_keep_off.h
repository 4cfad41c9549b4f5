#pragma once

#include "engine/scene/component.h"

namespace cinder {

/// A part of the HUD that the notification lines never stand over, its texts and whatever else it draws, as the
/// version strip at the top of the screen or the cards of the invitations below it: where an open window leaves them
/// room only there, a line that answers the player goes into the window, and another waits unseen. It sits on that
/// part.
class NoticesKeepOff final : public Component {};

}  // namespace cinder
