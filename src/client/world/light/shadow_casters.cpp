// Which sprites cast a shadow, and how tall it is: by their names, where they are drawn and the art's own rules.

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/math.h"
#include "base/text.h"
#include "client/world/light/dynamic_world_shadows.h"
#include "client/world/world_layers.h"
#include "engine/assets/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/sorting/sorting_group.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/core/canvas.h"

namespace cinder {
namespace {

/// The art's own rules: how tall a sprite's shadow is, by the sprite's name and optionally its texture's.
struct ArtRules {
    // A rule with an empty texture applies to the sprite's name whatever its texture; one with an
    // empty sprite name is skipped on loading.
    struct Rule {
        std::string sprite;
        std::string texture;
        float heightScale = 1;

        static void Fields(auto& field, auto& self) {
            field("sprite", self.sprite);
            field("texture", self.texture);
            field("heightScale", self.heightScale);
        }
    };
    std::vector<Rule> entries;

    static void Fields(auto& field, auto& self) { field("entries", self.entries); }
};

/// The loaded rules: sprite name to height scale, and sprite name to texture name to height scale.
struct HeightScales {
    std::map<std::string, float, std::less<>> bySprite;
    std::map<std::string, std::map<std::string, float, std::less<>>, std::less<>> bySpriteAndTexture;

    HeightScales() {
        const auto text = Resources::ReadText(DynamicWorldShadows::kArtRules);
        // Without readable rules both maps stay empty: every sprite then has full shadow height,
        // and none counts as having an art rule.
        if (!text) return;
        const auto rules = FromJson<ArtRules>(*text);
        if (!rules) return;
        for (const ArtRules::Rule& rule : rules->entries) {
            if (rule.sprite.empty()) continue;
            // A scale of 1.5 becomes 1 and a negative one becomes 0, which bars the sprite from
            // casting. Of repeated entries for the same key, the last one holds.
            const float scale = Clamp01(rule.heightScale);
            if (rule.texture.empty()) {
                bySprite[rule.sprite] = scale;
            } else {
                bySpriteAndTexture[rule.sprite][rule.texture] = scale;
            }
        }
    }

    std::optional<float> Find(const Sprite& sprite) const {
        // A rule by name alone wins over the texture rules for that name, which are then not
        // consulted.
        if (const auto found = bySprite.find(sprite.Name()); found != bySprite.end()) return found->second;
        const auto byTexture = bySpriteAndTexture.find(sprite.Name());
        if (byTexture == bySpriteAndTexture.end() || !sprite.GetTexture()) return std::nullopt;
        const auto found = byTexture->second.find(sprite.GetTexture()->Name());
        if (found == byTexture->second.end()) return std::nullopt;
        return found->second;
    }
};

const HeightScales& Rules() {
    return Service<HeightScales>();
}

// The test starts with the object itself, then goes up through its parents.
bool AnyAncestorHas(const Object& object, auto test) {
    for (const Object* at = &object; at; at = at->Parent())
        if (test(*at)) return true;
    return false;
}

}  // namespace

// The listed parts match anywhere in the lowercased name, so "Puddle_02" is flat.
bool DynamicWorldShadows::IsFlatSceneryName(std::string_view name) {
    const std::string lower = ToLower(name);
    for (const std::string_view part : {"пруд", "pond", "лужа", "puddle", "воронка", "линия разметки", "тропин",
                                        "трапин", "куча листвы", "windfall at tree roots", "рельсы"})
        if (Contains(lower, part)) return true;
    // Compared whole, because as a part it would also match longer words such as "полка".
    return lower == "пол" || lower.starts_with("пол лаборатории");
}

bool DynamicWorldShadows::IsLegacyShadowNodeName(std::string_view name) {
    std::string lower = ToLower(name);
    // Drops a copy number before comparing: "Shadow (3)" becomes "shadow". The rest must match in
    // full, so "shadow_tree" is not such a node.
    if (lower.ends_with(")"))
        if (const size_t copy = lower.rfind(" ("); copy != std::string::npos) lower.resize(copy);
    return lower == "тень" || lower == "shadow" || lower == "blobshadow" || lower == "groundshadow";
}

bool DynamicWorldShadows::IsEffectName(std::string_view name) {
    if (IsLegacyShadowNodeName(name)) return true;
    const std::string lower = ToLower(name);
    for (const std::string_view part : {"halo", "glow", "пламя", "молния", "lightning"})
        if (Contains(lower, part)) return true;
    // These count only at the start of a name. The space after "smoke" keeps a name like
    // "smokestack" from matching.
    for (const std::string_view start : {"взрыв", "explosion", "smoke ", "flame"})
        if (lower.starts_with(start)) return true;
    return lower == "огонь" || lower == "дым";
}

// No sprite gives 0, while a sprite without a rule gives 1, its full height.
float DynamicWorldShadows::ShadowHeightScale(const Sprite* sprite) {
    if (!sprite) return 0;
    return Rules().Find(*sprite).value_or(1);
}

bool DynamicWorldShadows::HasArtRule(const Sprite& sprite) {
    return Rules().Find(sprite).has_value();
}

// The refusals come first and hold for actors too; only then does an actor pass without regard to
// its sorting layer, while scenery must also qualify by layer, order or art rule.
bool DynamicWorldShadows::IsCaster(const SpriteRenderer& renderer, const SortingGroup* group, bool isActor) {
    const Sprite* sprite = renderer.GetSprite().get();
    if (!sprite || renderer.DrawMode() != SpriteDrawMode::Simple) return false;
    const Object& object = renderer.Owner();
    // A canvas on the object or above it marks interface art, which casts nothing.
    if (AnyAncestorHas(object, [](const Object& at) { return at.Get<Canvas>() != nullptr; })) return false;
    if (IsFlatSceneryName(object.Name()) || IsFlatSceneryName(sprite->Name())) return false;
    // An art rule of 0 is thus the way to take the shadow from a single sprite, even an actor's.
    if (ShadowHeightScale(sprite) <= 0) return false;
    if (IsEffectName(object.Name()) || IsEffectName(sprite->Name())) return false;
    if (AnyAncestorHas(object, [](const Object& at) { return at.Get<ParticleSystem>() != nullptr; })) return false;
    // Starts at the parent, as the object's own name was tested above; a plainly named piece
    // inside an effect is refused here.
    for (const Object* at = object.Parent(); at; at = at->Parent())
        if (IsEffectName(at->Name())) return false;
    if (isActor) return true;

    // Where a sorting group is given, its layer and order decide instead of the renderer's own.
    const Sorted& sorted = group ? static_cast<const Sorted&>(*group) : static_cast<const Sorted&>(renderer);
    const std::string_view layer = sorted.SortingLayer();
    // On these two layers an order of 0 or more is enough, while an order of -1 needs an art rule.
    // The default layer needs a rule at any order, and scenery on other layers casts nothing.
    if (layer == WorldSorting::kHouses || layer == WorldSorting::kPark)
        return sorted.SortingOrder() >= 0 || HasArtRule(*sprite);
    return layer == SortingLayers::kDefaultName && HasArtRule(*sprite);
}

}  // namespace cinder
