/*
 * Shows one ally from server states: position is smoothed over time, everything else is applied at
 * once. ApplyFromServer puts timed positions into a buffer and estimates the server clock, and
 * OnFrame plays the buffer back interpBacktime behind that clock. ApplyVisual sets health, name,
 * animation and facing and starts the shot sound, which OnFrame then repeats.
 * ResetInterpolationState has to run before a view starts on another ally, or old samples would be
 * blended with new ones.
 */
#include "client/combat/allies/ally_npc_view.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "client/combat/allies/radius_circle_scaler.h"
#include "client/combat/allies/turret_radius_union.h"
#include "client/combat/feedback/damage_floating_text.h"
#include "client/combat/targeting/combat_geometry.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/item_lookup.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/audio/sfx_limiter.h"
#include "client/shell/audio/volumes.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/localized.h"
#include "client/shell/localization/naming.h"
#include "client/world/interaction/world_interaction_anchor.h"
#include "client/world/world_layers.h"
#include "engine/animation/animator.h"
#include "engine/animation/condition.h"
#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sorting/sorting_layers.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/fortification.h"

namespace cinder {
namespace {

constexpr size_t kMaxSamples = 90;
constexpr size_t kInitialSamples = 64;
// Health bar colour used while there is no player registry to judge the relationship by.
constexpr Color kNoRegistryColor{1, 235 / 255.0f, 4 / 255.0f, 1};
constexpr Color kEnemyColor{1, 0, 0, 1};

// Outside a PvP match the owner is not even looked up, so nobody counts as an enemy here.
bool IsMatchEnemy(int32_t owner) {
    const ModesOutlet& modes = Service<ModesOutlet>();
    return modes.IsInPvpMatch() && modes.IsMatchEnemy(owner);
}

// Gives null for a connection without public info; callers then keep the values they have.
const PlayerPublicInfoState* PublicInfoOf(const PlayerClientRegistry& registry, int32_t connectionId) {
    const auto found = registry.PublicInfo().find(connectionId);
    return found == registry.PublicInfo().end() ? nullptr : &found->second;
}

}  // namespace

void AllyNpcView::Describe(TypeBuilder<AllyNpcView>& type) {
    type.Field("worldCanvas", &AllyNpcView::worldCanvas);
    type.Field("nameText", &AllyNpcView::nameText);
    type.Field("levelText", &AllyNpcView::levelText);
    type.Field("hpText", &AllyNpcView::hpText);
    type.Field("hpBar", &AllyNpcView::hpBar);
    type.Field("image_nps", &AllyNpcView::image_nps);
    type.Field("animator", &AllyNpcView::animator);
    type.Field("displayNameOverride", &AllyNpcView::displayNameOverride);
    type.Field("displayNameOverrideTranslations", &AllyNpcView::displayNameOverrideTranslations);
    type.Field("facesLeftByDefault", &AllyNpcView::facesLeftByDefault);
    type.Field("showAttackRadius", &AllyNpcView::showAttackRadius);
    type.Field("attackRadiusColor", &AllyNpcView::attackRadiusColor);
    type.Field("friendlyRadiusColor", &AllyNpcView::friendlyRadiusColor);
    type.Field("shootAudioSource", &AllyNpcView::shootAudioSource);
    type.Field("shootClip", &AllyNpcView::shootClip);
    type.Field("shootVolume", &AllyNpcView::shootVolume);
    type.Field("damageTextPrefab", &AllyNpcView::damageTextPrefab);
    type.Field("floatTextLifeTime", &AllyNpcView::floatTextLifeTime);
    type.Field("floatTextOffset", &AllyNpcView::floatTextOffset);
    type.Field("autoTuneInterpolation", &AllyNpcView::autoTuneInterpolation);
    type.Field("autoTunePackets", &AllyNpcView::autoTunePackets);
    type.Field("delayMultiplier", &AllyNpcView::delayMultiplier);
    type.Field("minInterpolationDelay", &AllyNpcView::minInterpolationDelay);
    type.Field("maxInterpolationDelay", &AllyNpcView::maxInterpolationDelay);
    type.Field("interpBacktime", &AllyNpcView::interpBacktime);
    type.Field("snapDistance", &AllyNpcView::snapDistance);
    type.Field("maxExtrapolate", &AllyNpcView::maxExtrapolate);
    type.Field("offsetLerp", &AllyNpcView::offsetLerp);
}

double AllyNpcView::ClientNow() {
    // Position smoothing runs on this clock, while the shot sound is timed with Time::Now. Times
    // from the two must not be mixed.
    return Time::RealNow();
}

std::optional<float> AllyNpcView::HealthFill() const {
    // The bar is the source of the health value: without one the result is empty, and the
    // registry's search for repairable allies skips this view.
    if (!hpBar) return std::nullopt;
    return hpBar->FillAmount();
}

void AllyNpcView::OnCreate() {
    // The ally moves as a whole: a move reaches its parts when they are read, without walking them.
    Owner().SetMovesAsWhole(true);
    buf.reserve(kInitialSamples);
}

void AllyNpcView::OnStart() {
    // Inactive children are searched too, so an animator that is switched off at the start is
    // still found.
    if (!animator) animator = Owner().FindInChildren<Animator>(Include::Inactive);
    if (worldCanvas) WorldSorting::ShowOverPlayers(*worldCanvas);
}

void AllyNpcView::OnEnable() {
    Listen(LocalizationManager::OnLanguageChanged(), [this] {
        // Before a name has been shown there is nothing to translate. The flag also guards
        // ShowName, which uses nameText without a check.
        if (_nameShown) ShowName();
    });
    CombatGeometry::Bind(*this);
    WorldInteractionAnchor::Bind(*this);
    TurretRadiusUnion::Register(*this);
}

void AllyNpcView::OnDisable() {
    // Mirrors OnEnable; each binding made there must be undone here, or a disabled ally would stay
    // registered.
    CombatGeometry::Unbind(*this);
    WorldInteractionAnchor::Unbind(*this);
    TurretRadiusUnion::Unregister(*this);
}

void AllyNpcView::Init(int32_t id) {
    Id = id;
    ResetInterpolationState();
}

float AllyNpcView::ClampedDelay(double delay) const {
    // The minimum wins when the two limits cross.
    return std::max(minInterpolationDelay, std::min(static_cast<float>(delay), maxInterpolationDelay));
}

void AllyNpcView::ResetInterpolationState() {
    // An empty buffer makes the next ApplyFromServer place the object directly, and the cleared
    // offset makes it take the server clock from that packet alone.
    buf.clear();
    _serverTimeOffset = 0;
    _hasOffset = false;
    _hasLastServerSample = false;
    _lastServerSampleTime = 0;
    _lastServerSamplePos = Owner().Position2D();
    _avgServerDt = 0;
    _serverDtCount = 0;
    _estimatedServerSpeed = 0;
    lastPositionClient = Owner().Position2D();
    // The delay tuned so far is kept, only brought within the limits; later packets tune it
    // further.
    interpBacktime = ClampedDelay(interpBacktime);
}

// Smoothing.

void AllyNpcView::ApplyFromServer(Vec2 serverPos, double serverTime) {
    // Runs first because the jump test below uses the speed estimated from this very sample.
    UpdateInterpolationStats(serverPos, serverTime);
    const double now = ClientNow();
    if (!_hasOffset) {
        // The offset is server time minus client time. The first packet sets it outright, since
        // there is nothing to blend with.
        _serverTimeOffset = serverTime - now;
        _hasOffset = true;
    } else {
        const float k = Clamp01(offsetLerp);
        const float old = static_cast<float>(_serverTimeOffset);
        const float seen = static_cast<float>(serverTime - now);
        // Later packets move the offset by the fraction offsetLerp, so one late packet hardly
        // shifts playback. With a fraction of 0.1, an old offset of 10.0 and a seen one of 9.9
        // give 9.99.
        _serverTimeOffset = old + (seen - old) * k;
    }

    if (!buf.empty()) {
        // The allowed step grows by the distance covered in 0.35 s, so that fast allies are not
        // taken for jumping ones. With snapDistance 3 and a speed of 4 it is 3 + 1.4 = 4.4.
        const float reach = snapDistance + std::max(0.0f, _estimatedServerSpeed) * 0.35f;
        if (Distance(buf.back().p, serverPos) <= reach) {
            buf.push_back({serverTime, serverPos});
            // Drops the oldest samples beyond the limit. The object is not moved on this path;
            // OnFrame does that.
            if (buf.size() > kMaxSamples) buf.erase(buf.begin(), buf.end() - kMaxSamples);
            return;
        }
    }
    // The first sample, or a jump: start again from here.
    buf.clear();
    // OnFrame needs two samples. This pair shares one place, so any extrapolation from it has zero
    // speed and the ally stands still until the next packet.
    buf.push_back({serverTime - 0.001, serverPos});
    buf.push_back({serverTime, serverPos});
    Owner().SetPosition(WithDepth(serverPos));
    lastPositionClient = serverPos;
}

void AllyNpcView::UpdateInterpolationStats(Vec2 serverPos, double serverTime) {
    // One sample gives no interval or speed, so it only becomes the reference for the next.
    if (!_hasLastServerSample) {
        _hasLastServerSample = true;
        _lastServerSampleTime = serverTime;
        _lastServerSamplePos = serverPos;
        interpBacktime = ClampedDelay(interpBacktime);
        return;
    }
    const double dt = serverTime - _lastServerSampleTime;
    // Repeated, backward or very long gaps would distort the averages and are left out, yet the
    // sample still becomes the new reference below.
    if (dt > 0.0001 && dt < 1.0) {
        ++_serverDtCount;
        // A running mean without stored history: intervals of 0.1 and 0.2 give 0.1 + 0.1 / 2 =
        // 0.15.
        _avgServerDt = _serverDtCount == 1 ? dt : _avgServerDt + (dt - _avgServerDt) / _serverDtCount;
        const float speed = Distance(serverPos, _lastServerSamplePos) / static_cast<float>(dt);
        // Moves 35% of the way to each new speed. From 0, two readings of 4 give 1.4 and then
        // 2.31.
        _estimatedServerSpeed += (speed - _estimatedServerSpeed) * 0.35f;
        if (autoTuneInterpolation) {
            const float target = ClampedDelay(_avgServerDt * delayMultiplier);
            // The first autoTunePackets intervals set the delay directly for a quick start. After
            // that it moves 5% per packet, as from 0.2 towards 0.3 to 0.205, because a sudden
            // change would show as a jerk in playback.
            if (_serverDtCount > autoTunePackets) {
                const float current = static_cast<float>(interpBacktime);
                interpBacktime = current + (target - current) * 0.05f;
            } else {
                interpBacktime = target;
            }
        }
    }
    _lastServerSampleTime = serverTime;
    _lastServerSamplePos = serverPos;
}

void AllyNpcView::OnFrame() {
    const double now = Time::Now();
    // Stands before the early return, so shots are heard even without enough samples. The next
    // time is counted from now, so shots missed during a long frame are not made up in a burst.
    while (_wasAttacking && now >= _nextShotSoundAt) {
        PlayShootSound();
        _nextShotSoundAt = now + _shotSoundPeriod;
    }
    // The code below reads two samples and needs the clock offset.
    if (buf.size() < 2 || !_hasOffset) return;

    // The moment to show, in server time: client time 100 with an offset of 5 and a delay of 0.2
    // gives 104.8. Samples already passed are then dropped, but two are kept.
    const double renderTime = ClientNow() + _serverTimeOffset - interpBacktime;
    while (buf.size() > 2 && renderTime >= buf[1].t) buf.erase(buf.begin());

    Vec2 position;
    const Sample& a = buf[0];
    const Sample& b = buf[1];
    if (renderTime < a.t) {
        // Before the oldest sample the view waits there rather than leaping to the newest.
        position = a.p;
    } else if (renderTime <= b.t) {
        const double span = b.t - a.t;
        // Halfway between samples at 10.0 and 10.1, a render time of 10.05 gives 0.5. Samples with
        // practically equal times yield 1, the newer place, instead of a division by zero.
        const float k = span > 0.000001 ? static_cast<float>(Clamp01((renderTime - a.t) / span)) : 1.0f;
        position = a.p + (b.p - a.p) * k;
    } else {
        // Playback has overtaken the newest sample, so the ally goes on at the speed between the
        // last two.
        const Sample& l = buf.back();
        const Sample& p = buf[buf.size() - 2];
        const double span = l.t - p.t;
        const Vec2 v = span > 0.000001 ? (l.p - p.p) / static_cast<float>(span) : Vec2();
        double limit = maxExtrapolate;
        // Extrapolation may last at least 1.25 average intervals, held between 0.05 and 0.2 s. An
        // average of 0.1 allows 0.125 s, unless maxExtrapolate is longer. Past the limit the ally
        // waits in place.
        if (_avgServerDt > 0.0001) limit = std::max(limit, Clamp(_avgServerDt * 1.25, 0.05, 0.2));
        const double elapsed = Clamp(renderTime - l.t, 0.0, limit);
        position = l.p + v * static_cast<float>(elapsed);
    }
    Owner().SetPosition(WithDepth(position));
    if (image_nps) {
        ApplyFacing();
        lastPositionClient = position;
    }
    if (_radiusGo && _radiusGo->IsActiveSelf()) ApplyRadiusColor();
}

// The rest of the state.

void AllyNpcView::ApplyVisual(const AllyNpcState& state) {
    // These fields are copied first because the steps below read them: facing uses the flip, and
    // the bar colour uses owner, group and clan.
    _isAlive = state.alive;
    OwnerConnId = state.ownerConnId;
    GroupId = state.groupId;
    _ownerClanName = state.ownerClanName;
    _attackRange = state.attackRange;
    _isTurret = state.isTurret;
    _netFlipX = state.flipX;
    Owner().SetLocalRotation(glm::angleAxis(state.rot * kDegreesToRadians, Vec3(0, 0, 1)));

    SetShown(image_nps, state.alive);
    ApplyFacing();

    if (hpBar) {
        // A maximum below 1 shows an empty bar and avoids dividing by zero; 30 of 120 gives 0.25.
        hpBar->SetFillAmount(state.hpMax < 1 ? 0 : static_cast<float>(state.hp) / state.hpMax);
        UpdateHealthBarColor();
    }
    if (hpText) hpText->SetText(std::to_string(state.hp));
    // The name is resolved through translations and the item catalog, so only when it or the language changes.
    if (nameText && (state.displayName != _shownDisplayName || !_nameShown)) {
        _shownDisplayName = state.displayName;
        ShowName();
    }
    if (levelText) levelText->SetText(state.level < 1 ? std::string() : std::to_string(state.level));

    if (animator) {
        EnsureAnimParams();
        SetAnimBool(hashCalm, !state.run && !state.attack);
        SetAnimBool(hashAttack, state.attack);
        SetAnimBool(hashRun, state.run);
        // Legs and body are set separately, so an ally can walk and shoot at the same time.
        SetAnimInt(hashLegs, state.run ? LegsWalk : LegsIdle);
        SetAnimInt(hashBody, state.attack ? BodyRangedShoot : BodyRangedHold);
    }

    // A dead ally makes no shot sound, even if its state still says that it attacks.
    const bool attacking = state.alive && state.attack;
    // Rounds the interval up to whole ticks: 2.5 ticks become 3. The subtracted 0.001 keeps
    // rounding noise from adding a tick, so 2.0005 stays 2.
    const float ticks = std::ceil(state.attackInterval / ServerAiTick - 0.001f);
    // At least one tick, so an interval of zero cannot make the sound repeat without pause.
    _shotSoundPeriod = std::max(ServerAiTick, ticks * ServerAiTick);
    // Only the start of an attack sounds here. OnFrame repeats it until a state clears
    // _wasAttacking, so the many states of one attack do not each play a shot.
    if (attacking && !_wasAttacking) {
        PlayShootSound();
        _nextShotSoundAt = Time::Now() + _shotSoundPeriod;
    }
    _wasAttacking = attacking;

    UpdateRadiusIndicator();
}

void AllyNpcView::EnsureAnimParams() {
    if (_animParamHashes) return;
    // The set is created before the controller check, so without a controller it exists but is
    // empty, and the setters below then do nothing.
    _animParamHashes.emplace();
    if (!animator || !animator->Controller()) return;
    for (const AnimationParameter& parameter : animator->Parameters()) _animParamHashes->insert(parameter.name);
}

void AllyNpcView::SetAnimBool(std::string_view name, bool value) {
    // Names that the controller does not have are skipped, so controllers with fewer parameters
    // work too.
    if (animator && _animParamHashes && _animParamHashes->contains(name)) animator->SetBool(name, value);
}

void AllyNpcView::SetAnimInt(std::string_view name, int value) {
    if (animator && _animParamHashes && _animParamHashes->contains(name)) animator->SetInt(name, value);
}

void AllyNpcView::PlayShootSound() {
    if (!shootClip) return;
    const float volume = shootVolume * SfxVolume::SavedVolume();
    // The ally's own source takes precedence; the shared limiter is used only without one.
    if (shootAudioSource) return shootAudioSource->PlayOneShot(shootClip, volume);
    SfxLimiter::Play(shootClip, Owner().Position2D(), volume, SfxLimiter::kAllyShotPriority);
}

void AllyNpcView::ApplyFacing() {
    if (!image_nps) return;
    Vec3 scale = image_nps->LocalScale();
    // A positive scale keeps the drawn direction, which is right when both flags agree. Taking the
    // absolute value first keeps the size and makes repeated calls harmless, where a plain
    // negation would flip the image back.
    scale.x = facesLeftByDefault == _netFlipX ? std::abs(scale.x) : -std::abs(scale.x);
    image_nps->SetLocalScale(scale);
}

void AllyNpcView::ShowName() {
    // Requires nameText. ApplyVisual checks it, and the language listener calls this only after a
    // name has been shown.
    nameText->SetText(ResolveNameplateText(_shownDisplayName));
    _nameShown = true;
}

std::string AllyNpcView::ResolveNameplateText(const std::string& serverDisplayName) const {
    // The order is the view's override, the catalog's name for an item called like the ally, the
    // raw server name and finally "Ally".
    if (!displayNameOverride.empty()) {
        return Localized::PickFromJson(displayNameOverride, displayNameOverrideTranslations);
    }
    if (!serverDisplayName.empty()) {
        if (const auto item = FindItem(serverDisplayName)) return ItemNaming::GetDisplayName(item->itemInfo);
        return serverDisplayName;
    }
    return "Ally";
}

// Relationship.

void AllyNpcView::UpdateHealthBarColor() {
    if (!hpBar) return;
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return hpBar->SetColor(kNoRegistryColor);
    const int32_t owner = OwnerConnId;
    const int32_t local = registry->LocalConnectionId;
    // Duel and match enemies are settled before clan and group, so an opponent from the player's
    // own group is still shown as an enemy. Owner 0 skips this test.
    if (owner != 0 && owner != local && (Service<ModesOutlet>().IsDuelOpponent(owner) || IsMatchEnemy(owner))) {
        return hpBar->SetColor(kEnemyColor);
    }
    // What the server sent with the ally comes first; the owner's public info only fills in a zero
    // group or a blank clan.
    std::string clan = _ownerClanName;
    int32_t group = GroupId;
    bool ownerPvp = false;
    if (const PlayerPublicInfoState* info = PublicInfoOf(*registry, owner)) {
        if (group == 0) group = info->groupId;
        ownerPvp = info->pvpEnabled;
        if (IsBlank(clan)) clan = info->clan_name.value_or("");
    }
    // Tests the clan sent with the ally, not the filled-in one, so a clan known only from public
    // info does not turn this on by itself.
    bool pvp = !IsBlank(_ownerClanName) || ownerPvp;
    if (const PlayerPublicInfoState* mine = PublicInfoOf(*registry, local)) pvp = pvp || mine->pvpEnabled;
    hpBar->SetColor(
        PlayerView::ResolveRelationshipHealthColor(registry, pvp, group, clan, owner != 0 && owner == local));
}

bool AllyNpcView::IsFriendlyToLocalPlayer() const {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return false;
    const int32_t owner = OwnerConnId;
    const int32_t local = registry->LocalConnectionId;
    if (owner != 0) {
        // The player's own allies are friendly at once; opponents are then refused before group or
        // clan can make them friends.
        if (owner == local) return true;
        if (Service<ModesOutlet>().IsDuelOpponent(owner) || IsMatchEnemy(owner)) return false;
    }
    if (const PlayerPublicInfoState* mine = PublicInfoOf(*registry, local)) {
        // Group 0 means no group, so two players without one do not match.
        if (mine->groupId != 0 && mine->groupId == GroupId) return true;
    }
    const std::string mineClan = Trim(registry->clan_name);
    const std::string theirs = Trim(_ownerClanName);
    // Clans match regardless of case and outer spaces, and a blank name matches nothing.
    return !mineClan.empty() && !theirs.empty() && EqualsIgnoreCase(mineClan, theirs);
}

// Floating texts.

Asset<Template> AllyNpcView::ResolveDamageTextPrefab() const {
    if (damageTextPrefab) return damageTextPrefab;
    // Falls back to the local player's prefab; the result is null while there is no local player
    // view.
    const PlayerView* local = PlayerClientRegistry::LocalPlayerView();
    return local ? local->damageTextPrefab : nullptr;
}

Canvas* AllyNpcView::ResolveDamageTextCanvas() {
    // Tries the assigned canvas, then one among the children, active or not, then the local
    // player's.
    if (worldCanvas) return worldCanvas.Get();
    if (Canvas* own = Owner().FindInChildren<Canvas>(Include::Inactive)) return own;
    const PlayerView* local = PlayerClientRegistry::LocalPlayerView();
    return local ? local->uiCanvas.Get() : nullptr;
}

void AllyNpcView::SpawnFloatText(std::string_view text, Color32 color) {
    const Asset<Template> source = ResolveDamageTextPrefab();
    Canvas* canvas = ResolveDamageTextCanvas();
    // Without a prefab or a canvas the text is dropped silently.
    if (!source || !canvas) return;
    // The chosen canvas may be switched off, and the text would then stay invisible.
    canvas->Owner().SetActive(true);
    DamageFloatingText::Spawn(source, canvas, Owner().Position() + Vec3(floatTextOffset, 0), text,
                              Color::FromBytes(color), floatTextLifeTime, 1.0f);
}

}  // namespace cinder
