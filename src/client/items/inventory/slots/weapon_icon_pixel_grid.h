#pragma once

#include "engine/assets/asset.h"
#include "engine/ui/graphics/vertex_modifier.h"

namespace cinder {

class Image;
class Sprite;

/// Fits a pixel-art weapon or armour icon to whole screen pixels, keeping its aspect, so that its pixels stay square.
class WeaponIconPixelGrid final : public VertexModifier {
public:
    /// How every item icon is shown: the sprite, and the fitting for those that need it.
    static void SetSprite(Image* image, Asset<Sprite> sprite);
    /// Icons named "Weapon50_...", "WeaponHands_..." or "Armor50_...".
    static bool IsWeapon(const Sprite* sprite);

    void ModifyMesh(UiMesh& mesh) override;
};

}  // namespace cinder
