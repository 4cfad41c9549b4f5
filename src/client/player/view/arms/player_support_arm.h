#pragma once

#include <memory>

#include "base/math.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/player/view/figure/placement.h"
#include "engine/scene/component.h"

namespace cinder {

class ClipSampler;
class PlayerView;
class Sprite;
class SpriteRenderer;

/// Bends a player's free arm onto the support grip of the gun in hand after the animator has posed the body, brings
/// both hands together on short guns, and plays a gun's own reload by moving the hands along the points that its
/// reload clip animates.
class PlayerSupportArm final : public Component {
public:
    /// Support grips nearer than this to the main grip, in pixels of the held sprite, are held with both hands.
    static constexpr float kHandsTogetherPixels = 6;

    // The arm in the units of the body's rig: an upper arm and a forearm of these lengths, and the shoulders of the
    // free arm and of the arm with the gun, in the torso's own space.
    static constexpr float UpperLength = 0.32f;
    static constexpr float ForearmLength = 0.36f;
    static constexpr Vec3 ShoulderInTorso{-0.06f, 0.56f, 0};
    static constexpr Vec3 MainShoulderInTorso{0.04f, 0.56f, 0};
    /// How far the main hand comes forward when both hands hold one point.
    static constexpr Vec2 PistolReach{-0.21f, 0.075f};
    /// Each bone sits this share of the way along from the joint it hangs by.
    static constexpr float UpperCentre = 0.49f;
    static constexpr float ForearmCentre = 0.47f;

    struct Joints {
        Vec2 elbow;
        Vec2 wrist;
    };
    /// The wrist comes as near to `target` as the two bones allow; the elbow bends to the left of the way there. A
    /// target on the shoulder points the arm straight down.
    static Joints Solve(Vec2 shoulder, Vec2 target);
    /// Turns the upper arm and the forearm along the solved arm and sets each at its centre; returns the forearm's
    /// rotation. The points are in the space of the bones' parent.
    static Quat PlaceArm(Object& upperBone, Object& foreBone, Vec2 shoulder, Vec2 elbow, Vec2 wrist);
    /// Sets a bone's local x and y, keeping its z, and its local rotation.
    static void Place(Object& bone, Vec2 xy, const Quat& rotation);
    /// Turns a hand to `rotation` and sets it so that its palm, `centre` in its own space, lands on `wrist`.
    static void PlacePalm(Object& handBone, Vec2 centre, const Quat& rotation, Vec2 wrist);

    static void Describe(TypeBuilder<PlayerSupportArm>& type);

    /// Whether both hands hold the gun at one point.
    static bool HandsTogether(const ItemScriptblObjectsOnline& item);
    /// A pixel of a sprite, from its lower left corner, in the units of its renderer from the pivot.
    static Vec2 FromPivot(const Sprite& sprite, Vec2 pixel);
    /// The middle of a hand's picture, in the hand's units from its pivot.
    static Vec2 PalmCenter(const Sprite* hand);

    PlayerSupportArm();
    ~PlayerSupportArm() override;

    /// Takes the grip of `item`, a gun with a held sprite and a support grip. Stays disabled on a figure without a
    /// free hand.
    void Equip(PlayerView& player, const ItemAsset& item);
    void Release();
    /// Only for a gun with a reload clip; `now` is on the clock of `Time::RealNow`.
    void BeginReload(float duration, double now);
    void EndReload();

    bool IsReloading() const { return reloadDuration > 0; }
    bool HandsAreTogether() const { return handsTogether; }

    /// Poses for the moment `now`; the late step calls it with the present.
    void ApplyPose(double now);
    /// Gives the arms back to the animator.
    void RestorePose();

private:
    void OnFrame() override { RestorePose(); }
    void OnLateFrame() override;
    void OnDisable() override;

    bool BindBones(PlayerView& player);
    Vec2 WeaponPointInRig(Vec2 point) const;
    Vec2 ShoulderInRig(Vec3 shoulder) const;
    /// Whether the gun is drawn with the sprite that the grip was fitted to.
    bool ShowsItsWeapon() const;
    /// Where a reload stands: the offsets that its clip gives the main wrist and the support hand's reach, and how
    /// much the main arm follows the wrist.
    struct ReloadMotion {
        Vec3 wrist{0};
        Vec3 reach{0};
        float mainWeight = 1;
    };
    ReloadMotion SampleReload(double now);
    void PoseMainArm(const ReloadMotion& motion);
    void PoseSupportArm(bool reloading, Vec3 reach);

    Ref<PlayerView> _view;
    Ref<Object> rig;
    Ref<Object> _torso;
    Ref<Object> upper;
    Ref<Object> fore;
    Ref<Object> hand;
    Ref<Object> mainUpper;
    Ref<Object> mainFore;
    Ref<Object> mainHand;
    Vec2 palmCenter{0};
    Vec2 mainPalmCenter{0};
    Ref<SpriteRenderer> palm;
    Ref<SpriteRenderer> _supportFore;
    Ref<SpriteRenderer> _weapon;

    ItemAsset equipped;
    Asset<Sprite> weaponSprite;
    Vec2 socket{0};
    Vec2 reloadContact{0};
    bool handsTogether = false;

    Placement upperClip;
    Placement foreClip;
    Placement handClip;
    Placement mainUpperClip;
    Placement mainForeClip;
    Placement mainHandClip;
    int originalOrder = 0;
    int originalForearmOrder = 0;
    bool applied = false;
    bool mainPosed = false;

    double reloadStart = 0;
    float reloadDuration = 0;
    Ref<Object> wristControl;
    Ref<Object> reachControl;
    std::unique_ptr<ClipSampler> _reloadClip;
};

}  // namespace cinder
