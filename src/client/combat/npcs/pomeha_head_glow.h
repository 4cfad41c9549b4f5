#pragma once

#include <string>
#include <vector>

#include "base/color.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class SpriteRenderer;

/// The head of a "Помеха" that runs through the colours while it is badly hurt.
class PomehaHeadGlow final : public Component {
public:
    /// Below this share of its health the head glows.
    static constexpr float ActivateHpFraction = 0.5f;

    static void Describe(TypeBuilder<PomehaHeadGlow>& type);

    void SetActive(bool on);

    std::string headPath = "Торс/Голова";
    float cyclesPerSecond = 1.6f;  ///< Turns of the hue a second.
    float saturation = 0.85f;
    float value = 1;

private:
    void OnFrame() override;
    void OnDisable() override { RestoreColors(); }

    void Resolve();
    void RestoreColors();

    std::vector<Ref<SpriteRenderer>> _headRenderers;
    std::vector<Color> _originalColors;
    bool _active = false;
    float _hue = 0;
    bool _resolved = false;
};

}  // namespace cinder
