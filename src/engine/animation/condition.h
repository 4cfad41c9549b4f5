#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace cinder {

/// A value by which code steers a controller. All kinds are kept as numbers, true being 1.
struct AnimationParameter {
    enum class Kind { Bool, Int, Float };

    std::string name;
    Kind kind = Kind::Bool;
    float initial = 0;
};

std::optional<size_t> FindParameter(std::span<const AnimationParameter> parameters, std::string_view name);

/// A test of a controller's parameters, such as "Running !Hurt | Pose=3,4". An empty one always holds.
class AnimationCondition {
public:
    static Result<AnimationCondition> Parse(std::string_view text, std::span<const AnimationParameter> parameters);

    /// `values` has one entry for each parameter.
    bool Holds(std::span<const float> values) const;

private:
    struct Test {
        size_t parameter = 0;
        char comparison = '=';  ///< One of '=', '<' and '>'.
        std::vector<float> operands;
        bool negated = false;

        static Result<Test> Parse(std::string_view word, std::span<const AnimationParameter> parameters);
        bool Holds(float value) const;
    };

    std::vector<std::vector<Test>> _alternatives;
};

}  // namespace cinder
