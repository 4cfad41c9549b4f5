#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "editor/core/workspace/map_editor_compare.h"
#include "editor/core/workspace/overlay_quads.h"
#include "editor/maps/compare/map_editor_diff.h"
#include "editor/maps/web/shared_maps_api.h"

namespace cinder {

class MapEditorController;
class MeshRenderer;
class Object;
struct CustomItem;

/// The editor's comparison with the source location: the "Diff" window, its coloured marks on the map, and the
/// "Base" dialogue that carries the map's ground cover onto the player's shelter or clan territory. It writes nothing
/// to the map or to files; only the base's cover goes to the web service.
class MapEditorComparison final : public MapEditorCompare {
public:
    using SourceMap = std::shared_ptr<const MapEditorMap>;
    using SharedDiff = std::shared_ptr<const MapEditorDiff>;

    // The marks' colours, which the window's lines share.
    static constexpr float DiffLineWidth = 0.12f;
    static constexpr Color DiffAdded{0.3f, 1, 0.35f, 0.95f};
    static constexpr Color DiffRemoved{1, 0.3f, 0.3f, 0.95f};
    static constexpr Color DiffMoved{1, 0.85f, 0.2f, 0.95f};
    static constexpr Color DiffFlipped{0.45f, 0.75f, 1, 0.95f};
    static constexpr Color DiffPaint{1, 0.55f, 0.15f, 0.45f};
    static constexpr Color DiffPaintRemoved{1, 0.3f, 0.3f, 0.35f};
    static constexpr Color RemovedTint{1, 0.25f, 0.25f, 0.45f};
    /// The longest list of names; the rest are counted in one line.
    static constexpr size_t kMostNames = 25;

    static constexpr std::string_view HomeLocation = MapEditorMap::kHomeLocation;
    static constexpr std::string_view ClanLocation = MapEditorMap::kClanBaseLocation;
    static constexpr std::string_view BaseTerrainScript = SharedMapsApi::kBaseTerrainScript;

    /// The ground cover that goes onto a base, written as compact JSON in this order.
    struct BaseTerrainPayload {
        std::vector<std::string> terrains;
        /// 1 where that cover is water.
        std::vector<int32_t> water;
        /// x, y in the game location's grid and the cover's index, a triple per painted cell.
        std::vector<int32_t> cells;

        static void Fields(auto& field, auto& self) {
            field("terrains", self.terrains);
            field("water", self.water);
            field("cells", self.cells);
        }
    };

    explicit MapEditorComparison(MapEditorController& editor);
    ~MapEditorComparison() override;

    void DiffClicked() override;
    void BaseTerrainClicked() override;
    void ClearDiffOverlay() override;

    // The comparison.
    /// The document of the map's source location, repaired, and its list title; none for a map made from scratch or a
    /// source that this build lacks or cannot read.
    SourceMap LoadOriginal(std::string& title);
    /// Opens the report; each of the three may be absent.
    void ShowDiffWindow(SharedDiff diff, std::optional<std::string> title, SourceMap source);
    /// The objects' display names, the commonest first, at most 25 and a line for the rest.
    std::vector<std::string> GroupNames(std::span<const MapEditorDiff::Record> objects, const MapEditorMap& owner);
    std::string ObjectName(std::string_view key, const MapEditorMap& owner);
    static std::string ShoreName(int32_t shore);
    /// How much of a drawn item's picture differs from the one it was started from; -1 when they cannot be compared.
    float ItemPixelChange(const CustomItem& item);

    // The marks on the map.
    bool DiffShown() const { return _diffShown; }
    void ShowDiffOverlay(const MapEditorDiff& diff, const MapEditorMap* source);
    void EnsureDiffWorld();
    void AddDiffCell(Vec2i cell, Color color);
    void OutlinePlaced(const MapEditorMap::Obj& record, Color color);
    void AddDiffCross(Vec2 point, float radius, Color color);
    void AddRemovedGhost(const MapEditorMap::Obj& record);
    /// The overlay's mesh, while the editor has one.
    MeshRenderer* DiffMesh() const { return _diffMesh.Get(); }
    Object* DiffGhosts() const { return _diffGhosts.Get(); }

    // The base's ground cover.
    std::string BuildBaseTerrainJson(const MapEditorMap& source, int& cellCount, int& waterCount);
    void PickBaseCharacter(std::vector<SharedMapsApi::BaseInfo> bases, bool home, std::string json, int cells,
                           int water);
    void ConfirmBaseTerrain(SharedMapsApi::BaseInfo entry, bool home, std::string json, int cells, int water);
    void SendBaseTerrain(std::string action, SharedMapsApi::BaseInfo entry, bool home, std::optional<std::string> json);

private:
    /// The service's or the transport's text, under "Не получилось".
    void Failed(std::string error);

    MapEditorController& _editor;
    Ref<MeshRenderer> _diffMesh;
    Ref<Object> _diffGhosts;
    bool _diffShown = false;
    // Reused for every overlay.
    OverlayQuads _diffQuads;
};

}  // namespace cinder
