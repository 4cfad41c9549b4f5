#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace cinder {

/// The place from which positional sounds are heard. Of several enabled listeners, the last to be enabled hears.
class AudioListener final : public Component {
public:
    /// Those on active objects, enabled or not, the oldest first, in place of what `into` held. Cheaper than a search
    /// of the scenes.
    static void OnActiveObjects(std::vector<AudioListener*>& into);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace cinder
