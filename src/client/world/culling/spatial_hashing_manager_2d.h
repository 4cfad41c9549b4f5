#pragma once

#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/ref.h"
#include "engine/scene/component.h"
#include "shared/grid/cell_bits.h"

namespace cinder {

class Scene;

/// Keeps only those chunks of its scene switched on that are near the player or in the camera's view. Until a player
/// is bound, all are off.
class SpatialHashingManager2D final : public Component {
public:
    static constexpr float MinimumActivationRange = 80;
    static constexpr std::string_view kChunkTag = "Чанк";

    static void Describe(TypeBuilder<SpatialHashingManager2D>& type);

    /// The scene's manager, an enabled one if there is any; null when it has none.
    static SpatialHashingManager2D* FindForScene(const Scene& scene);
    /// Hands chunks that were built at run time to the manager of their scene.
    static void RegisterDynamicChunks(std::span<const Ref<Object>> chunks);
    /// Leaves the chunks on or off, as they are.
    static void UnregisterDynamicChunks(std::span<const Ref<Object>> chunks);
    /// Switches on the chunks of this tree, and keeps every manager from culling them again.
    static void ExcludeFromAll(Object& root);

    /// Chunks follow this object from now on.
    void BindPlayer(Object* player);
    /// Registers one chunk of this scene.
    void AddObject(Object* chunk);

private:
    using Chunks = std::unordered_set<Ref<Object>>;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;

    bool RegisterObjects(std::span<const Ref<Object>> chunks);
    bool RegisterObject(Object& chunk);
    void RemoveBatch(const Chunks& chunks);

    GridCell GetCell(Vec2 position) const;
    /// Returns whether the cells in view changed.
    bool UpdateCameraCoverage();
    bool IsNearby(GridCell cell) const;
    void UpdateActiveObjects();

    float _cellSize = 10;
    float _activationRange = MinimumActivationRange;
    std::string _chunkTag{kChunkTag};

    Ref<Object> _player;
    GridCell _currentCell{0};
    float _checkTimer = 0;
    /// The camera's view, with a margin.
    GridExtent _visibleCells;

    GridCellMap<std::vector<Ref<Object>>> _spatialHash;
    Chunks _registeredObjects;
    Chunks _activeObjects;
    Chunks _nextActiveObjects;
};

}  // namespace cinder
