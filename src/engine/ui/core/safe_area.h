#pragma once

#include "engine/ui/core/ui_component.h"

namespace cinder {

/// Keeps a child of a screen-sized rectangle on the part of the screen that no notch or rounded corner covers.
class SafeArea final : public UiComponent {
private:
    void OnEnable() override { Fit(); }
    void OnLateFrame() override { Fit(); }

    void Fit();
};

}  // namespace cinder
