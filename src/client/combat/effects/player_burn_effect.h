#pragma once

#include <vector>

#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Image;
class Light;
class PlayerView;
class Sprite;
class SpriteRenderer;

/// Flames inside a player's or a creature's template: while it burns they play their frames and a light flickers
/// over them. When the fire goes out a light that is also the player's lit torch stays on.
class PlayerBurnEffect final : public Component {
public:
    static void Describe(TypeBuilder<PlayerBurnEffect>& type);

    void SetBurning(bool burning);
    bool IsBurning() const { return _burning; }
    /// The player above it carries a lit torch.
    bool IsTorchLit() const;
    int FrameIndex() const { return _frameIndex; }

    // Authored on the templates.
    Ref<SpriteRenderer> spriteRenderer;
    Ref<Image> image;
    std::vector<Asset<Sprite>> frames;
    float fps = 10;
    Ref<Object> effectRoot;
    Ref<Light> burnLight;
    float lightIntensity = 1.2f;
    float flickerAmount = 0.3f;
    float flickerSpeed = 8;

private:
    void OnCreate() override;
    void OnFrame() override;
    void ShowFrame();

    bool _burning = false;
    float _frameTimer = 0;
    int _frameIndex = 0;
    float _flickerSeed = 0;
    float _baseLightIntensity = 1;
    Ref<PlayerView> _ownerView;
};

}  // namespace cinder
