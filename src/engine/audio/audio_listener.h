#pragma once

#include "engine/scene/component.h"

namespace cinder {

/// The place from which positional sounds are heard. Of several enabled listeners, the last to be enabled hears.
class AudioListener final : public Component {
private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cinder
