#pragma once

#include <cstdint>
#include <string>

#include "base/math.h"
#include "engine/scene/component.h"

namespace cinder {

/// A scene transition point ("переход"): where stepping into its shape takes the player.
class PerehodScens final : public Component {
public:
    static void Describe(TypeBuilder<PerehodScens>& type);

    std::string nameScene;
    int32_t scenId = 0;
    /// The point of arrival.
    Vec2 scenPosition{0};

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cinder
