#pragma once

#include <map>
#include <vector>

#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class SpriteRenderer;
class Texture;

/// Writes the texture of every sprite below its object into that renderer's own "_MainTex", for decor whose material
/// reads it from there, and writes it again when an animated sprite moves to another texture.
class DecorGalleryPreview final : public Component {
public:
private:
    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;

    void BindRenderer(SpriteRenderer& renderer);

    std::vector<Ref<SpriteRenderer>> animated;
    std::map<const SpriteRenderer*, Asset<Texture>> bound;
};

}  // namespace cinder
