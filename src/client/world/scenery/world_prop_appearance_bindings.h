#pragma once

#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class SpriteRenderer;

/// Makes the props of a scene look like their originals, so that each picture is authored once.
class WorldPropAppearanceBindings final : public Component {
public:
    struct Group {
        Ref<SpriteRenderer> source;
        std::vector<Ref<SpriteRenderer>> targets;

        static void Fields(auto& field, auto& self) {
            field("source", self.source);
            field("targets", self.targets);
        }
    };

    static void Describe(TypeBuilder<WorldPropAppearanceBindings>& type);

    /// The local scale at which `target` is as large in the world as `source`, mirrored where `placement` is.
    static Vec3 PrefabScale(const Object& target, const Object& source, Vec3 placement);
    /// Gives `target` the sprite and the world size of `source`.
    static void ApplyAppearance(SpriteRenderer& target, const SpriteRenderer& source);

    const std::vector<Group>& Groups() const { return _groups; }

private:
    void OnCreate() override;

    std::vector<Group> _groups;
};

}  // namespace cinder
