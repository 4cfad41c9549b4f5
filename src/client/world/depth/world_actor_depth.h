#pragma once

#include <optional>

#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Sorted;
class SortingGroup;
class SpriteRenderer;

/// The sorting group furthest up from `object`, itself included; null when there is none.
SortingGroup* OutermostGroup(const Object& object);

/// Sorts an actor among the buildings and decor around its feet, by moving its visual along z.
class WorldActorDepth final : public Component {
public:
    static constexpr float kTallest = 16;

    static void Describe(TypeBuilder<WorldActorDepth>& type);

    /// Makes `owner` an actor that is drawn by the outermost group around `group`, and measures it. Null without a
    /// group.
    static WorldActorDepth* Bind(Object& owner, SortingGroup* group);
    /// Whether `renderer` is decor that is drawn in front of an actor at this z.
    static bool Occludes(const SpriteRenderer* renderer, float actorDepth);

    /// The world y of the feet.
    float GroundY() const;
    /// Sorts the actor now. Every frame does so by itself.
    void Apply() { ApplyDepth(true); }

private:
    /// The last depth, and what it was worked out from.
    struct Cache {
        Vec2 foot;
        int revision;
        float z;
    };

    void OnEnable() override { Rebind(); }
    void OnStart() override { Rebind(); }
    void OnLateFrame() override { ApplyDepth(false); }

    void Rebind();
    void Measure();
    void ApplyDepth(bool force);
    bool FollowMount();

    Ref<SortingGroup> _visual;
    /// A solid baked from a model, such as a turret, meets the ground at its pivot; its lowest pixels are the near
    /// side of its base.
    bool _standsOnPivot = false;
    int32_t _worldLayer = 0;
    float _height = 0;
    /// From the object's position to its feet.
    float _groundOffset = 0;
    std::optional<Cache> _cache;
};

}  // namespace cinder
