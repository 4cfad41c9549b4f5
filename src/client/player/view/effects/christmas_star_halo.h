#pragma once

#include <array>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class SpriteRenderer;

/// Seven small stars that circle and climb above a player during the Christmas star emote.
class ChristmasStarHalo final : public Component {
public:
    static constexpr int kStars = 7;

    const std::array<Ref<SpriteRenderer>, kStars>& Lights() const { return lights; }

private:
    void OnCreate() override;
    void OnEnable() override { elapsed = 0; }
    void OnLateFrame() override;

    std::array<Ref<SpriteRenderer>, kStars> lights;
    float elapsed = 0;
};

}  // namespace cinder
