#pragma once

#include <span>
#include <vector>

#include "engine/scene/component.h"

namespace cinder {

class Image;

/// Puts images under the player's hue shift whatever their sprites are called.
class UiThemeTarget final : public Component {
public:
    static void Describe(TypeBuilder<UiThemeTarget>& type);

    /// The enabled targets.
    static std::span<UiThemeTarget* const> All();
    /// Inactive ones included.
    std::vector<Image*> Images() const;

private:
    void OnEnable() override;
    void OnDisable() override;

    bool _includeChildren = true;
};

}  // namespace cinder
