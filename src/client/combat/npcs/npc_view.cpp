/*
 * Turns the server's states for one creature into what the player sees and hears: a smoothed
 * position, a facing, a nameplate, floating numbers, a blast and sounds. Init clears what a
 * previous creature left; after it, each state comes as ApplyFromServer for the position and
 * ApplyVisual for the rest. Positions go into motion, and OnFrame plays them back, turns the image
 * and renames the plate when the language changes. ApplyVisual compares each new state with values
 * remembered from the last, so it overwrites them after the steps that read them.
 */
#include "client/combat/npcs/npc_view.h"

#include <algorithm>
#include <cmath>

#include "client/combat/effects/player_burn_effect.h"
#include "client/combat/feedback/damage_floating_text.h"
#include "client/combat/feedback/destroy_after_animation.h"
#include "client/combat/feedback/floating_text_pool.h"
#include "client/combat/feedback/npc_floating_text.h"
#include "client/combat/npcs/pomeha_head_glow.h"
#include "client/combat/targeting/combat_geometry.h"
#include "client/combat/warnings/bomber_telegraph.h"
#include "client/items/corpses/npc_death_facing_cache.h"
#include "client/shell/audio/volumes.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/naming.h"
#include "client/world/depth/actor_facing_2d.h"
#include "client/world/world_layers.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/protocol/messages/world/npc.h"

