#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/rect.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "shared/grid/cell_bits.h"

namespace cinder {

class Collider;
class Scene;
class SpriteRenderer;

/// Where the player must stand for the sprite on this object to turn see-through: within its authored outlines or its
/// colliders, or without either, within the sprite. A zone baked without outlines of its own takes those of what its
/// sprite draws, reaching down as far as a figure below them would be drawn under them. The zone is measured once and
/// does not follow its object.
class DecorTransparencyZone final : public Component {
public:
    struct Path {
        std::vector<Vec2> points;

        static void Fields(auto& field, auto& self) { field("points", self.points); }
    };

    static void Describe(TypeBuilder<DecorTransparencyZone>& type);

    /// Gives a zone to each piece of decor that has a collider.
    static void SceneLoaded(Scene& scene);
    /// Replaces `result` by the sprites that hide an actor who stands in this circle at z = `depth`, each once.
    /// Usable objects count too, by their interaction shapes.
    static void Query(Vec2 center, float radius, float depth, std::vector<Ref<SpriteRenderer>>& result);

    /// Whether `paths` count. Set both before the zone is first enabled.
    bool baked = false;
    /// In the space of this object.
    std::vector<Path> paths;

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    /// Measures the zone the first time, and files it where it lies. A zone is filed from its start on, so that one
    /// whose chunk the culling switches off as soon as its location has loaded is never measured until it comes near.
    void File();

    /// The outlines of what the sprite draws, for a zone baked without outlines of its own. Shared by the zones that
    /// draw the sprite so.
    std::shared_ptr<const std::vector<Path>> Silhouette() const;
    Rect Capture(const std::vector<Path>& outlines);
    /// Places the outlines in the world, the first time that a player comes near.
    void PlaceOutlines() const;
    bool Touches(Vec2 center, float radius) const;

    Ref<SpriteRenderer> _visual;
    /// The outlines that count, and where the zone was measured. Most zones never have a player come near: they are
    /// only covered, and their outlines are placed in the world the first time one does.
    const std::vector<Path>* _outlines = nullptr;
    std::shared_ptr<const std::vector<Path>> _silhouette;
    Mat4 _measuredAt{1};
    /// The outlines in the world, one after another: each ends where `_worldPathEnds` says.
    mutable std::vector<Vec2> _worldPoints;
    mutable std::vector<size_t> _worldPathEnds;
    /// The box around each outline.
    mutable std::vector<Rect> _worldPathBoxes;
    mutable bool _placed = false;
    std::vector<Ref<Collider>> _shapes;
    std::optional<Rect> _coverage;
    GridExtent _cells;
    bool _started = false;
};

}  // namespace cinder
