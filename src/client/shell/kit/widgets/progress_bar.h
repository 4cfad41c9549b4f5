#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace cinder {

class Image;

/// The widget `<bar>`.
class ProgressBar final : public Component {
public:
    /// From 0 to 1.
    void SetFraction(float fraction);
    /// Empty when the maximum is not positive.
    void SetValue(double value, double maximum);
    void SetText(std::string_view text);
    Image& Fill() const;
};

}  // namespace cinder
