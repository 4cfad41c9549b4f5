#pragma once

#include <optional>
#include <vector>

#include "base/math.h"
#include "engine/assets/asset.h"
#include "engine/render/bounds.h"
#include "engine/scene/component.h"

namespace cinder {

class Animator;
class Camera;
class Image;
class RawImage;
class Sprite;
class SpriteRenderer;
class Template;
class Texture;
struct NpcCatalogEntry;

/// A creature in the bestiary at full size and moving: a copy of its world figure far below the world, filmed by a
/// camera of its own into a picture at most 30 times a second. Its portrait stands in until the first picture.
class NpcFullBodyPreview final : public Component {
public:
    static constexpr float FrameInterval = 1.0f / 30;
    static constexpr float LongestStep = 0.1f;
    static constexpr Vec3 PreviewPosition{0, -10000, 0};
    static constexpr int PreviewLayer = 2;
    static constexpr int PictureWidth = 384;

    static void Describe(TypeBuilder<NpcFullBodyPreview>& type);

    void Show(const NpcCatalogEntry* entry, const Asset<Sprite>& portrait);
    /// The size of the picture for an element of this width over height.
    static Vec2i PictureSize(float aspect);
    /// Whether a sprite of this name is an effect (fire, shadow, glow, flash), which the preview leaves out.
    static bool IsEffect(std::string_view name);

    bool HasPicture() const { return static_cast<bool>(_texture); }
    const NpcCatalogEntry* Entry() const { return _entry; }
    /// The parts of the copy that draw.
    std::vector<SpriteRenderer*> DrawnParts() const;

private:
    void OnEnable() override;
    void OnDisable() override { Release(); }
    void OnDestroy() override { Release(); }
    void OnLateFrame() override;

    void Build();
    void RenderPreview(float seconds);
    void Release();
    void ReleaseTexture();
    Asset<Template> ResolvePrefab() const;

    Ref<Image> catalogPortrait;
    Ref<RawImage> _image;
    Ref<Object> _root;
    Ref<Camera> _camera;
    Asset<Texture> _texture;
    std::vector<Ref<Animator>> _animators;
    const NpcCatalogEntry* _entry = nullptr;
    std::optional<Bounds> _framedBounds;
    double _lastFrame = 0;
    float _aspect = 0;
};

}  // namespace cinder
