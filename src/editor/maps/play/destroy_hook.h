#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace cinder {

/// Calls its action when its object is destroyed, which takes effect at the end of the frame it was closed in, and
/// also when its scene unloads.
class DestroyHook final : public Component {
public:
    std::function<void()> action;

private:
    void OnDestroy() override;
};

}  // namespace cinder
