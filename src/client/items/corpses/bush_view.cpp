/*
 * Shows one bush at the server's position with the sprite that matches its berries, and passes an
 * interaction on to the bush registry, which sends the harvest request. The interaction anchor is
 * bound only while the component is enabled.
 */
#include "client/items/corpses/bush_view.h"

#include "client/items/corpses/berry_bush_client_registry.h"
#include "client/world/interaction/world_interaction_anchor.h"
#include "engine/assets/asset_field.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void BushView::Describe(TypeBuilder<BushView>& type) {
    type.Field("bushWithBerries", &BushView::bushWithBerries);
    type.Field("bushWithoutBerries", &BushView::bushWithoutBerries);
    type.Field("spriteRenderer", &BushView::spriteRenderer);
}

void BushView::OnEnable() {
    WorldInteractionAnchor::Bind(*this);
}

void BushView::OnDisable() {
    WorldInteractionAnchor::Unbind(*this);
}

void BushView::Apply(const BushState& state) {
    Owner().SetPosition(Vec3(state.pos.x, state.pos.y, 0));
    // Set whether or not there is a renderer, since HasBerries answers from it; only the sprite
    // swap below needs one.
    hasBerries = state.hasBerries;
    if (SpriteRenderer* renderer = spriteRenderer.Get()) {
        renderer->SetSprite(hasBerries ? bushWithBerries : bushWithoutBerries);
    }
}

void BushView::Interact() const {
    if (BerryBushClientRegistry* registry = BerryBushClientRegistry::Instance.Get()) registry->HarvestBushClient(Id);
}

}  // namespace cinder