namespace cinder {
namespace {

constexpr int32_t kBomberKind = 24;
constexpr float kBomberRadius = 3.5f;
constexpr float kBomberCharge = 0.8f;
constexpr double kSuppressAfterFloatText = 0.2;
constexpr std::string_view kNecrossenta = "Некроссента";
constexpr std::string_view kRazdiratel = "Раздиратель";
constexpr Color32 kLoss{255, 0, 0, 255};
constexpr Color32 kGain{0, 255, 0, 255};

/// What all creature views share: the canvas of their floating texts and the language they last named themselves in.
struct NpcViewsShared {
    Ref<Canvas> _floatingTextCanvas;
    // Counts language changes. A reset view holds -1, below the starting 0, so its first state
    // writes the name.
    int32_t _langVersion = 0;
    Subscription languageChanges = LocalizationManager::OnLanguageChanged().Subscribe([this] { ++_langVersion; });
};

// The catalogue's name for the kind wins; the server's name serves where the catalogue gives an
// empty one or the bare "NPC". The plate can therefore differ from DisplayName(), which returns
// the server's name.
std::string ResolveNameplateText(int32_t kind, const std::string& displayName) {
    std::string name = NpcNaming::GetDisplayName(NpcCatalog::Get(kind));
    if (!name.empty() && name != "NPC") return name;
    return displayName.empty() ? "NPC" : displayName;
}

}  // namespace

void NpcView::Describe(TypeBuilder<NpcView>& type) {
    type.Field("worldCanvas", &NpcView::worldCanvas);
    type.Field("nameText", &NpcView::nameText);
    type.Field("levelText", &NpcView::levelText);
    type.Field("hpBar", &NpcView::hpBar);
    type.Field("hpText", &NpcView::hpText);
    type.Field("image_nps", &NpcView::image_nps);
    type.Field("animator", &NpcView::animator);
    type.Field("description", &NpcView::description);
    type.Field("damageTextPrefab", &NpcView::damageTextPrefab);
    type.Field("floatTextLifeTime", &NpcView::floatTextLifeTime);
    type.Field("floatTextOffset", &NpcView::floatTextOffset);
    type.Field("attackClip", &NpcView::attackClip);
    type.Field("attackAudioVolume", &NpcView::attackAudioVolume);
    type.Field("necrossentaScreamClip", &NpcView::necrossentaScreamClip);
    type.Field("necrossentaScreamVolume", &NpcView::necrossentaScreamVolume);
    type.Field("razdiratelHowlClip", &NpcView::razdiratelHowlClip);
    type.Field("razdiratelHowlVolume", &NpcView::razdiratelHowlVolume);
    type.Field("explosionPrefab", &NpcView::explosionPrefab);
    type.Field("explosionSound", &NpcView::explosionSound);
    type.Field("explosionVolume", &NpcView::explosionVolume);
    type.Field("interpolationEnabled", &NpcView::interpolationEnabled);
    type.Field(
        "maxExtrapolationTime", [](const NpcView& view) { return view.motion.maxExtrapolationTime; },
        [](NpcView& view, float seconds) { view.motion.maxExtrapolationTime = seconds; });
}

void NpcView::OnStart() {
    // The creature moves as a whole: a move reaches its parts when they are read, without walking them.
    Owner().SetMovesAsWhole(true);
    if (worldCanvas) WorldSorting::ShowOverPlayers(*worldCanvas);
    motion.PlacedAt(Owner().Position2D());
    motion.ResetDelay();
    EnsureSpecialAudioSource();
}

void NpcView::OnEnable() {
    CombatGeometry::Bind(*this);
}

void NpcView::OnDisable() {
    CombatGeometry::Unbind(*this);
    StopBomberTelegraph();
}

// The view keeps one telegraph between charges, and OnDisable merely stops it, so its object has
// to be destroyed with the view.
void NpcView::OnDestroy() {
    if (bomberTelegraph) bomberTelegraph->Owner().Destroy();
}

void NpcView::OnFrame() {
    if (interpolationEnabled) {
        if (const auto next = motion.TickInterpolation(Owner().Position2D(), Time::UnscaledNow(), Time::Delta())) {
            Owner().SetPosition(Vec3(*next, 0));
        }
    }
    ApplyFlipByMovement();
    // A creature that the server has nothing new to say of is named again in the language chosen.
    if (const int32_t langVersion = Service<NpcViewsShared>()._langVersion;
        langVersion != _shownLangVersion && nameText && _shownDisplayName) {
        _shownLangVersion = langVersion;
        nameText->SetText(ResolveNameplateText(_shownKind, *_shownDisplayName));
    }
}

AudioSource& NpcView::EnsureSpecialAudioSource() {
    if (!runtimeSpecialAudioSource) runtimeSpecialAudioSource = Owner().GetOrAdd<AudioSource>();
    AudioSource& source = *runtimeSpecialAudioSource;
    source.playOnEnable = false;
    source.loop = false;
    source.spatialBlend = 1;
    source.rolloff = Rolloff::Linear;
    source.minDistance = 2;
    source.maxDistance = 22;
    return source;
}

// Needs the object to stand at the creature's place already, because motion restarts from the
// current position in the last step. A lastHp of -1 marks that no health is known, so the first
// state floats no number.
void NpcView::Init(int32_t id) {
    _id = id;
    ResetShownCache();
    currentHp = currentHpMax = 0;
    forceCanvasVisibleUntil = suppressLocalHpFloatUntil = 0;
    lastHp = -1;
    lastSearchState = lastCallState = lastAttackState = false;
    // A pooled view forgets its previous creature's life, so one first seen dead neither explodes nor reports a death.
    wasAliveForFacing = false;
    StopBomberTelegraph();
    if (pomehaHeadGlow) pomehaHeadGlow->SetActive(false);
    if (PlayerBurnEffect* flames = BurnEffect()) flames->SetBurning(false);
    necrossentaScreamPlayed = razdiratelHowlPlayed = false;

    motion.Reset(Owner().Position2D());
}

// An empty optional differs from every name, even an empty one, so the next RefreshNameplate
// writes the name again. Until then OnFrame leaves the plate alone.
void NpcView::ResetShownCache() {
    _shownDisplayName.reset();
    _shownHp = _shownHpMax = _shownKind = _shownLevel = kNeverShown;
    _shownLangVersion = -1;
}

// Smoothing.

void NpcView::ApplyFromServer(float x, float y, double serverTime) {
    const Vec2 pos(x, y);
    if (!interpolationEnabled) return Owner().SetPosition(Vec3(pos, 0));
    // A sample is normally just stored and the object moves in OnFrame; a position handed back by
    // Add is taken over at once.
    if (const auto first = motion.Add(pos, serverTime, Time::UnscaledNow())) Owner().SetPosition(Vec3(*first, 0));
}

void NpcView::ApplyFlipByMovement() {
    if (!image_nps) return;
    if (const int facing = motion.Facing(Owner().Position2D(), Time::Delta())) {
        ActorFacing2D::SetWorldDirection(image_nps.Get(), facing, 1);
    }
}

// The rest of the state.

void NpcView::ApplyVisual(const NpcState& s) {
    // Read before wasAliveForFacing is overwritten below, so it holds for the one state in which a
    // living creature turns dead, not for later dead states.
    const bool died = wasAliveForFacing && !s.alive;
    if (died && s.attack) {
        lastHp = s.hp;  // A self-destruction shows its blast, not its loss of health.
        PlayExplosion();
    }

    if (s.kind == kBomberKind || bomberTelegraph) TelegraphBomber(s);
    FloatHealthChange(s);
    _kind = s.kind;
    currentHp = s.hp;
    currentHpMax = s.hpMax;

    // The halving is in integers: with a maximum of 101, 50 counts as half dead and 51 does not.
    // The call must also begin with this very state, so one begun above half health does not
    // trigger the sound while it lasts. The played flags then allow each sound once until Init.
    const bool halfDead = s.hpMax > 0 && s.hp <= s.hpMax / 2 && s.call && !lastCallState;
    const bool scream = halfDead && s.displayName == kNecrossenta && !necrossentaScreamPlayed;
    const bool howl = halfDead && s.displayName == kRazdiratel && !razdiratelHowlPlayed;

    if (died && image_nps) {
        // The corpse that takes its place turns the same way.
        NpcDeathFacingCache::Register(Owner().Position2D(), ActorFacing2D::WorldDirection(image_nps.Get(), 1));
    }
    wasAliveForFacing = _isAlive = s.alive;
    Owner().SetLocalRotation(glm::angleAxis(s.rot * kDegreesToRadians, Vec3(0, 0, 1)));
    SetShown(image_nps, s.alive);

    RefreshNameplate(s);
    // A search within the name, so longer names that contain the word glow too. The comparison is
    // strict: of 100 health, 49 glows and 50 does not. Death and healing switch the glow off
    // through the same call.
    if (s.displayName.find("Помеха") != std::string::npos) {
        if (!pomehaHeadGlow) pomehaHeadGlow = Owner().GetOrAdd<PomehaHeadGlow>();
        pomehaHeadGlow->SetActive(s.alive && s.hpMax > 0 && s.hp < s.hpMax * PomehaHeadGlow::ActivateHpFraction);
    }
    RefreshCanvasVisibility();

    if (animator) {
        animator->SetBool(hashCalm, s.calm);
        animator->SetBool(hashAttak, s.attack);
        animator->SetBool(hashRun, s.run);
        animator->SetBool(hashSearch, s.search);
        animator->SetBool(hashCall, s.call);
    }
    if (scream) {
        necrossentaScreamPlayed = true;
        PlayOnce(necrossentaScreamClip, necrossentaScreamVolume);
    }
    if (howl) {
        razdiratelHowlPlayed = true;
        PlayOnce(razdiratelHowlClip, razdiratelHowlVolume);
    }
    if (s.alive && s.attack && !lastAttackState) PlayOnce(attackClip, attackAudioVolume);

    // Stored last, since the telegraph, the half-health calls and the attack sound above need the
    // previous state's values to recognise a beginning.
    lastSearchState = s.search;
    lastCallState = s.call;
    lastAttackState = s.attack;
}

void NpcView::TelegraphBomber(const NpcState& s) {
    if (!s.alive || !s.attack) return StopBomberTelegraph();
    // The charge was already under way in the last state, so the circle is not played a second
    // time.
    if (lastAttackState) return;
    if (!bomberTelegraph) bomberTelegraph = BomberTelegraph::Create();
    bomberTelegraph->Play(Owner(), kBomberRadius, kBomberCharge);
}

// From 100, a fall to 85 floats "-15" and a rise to 110 floats "+10". lastHp moves on even when
// the text is held back, so a suppressed change is not added to a later number.
void NpcView::FloatHealthChange(const NpcState& s) {
    if (lastHp >= 0 && Time::Now() >= suppressLocalHpFloatUntil) {
        if (s.hp < lastHp) SpawnFloatText(fmt::format("-{}", lastHp - s.hp), kLoss);
        if (s.hp > lastHp) SpawnFloatText(fmt::format("+{}", s.hp - lastHp), kGain);
    }
    lastHp = s.hp;
}

void NpcView::RefreshNameplate(const NpcState& s) {
    if (s.hp != _shownHp || s.hpMax != _shownHpMax) {
        _shownHp = s.hp;
        _shownHpMax = s.hpMax;
        // A maximum below 1 empties the bar instead of dividing by zero. The cast keeps the
        // fraction, so 30 of 120 fills 0.25.
        if (hpBar) hpBar->SetFillAmount(s.hpMax < 1 ? 0 : static_cast<float>(s.hp) / s.hpMax);
        if (hpText) hpText->SetText(std::to_string(s.hp));
    }
    const int32_t langVersion = Service<NpcViewsShared>()._langVersion;
    if (s.kind != _shownKind || s.displayName != _shownDisplayName || langVersion != _shownLangVersion) {
        _shownKind = s.kind;
        _shownDisplayName = s.displayName;
        _shownLangVersion = langVersion;
        if (nameText) nameText->SetText(ResolveNameplateText(s.kind, s.displayName));
    }
    if (s.level != _shownLevel) {
        _shownLevel = s.level;
        if (levelText) levelText->SetText(s.level < 1 ? std::string() : std::to_string(s.level));
    }
}

void NpcView::PlayOnce(const Asset<AudioClip>& clip, float volume) {
    if (!clip) return;
    EnsureSpecialAudioSource().PlayOneShot(clip, Clamp01(volume) * SfxVolume::SavedVolume());
}

void NpcView::PlayExplosion() {
    const Vec3 position = Owner().Position();
    if (explosionPrefab) {
        DestroyAfterAnimation::EnsureOn(explosionPrefab->Instantiate(position));
    }
    if (explosionSound) {
        AudioSource::PlayAtPoint(explosionSound, Vec2(position), explosionVolume * SfxVolume::SavedVolume());
    }
}

// A dead creature shows no canvas, whatever else holds. A living one shows it while wounded, if
// aquatic, or for a while after a floating text. Passing time alone does not rerun this: a canvas
// forced open closes with the first state after the deadline.
void NpcView::RefreshCanvasVisibility() {
    if (!worldCanvas) return;
    const bool wounded = currentHpMax >= 1 && currentHp < currentHpMax;
    const bool shown = _isAlive && (Time::Now() < forceCanvasVisibleUntil || NpcCatalog::IsAquatic(_kind) || wounded);
    worldCanvas->Owner().SetActive(shown);
}

// The flag is set before the search, so a creature without flames is searched once and then
// answers null. Inactive children count, because the flames may be switched off at that moment.
PlayerBurnEffect* NpcView::BurnEffect() {
    if (!std::exchange(_burnEffectLooked, true)) {
        if (auto* flames = Owner().FindInChildren<PlayerBurnEffect>(Include::Inactive)) _burnEffect = *flames;
    }
    return _burnEffect.Get();
}

void NpcView::StopBomberTelegraph() {
    if (bomberTelegraph) bomberTelegraph->Stop();
}

// The remembered collider is checked at each call, since it may have been disabled meanwhile; then
// the search starts afresh. Null means that no collider is active now.
const Collider* NpcView::AimCollider() {
    if (_aimCollider && _aimCollider->IsActiveAndEnabled()) return _aimCollider.Get();
    _aimCollider = nullptr;
    for (Collider* collider : Owner().FindAllInChildren<Collider>()) {
        if (collider->IsActiveAndEnabled()) return (_aimCollider = collider).Get();
    }
    return nullptr;
}

// Floating texts.

void NpcView::SpawnFloatText(std::string_view text, Color32 color) {
    // Leaving here touches neither deadline, so a text that was not shown does not silence
    // FloatHealthChange.
    if (DamageFloatingText::IsDisabled() || !damageTextPrefab || !worldCanvas) return;
    const double now = Time::Now();
    suppressLocalHpFloatUntil = now + kSuppressAfterFloatText;
    forceCanvasVisibleUntil = now + std::max(floatTextLifeTime, 0.25f);
    RefreshCanvasVisibility();

    Object& shown = FloatingTextPool::Get(damageTextPrefab, GetFloatingTextRoot());
    // The text hangs under the shared root, not under the creature, so its place is worked out
    // from the creature's: at (10, 4) the default offset starts it at (10, 5.5).
    shown.SetPosition(Owner().Position() + Vec3(floatTextOffset, 0));
    Label* label = shown.Get<Label>();
    if (label) {
        label->SetText(text);
        label->SetColor(Color::FromBytes(color));
    }
    FloatingTextPool::UseAnimator<NpcFloatingText>(shown).Init(label, floatTextLifeTime, 1, damageTextPrefab);
}

Object& NpcView::GetFloatingTextRoot() {
    auto& canvas = Service<NpcViewsShared>()._floatingTextCanvas;
    return FloatingTextPool::SharedCanvas(canvas, "NpcFloatingTextCanvas", worldCanvas.Get()).Owner();
}

}  // namespace cinder
