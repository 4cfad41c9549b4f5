#pragma once

#include <map>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Image;
class Material;
class SpriteRenderer;

/// Remembers the material that an element had before it was first painted, so that removing the paint restores it.
class EquipmentPaintBinding final : public Component {
public:
    static void Describe(TypeBuilder<EquipmentPaintBinding>& type);

    Asset<Material> original;
};

/// The paint of weapons and worn gear, drawn as a tint over item icons in the interface and worn items in the world.
/// One material per paint and kind, made when first needed and kept for the whole run.
class EquipmentPaintVisuals {
public:
    static inline std::map<int, Asset<Material>> SpriteMaterials;
    static inline std::map<int, Asset<Material>> UiMaterials;

    /// The paint's material for the interface or for world sprites; null for no paint or without the shader.
    static Asset<cinder::Material> Material(int id, bool ui);
    /// Paints an icon; paint 0 gives it back its own material.
    static void Apply(Image* image, int id);
    /// Paints a worn item's sprite; paint 0 gives it back its own material.
    static void Apply(SpriteRenderer* renderer, int id);
};

}  // namespace cinder
