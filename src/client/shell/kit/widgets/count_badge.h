#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace cinder {

/// The widget `<badge>`: hidden at 0, the number up to 99, and "99+" beyond.
class CountBadge final : public Component {
public:
    void SetCount(int64_t count);
};

}  // namespace cinder
