/*
 * Paints icons and world sprites by swapping their material for one shared by everything with the
 * same paint id and kind. Both Apply overloads go through PaintElement, which keeps the element's
 * first material in an EquipmentPaintBinding on its object and gets the paint from Material and
 * its two caches.
 */
#include "client/items/paint/equipment_paint_visuals.h"

#include <string>

#include "base/color.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/image.h"
#include "shared/catalogs/items/equipment_paint.h"

namespace cinder {
namespace {

constexpr std::string_view kUiShader = "Shaders/EquipmentPaintUI";
constexpr std::string_view kSpriteShader = "Shaders/EquipmentPaintSprite";
constexpr std::string_view kPaintColorProperty = "_PaintColor";

/// Gives the element the paint's material, or its remembered own one for paint 0 or when none can be made.
template <typename Element>
void PaintElement(Element& element, int id, bool ui) {
    auto* binding = element.Owner().template Get<EquipmentPaintBinding>();
    if (!binding && id == 0) return;  // Never painted, so nothing to undo.
    if (!binding) {
        binding = &element.Owner().template Add<EquipmentPaintBinding>();
        // Stored only with a new binding: going from paint 3 to paint 5 must not record paint 3 as
        // the original.
        binding->original = element.GetMaterial();
    }
    Asset<Material> paint = id == 0 ? nullptr : EquipmentPaintVisuals::Material(id, ui);
    element.SetMaterial(paint ? std::move(paint) : binding->original);
}

}  // namespace

void EquipmentPaintBinding::Describe(TypeBuilder<EquipmentPaintBinding>& /*type*/) {}

Asset<Material> EquipmentPaintVisuals::Material(int id, bool ui) {
    if (!EquipmentPaint::IsColor(id)) return nullptr;
    auto& cache = ui ? UiMaterials : SpriteMaterials;
    // An entry whose material is no longer there counts as missing and is made again.
    if (const auto found = cache.find(id); found != cache.end() && found->second) return found->second;
    Asset<cinder::Material> material =
        cinder::Material::Create("EquipmentPaint_" + std::to_string(id), ui ? kUiShader : kSpriteShader);
    if (!material) return nullptr;
    // A colour that cannot be parsed becomes white.
    material->SetColor(kPaintColorProperty,
                       Color::Parse("#" + std::string(EquipmentPaint::Hex(id))).value_or(colors::kWhite));
    cache[id] = material;
    return material;
}

void EquipmentPaintVisuals::Apply(Image* image, int id) {
    if (image) PaintElement(*image, id, true);
}

void EquipmentPaintVisuals::Apply(SpriteRenderer* renderer, int id) {
    if (renderer) PaintElement(*renderer, id, false);
}

}  // namespace cinder
