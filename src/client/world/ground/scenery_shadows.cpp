#include "client/world/ground/scenery_shadows.h"

#include <string_view>
#include <unordered_map>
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
    // Copies of one picture share its shadow, which is looked up once for all of them.
    std::unordered_map<std::string_view, Asset<Sprite>> shadows;
    for (SpriteRenderer* caster : casters) {
        const auto& sprite = caster->GetSprite();
        if (!sprite) continue;
        // The scenery stands where it was put: drawn once into the still world, wherever nothing moves among it.
        caster->SetStill(true);
        if (sprite->Ground().shadow.empty()) continue;
        const auto [known, isNew] = shadows.try_emplace(sprite->Ground().shadow);
        if (isNew) known->second = Resources::Probe<Sprite>(known->first);
        const Asset<Sprite>& shadow = known->second;
        if (!shadow) continue;
        auto& renderer = Object::Create("Тень", &caster->Owner()).Add<SpriteRenderer>(shadow);
        renderer.SetSortingLayer(WorldSorting::kPark);
        renderer.SetFlipX(caster->FlipX());
        renderer.SetStill(true);
    }
}

}  // namespace cinder
