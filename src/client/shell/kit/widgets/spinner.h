#pragma once

#include "engine/scene/component.h"

namespace cinder {

/// The widget `<spinner>`: its children light up in turn while something is awaited.
class Spinner final : public Component {
private:
    void OnFrame() override;
};

}  // namespace cinder
