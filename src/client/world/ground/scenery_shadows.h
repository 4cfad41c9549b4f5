#pragma once

#include "engine/scene/component.h"

namespace cinder {

/// Lays the contact shadow that each sprite of the scenery below it names on the ground beneath it.
class SceneryShadows final : public Component {
private:
    void OnCreate() override;
};

}  // namespace cinder
