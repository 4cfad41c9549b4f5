#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/math.h"
#include "engine/assets/asset.h"
#include "engine/render/vertex.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine.h"
#include "engine/scene/routines/routine_set.h"

namespace cinder {

class Camera;
class Material;
class Mesh;
class MeshRenderer;
class Scene;
class SortingGroup;
class Sprite;
class SpriteRenderer;
class Texture;
class WorldActorDepth;
class WorldDepthSurface;

/// Soft shadows that buildings, trees, decor and characters cast on the ground of outdoor locations, swinging with the
/// sun from morning to evening and gone at night: each caster's silhouette projected from its foot line, one mesh for
/// each texture under the buildings. Off unless the player switches it on. Made for each scene that has them.
class DynamicWorldShadows final : public Component {
public:
    static constexpr std::string_view kPreferenceKey = "settings_dynamicWorldShadows";
    static constexpr std::string_view kShader = "DynamicWorldShadow";
    static constexpr std::string_view kArtRules = "WorldShadowRules";

    /// One caster.
    struct Source {
        Ref<SpriteRenderer> sprite;
        Ref<WorldActorDepth> actor;
        Ref<SortingGroup> group;
        float groupFootOffset = 0;
        Ref<WorldDepthSurface> surface;
        /// The actor, else the group, else the renderer: drawn together or not at all.
        const void* ownerId = nullptr;
    };

    static void Describe(TypeBuilder<DynamicWorldShadows>& type);

    static bool ShadowsEnabled();
    static void SetEnabled(bool enabled);
    static void Boot();
    static DynamicWorldShadows* Install(Scene& scene);
    static bool SupportsScene(std::string_view name);

    /// Where shadows fall at a game hour, and how dark they are.
    static Vec2 SunDirection(float hour, float& opacity);
    static bool IsCaster(const SpriteRenderer& renderer, const SortingGroup* group, bool isActor);
    static float ShadowHeightScale(const Sprite* sprite);
    static bool HasArtRule(const Sprite& sprite);
    static bool IsFlatSceneryName(std::string_view name);
    static bool IsEffectName(std::string_view name);
    static bool IsLegacyShadowNodeName(std::string_view name);

    /// Collects the casters in one go.
    void Scan();
    void Select(int budget);
    void Render(Vec2 direction, float opacity, int vertexBudget);
    void Hide();

    const std::vector<Source>& Sources() const { return _sources; }
    const std::vector<Source>& Visible() const { return _visible; }
    int VisibleSpriteCount() const { return _visibleSpriteCount; }
    int VertexCount() const { return _vertexCount; }

private:
    struct Geometry {
        std::vector<Vec2> vertices;
        std::vector<Vec2> uv;
        std::vector<uint32_t> triangles;
        float heightScale = 1;
    };
    struct Batch {
        Ref<MeshRenderer> renderer;
        std::vector<Vertex> vertices;
        std::vector<uint32_t> triangles;
    };

    void OnCreate() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    Routine CollectSources(std::vector<Source>* destination, bool spreadAcrossFrames);
    Routine ScanIncrementally();
    void FinishScan();
    const Geometry& GetGeometry(const Sprite& sprite);
    Batch& BatchFor(const SpriteRenderer& renderer);
    /// Lets in the casters nearest first, each owner whole, while their vertices fit the budget.
    void AllowOwnersWithin(int vertexBudget);
    /// The ground line that a caster's shadow falls from: its actor's feet, its tree's trunk, its group's foot or its
    /// own lowest edge.
    static float FootOf(const Source& source);
    void Project(const Source& source, const Geometry& geometry, Vec2 direction, float opacity);
    static bool IsDrawable(const Source& source);

    std::vector<Source> _sources;
    std::vector<Source> _pendingSources;
    std::vector<Source> _visible;
    std::unordered_map<const Sprite*, Geometry> _geometry;
    std::unordered_map<const Texture*, Batch> _batches;
    std::unordered_set<const void*> _visibleOwners;
    std::unordered_set<const void*> _allowedOwners;
    std::unordered_map<const void*, int> _ownerVertexCosts;
    Asset<Material> _material;
    Ref<Camera> _view;
    double _nextScan = 0;
    double _nextSelection = 0;
    int _lastQuality = -1;
    bool _scanning = false;
    RoutineHandle _scanRoutine;
    int _visibleSpriteCount = 0;
    int _vertexCount = 0;
};

}  // namespace cinder
