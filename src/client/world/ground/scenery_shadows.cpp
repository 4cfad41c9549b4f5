#include "client/world/ground/scenery_shadows.h"

#include <vector>

#include "client/world/world_layers.h"
#include "engine/assets/resources.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"

namespace cinder {

void SceneryShadows::OnCreate() {
    std::vector<SpriteRenderer*> casters;
    Owner().VisitTree(Include::Inactive, [&](const Object& object) {
        if (auto* caster = object.Get<SpriteRenderer>()) casters.push_back(caster);
        return false;
    });
    for (SpriteRenderer* caster : casters) {
        const auto& sprite = caster->GetSprite();
        if (!sprite || sprite->Ground().shadow.empty()) continue;
        const auto shadow = Resources::Probe<Sprite>(sprite->Ground().shadow);
        if (!shadow) continue;
        auto& renderer = Object::Create("Тень", &caster->Owner()).Add<SpriteRenderer>(shadow);
        renderer.SetSortingLayer(WorldSorting::kPark);
        renderer.SetFlipX(caster->FlipX());
    }
}

}  // namespace cinder
