#pragma once

#include "engine/render/resources/sprite.h"
#include "engine/scene/component.h"

namespace cinder {

/// An unseen shape, the opaque part of a sprite, that sprites with a `MaskInteraction` are cut by.
class SpriteMask final : public Component {
public:
    static void Describe(TypeBuilder<SpriteMask>& type);

    const Asset<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(Asset<Sprite> sprite) { _sprite = std::move(sprite); }

private:
    void OnEnable() override;
    void OnDisable() override;

    Asset<Sprite> _sprite;
};

}  // namespace cinder
