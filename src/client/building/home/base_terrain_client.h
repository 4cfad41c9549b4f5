#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/rect.h"
#include "base/ref.h"
#include "base/signal.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine.h"

namespace cinder {

class MeshRenderer;
class Object;
class Scene;
struct BaseTerrainPalette;
struct BaseTerrainStateMsg;

/// The ground cover that a player designed for his base (the home shelter or the clan base) and that the server keeps:
/// asked for when a base scene becomes active, drawn as meshes of 32 by 32 cells below everything, with a stone shore
/// along its water, which the walk grid learns of, and handed to chunk culling.
class BaseTerrainClient final : public Component {
public:
    static void Describe(TypeBuilder<BaseTerrainClient>& type);

    static constexpr int32_t ChunkSize = 32;
    /// The shore art's size in pixels divided by its pixels per unit, times this, is its size in world units.
    static constexpr float ShoreScale = 0.1f;
    /// Above the location's own ground, which draws from -100 up, one order for each of its grounds.
    static constexpr int32_t SortOrder = -60;
    /// Seconds after a base scene becomes active before the cover is asked for.
    static constexpr float RequestDelay = 0.5f;

    static inline Ref<BaseTerrainClient> _instance;

    /// Of the connection's dispatch: applies the state when a base scene is active.
    static void OnState(const BaseTerrainStateMsg& msg);
    /// A base scene: one whose name begins with "Home", or "ClanBase".
    static bool IsBaseScene(std::string_view sceneName);
    /// The chunk of a cell, rounded toward negative infinity.
    static Vec2i ChunkOf(Vec2i cell);

    void Apply(const BaseTerrainStateMsg& msg);
    void Clear();

    /// What is drawn, for tests: the painted cells by their terrain, and those that count as water.
    const std::map<std::pair<int32_t, int32_t>, int32_t>& Cells() const { return _cells; }
    const std::vector<Vec2i>& WaterCells() const { return _water; }
    Object* Root() const { return _root.Get(); }

private:
    struct Terrain {
        Rect uv;
        int tileX = 1;
        int tileY = 1;
        Color tint = colors::kWhite;
        Asset<Material> mat;
        bool water = false;
        bool present = false;
    };

    void OnCreate() override;
    void OnDestroy() override;

    void OnActiveSceneChanged();
    Routine RequestWhenConnected();
    void BuildTerrains(const BaseTerrainStateMsg& msg, const BaseTerrainPalette& palette);
    void BuildShoreArt(const BaseTerrainPalette& palette);
    Asset<Sprite> MakePixelSprite(std::string name, const std::vector<Color32>& pixels);
    Asset<Material> MaterialFor(const std::string& name, const Asset<Sprite>& sprite,
                                const BaseTerrainPalette& palette);
    void BuildChunk(Vec2i chunk);
    void BuildShore(Vec2i chunk);
    MeshRenderer& MakePart(const std::string& name, std::vector<Asset<Material>> materials, int order);
    bool IsPaintedWater(Vec2i cell) const;
    Vec2 CornerToWorld(float gx, float gy) const;
    /// The walk grid's cell at a build-grid cell's middle.
    Vec2i WalkCellOf(Vec2i cell) const;
    Rect ChunkArea(Vec2i chunk) const;

    std::vector<Terrain> _terrains;
    std::map<std::pair<int32_t, int32_t>, int32_t> _cells;
    std::vector<Vec2i> _water;
    std::vector<std::shared_ptr<void>> _owned;
    std::vector<Ref<Object>> _generatedParts;
    Ref<Object> _root;
    int32_t _version = -1;
    std::string _location;
    Asset<Material> _shoreMat;
    Rect _shoreUv;
    float _shoreHalf = 0;
    float _shoreTexLen = 0;
    std::vector<Rect> _drawnAreas;
    RoutineHandle _request;
    Subscription _sceneChanges;

    static const std::map<std::string, std::string, std::less<>>& TerrainAliases();
};

}  // namespace cinder
