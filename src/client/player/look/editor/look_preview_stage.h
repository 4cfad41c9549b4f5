#pragma once

#include <memory>
#include <optional>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "client/player/look/character_rig.h"
#include "engine/assets/asset.h"

namespace cinder {

class Camera;
class Material;
class Sprite;
class Object;
class Template;
class Texture;
struct CharacterLook;

/// A still copy of the player's figure far from the world, filmed into a texture for the appearance window.
class LookPreviewStage {
public:
    /// Where the figure stands, in world units: out of sight of every location.
    static constexpr Vec3 kPosition{100000, 100000, 0};

    /// Null when the template lacks the parts the rig needs; nothing is left behind then.
    static std::unique_ptr<LookPreviewStage> Build(const Template& player, const Asset<Material>& material,
                                                   Color background);
    ~LookPreviewStage();
    LookPreviewStage(const LookPreviewStage&) = delete;
    LookPreviewStage& operator=(const LookPreviewStage&) = delete;

    /// Dresses the figure in the whole look and frames it.
    void Show(const CharacterLook& look);
    const Asset<Texture>& Picture() const { return _texture; }
    /// The torso that the player's template shows.
    const Asset<Sprite>& TemplateTorso() const { return _templateTorso; }
    Object* Figure() const { return _figure.Get(); }

private:
    LookPreviewStage() = default;
    void Frame();

    Ref<Object> _root;
    Ref<Object> _figure;
    Ref<Camera> _camera;
    Asset<Texture> _texture;
    Asset<Sprite> _templateTorso;
    std::optional<CharacterRig> _rig;
};

}  // namespace cinder
