/*
 * Joins the parts of one player's figure and keeps a table of views by connection id. Server data
 * enters through ApplyFromServer for position, ApplyVisual for body state and the ApplyPublic
 * methods for looks, info and vitals, and is handed to the part that owns it; many other methods
 * are plain forwards. OnFrame then places the figure, animates it from the placement just made,
 * and fits the hit box, overhead plate and footsteps to the result. Parts call back into the view
 * for what they share, such as position and held weapon. Init must run before Find can return the
 * view.
 */
#include "client/player/view/player_view.h"

#include <fmt/format.h>

#include "base/text.h"
#include "client/combat/attack/attack_button_handler.h"
#include "client/combat/attack/weapon_range_indicator.h"
#include "client/combat/effects/player_burn_effect.h"
#include "client/combat/targeting/combat_geometry.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/camera/main_camera.h"
#include "client/player/view/effects/christmas_star_halo.h"
#include "client/player/view/effects/player_swim_visual.h"
#include "client/player/view/parts/footsteps.h"
#include "client/player/view/parts/player_equipment.h"
#include "client/player/view/parts/player_movement.h"
#include "client/player/view/parts/player_overhead.h"
#include "client/player/view/parts/player_pose.h"
#include "client/shell/audio/game_audio_listener_owner.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "client/world/overhead_spacing.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/player/player_state.h"

