#pragma once

#include "engine/scene/component.h"

namespace cinder {

/// Lets the Escape key press the button beside it.
class PressOnEscape final : public Component {
private:
    void OnFrame() override;
};

}  // namespace cinder
