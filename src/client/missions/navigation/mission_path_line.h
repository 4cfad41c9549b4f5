#pragma once

#include <memory>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/render/vertex.h"
#include "engine/scene/component.h"

namespace cinder {

class Material;
class Mesh;
class MeshRenderer;

/// The route to the navigation target as golden dashes on the ground, from the player's feet along a walkable path.
/// It keeps the path between searches and searches again only when the player or the target moved enough, when the
/// way ahead is blocked or turns back, or on a timer; it trims the drawn line to start at the player and rebuilds the
/// dashes only when that line or the camera's zoom changed.
class MissionPathLine final : public Component {
public:
    static constexpr float RecalcInterval = 0.8f;
    static constexpr float FailRetryInterval = 2.0f;
    static constexpr float RecalcMoveSqr = 1.0f;
    static constexpr float TargetJumpSqr = 400;
    static constexpr float DashWorldSize = 1.6f;
    static constexpr float LineWidth = 0.32f;
    static constexpr float ReferenceOrthoSize = 15;
    static constexpr float ArriveDist = 1.5f;
    static constexpr float MaxWorldDist = 5000;
    /// Cells around a blocked one that the way may start from.
    static constexpr int OpenStartReach = 2;
    static constexpr int SortingOrder = -100;
    /// The share of each dash period that the dash covers.
    static constexpr double DashFill = 0.625;
    static constexpr Color LineColor{1, 0.86f, 0.25f, 0.85f};

    static void Describe(TypeBuilder<MissionPathLine>& type);

    /// An object "MissionPathLine" in the active scene, with the line on it.
    static MissionPathLine& Create();

    /// Draws the line from the player to the target. True when the arrow is not needed: the line shows, or the player
    /// has arrived; false when no line shows.
    bool TryShow(Vec3 fromWorld, Vec3 targetWorld);
    /// Stops drawing; the path stays for the next `TryShow`.
    void Hide();

    bool IsShown() const;
    /// The drawn line: the player first, then the path's points ahead, at the player's height.
    std::vector<Vec3> DrawnLine() const;
    int SearchCount() const { return _searchCount; }
    const Mesh* DashMesh() const { return _mesh; }

    /// The dash quads of `line` at that zoom, laid out on the ground, where an upright distance on screen counts twice.
    static void BuildGroundDashes(std::span<const Vec3> line, float zoom, std::vector<Vertex>& vertices,
                                  std::vector<uint32_t>& triangles);

private:
    void OnDestroy() override;

    void Init();
    /// Where the way is searched from: the feet, or the middle of the nearest open cell within `OpenStartReach` when
    /// they stand on a blocked one (pressed into a fence or a bush), from which no way starts on the grid.
    static Vec2 OpenStart(Vec2 feet, bool allowWater);
    bool UpdateRoute(Vec3 from, Vec3 target, bool allowWater);
    bool BuildRender(Vec2 player, float z);
    bool HasBackwardCorner(Vec2 player) const;
    void FollowTargetEndpoint(Vec2 player, Vec2 target, float z, bool allowWater);
    static float ZoomScale();
    void RebuildMesh(float zoom);

    Ref<MeshRenderer> _renderer;
    Mesh* _mesh = nullptr;
    Asset<Material> _material;
    int _renderCount = 0;
    bool _groundMeshDirty = true;
    float _lastZoomScale = -1;
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _triangles;
    std::vector<Vec2> _path;
    std::vector<Vec3> _render = std::vector<Vec3>(8);
    Vec2 _lastFrom{0};
    Vec2 _lastTo{0};
    Vec2 _lastRenderFrom{0};
    /// The player's own position, where the drawn line starts, though the way may be searched from beside it.
    Vec2 _feet{0};
    double _lastCalc = -999;
    double _lastObstacleRefresh = -999;
    bool _hasPath = false;
    bool _everCalced = false;
    bool _lastAllowWater = false;
    int _searchCount = 0;
};

}  // namespace cinder