namespace cinder {
namespace {

// A local static is built on first use, so the table exists however early the first call comes.
std::map<int32_t, Ref<PlayerView>>& Table() {
    static std::map<int32_t, Ref<PlayerView>> table;
    return table;
}

constexpr std::string_view kChristmasStar = "Рождественская звезда";

}  // namespace

/// Where the movement reads and writes the view's place in the world.
class PlayerView::MovementBody final : public PlayerMovement::Body {
public:
    // Does no more than store the reference, since the view is still being constructed when this
    // runs.
    explicit MovementBody(PlayerView& view) : _view(view) {}
    Vec2 Position() const override { return _view.GetWorldPosition(); }
    void Place(Vec2 position) override { _view.SetWorldPosition(position); }
    // An empty result means there is no input client at all, which differs from an input of zero.
    std::optional<Vec2> MoveInput() const override {
        if (!_view.inputClient) return std::nullopt;
        return _view.inputClient->CurrentMoveInput();
    }

private:
    PlayerView& _view;
};

void PlayerView::Describe(TypeBuilder<PlayerView>& type) {
    type.Field("inputClient", &PlayerView::inputClient);
    type.Field("audioListener", &PlayerView::audioListener);
    type.Field("image_player", &PlayerView::image_player);
    type.Field("body_player", &PlayerView::body_player);
    type.Field("animator", &PlayerView::animator);
    type.Field("anim", &PlayerView::anim);
    type.Field("torchLight", &PlayerView::torchLight);
    type.Field("faerLight", &PlayerView::faerLight);
    type.Field("figureBox", &PlayerView::figureBox);
    type.Field("lyingFigureBox", &PlayerView::lyingFigureBox);
    type.Field("uiCanvas", &PlayerView::uiCanvas);
    type.Field("informationHealchPlayerl", &PlayerView::informationHealchPlayerl);
    type.Field("nameText", &PlayerView::nameText);
    type.Field("namePlayer", &PlayerView::namePlayer);
    type.Field("clanNameText", &PlayerView::clanNameText);
    type.Field("levelNadGolovoi", &PlayerView::levelNadGolovoi);
    type.Field("healchTextNadGolovoi", &PlayerView::healchTextNadGolovoi);
    type.Field("BarHelchNadGolovoi", &PlayerView::BarHelchNadGolovoi);
    type.Field("rankInsigniaImage", &PlayerView::rankInsigniaImage);
    type.Field("chatPanel", &PlayerView::chatPanel);
    type.Field("chatText", &PlayerView::chatText);
    type.Field("damageTextPrefab", &PlayerView::damageTextPrefab);
    type.Field("messageDuration", &PlayerView::messageDuration);
    type.Field("dist_standart_atak", &PlayerView::dist_standart_atak);
    // This and the next two values live in parts, so they go through accessors in place of member
    // pointers. The constructor has already built those parts.
    type.Field(
        "footstepRunClips", [](const PlayerView& view) { return view._footsteps->footstepRunClips; },
        [](PlayerView& view, std::vector<Asset<AudioClip>> clips) { view._footsteps->footstepRunClips = clips; });
    type.Field(
        "snapDistance", [](const PlayerView& view) { return view._movement->tuning.snapDistance; },
        [](PlayerView& view, float value) { view._movement->tuning.snapDistance = value; });
    type.Field(
        "interpBacktime", [](const PlayerView& view) { return view._movement->tuning.interpBacktime; },
        [](PlayerView& view, double value) { view._movement->tuning.interpBacktime = value; });
}

// An entry can outlive what it refers to, so test each Ref before use. Destroying a view erases
// its entry, which invalidates an iterator standing on it.
const std::map<int32_t, Ref<PlayerView>>& PlayerView::ById() {
    return Table();
}

PlayerView* PlayerView::Find(int32_t connectionId) {
    const auto found = Table().find(connectionId);
    return found == Table().end() ? nullptr : found->second.Get();
}

// _movement takes a reference to *_movementBody. Members are initialised in declaration order, so
// the body must stay declared ahead of the movement. Parts that receive *this here must not use
// the view yet, as it is incomplete.
PlayerView::PlayerView()
    : _movementBody(std::make_unique<MovementBody>(*this)),
      _movement(std::make_unique<PlayerMovement>(*_movementBody)),
      _pose(std::make_unique<PlayerPose>(*this)),
      _footsteps(std::make_unique<Footsteps>()),
      _equipment(std::make_unique<PlayerEquipment>(*this)),
      _overhead(std::make_unique<PlayerOverhead>(*this)) {}

// Defined here because the unique_ptr members need complete types to delete, and MovementBody is
// complete nowhere else.
PlayerView::~PlayerView() = default;

void PlayerView::OnCreate() {
    // The body moves as a whole: a move reaches its parts when they are read, without walking them.
    Owner().SetMovesAsWhole(true);
    _figure = FigureParts<SpriteRenderer>::Find(Owner());
    // The search includes inactive children, so flames that start switched off are found too.
    if (PlayerBurnEffect* flames = Owner().FindInChildren<PlayerBurnEffect>(Include::Inactive)) burnEffect = *flames;
    // Taken at creation, before anything can move the body under another parent. IsBodyHome and
    // PutBodyHome rely on it.
    if (image_player) {
        _bodyHomeParent = image_player->Parent();
        _bodyHome = Placement::Of(*image_player);
    }
    // Uses the swim visual that the object already has, and adds one if there is none.
    auto* swim = Owner().Get<PlayerSwimVisual>();
    (swim ? *swim : Owner().Add<PlayerSwimVisual>()).Init(*this);
    _overhead->ApplyClanName("");
    _overhead->CaptureHome();
}

void PlayerView::OnStart() {
    _footsteps->EnsureSource(Owner());
    _overhead->SetUpCanvas();
}

// Bind here and Unbind in OnDisable form a pair, so a disabled view is not left bound.
void PlayerView::OnEnable() {
    CombatGeometry::Bind(*this);
    Listen(LocalizationManager::OnLanguageChanged(), [this] { _overhead->RefreshAdminPrefix(); });
}

// The star and the reload are ended here so that neither is still showing when the view is enabled
// again.
void PlayerView::OnDisable() {
    SetChristmasStar(false);
    EndReloadPose();
    CombatGeometry::Unbind(*this);
}

// Init may have given this id to a newer view. If view B replaced view A under id 7, destroying A
// must leave B's entry alone.
void PlayerView::OnDestroy() {
    const auto found = Table().find(_connectionId);
    if (found != Table().end() && found->second.Get() == this) Table().erase(found);
}

// Identity ------------------------------------------------------------------------------------------------------------

void PlayerView::Init(int32_t Connid, std::string_view displayName) {
    _connectionId = Connid;
    // Replaces any earlier view under the same id.
    Table()[Connid] = *this;
    _overhead->InitName(Connid, displayName);
    _overhead->ApplyClanName(_overhead->ClanName());
    // Motion measured before this point must not count towards the new player's speed.
    ResetInterpolationState();
}

// Both changes are worked out before _isLocal is overwritten. Spacing and slot lists react to a
// change alone, while the input, listener and movement settings are applied on each call and may
// be repeated freely.
void PlayerView::SetLocal(bool isLocal) {
    const bool becomesLocal = isLocal && !_isLocal;
    const bool stopsBeingLocal = !isLocal && _isLocal;
    _isLocal = isLocal;
    if (Object* figure = image_player.Get(); figure && becomesLocal)
        OverheadSpacing::KeepClearOf(Owner(), *figure, uiCanvas.Get());
    if (stopsBeingLocal) OverheadSpacing::LetGoOf(Owner());
    if (inputClient) inputClient->SetEnabled(isLocal);
    if (audioListener) audioListener->SetEnabled(isLocal);
    // Comes after the listener was switched, so the refresh sees its new state.
    GameAudioListenerOwner::RefreshNow();
    _movement->SetLocal(isLocal);
    if (becomesLocal && InventoryUI::Instance) InventoryUI::Instance->InitSlotLists();
}

// Does nothing for other players, so SetLocal(true) has to come first. A camera or attack button
// that does not exist yet is skipped and not retried here.
void PlayerView::StartLocalSystems() {
    if (!_isLocal) return;
    if (MainCamera* camera = MainCamera::Instatnce.Get()) {
        camera->SetFollowTarget(&Owner(), false);
        camera->StartInisialization();
    }
    if (AttackButtonHandler* attack = AttackButtonHandler::Instance.Get()) attack->StartInisialization();
    WeaponRangeIndicator::AttachToLocalPlayer(&Owner());
}

// Movement ------------------------------------------------------------------------------------------------------------

void PlayerView::ApplyFromServer(Vec2 serverPos, double serverTime) {
    _movement->Receive(serverPos, serverTime, IsRiding());
}

Vec2 PlayerView::GetWorldPosition() const {
    return Owner().Position2D();
}

// Depth is set to 0 whatever it was before. The second argument has no effect.
void PlayerView::SetWorldPosition(Vec2 position, bool) {
    Owner().SetPosition(Vec3(position, 0));
}

// Resets the parts together after a jump. Otherwise the pose would read a jump of 20 units in a
// 0.02 second frame as 1000 units a second and race the animation.
void PlayerView::ResetInterpolationState() {
    _movement->Reset();
    _pose->ResetMotion();
    _footsteps->Reset();
}

// Serves both mounting and dismounting. The last client position is written after the reset, so it
// ends as worldPos whatever the reset does to it.
void PlayerView::SetMountedByBike(bool mounted, Vec2 worldPos) {
    bikeController = mounted;
    ResetInterpolationState();
    SetWorldPosition(worldPos);
    _movement->SetLastPositionClient(worldPos);
}

// Both boxes count, because FitFigureBox swaps them as the player goes down and gets up. A missing
// box matches nothing.
bool PlayerView::IsFigureBox(const Collider& collider) const {
    const Object& owner = collider.Owner();
    return &owner == figureBox.Get() || &owner == lyingFigureBox.Get();
}

// A view without a body image or a recorded home counts as home, so callers need no special case
// for it.
bool PlayerView::IsBodyHome() const {
    if (!image_player || !_bodyHomeParent) return true;
    return image_player->Parent() == _bodyHomeParent.Get();
}

// The local placement is overwritten in full after the parent changes, so nothing remains of where
// the body was. Without a recorded home the body stays where it is.
void PlayerView::PutBodyHome(Object& body) const {
    if (!_bodyHomeParent) return;
    body.SetParent(_bodyHomeParent.Get(), Keep::LocalPlacement);
    body.SetLocalPosition(BodyHomeLocalPos());
    body.SetLocalRotation(BodyHomeLocalRot());
    body.SetLocalScale(BodyHomeLocalScale());
}

// The order matters: the pose measures how far the figure moved, so the movement must place it
// first. While bikeController is set the movement is not stepped and does not compete for the
// position.
void PlayerView::OnFrame() {
    const float frameSeconds = Time::Delta();
    if (bikeController) {
        _pose->RefreshCombatAnimatorState();
    } else {
        _movement->Step(Time::RealNow(), frameSeconds);
    }
    _pose->UpdateMotion(frameSeconds);
    _pose->FitFigureBox();
    // A downed body that hangs under another parent does not lower the plate, the same condition
    // that FitFigureBox uses for the lying box.
    _overhead->FollowFigure(IsDowned() && IsBodyHome());
    // Footsteps are stepped for the local player alone.
    if (!_isLocal) return;
    const AnimatorState resolved = _pose->Resolved();
    const bool walking = !IsRiding() && resolved.legs == PlayerPose::LegsWalkAnim;
    // The same formula and inputs as in UpdateMotion, so the steps keep time with the legs.
    const float speed = PlayerPose::AnimatorSpeed(resolved, _pose->SmoothedVisualSpeed(), IsRiding(), _pose->playback);
    _footsteps->Step(Owner(), walking, speed, frameSeconds);
}

// Pose ----------------------------------------------------------------------------------------------------------------

void PlayerView::ApplyVisual(const PlayerStateNet& state) {
    _movement->SetAuthoritativeSpeed(state.speed);
    constexpr float kReportedMoving = 0.01f;
    // A speed at or below the threshold is not passed on, so stopping does not write a zero into
    // the registry from here.
    if (_isLocal && state.speed > kReportedMoving) {
        if (PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get())
            registry->SetServerSpeed(state.speed);
    }
    _pose->ApplyState(state);
    // Until a real name has arrived, the id in the state is enough for a placeholder.
    _overhead->ShowPlaceholderUnlessNamed(state.connectionId);
}

// The flag stays up until it is called with false. While the melee flag is up too, melee wins.
void PlayerView::SetShootVisualActive(bool active) {
    _pose->SetShootVisualActive(active);
}

void PlayerView::SetMeleeVisualActive(bool active) {
    _pose->SetMeleeVisualActive(active);
}

void PlayerView::SetLocalFacingOverride(int facingSign) {
    _pose->SetLocalFacingOverride(facingSign);
}

void PlayerView::SetFishing(bool fishing) {
    _pose->SetFishing(fishing);
}

// `start` must come from the Time::RealNow clock, because a reload waiting for its weapon is
// checked against it.
void PlayerView::BeginReloadPose(std::string_view weapon, float duration, double start) {
    _pose->BeginReloadPose(weapon, duration, start);
}

void PlayerView::EndReloadPose() {
    _pose->EndReloadPose();
}

bool PlayerView::IsDowned() const {
    return _pose->IsDowned();
}

bool PlayerView::IsPlayingEmote() const {
    return _pose->IsPlayingEmote();
}

bool PlayerView::IsFishing() const {
    return _pose->IsFishing();
}

bool PlayerView::UseRangedSupportPose() const {
    return _pose->UseRangedSupportPose();
}

bool PlayerView::AllowReloadHands() const {
    return _pose->AllowReloadHands();
}

// Call this once ItemWepon() already returns the new weapon, since the pose reads it from there.
void PlayerView::WeaponChanged() {
    _pose->WeaponChanged();
}

// At most one light shows; a mode other than Torch or Flare hides both.
void PlayerView::SetLightMode(LightMode mode) {
    currentLightMode = mode;
    SetShown(torchLight, mode == LightMode::Torch);
    SetShown(faerLight, mode == LightMode::Flare);
}

// The pose calls this with each reported state, mostly with false. The object is therefore created
// on first show, and later calls switch it on or off.
void PlayerView::SetChristmasStar(bool visible) {
    if (!_christmasStar) {
        if (!visible) return;
        Object& star = Object::Create(std::string(kChristmasStar), &Owner());
        star.Add<ChristmasStarHalo>();
        _christmasStar = star;
    }
    _christmasStar->SetActive(visible);
}

// Equipment and look --------------------------------------------------------------------------------------------------

void PlayerView::ApplyPublicAppearance(const PlayerPublicAppearanceState& appearance) {
    _equipment->ApplyPublicAppearance(appearance);
}

void PlayerView::SetHead(std::string_view name) {
    _equipment->SetHead(name);
}

void PlayerView::SetBody(std::string_view name) {
    _equipment->SetBody(name);
}

void PlayerView::SetLegs(std::string_view name) {
    _equipment->SetLegs(name);
}

void PlayerView::SetBoots(std::string_view name) {
    _equipment->SetBoots(name);
}

// PlayerPose passes Wepon() back in to bring the weapon back after fishing, so the name can point
// into the string that the equipment itself holds.
void PlayerView::SetWepon(std::string_view name) {
    _equipment->SetWepon(name);
    WeaponRangeIndicator::RefreshLocal();
}

void PlayerView::SetWepon_2(std::string_view name) {
    _equipment->SetWepon_2(name);
}

void PlayerView::SetHeldSprite(Asset<Sprite> sprite, Vec2 offsetPixels) {
    _equipment->SetHeldSprite(sprite, offsetPixels);
}

void PlayerView::RefreshPaintedEquipment() {
    _equipment->RefreshPaintedEquipment();
}

void PlayerView::SetLook(std::string_view look) {
    _equipment->SetLook(look);
}

void PlayerView::RefreshLook() {
    _equipment->RefreshLook();
}

const std::string& PlayerView::LookString() const {
    return _equipment->LookString();
}

// Null when no look is set. The pointer aims into the equipment's own value, so do not keep it
// past a change of look.
const CharacterLook* PlayerView::Look() const {
    const auto& look = _equipment->Look();
    return look ? &*look : nullptr;
}

const std::string& PlayerView::Wepon() const {
    return _equipment->Wepon();
}

const std::string& PlayerView::Wepon_2() const {
    return _equipment->Wepon_2();
}

// May be empty, so test it before reading the item.
const Asset<ItemScriptblObjectsOnline>& PlayerView::ItemWepon() const {
    return _equipment->ItemWepon();
}

// Overhead ------------------------------------------------------------------------------------------------------------

Color PlayerView::ResolveRelationshipHealthColor(const PlayerClientRegistry* registry, bool targetPvpEnabled,
                                                 int32_t targetGroupId, std::string_view targetClanName,
                                                 bool isLocalTarget) {
    // Left empty without a registry, which differs from a local player with no ties. A local
    // player whose public info has not arrived gets group 0, while the clan name comes from the
    // registry itself.
    std::optional<LocalTies> local;
    if (registry) {
        const auto& info = registry->PublicInfo();
        const auto own = info.find(registry->LocalConnectionId);
        local = LocalTies{.groupId = own != info.end() ? own->second.groupId : 0, .clanName = registry->clan_name};
    }
    return PlayerOverhead::RelationshipColor(local, targetPvpEnabled, targetGroupId, targetClanName, isLocalTarget);
}

Color PlayerView::RelationshipHealthColor() const {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return PlayerOverhead::FriendlyNeutralHpColor;
    // The id is compared as well as the flag, so the answer does not depend on SetLocal having
    // run. The test for above 0 keeps an unset local id of 0 from matching a view whose id is also
    // 0.
    const bool isLocalTarget =
        _isLocal || (registry->LocalConnectionId > 0 && registry->LocalConnectionId == _connectionId);
    const auto& modes = Service<ModesOutlet>();
    // Outside a match the PvP controller counts everyone an enemy: only a match's other side is one here.
    const bool matchEnemy = modes.IsInPvpMatch() && modes.IsMatchEnemy(_connectionId);
    // A duel or match opponent is red even if he shares the local player's group or clan, so this
    // comes before the relationship colour.
    if (!isLocalTarget && (modes.IsDuelOpponent(_connectionId) || matchEnemy)) {
        return PlayerOverhead::EnemyPvpHpColor;
    }
    return ResolveRelationshipHealthColor(registry, _overhead->IsPvpEnabled(), _overhead->GroupId(),
                                          _overhead->ClanName(), isLocalTarget);
}

// Clears bubbles already on screen once the setting turns them off. With chat enabled there is
// nothing to bring back.
void PlayerView::ApplyOverheadChatVisibilityToAll() {
    if (!SettingsMenuUi::IsOverheadChatDisabled()) return;
    for (const auto& [id, view] : Table()) {
        if (view) view->HideOverheadChatNow();
    }
}

void PlayerView::UpdateDisplayName(std::string_view displayName) {
    _overhead->UpdateDisplayName(displayName);
}

void PlayerView::ApplyPublicInfo(const PlayerPublicInfoState& info) {
    _overhead->ApplyPublicInfo(info);
}

void PlayerView::ApplyPublicVitals(const PlayerPublicVitalsState& vitals) {
    _overhead->ApplyPublicVitals(vitals);
}

void PlayerView::ApplyClanName(std::string_view clanName) {
    _overhead->ApplyClanName(clanName);
}

void PlayerView::ApplyRank(int32_t rankId) {
    _overhead->ApplyRank(rankId);
}

void PlayerView::RefreshRankInsignia() {
    _overhead->RefreshRankInsignia();
}

// Switches the insignia's whole object and leaves the stored rank alone.
void PlayerView::SetOverheadRankVisible(bool visible) {
    if (rankInsigniaImage) rankInsigniaImage->Owner().SetActive(visible);
}

void PlayerView::UpdateHealthBarColor() {
    _overhead->UpdateHealthBarColor();
}

void PlayerView::ShowFloatingText(float amount, bool isHeal) {
    _overhead->ShowFloatingText(amount, isHeal);
}

void PlayerView::SpawnFloatText(std::string_view text, Color color) {
    _overhead->SpawnFloatText(text, color);
}

void PlayerView::SendMassage(std::string_view message) {
    // The described field belongs to the view, while the overhead keeps its own with a default of
    // 5. Copying it at each message lets a changed value take effect from the next bubble.
    _overhead->messageDuration = messageDuration;
    _overhead->SendMassage(message);
}

void PlayerView::HideOverheadChatNow() {
    _overhead->HideChatNow();
}

void PlayerView::SetMapRenderVisible(bool visible) {
    _overhead->SetMapRenderVisible(visible);
}

bool PlayerView::IsPvpEnabled() const {
    return _overhead->IsPvpEnabled();
}

int32_t PlayerView::GroupId() const {
    return _overhead->GroupId();
}

const std::string& PlayerView::ClanName() const {
    return _overhead->ClanName();
}

// The overhead holds -1 until a rank arrives and clamps it on reading, so 0 can mean either rank 0
// or not known yet.
int32_t PlayerView::RankId() const {
    return _overhead->RankId();
}

// Starts at 0, so before the first vitals this cannot be told from a player with no health left.
int32_t PlayerView::Healch() const {
    return _overhead->Healch();
}

// Also 0 before the first vitals, so check it before dividing by it.
int32_t PlayerView::PublicMaxHealth() const {
    return _overhead->PublicMaxHealth();
}

}  // namespace cinder
