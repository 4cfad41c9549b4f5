#pragma once

#include "client/combat/feedback/rising_text.h"

namespace cinder {

/// A creature's floating text: it rises straight up.
class NpcFloatingText final : public RisingText {
public:
    void Init(Label* text, float duration, float riseDistance, Asset<Template> poolTemplate) {
        SetPoolTemplate(std::move(poolTemplate));
        Start(text, duration, Vec3(0, riseDistance, 0));
    }
};

}  // namespace cinder
