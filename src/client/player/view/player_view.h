#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/color.h"
#include "base/math.h"
#include "client/player/view/figure/figure_parts.h"
#include "client/player/view/figure/placement.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Animator;
class AudioListener;
class Canvas;
class Collider;
class Footsteps;
class Image;
struct ItemScriptblObjectsOnline;
class Label;
class PlayerBurnEffect;
class PlayerClientRegistry;
class PlayerEquipment;
class PlayerInputClient;
class PlayerMovement;
class PlayerOverhead;
class PlayerPose;
class PlayerSupportArm;
class Sprite;
class SpriteRenderer;
class Template;
class UiRect;
struct LocalTies;
struct CharacterLook;
struct PlayerPublicAppearanceState;
struct PlayerPublicInfoState;
struct PlayerPublicVitalsState;
struct PlayerStateNet;

enum class LightMode : uint8_t { None = 0, Torch = 1, Flare = 2 };

/// One player in the world, local or remote. The registry feeds it what the server says; it moves, poses, dresses and
/// labels the figure, through the classes in parts/.
class PlayerView final : public Component {
public:
    static constexpr std::string_view kTemplate = "Prefabs/Игрок/Игрок";
    /// The name of a player who bears the killer's mark, and the mark's icon among the effects.
    static constexpr Color KillerNameColor{1, 0.25f, 0.2f};

    // Values of the animator's "Тело" (body).
    static constexpr int BodyIdleAnim = 0;
    static constexpr int BodyWalkAnim = 1;
    static constexpr int BodyBikeAnim = 2;
    static constexpr int BodyRangedHoldAnim = 3;
    static constexpr int BodyRangedShootAnim = 4;
    static constexpr int BodyReloadAnim = 5;
    static constexpr int BodyCollectAnim = 6;
    static constexpr int BodyMeleeAttackAnim = 7;
    static constexpr int BodyMeleeWeaponAnim = 8;
    static constexpr int BodyDisconnectSitAnim = 9;
    static constexpr int FishingBodyAnim = 10;
    static constexpr int CrawlAnim = 20;

    static void Describe(TypeBuilder<PlayerView>& type);

    /// All views, by connection id.
    static const std::map<int32_t, Ref<PlayerView>>& ById();
    /// Null when that player has no view.
    static PlayerView* Find(int32_t connectionId);

    PlayerView();
    ~PlayerView() override;

    // Identity --------------------------------------------------------------------------------------------------------

    void Init(int32_t Connid, std::string_view displayName);
    int32_t ConnId() const { return _connectionId; }
    bool IsLocal() const { return _isLocal; }
    /// Only the local player's view takes input and hears the world.
    void SetLocal(bool isLocal);
    /// Attaches the camera and the attack controls, if this is the local player.
    void StartLocalSystems();

    // Movement --------------------------------------------------------------------------------------------------------

    /// `serverTime` is on the clock of `Time::RealNow`.
    void ApplyFromServer(Vec2 serverPos, double serverTime);
    Vec2 GetWorldPosition() const;
    /// The second argument changes nothing; callers pass it as the server did.
    void SetWorldPosition(Vec2 position, bool immediate = false);
    void ResetInterpolationState();
    /// The render delay, the buffer and the tuning.
    const PlayerMovement& Movement() const { return *_movement; }

    /// While mounted, the vehicle places the view and server positions are ignored.
    void SetMountedByBike(bool mounted, Vec2 worldPos);
    bool IsMounted() const { return bikeController; }
    /// Mounted, or known to be on a vehicle.
    bool IsRiding() const { return bikeController || currentBikeId != 0; }
    /// False while a vehicle has taken the body for its own child.
    bool IsBodyHome() const;
    /// Where the body hung when the view was created.
    Object* BodyHomeParent() const { return _bodyHomeParent.Get(); }
    /// The body's local placement under that parent.
    const Vec3& BodyHomeLocalPos() const { return _bodyHome.position; }
    const Quat& BodyHomeLocalRot() const { return _bodyHome.rotation; }
    const Vec3& BodyHomeLocalScale() const { return _bodyHome.scale; }
    /// Hangs the body back under its home parent, where it was when the view was created.
    void PutBodyHome(Object& body) const;

    /// The vehicle that the local player rides, or 0. Written by the vehicle registry.
    int32_t currentBikeId = 0;

    // Pose ------------------------------------------------------------------------------------------------------------

    void ApplyVisual(const PlayerStateNet& state);
    void SetShootVisualActive(bool active);
    void SetMeleeVisualActive(bool active);
    /// Makes the body face that way whatever the server says; 0 ends it.
    void SetLocalFacingOverride(int facingSign);
    void ClearLocalFacingOverride() { SetLocalFacingOverride(0); }
    void SetFishing(bool fishing);
    /// `weapon` is an item key, and `start` is on the clock of `Time::RealNow`.
    void BeginReloadPose(std::string_view weapon, float duration, double start);
    void EndReloadPose();
    bool IsDowned() const;
    bool IsPlayingEmote() const;
    bool IsFishing() const;
    /// Read by the support arm.
    bool UseRangedSupportPose() const;
    bool AllowReloadHands() const;
    const PlayerPose& Pose() const { return *_pose; }
    /// Holds a gun with both hands; null until the view first holds one.
    PlayerSupportArm* SupportArm() const { return supportArm.Get(); }

    LightMode CurrentLightMode() const { return currentLightMode; }
    void SetLightMode(LightMode mode);
    void SetChristmasStar(bool visible);

