#pragma once

#include <array>

#include "engine/scene/component.h"

namespace cinder {

class Image;

/// The images of the two figures that wear the player's equipment: in the inventory, and in the profile.
class TextureUI final : public Component {
public:
    /// The parts of the rig, under their established short names. A leading L is left and P right; W is a weapon.
    enum class Slot { Heade, Body, Lp, Pp, Lpp, Ppp, T, Ll, Pl, Lg, Pg, Ln, Lb, Pn, Pb, Lk, Pk, W, W2 };
    static constexpr size_t kSlotCount = static_cast<size_t>(Slot::W2) + 1;

    static inline Ref<TextureUI> Instance;

    /// The fields are named after slot and figure: "image_heade_inventory", "image_w_profil_2".
    static void Describe(TypeBuilder<TextureUI>& type);

    Image* Inventory(Slot slot) const { return _inventory[static_cast<size_t>(slot)].Get(); }
    Image* Profile(Slot slot) const { return _profile[static_cast<size_t>(slot)].Get(); }
    /// For a profile's figure that lies outside the template of this component.
    void SetProfile(Slot slot, Image* image);

private:
    using Figure = std::array<Ref<Image>, kSlotCount>;

    void OnCreate() override;

    Figure _inventory;
    Figure _profile;
};

}  // namespace cinder
