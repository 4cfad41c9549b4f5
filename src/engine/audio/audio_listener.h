#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace cinder {

/// The place from which positional sounds are heard. Of several enabled listeners, the last to be enabled hears.
class AudioListener final : public Component {
public:
    /// Enabled or not, the oldest first. Cheaper than a search of the scenes.
    static std::vector<AudioListener*> OnActiveObjects();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace cinder