    // Equipment and look. Items are named by their keys; an unknown one counts as none. -------------------------------

    void ApplyPublicAppearance(const PlayerPublicAppearanceState& appearance);
    void SetHead(std::string_view name);
    void SetBody(std::string_view name);
    void SetLegs(std::string_view name);
    void SetBoots(std::string_view name);
    void SetWepon(std::string_view name);
    void SetWepon_2(std::string_view name);
    void SetHeldSprite(Asset<Sprite> sprite, Vec2 offsetPixels);
    void RefreshPaintedEquipment();
    /// Takes the wire text of a `CharacterLook`.
    void SetLook(std::string_view look);
    void RefreshLook();

    const std::string& LookString() const;
    /// Null when the look text was refused or is empty.
    const CharacterLook* Look() const;
    /// The keys of the held weapon and of the second one.
    const std::string& Wepon() const;
    const std::string& Wepon_2() const;
    /// The held weapon, or null.
    const Asset<ItemScriptblObjectsOnline>& ItemWepon() const;
    /// Known once the view has been created.
    const FigureParts<SpriteRenderer>& Figure() const { return _figure; }

    // Overhead --------------------------------------------------------------------------------------------------------

    /// The colour of the health bar of anything that belongs to a player with these ties.
    static Color ResolveRelationshipHealthColor(const PlayerClientRegistry* registry, bool targetPvpEnabled,
                                                int32_t targetGroupId, std::string_view targetClanName,
                                                bool isLocalTarget);
    /// The colour of this player's own bar.
    Color RelationshipHealthColor() const;
    /// Hides every bubble if the player has switched them off.
    static void ApplyOverheadChatVisibilityToAll();

    void UpdateDisplayName(std::string_view displayName);
    void ApplyPublicInfo(const PlayerPublicInfoState& info);
    void ApplyPublicVitals(const PlayerPublicVitalsState& vitals);
    void ApplyClanName(std::string_view clanName);
    void ApplyRank(int32_t rankId);
    void RefreshRankInsignia();
    void SetOverheadRankVisible(bool visible);
    void UpdateHealthBarColor();
    void ShowFloatingText(float amount, bool isHeal);
    void SpawnFloatText(std::string_view text, Color color);
    /// Shows a chat message in the bubble.
    void SendMassage(std::string_view message);
    void HideOverheadChatNow();
    /// Hides the player while the map is drawn, and brings back exactly what it hid.
    void SetMapRenderVisible(bool visible);

    bool IsPvpEnabled() const;
    int32_t GroupId() const;
    const std::string& ClanName() const;
    int32_t RankId() const;
    int32_t Healch() const;
    /// 0 until it is known.
    int32_t PublicMaxHealth() const;
    bool IsKnownDead() const { return PublicMaxHealth() >= 1 && Healch() <= 0; }

    // Parts of the template; any may be missing. ----------------------------------------------------------------------

    Ref<PlayerInputClient> inputClient;
    Ref<AudioListener> audioListener;
    Ref<Object> image_player;  ///< The body, whose children are the bones.
    Ref<Object> body_player;   ///< What a vehicle takes when the player mounts.
    Ref<Animator> animator;
    Ref<Animator> anim;  ///< A second animator with the same parameters.
    Ref<Object> torchLight;
    Ref<Object> faerLight;  ///< The light of a flare.
    /// Where a shot strikes the standing figure and a click finds it, from the boots to the top of the head.
    Ref<Object> figureBox;
    /// The same while he lies downed, along the body from the boots to the head.
    Ref<Object> lyingFigureBox;
    /// Whether the collider is one of those two boxes, which are there to be aimed at and clicked: they set off no
    /// zone, which his feet do.
    bool IsFigureBox(const Collider& collider) const;
    /// The flames inside the template, found when the view wakes.
    Ref<PlayerBurnEffect> burnEffect;

    Ref<Canvas> uiCanvas;
    Ref<Object> informationHealchPlayerl;  ///< Name and health, which vehicles hide.
    Ref<Label> nameText;
    Ref<Label> namePlayer;  ///< A second label for the name.
    Ref<Label> clanNameText;
    Ref<Label> levelNadGolovoi;  ///< "Nad golovoi" is "overhead".
    Ref<Label> healchTextNadGolovoi;
    Ref<Image> BarHelchNadGolovoi;
    Ref<Image> rankInsigniaImage;
    Ref<UiRect> chatPanel;
    Ref<Label> chatText;
    Asset<Template> damageTextPrefab;
    float messageDuration = 5;  ///< Seconds that a chat bubble shows.

    /// The reach of an attack without a weapon.
    float dist_standart_atak = 2;

private:
    friend class PlayerEquipment;
    friend class PlayerPose;
    class MovementBody;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// The held weapon changed: pending and observed reloads, and the pose.
    void WeaponChanged();

    int32_t _connectionId = 0;
    bool _isLocal = false;
    bool bikeController = false;
    LightMode currentLightMode = LightMode::None;
    FigureParts<SpriteRenderer> _figure;
    Ref<Object> _bodyHomeParent;
    Placement _bodyHome;
    Ref<Object> _christmasStar;
    Ref<PlayerSupportArm> supportArm;

    std::unique_ptr<MovementBody> _movementBody;
    std::unique_ptr<PlayerMovement> _movement;
    std::unique_ptr<PlayerPose> _pose;
    std::unique_ptr<Footsteps> _footsteps;
    std::unique_ptr<PlayerEquipment> _equipment;
    std::unique_ptr<PlayerOverhead> _overhead;
};

}  // namespace cinder
