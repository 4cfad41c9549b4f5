/*
 * Enabling binds the textures once; after that the late frame rechecks just the renderers with an
 * Animator on or above them. The bound map remembers the last texture written, so an unchanged one
 * is not written again.
 */
#include "client/player/look/decor_gallery_preview.h"

#include "engine/animation/animator.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/shader_properties.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"

namespace cinder {

void DecorGalleryPreview::OnEnable() {
    animated.clear();
    bound.clear();
    for (SpriteRenderer* renderer : Owner().FindAllInChildren<SpriteRenderer>(Include::Inactive)) {
        BindRenderer(*renderer);
        if (renderer->Owner().FindInParents<Animator>(Include::Inactive)) animated.emplace_back(*renderer);
    }
}

void DecorGalleryPreview::BindRenderer(SpriteRenderer& renderer) {
    const Asset<Sprite>& sprite = renderer.GetSprite();
    // A renderer without a sprite gets no entry in bound, so an animated one is bound on the first
    // late frame that finds it with a sprite.
    if (!sprite) return;
    renderer.Properties().SetTexture(kMainTextureProperty, sprite->GetTexture());
    bound[&renderer] = sprite->GetTexture();
}

void DecorGalleryPreview::OnLateFrame() {
    for (const Ref<SpriteRenderer>& renderer : animated) {
        if (!renderer || !renderer->GetSprite()) continue;
        const auto found = bound.find(renderer.Get());
        if (found == bound.end() || found->second != renderer->GetSprite()->GetTexture()) BindRenderer(*renderer);
    }
}

void DecorGalleryPreview::OnDisable() {
    animated.clear();
    bound.clear();
}

}  // namespace cinder
