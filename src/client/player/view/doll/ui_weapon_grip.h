#pragma once

#include <utility>

#include "base/math.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/player/view/figure/placement.h"
#include "engine/scene/component.h"

namespace cinder {

class Doll;
class Image;
class Sprite;
class TextureUI;

/// Has a doll hold a gun with both hands, as `PlayerSupportArm` does in the world: the free arm bends onto the gun's
/// support grip, both hands come together on a pistol, and the palms are drawn over the gun.
class UiWeaponGrip final : public Component {
public:
    /// The image laid over the gun that shows the main hand's palm.
    static constexpr std::string_view kGripLayerTemplate = "WeaponGripLayer";

    static void Describe(TypeBuilder<UiWeaponGrip>& type);

    /// Shows `displayed` in the doll's hand, about the point the hand holds, and takes the grip when that is the
    /// held sprite of a gun with a support grip; anything else lets go of it.
    static void Bind(Doll& doll, const ItemAsset& equipped, const Asset<Sprite>& displayed);
    /// The inventory's doll, or the profile's.
    static void Bind(const TextureUI& ui, bool profile, const ItemAsset& equipped, const Asset<Sprite>& displayed);

    const ItemAsset& Item() const { return item; }
    bool HandsTogether() const { return handsTogether; }

private:
    void OnEnable() override;
    void OnFrame() override { RestorePose(); }
    void OnLateFrame() override;
    void OnDisable() override;

    void Wire(Doll& doll);
    void Grip(const ItemAsset& equipped);
    void Clear();
    void ShowPrimaryPalm(bool shown);
    void RefreshPalms();
    void RestorePose();
    /// A shoulder of the torso's own space, in world units, in the doll's rig space.
    Vec2 ShoulderInRig(Vec3 shoulder) const;
    /// Solves an arm in the doll's space and places its upper arm and forearm; returns the solved wrist and the
    /// forearm's rotation.
    std::pair<Vec2, Quat> PlaceArm(Object& upperBone, Object& foreBone, Vec2 shoulder, Vec2 target) const;

    Ref<Image> weapon;
    Ref<Image> torso;
    Ref<Image> upper;
    Ref<Image> fore;
    Ref<Image> hand;
    Ref<Image> mainUpper;
    Ref<Image> mainFore;
    Ref<Image> mainHand;
    Placement upperClip;
    Placement foreClip;
    Placement handClip;
    Placement mainUpperClip;
    Placement mainForeClip;
    Placement mainHandClip;
    /// One world unit in the doll's space.
    float _unit = 100;
    Ref<Image> gripOverlay;
    Ref<Image> _supportOverlay;

    ItemAsset item;
    bool handsTogether = false;
    bool applied = false;
    bool _mainPosed = false;
};

}  // namespace cinder
