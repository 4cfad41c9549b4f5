// The creatures of local play: made from the map's placed creatures and the spawners, chasing the hero within their
// aggro radius and their leash, striking or shooting in range, and the bloater's fuse, the rotslime's puddles and the
// bosses' escort call.

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "client/combat/npcs/npc_view.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "editor/maps/play/map_test_walk.h"
#include "editor/maps/simulation/local_play_simulation.h"
#include "engine/animation/animator.h"
#include "engine/animation/condition.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/ui/core/canvas.h"
#include "shared/catalogs/creatures/npc_catalog.h"

namespace cinder {
namespace {

constexpr Color kHpBackColor{0, 0, 0, 0.6f};
constexpr Color kHpBarColor{0.9f, 0.2f, 0.2f, 1};
constexpr Color kFuseColor{1, 0.45f, 0.1f, 0.9f};
constexpr Color kBlastColor{1, 0.9f, 0.3f, 1};
constexpr Color kPuddleColor{0.4f, 0.95f, 0.2f, 0.75f};
constexpr Color kMobBulletColor{1, 0.35f, 0.3f, 1};
// Bars, rings and bullets are drawn at fixed depths, not at the y-based depth PlaceMob gives a
// creature, so walking up or down the map doesn't change their order among themselves.
constexpr float kBarDepth = -159;
constexpr float kRingDepth = -158;
constexpr int kCirclePoints = 28;
constexpr float kBlastShown = 0.25f;

// The values end up in Mob::animState. RespawnMob stores -1 there, which is none of these, to
// force the next SetMobAnim through.
enum AnimState { kCalm = 0, kRunning = 1, kAttacking = 2, kCalling = 3 };

}  // namespace

// The order matters: StopMobs empties the last run, the water is collected before StartSpawners
// because native spawners and water spots read it, and placed creatures take their share of
// MostMobs before any spawner does.
void LocalPlaySimulation::StartMobs() {
    StopMobs();
    CollectLocalWater();
    for (const auto& placed : _editor.PlacedObjects()) {
        if (!MapEditorController::IsMobKey(placed->data->k)) continue;
        const int32_t kind = MapEditorController::MobKindOf(placed->data->k);
        if (kind < 1) continue;
        // The editor's own object is hidden only once its living copy exists. If CreateMob gives
        // null, for example at the MostMobs limit, the placed object stays visible.
        if (CreateMob(kind, Vec2(placed->data->x, placed->data->y), placed.get(), placed->data->f) && placed->go)
            placed->go->SetActive(false);
    }
    StartSpawners();
}

// Undoes StartMobs: destroys the clones and their lines, shows the placed originals again and
// resets the experience earned in this run.
void LocalPlaySimulation::StopMobs() {
    // Has to run before _mobs is cleared, since the fuse rings are reached through the creatures.
    ClearMobEffects();
    for (const MobRef& m : _mobs) {
        if (m->go) m->go->Destroy();
        DestroyLine(m->hpBack);
        DestroyLine(m->hpBar);
        if (m->placed && m->placed->go) m->placed->go->SetActive(true);
    }
    _mobs.clear();
    for (Bullet& b : _mobBullets) DestroyLine(b.line);
    _mobBullets.clear();
    StopSpawners();
    _localExp = 0;
}

// Gives null when the catalog entry, the editor item or the template is missing, or when the list
// is full. The limit counts every entry of _mobs, including dead creatures waiting to respawn.
// Callers set from, noRespawn or another home on the result.
LocalPlaySimulation::MobRef LocalPlaySimulation::CreateMob(int32_t kind, Vec2 pos, Placed* placed, bool flip) {
    const NpcCatalogEntry* entry = NpcCatalog::Get(kind);
    const MapEditorController::Item* item = entry ? _editor.MobItem(kind) : nullptr;
    Object* prefab = item ? _editor.TemplateOf(*item) : nullptr;
    if (!prefab || _mobs.size() >= MostMobs) return nullptr;

    Object& instance = prefab->Clone(_editor.Pool());
    auto m = std::make_shared<Mob>();
    m->e = entry;
    m->placed = placed;
    m->go = instance;
    // The part to be mirrored is the visual of the first view that has one. Without such a view
    // the whole clone is mirrored.
    const auto views = instance.FindAllInChildren<NpcView>(Include::Inactive);
    const auto withImage = std::ranges::find_if(views, [](const NpcView* view) { return view->Visual() != nullptr; });
    m->image = withImage != views.end() ? *(*withImage)->Visual() : instance;
    MapEditorController::StripGameplay(instance);
    for (Canvas* canvas : instance.FindAllInChildren<Canvas>(Include::Inactive)) canvas->SetEnabled(false);
    instance.SetParent(&_editor.Owner(), Keep::WorldPlacement);
    MapEditorController::SortByDepth(instance, true);

    // home is both the centre of the leash and the respawn point. With lastDropPos starting here,
    // the first puddle comes after a full PuddleDropDistance of walking.
    m->pos = m->home = m->lastDropPos = pos;
    m->hp = static_cast<float>(entry->hpMax);
    // anims and animParams are filled in step and share their indices; SetMobAnim relies on that
    // to look up which parameters an animator has.
    for (Animator* animator : instance.FindAllInChildren<Animator>(Include::Inactive)) {
        m->anims.emplace_back(*animator);
        auto& names = m->animParams.emplace_back();
        for (const AnimationParameter& parameter : animator->Parameters()) names.insert(parameter.name);
    }
    m->hpBack = _editor.MakeLine("HP моба фон", kHpBackColor, 0.14f, 2);
    m->hpBar = _editor.MakeLine("HP моба", kHpBarColor, 0.1f, 2);
    if (flip) FaceMob(*m, 1);
    _mobs.push_back(m);
    PlaceMob(*m);
    SetMobAnim(*m, kCalm);
    return m;
}

// One step for all creatures. Each takes the first branch that fits: removal, waiting for respawn,
// a blast from a neighbour, freeze or fuse, attack, chase, walk home, rest. The backward walk lets
// the current entry be erased without shifting those still to come.
void LocalPlaySimulation::UpdateMobs(float dt) {
    UpdateSpawners();
    const float now = Now();
    const Vec2 hero = HeroPos();
    for (size_t i = _mobs.size(); i-- > 0;) {
        // Escorts and spawns made during the step are appended, and first move in the next one.
        const MobRef m = _mobs[i];
        // KillMob only marks a creature as gone, because it can be called while other code is
        // still working with _mobs. The entry and its objects are removed here, at the creature's
        // next turn.
        if (m->gone) {
            if (m->go) m->go->Destroy();
            DestroyLine(m->hpBack);
            DestroyLine(m->hpBar);
            _mobs.erase(_mobs.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (m->dead) {
            if (now >= m->respawnAt) RespawnMob(*m);
            continue;
        }
        if (m->pendingBlast > 0) {
            const float blast = m->pendingBlast;
            // Cleared before HurtMob so that the blast counts once. A bomber that dies of it
            // doesn't explode in turn, since KillMob puts out its fuse before UpdateMobSpecial
            // would look at it.
            m->pendingBlast = 0;
            HurtMob(m, blast);
            if (m->dead) continue;
        }
        // A frozen or burning creature neither moves nor strikes, and its attack timers below
        // stand still as well.
        if (UpdateMobSpecial(m)) {
            PlaceMob(*m);
            continue;
        }
        m->attackCd -= dt;
        m->attackAnim -= dt;

        const NpcCatalogEntry& e = *m->e;
        const float aggro = e.isBoss ? BossAggroRadius : MobAggroRadius;
        const float range = e.ranged ? MobRangedRange : e.aquatic ? SharkBiteRange : MobMeleeRange;
        const Vec2 toPlayer = hero - m->pos;
        const float d = Length(toPlayer);
        // The leash measures how far the creature itself is from home, not how far the hero is.
        // Past it, both attack and chase are skipped and the creature turns back, even with the
        // hero beside it.
        const float leash = Length(m->pos - m->home);
        if (d <= aggro) {
            if (d <= range && leash <= MobLeashRadius) {
                if (e.kind == BomberKind) {
                    // For a bomber, being in range lights the fuse instead of dealing damage. From
                    // the next step UpdateMobSpecial holds it in place until the blast.
                    ArmBomber(*m);
                } else if (m->attackCd <= 0) {
                    m->attackCd = MobAttackInterval;
                    m->attackAnim = AttackPose;
                    if (e.ranged)
                        SpawnMobBullet(m, toPlayer);
                    else
                        DamagePlayer(static_cast<float>(e.damage), &e);
                }
                FaceMob(*m, toPlayer.x);
                // The attack pose lasts AttackPose seconds. For the rest of MobAttackInterval the
                // creature stands calm, still facing the hero.
                SetMobAnim(*m, m->attackAnim > 0 ? kAttacking : kCalm);
                PlaceMob(*m);
                continue;
            }
            if (leash <= MobLeashRadius && e.speed > 0) {
                MoveMob(*m, toPlayer, dt);
                TryDropPuddle(m);
                SetMobAnim(*m, kRunning);
                PlaceMob(*m);
                continue;
            }
        }
        // 0.25 is a squared distance, so anything within 0.5 units counts as being home. Without
        // this margin a creature would keep stepping back and forth over the exact point.
        if (LengthSquared(m->pos - m->home) > 0.25f && e.speed > 0) {
            MoveMob(*m, m->home - m->pos, dt);
            TryDropPuddle(m);
            SetMobAnim(*m, kRunning);
        } else {
            SetMobAnim(*m, kCalm);
        }
        PlaceMob(*m);
    }
    // Runs after the creatures, so a bullet fired in this step already flies its first stretch.
    UpdateMobBullets(dt);
    UpdatePuddles(dt);
}

// Tries the whole step, then its x part, then its y part, which makes a creature slide along a
// wall it meets at an angle. If all three are blocked it stays, but still turns.
void LocalPlaySimulation::MoveMob(Mob& m, Vec2 dir, float dt) {
    if (LengthSquared(dir) < 0.0001f) return;
    // The length of dir doesn't affect the speed, so callers can pass the plain offset to their
    // goal.
    const Vec2 step = Normalized(dir) * m.e->speed * MobSpeedScale * dt;
    const auto passes = [&](Vec2 p) { return m.e->aquatic ? CanSwim(p) : Stand(p); };
    if (passes(m.pos + step)) {
        m.pos += step;
    } else if (passes(Vec2(m.pos.x + step.x, m.pos.y))) {
        m.pos.x += step.x;
    } else if (passes(Vec2(m.pos.x, m.pos.y + step.y))) {
        m.pos.y += step.y;
    }
    FaceMob(m, dir.x);
}

void LocalPlaySimulation::FaceMob(Mob& m, float dx) {
    // Keeps the old facing when the target is almost straight above or below, where tiny changes
    // of dx would flip the creature back and forth.
    if (std::abs(dx) < 0.05f || !m.image) return;
    // Creatures face right at a positive scale.
    Vec3 scale = m.image->LocalScale();
    scale.x = dx > 0 ? std::abs(scale.x) : -std::abs(scale.x);
    m.image->SetLocalScale(scale);
}

// Brings the object and the health bar in line with pos, hp and dead. It has to be called after
// any change to these.
void LocalPlaySimulation::PlaceMob(Mob& m) {
    if (m.go) m.go->SetPosition(Vec3(m.pos.x, m.pos.y, m.pos.y * MapEditorTables::ZPerY));
    // The lower bound of 1 prevents a division by zero. With 30 of 120 health, fill is 0.25 and an
    // ordinary creature's bar is 0.9 * 0.25 = 0.225 units long, starting at the left end of its
    // background.
    const float fill = std::clamp(m.hp / std::max(1.f, static_cast<float>(m.e->hpMax)), 0.f, 1.f);
    // The bar is hidden at full health and on a dead creature.
    const bool shown = !m.dead && fill < 0.999f;
    const float width = m.e->isBoss ? 1.6f : 0.9f;
    const float height = m.e->isBoss ? 2.6f : 1.5f;
    const float left = m.pos.x - width / 2;
    const float y = m.pos.y + height;
    if (m.hpBack) {
        m.hpBack->SetEnabled(shown);
        m.hpBack->SetPoint(0, Vec3(left, y, kBarDepth));
        m.hpBack->SetPoint(1, Vec3(left + width, y, kBarDepth));
    }
    if (m.hpBar) {
        m.hpBar->SetEnabled(shown);
        m.hpBar->SetPoint(0, Vec3(left, y, kBarDepth));
        m.hpBar->SetPoint(1, Vec3(left + width * fill, y, kBarDepth));
    }
}

void LocalPlaySimulation::SetMobAnim(Mob& m, int state) {
    // The parameters are written only on a change of state, so this can be called in every step.
    if (state == m.animState) return;
    m.animState = state;
    for (size_t i = 0; i < m.anims.size(); ++i) {
        Animator* animator = m.anims[i].Get();
        if (!animator) continue;
        // A controller without one of these is left alone for it.
        const auto set = [&](std::string_view name, bool on) {
            if (m.animParams[i].contains(name)) animator->SetBool(name, on);
        };
        set(MobCalmHash, state == kCalm);
        set(MobRunHash, state == kRunning);
        set(MobAttackHash, state == kAttacking);
        set(MobCallHash, state == kCalling);
    }
}

// True means that the creature's turn is used up. Both times are absolute, with 0 for none, and a
// freeze is checked before a fuse.
bool LocalPlaySimulation::UpdateMobSpecial(const MobRef& m) {
    const float now = Now();
    if (now < m->freezeUntil) {
        SetMobAnim(*m, kCalling);
        return true;
    }
    if (m->fuseAt > 0) {
        SetMobAnim(*m, kAttacking);
        if (now >= m->fuseAt) DetonateBomber(m);
        return true;
    }
    return false;
}

// Reached only while no fuse burns, since UpdateMobSpecial takes the turn otherwise. The ring
// stays where it is drawn, which fits because a burning bomber doesn't move. The hero walking away
// doesn't stop the fuse.
void LocalPlaySimulation::ArmBomber(Mob& m) {
    m.fuseAt = Now() + BomberFuse;
    DestroyLine(m.fuseRing);
    m.fuseRing = MakeCircle("Запал Вздутня", m.pos, BlastRadius, kFuseColor, 0.12f);
}

void LocalPlaySimulation::DetonateBomber(const MobRef& m) {
    m->fuseAt = 0;
    DestroyLine(m->fuseRing);
    LineRenderer& blast = MakeCircle("Взрыв", m->pos, BlastRadius, kBlastColor, 0.35f);
    // The flash is kept in no list; its object is destroyed after kBlastShown seconds.
    blast.Owner().Destroy(Seconds(kBlastShown));
    if (LengthSquared(HeroPos() - m->pos) <= BlastRadius * BlastRadius)
        DamagePlayer(static_cast<float>(m->e->damage), m->e);
    for (const MobRef& other : _mobs) {
        if (other == m || other->dead) continue;
        // The damage is stored for the creature's own turn. Calling HurtMob here could make a boss
        // call its escort, and CreateMob would then grow _mobs in the middle of this loop. Adding
        // up lets several blasts count before that turn.
        if (LengthSquared(other->pos - m->pos) <= BlastRadius * BlastRadius)
            other->pendingBlast += static_cast<float>(m->e->damage);
    }
    // Must be set before KillMob, which reads it to skip experience, loot and the message.
    m->quietDeath = true;
    KillMob(m);
}

// Happens once per life, at half health or below: with hpMax 500, at 250. RespawnMob clears
// phased. The boss freezes even when the table has no escort for it.
void LocalPlaySimulation::TryBossPhase(Mob& m) {
    if (!m.e->isBoss || m.phased || m.dead || m.hp > static_cast<float>(m.e->hpMax) * 0.5f) return;
    m.phased = true;
    m.freezeUntil = Now() + BossSummonFreeze;
    const auto row = std::ranges::find(BossMinionTable, m.e->kind, &Minions::boss);
    if (row == BossMinionTable.end() || row->count < 1) return;
    int made = 0;
    for (int j = 0; j < row->count; ++j) {
        // Spreads the escort evenly round an ellipse half as high as it is wide. With a count of 4
        // the angles are 0, 90, 180 and 270 degrees.
        const float angle = static_cast<float>(j) * 2 * std::numbers::pi_v<float> / static_cast<float>(row->count);
        const Vec2 wanted = m.pos + Vec2(std::cos(angle) * row->radius, std::sin(angle) * 0.5f * row->radius);
        Vec2 spot;
        // A blocked place costs one escort, while a null from CreateMob ends the call, as the same
        // kind would fail again for the next place.
        if (!Walkable(wanted, spot)) continue;
        const MobRef escort = CreateMob(row->kind, spot, nullptr, false);
        if (!escort) break;
        escort->noRespawn = true;
        // The leash is measured from where the boss stood at the call, not from the escort's own
        // place on the ring.
        escort->home = m.pos;
        ++made;
    }
    if (made > 0) Toast([e = m.e] { return L::T("mapplay.calls_retinue", NpcNaming::GetDisplayName(e)); }, 3);
}

void LocalPlaySimulation::HurtMob(const MobRef& m, float damage) {
    // Armour a scales damage by 100 / (100 + a): 30 damage against armour 50 takes 20. Negative
    // armour counts as 0.
    m->hp -= damage * 100 / (static_cast<float>(std::max(0, m->e->armor)) + 100);
    // A hit shortens a longer wait to HitCooldown, so a struck creature answers sooner.
    m->attackCd = std::min(m->attackCd, HitCooldown);
    if (m->hp <= 0) {
        KillMob(m);
        return;
    }
    // Only a survivor gets here: a blow that takes a boss from above half health straight to 0
    // brings no escort.
    TryBossPhase(*m);
    PlaceMob(*m);
}

// Expects a living creature. A second call would take one more from the spawner's count and give
// the experience again, which is why callers skip the dead.
void LocalPlaySimulation::KillMob(const MobRef& m) {
    m->dead = true;
    m->respawnAt = Now() + MobRespawnSeconds;
    // A spawner's creature doesn't respawn. It frees its place, and the spawner makes a new one in
    // its own time.
    if (m->from) {
        m->from->alive -= 1;
        m->gone = true;
    }
    if (m->noRespawn) m->gone = true;
    DestroyLine(m->fuseRing);
    m->fuseAt = 0;
    if (m->go) m->go->SetActive(false);
    PlaceMob(*m);
    if (m->quietDeath) return;

    _localExp += m->e->experience;
    const std::vector<CorpseLootSlot> loot = RollMobLoot(*m);
    for (const CorpseLootSlot& slot : loot) {
        if (slot.amount < 1) continue;
        ItemAsset asset = MapVisitHero::FindItem(slot.item);
        if (!asset) continue;
        auto item = std::make_shared<MapVisitHero::Item>();
        item->name = slot.item;
        item->so = std::move(asset);
        item->quantity = slot.amount;
        SpawnDrop(std::move(item), m->pos + Vec2(_random.Range(-0.6f, 0.6f), _random.Range(-0.4f, 0.4f)));
    }
    Toast(
        [e = m->e, looted = !loot.empty()] {
            return L::T(looted ? "mapplay.mob_killed_loot" : "mapplay.mob_killed", NpcNaming::GetDisplayName(e),
                        e->experience);
        },
        3);
}

// Reuses the same object and entry, so every per-life state has to be reset here. Creatures marked
// gone are removed before they could reach this.
void LocalPlaySimulation::RespawnMob(Mob& m) {
    m.dead = m.phased = m.quietDeath = false;
    m.freezeUntil = m.fuseAt = m.pendingBlast = 0;
    m.pos = m.lastDropPos = m.home;
    m.attackCd = 1;
    m.animState = -1;
    m.hp = static_cast<float>(m.e->hpMax);
    if (m.go) m.go->SetActive(true);
    SetMobAnim(m, kCalm);
    PlaceMob(m);
}

void LocalPlaySimulation::TryDropPuddle(const MobRef& m) {
    if (m->e->kind != PoisonKind) return;
    if (Length(m->pos - m->lastDropPos) < PuddleDropDistance) return;
    m->lastDropPos = m->pos;
    int count = 0;
    std::optional<size_t> oldest;
    for (size_t i = 0; i < _puddles.size(); ++i) {
        if (_puddles[i].owner != m) continue;
        ++count;
        // All puddles last equally long, so the one that ends first is also the oldest.
        if (!oldest || _puddles[i].until < _puddles[*oldest].until) oldest = i;
    }
    // Makes room before adding: with a limit of 3 and 3 lying there, the oldest goes and the new
    // one makes 3 again.
    if (count > PuddleMaxPerMob - 1 && oldest) RemovePuddle(*oldest);
    // The puddle holds on to its owner, so it keeps burning after the creature's death and can
    // still name the killer.
    Puddle puddle{.owner = m,
                  .pos = m->pos,
                  .until = Now() + PuddleLifetime,
                  .dps = static_cast<float>(m->e->damage) * PuddleDpsFraction};
    puddle.ring = MakeCircle("Ядовитая лужа", m->pos, PuddleRadius, kPuddleColor, 0.18f);
    _puddles.push_back(std::move(puddle));
}

void LocalPlaySimulation::UpdatePuddles(float dt) {
    const float now = Now();
    for (size_t i = _puddles.size(); i-- > 0;) {
        if (i >= _puddles.size()) continue;  // A death by the puddle before it may have ended play's puddles.
        if (_puddles[i].until <= now) {
            RemovePuddle(i);
            continue;
        }
        // Damage is per second, scaled by dt. Overlapping puddles each deal their own.
        if (LengthSquared(HeroPos() - _puddles[i].pos) <= PuddleRadius * PuddleRadius)
            DamagePlayer(_puddles[i].dps * dt, _puddles[i].owner ? _puddles[i].owner->e : nullptr);
    }
}

void LocalPlaySimulation::RemovePuddle(size_t index) {
    DestroyLine(_puddles[index].ring);
    _puddles.erase(_puddles.begin() + static_cast<std::ptrdiff_t>(index));
}

void LocalPlaySimulation::ClearMobEffects() {
    for (Puddle& puddle : _puddles) DestroyLine(puddle.ring);
    _puddles.clear();
    for (const MobRef& m : _mobs) DestroyLine(m->fuseRing);
}

void LocalPlaySimulation::SpawnMobBullet(const MobRef& m, Vec2 toPlayer) {
    // A shooter standing on the hero has no direction: its bullet stays where it starts, on the hero.
    const Vec2 dir = LengthSquared(toPlayer) > 0.000001f ? Normalized(toPlayer) : Vec2(0);
    // The bullet keeps its shooter, whose damage and name are needed at impact even if the
    // creature has died by then.
    Bullet b{.line = _editor.MakeLine("Пуля моба", kMobBulletColor, 0.08f, 2),
             .pos = m->pos + Vec2(0, 0.6f),
             .dir = dir,
             .left = MobBulletRange,
             .owner = m};
    DrawBullet(b);
    _mobBullets.push_back(std::move(b));
}

void LocalPlaySimulation::UpdateMobBullets(float dt) {
    for (size_t i = _mobBullets.size(); i-- > 0;) {
        if (i >= _mobBullets.size()) continue;
        Bullet& b = _mobBullets[i];
        // The last step is cut to what is left, so the flight is exactly MobBulletRange long.
        const float step = std::min(dt * MobBulletSpeed, b.left);
        b.left -= step;
        b.pos += b.dir * step;
        bool ended = IsLocalWall(b.pos);
        // A hit is within 0.5 units of a point half a unit above the hero's position.
        if (!ended && LengthSquared(b.pos - (HeroPos() + Vec2(0, 0.5f))) < 0.25f) {
            ended = true;
            const MobRef owner = b.owner;
            DamagePlayer(owner ? static_cast<float>(owner->e->damage) : 10.f, owner ? owner->e : nullptr);
            if (i >= _mobBullets.size()) continue;
        }
        // Fetched again by index, because DamagePlayer may have changed the list and b may no
        // longer be valid.
        Bullet& drawn = _mobBullets[i];
        DrawBullet(drawn);
        if (ended || drawn.left <= 0) {
            DestroyLine(drawn.line);
            _mobBullets.erase(_mobBullets.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// All four corners of the creature's foot square must lie in water cells, which keeps it from
// overlapping the shore.
bool LocalPlaySimulation::CanSwim(Vec2 world) const {
    const Vec2 grid = _editor.Catalog().WorldToGridF(world);
    constexpr float r = MapTestWalk::TestFootRadius;
    for (const Vec2& probe : {Vec2(-r, -r), Vec2(r, -r), Vec2(-r, r), Vec2(r, r)}) {
        const Vec2 g = grid + probe;
        // Checked before the casts below, since converting a float that doesn't fit into int is
        // undefined.
        if (!std::isfinite(g.x) || !std::isfinite(g.y) || std::abs(g.x) > 1e6f || std::abs(g.y) > 1e6f) return false;
        // floor, not a plain cast, picks the cell: -0.3 belongs to cell -1, while a cast would
        // give 0.
        if (!_localWater.contains(CellHash(static_cast<int>(std::floor(g.x)), static_cast<int>(std::floor(g.y)))))
            return false;
    }
    return true;
}

void LocalPlaySimulation::CollectLocalWater() {
    _localWater.clear();
    for (const auto& [cell, kind] : _editor.ComputeCells()) {
        if (kind == MapEditorCatalog::Cell::Water) _localWater.insert(CellHash(cell.first, cell.second));
    }
    for (const int32_t packed : _editor.Map().paint) {
        const MapEditorMap::UnpackedCell cell = MapEditorMap::UnpackCell(packed);
        if (_editor.IsWater({cell.x, cell.y})) _localWater.insert(CellHash(cell.x, cell.y));
    }
    // The same seed draws the same cells, whatever the set's order.
    _waterCells.assign(_localWater.begin(), _localWater.end());
    std::ranges::sort(_waterCells);
}

// Draws an ellipse half as high as it is wide. Point 7 of 28 is a quarter turn and lies at
// center.y + radius / 2. The loop flag joins the last point to the first, so no point is repeated.
LineRenderer& LocalPlaySimulation::MakeCircle(std::string name, Vec2 center, float radius, Color color, float width) {
    LineRenderer& line = _editor.MakeLine(std::move(name), color, width, kCirclePoints);
    line.EditStyle().loop = true;
    for (int i = 0; i < kCirclePoints; ++i) {
        const float angle = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / kCirclePoints;
        line.SetPoint(
            i, Vec3(center.x + std::cos(angle) * radius, center.y + std::sin(angle) * radius * 0.5f, kRingDepth));
    }
    return line;
}

}  // namespace cinder
