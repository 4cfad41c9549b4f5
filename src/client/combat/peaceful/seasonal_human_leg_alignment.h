#pragma once

#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Animator;

/// Keeps the shins of a seasonal human rig on its thighs: after each animation step it moves each shin so that the
/// two knee points meet.
class SeasonalHumanLegAlignment final : public Component {
public:
    struct Joint {
        Ref<Object> thigh;
        Ref<Object> shin;
        /// In the thigh's space.
        Vec3 thighKnee{0};
        /// In the shin's space.
        Vec3 shinKnee{0};

        static void Fields(auto& field, auto& self) {
            field("thigh", self.thigh);
            field("shin", self.shin);
            field("thighKnee", self.thighKnee);
            field("shinKnee", self.shinKnee);
        }
    };

    static void Describe(TypeBuilder<SeasonalHumanLegAlignment>& type);

    void Configure(Ref<Animator> animator, std::vector<Joint> connections);

    Ref<Animator> sourceAnimator;
    std::vector<Joint> joints;

private:
    void OnLateFrame() override;
};

}  // namespace cinder
