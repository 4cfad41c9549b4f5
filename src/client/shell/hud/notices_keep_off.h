#pragma once

#include "engine/scene/component.h"

namespace cinder {

/// A part of the HUD whose texts the notification lines never stand over, as the version strip at the top of the
/// screen: where an open window leaves them room only there, a line that answers the player goes into the window,
/// and another waits unseen. It sits on that part.
class NoticesKeepOff final : public Component {};

}  // namespace cinder
