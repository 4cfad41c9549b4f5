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

/// Has a doll hold a gun with both hands, as `PlayerSupportArm` does in the world: the gun turns into a firing pose,
/// the free arm bends onto its support grip, both hands come together on a pistol, and the main palm is drawn over
/// the gun. It lives on the object that holds the doll's supporting hand.
class UiWeaponGrip final : public Component {
public:
    /// The image laid over the gun that shows the main hand's palm.
    static constexpr std::string_view kGripLayerTemplate = "WeaponGripLayer";
    /// How far a gripped gun turns in the main hand, in degrees.
    static constexpr float kFiringTurn = 90;
    /// The point of the gun that its pivot stands off from the middle of the main hand, in the gun's own pixels
    /// before it turns.
    static constexpr Vec2 kSocketOffset{0.55f, -1.4f};

    /// The images that a grip works with, each of which may be missing.
    struct Images {
        Image* weapon = nullptr;
        Image* torso = nullptr;
        Image* upper = nullptr;
        Image* fore = nullptr;
        Image* hand = nullptr;
        Image* mainUpper = nullptr;
        Image* mainFore = nullptr;
        Image* mainHand = nullptr;

        static Images Of(Doll& doll);
        /// The inventory's set, or the profile's.
        static Images Of(const TextureUI& ui, bool profile);
    };

    static void Describe(TypeBuilder<UiWeaponGrip>& type);

    /// Shows `displayed` in the hand, about the point the hand holds, and takes the grip when that is the held
    /// sprite of a gun with a support grip; anything else lets go of it.
    static void Bind(const Images& images, const ItemAsset& equipped, const Asset<Sprite>& displayed);
    static void Bind(Doll& doll, const ItemAsset& equipped, const Asset<Sprite>& displayed);
    /// The inventory's doll, or the profile's.
    static void Bind(const TextureUI& ui, bool profile, const ItemAsset& equipped, const Asset<Sprite>& displayed);
    /// The grip of the figure that `hand`, a supporting hand, belongs to; null before a gun was first gripped there.
    static UiWeaponGrip* Of(const Image* hand);

    const ItemAsset& Item() const { return item; }
    bool HandsTogether() const { return handsTogether; }
    /// Whether the supporting hand (and, on a pistol, forearm) stands in its drawing place for the grip.
    bool IsLayered() const { return layered; }

private:
    void OnEnable() override;
    void OnFrame() override { RestorePose(); }
    void OnLateFrame() override;
    void OnDisable() override;

    void Wire(const Images& images);
    void TurnWeapon();
    void Grip(const ItemAsset& equipped);
    void Clear();
    void ShowPrimaryPalm(bool shown);
    void RefreshPalm();
    void Layer();
    void Unlayer();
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
    ItemAsset item;
    Ref<Image> gripOverlay;
    int palmOrder = 0;
    int foreOrder = 0;
    Vec2 socketHome{0};
    Quat socketRotation;
    bool handsTogether = false;
    bool layered = false;
    bool applied = false;
    bool _mainPosed = false;
    Placement upperClip;
    Placement foreClip;
    Placement handClip;
    Placement mainUpperClip;
    Placement mainForeClip;
    Placement mainHandClip;
    /// One world unit in the doll's space.
    float _unit = 100;
};

}  // namespace cinder
