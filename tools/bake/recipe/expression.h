#pragma once

#include <optional>
#include <string_view>

namespace cinder::bake {

/// The value of a number, or of arithmetic such as "(40+2)/2-.5". Nothing for other text or an infinite result.
std::optional<float> Evaluate(std::string_view expression);

}  // namespace cinder::bake
