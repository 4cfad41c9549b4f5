#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "base/signal.h"
#include "engine/assets/asset.h"
#include "engine/render/bounds.h"
#include "engine/scene/component.h"

namespace cinder {

class Camera;
class Material;
class Mesh;
class Sprite;
class SpriteRenderer;

/// Gives flat laboratory wall sprites a thickness: for each panel a small mesh with the wall's top face behind its top
/// edge, a dark lip under that edge and, at an end that meets no other panel, the end face. Where two panels meet, the
/// top faces are mitred. Large sets are built lazily, a 32 by 32 sector at a time, when a camera first sees it.
class LabWallThickness final : public Component {
public:
    static void Describe(TypeBuilder<LabWallThickness>& type);

    /// The join distance, and the size of the buckets in which ends look for each other.
    static constexpr float JoinTolerance = 0.28f;
    static constexpr float kMinPanelWidth = 0.001f;
    static constexpr float kThickness = 1;
    static constexpr float kMitreFloor = 0.001f;
    static constexpr float kLipHeight = 0.035f;
    static constexpr float kDepthOffset = 0.008f;
    /// More ends than this are built lazily.
    static constexpr size_t kLazyEnds = 256;
    static constexpr float kSectorSize = 32;
    static constexpr std::string_view kEdgeName = "Верхняя грань стены";
    static constexpr std::string_view kMeshName = "Кромка панели";

    /// One end of a panel.
    struct End {
        Vec2 top{0};
        Vec2 bottom{0};
        Vec2 front{0};
        Vec2 outer{0};
        Vec2 floorNormal{0};
        End* opposite = nullptr;
        End* joint = nullptr;
        Ref<SpriteRenderer> source;
    };
    /// Panels that wait for a camera to see them.
    struct Sector {
        Bounds bounds;
        std::vector<End*> starts;
    };

    /// Whether the sprite is a laboratory wall panel.
    static bool IsPanelSprite(const Sprite* sprite);
    /// Gives a dungeon room one component over its panel sprites, unless it has one or none of them is a panel.
    static void AttachRoomPanels(Object& room, std::span<SpriteRenderer* const> renderers);
    /// (floor(x / 0.28), floor(y / 0.28)).
    static Vec2i Bucket(Vec2 point);
    /// Alpha 0..1 as a vertex's byte, rounded half to even.
    static uint8_t OpacityByte(float alpha);

    void Configure(std::vector<Ref<SpriteRenderer>> renderers, Asset<Material> material);
    void RefreshPlacement();
    void SyncSinglePanelOpacity();
    void Rebuild(bool lazyAllowed = true);
    void ClearParts();

    const std::vector<Ref<Object>>& Parts() const { return parts; }
    const std::vector<std::shared_ptr<Mesh>>& Meshes() const { return meshes; }
    /// The ends of the last build, two a panel in panel order.
    const std::vector<std::unique_ptr<End>>& Ends() const { return _ends; }
    size_t PendingSectors() const { return pending.size(); }

    std::vector<Ref<SpriteRenderer>> panels;
    Asset<Material> surfaceMaterial;
    std::vector<Ref<Object>> parts;
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<Sector> pending;
    uint8_t lastOpacity = 255;

private:
    void OnEnable() override;
    void OnDisable() override;

    void MakePanel(End& a, End& b);
    void QueueSectors();
    void PrepareVisibleSectors(Camera& camera);
    void StopCameraTracking();

    std::vector<std::unique_ptr<End>> _ends;
    Subscription _cameraHook;
};

}  // namespace cinder
