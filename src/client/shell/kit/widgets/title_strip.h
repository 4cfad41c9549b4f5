#pragma once

#include "engine/scene/component.h"

namespace cinder {

/// Marks the title strip of a window, which the notification lines keep off as they keep off captions and rows, unless
/// there is no other room for them.
class TitleStrip final : public Component {};

}  // namespace cinder
