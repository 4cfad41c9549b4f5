#pragma once

#include "engine/scene/component.h"

namespace cinder {

/// Does nothing; older scenes that name it still load.
class FPSDisplay final : public Component {};

}  // namespace cinder
