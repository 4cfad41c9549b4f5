// The hero's fighting in local play: fists, melee weapons and guns with their magazines, reloading from the bag,
// bullets that walls, the map's border and creatures stop, damage that armour softens, death and the status lines.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "client/player/look/character_parts.h"
#include "client/shell/audio/volumes.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "editor/maps/play/map_test_walk.h"
#include "editor/maps/simulation/local_play_simulation.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/scene/object.h"
#include "shared/catalogs/creatures/npc_catalog.h"

namespace cinder {
namespace {

constexpr int32_t kWeaponSlot = 4;
constexpr float kFistCooldown = 0.6f;
constexpr float kNoRateCooldown = 0.4f;
// The two reaches set only the length of the drawn streak. Whom a blow hits is decided by
// kMeleeRadius in MeleeHit.
constexpr float kFistReach = 1;
constexpr float kMeleeReach = 1.4f;
constexpr float kDefaultReload = 1.5f;
constexpr float kSpreadDegrees = 4;
constexpr float kBulletDepth = -160;
constexpr float kBulletTail = 0.6f;
// Bullets are tested at this spacing along their path, so that a long step doesn't jump over a
// wall or a creature.
constexpr float kBulletSample = 0.2f;
constexpr float kMeleeRadius = 1.8f;
constexpr float kWeaponVolume = 0.6f;
constexpr Color kFistColor{1, 1, 1, 0.6f};
constexpr Color kStreakColor{1, 1, 1, 0.8f};
constexpr Color kBulletColor{1, 0.85f, 0.35f, 1};

bool Ranged(const MapVisitHero::Item& weapon) {
    return weapon.so && weapon.so->itemInfo.dist_damage;
}

}  // namespace

// Gives the hero's own item, not a copy, so changes to mag and ammo stay with it. A non-null
// result has its so set, and callers use it without another check.
PlaySimulation::ItemRef LocalPlaySimulation::Weapon() const {
    const auto hero = Hero();
    if (!hero) return nullptr;
    const auto held =
        std::ranges::find_if(hero->items, [](const ItemRef& it) { return it->slot == kWeaponSlot && it->so; });
    return held != hero->items.end() ? *held : nullptr;
}

// Ammunition fits by name: the weapon's definition lists the names it takes.
bool LocalPlaySimulation::IsAmmoFor(const MapVisitHero::Item& weapon, const MapVisitHero::Item& ammo) {
    if (!weapon.so) return false;
    const std::vector<std::string>& names = weapon.so->itemInfo.ammoNames;
    return std::ranges::find(names, ammo.name) != names.end();
}

int LocalPlaySimulation::AmmoInBag(const MapVisitHero::Item& weapon) const {
    const auto hero = Hero();
    if (!hero) return 0;
    int total = 0;
    for (const ItemRef& it : hero->bag) {
        if (IsAmmoFor(weapon, *it)) total += it->quantity;
    }
    return total;
}

// Doesn't look at the cooldown, only starts a new one; the caller decides when a shot is due.
void LocalPlaySimulation::Fire() {
    const Vec2 origin = HeroPos() + Vec2(0, 0.5f);
    const ItemRef weapon = Weapon();
    if (!weapon) {
        _fireCooldown = kFistCooldown;
        // A bullet of damage 0 is for show: UpdateBullets doesn't test it against creatures. The
        // blow itself is MeleeHit.
        SpawnBullet(origin, _aimDir, kFistReach, kFistColor, 0);
        MeleeHit(_aimDir, FistDamage);
        return;
    }
    const ItemDef& def = weapon->so->itemInfo;
    // rateOfFire is in shots per minute, so 120 gives 0.5 seconds between shots.
    _fireCooldown = def.rateOfFire > 0 ? 60 / def.rateOfFire : kNoRateCooldown;
    if (!def.dist_damage) {
        SpawnBullet(origin, _aimDir, kMeleeReach, kStreakColor, 0);
        MeleeHit(_aimDir, def.damage > 0 ? static_cast<float>(def.damage) : FistDamage);
        PlayWeaponSound(*weapon);
        return;
    }
    // With an empty magazine the trigger starts a reload, or reports that the bag has no fitting
    // ammunition. Nothing is fired.
    if (weapon->mag <= 0) {
        if (AmmoInBag(*weapon) > 0)
            Reload();
        else
            Toast([weapon] { return L::T("mapplay.no_ammo_for", CharacterParts::ItemName(*weapon->so)); }, 2.5f);
        return;
    }
    weapon->mag -= 1;
    const Vec2 dir = Rotated(_aimDir, _random.Range(-kSpreadDegrees, kSpreadDegrees));
    // Turns radius_damag into a range: 0 gives 14, 2 gives 4, 12 gives 12 and 50 is cut to 30.
    const float range = def.radius_damag < 1    ? 14.f
                        : def.radius_damag <= 3 ? 4.f
                                                : std::min(static_cast<float>(def.radius_damag), 30.f);
    // At least 1 damage, because a bullet of 0 would fly through creatures.
    SpawnBullet(origin, dir, range, kBulletColor, std::max(1.f, static_cast<float>(def.damage)));
    PlayWeaponSound(*weapon);
}

// Only starts the timer. The ammunition stays in the bag until FinishReload, so a reload that
// doesn't finish costs nothing.
void LocalPlaySimulation::Reload() {
    const ItemRef weapon = Weapon();
    if (!weapon || !Ranged(*weapon) || _reloadLeft > 0 || weapon->mag >= MagSize(*weapon)) return;
    if (AmmoInBag(*weapon) <= 0) {
        Toast([] { return L::T("mapplay.no_ammo"); }, 2.5f);
        return;
    }
    const float seconds = weapon->so->itemInfo.time_perezaridka;
    _reloadLeft = seconds > 0 ? seconds : kDefaultReload;
}

void LocalPlaySimulation::FinishReload() {
    const ItemRef weapon = Weapon();
    const auto hero = Hero();
    // The gun that was being loaded may have left the hand meanwhile.
    if (!weapon || !Ranged(*weapon) || !hero) return;
    // Tops the magazine up from as many stacks as it takes. With 5 of 30 loaded and stacks of 10
    // and 20, need is 25: the first stack is used up and erased, the second gives 15 and keeps 5.
    int need = MagSize(*weapon) - weapon->mag;
    for (size_t i = 0; i < hero->bag.size() && need > 0;) {
        const ItemRef ammo = hero->bag[i];
        if (!IsAmmoFor(*weapon, *ammo)) {
            ++i;
            continue;
        }
        const int take = std::min(need, ammo->quantity);
        // With mixed kinds of ammunition, the name of the last stack used remains.
        weapon->ammo = ammo->name;
        ammo->quantity -= take;
        weapon->mag += take;
        need -= take;
        // After an erase the next stack has moved to index i, so i must not advance.
        if (ammo->quantity < 1)
            hero->bag.erase(hero->bag.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void LocalPlaySimulation::SpawnBullet(Vec2 from, Vec2 dir, float range, Color color, float damage) {
    Bullet b{.line = _editor.MakeLine("Пуля", color, 0.07f, 2),
             .pos = from,
             .dir = Normalized(dir),
             .left = range,
             .damage = damage};
    DrawBullet(b);
    _bullets.push_back(std::move(b));
}

void LocalPlaySimulation::DrawBullet(const Bullet& b) {
    if (!b.line) return;
    b.line->SetPoint(0, Vec3(b.pos, kBulletDepth));
    // The line trails behind the head, against the direction of flight.
    b.line->SetPoint(1, Vec3(b.pos - b.dir * kBulletTail, kBulletDepth));
}

void LocalPlaySimulation::UpdateBullets(float dt) {
    for (size_t i = _bullets.size(); i-- > 0;) {
        if (i >= _bullets.size()) continue;
        const float step = std::min(dt * BulletSpeed, _bullets[i].left);
        std::optional<Vec2> endedAt;
        if (step > 0) {
            // Tests the path every 0.2 units and at its very end: a step of 0.5 is tested at 0.2,
            // 0.4 and 0.5.
            for (float s = kBulletSample;; s += kBulletSample) {
                const float along = std::min(s, step);
                const Bullet& b = _bullets[i];
                const Vec2 p = b.pos + b.dir * along;
                const float damage = b.damage;
                // The order counts: TryHitMob deals damage as it tests, so it comes last and a
                // wall or the border stops the bullet first.
                if (IsLocalWall(p) || OutsideMap(p) || (damage > 0 && TryHitMob(p, damage))) {
                    endedAt = p;
                    break;
                }
                if (along >= step) break;
            }
        }
        // A hit runs all of HurtMob, so the index is checked and the bullet fetched anew before it
        // is used.
        if (i >= _bullets.size()) continue;
        Bullet& b = _bullets[i];
        if (endedAt) {
            b.pos = *endedAt;
        } else {
            b.pos += b.dir * step;
            b.left -= step;
        }
        DrawBullet(b);
        if (endedAt || b.left <= 0) {
            DestroyLine(b.line);
            _bullets.erase(_bullets.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Hurts the first living creature in list order that covers the point, not the nearest, and at
// most one per call. The circle is centred above the feet, higher for a boss.
bool LocalPlaySimulation::TryHitMob(Vec2 p, float damage) {
    for (size_t i = 0; i < _mobs.size(); ++i) {
        // A copy, not a reference: HurtMob may add a boss's escort to _mobs and move its elements.
        const MobRef m = _mobs[i];
        if (m->dead) continue;
        const bool boss = m->e->isBoss;
        const Vec2 centre = m->pos + Vec2(0, boss ? 1.f : 0.5f);
        const float radius = boss ? BossHitRadius : MobHitRadius;
        if (LengthSquared(p - centre) > radius * radius) continue;
        HurtMob(m, damage);
        return true;
    }
    return false;
}

void LocalPlaySimulation::MeleeHit(Vec2 dir, float damage) {
    const Vec2 hero = HeroPos();
    MobRef best;
    // Starts as the square of the reach and shrinks to the nearest creature found so far, so a
    // single comparison serves both.
    float bestD2 = kMeleeRadius * kMeleeRadius;
    for (const MobRef& m : _mobs) {
        if (m->dead) continue;
        const Vec2 to = m->pos - hero;
        const float d2 = LengthSquared(to);
        if (d2 > bestD2) continue;
        // With dir of unit length, a cosine of 0.3 allows about 72 degrees to each side. Closer
        // than 0.2 units the direction says little, so such a creature can be hit from any side.
        if (d2 > 0.04f && Dot(dir, Normalized(to)) < 0.3f) continue;
        best = m;
        bestD2 = d2;
    }
    // Done after the loop, since HurtMob can add creatures to the list being walked.
    if (best) HurtMob(best, damage);
}

void LocalPlaySimulation::PlayWeaponSound(const MapVisitHero::Item& weapon) {
    if (!weapon.so) return;
    const Asset<AudioClip> clip = weapon.so->audioClip.Get();
    if (!clip) return;
    const Camera* camera = _editor.EditorCamera();
    // The sound is placed at the camera, or at the hero if there is no camera.
    const Vec2 at = camera ? camera->Owner().Position2D() : HeroPos();
    AudioSource::PlayAtPoint(clip, at, kWeaponVolume * SfxVolume::SavedVolume());
}

int LocalPlaySimulation::HeroArmor() const {
    const auto hero = Hero();
    if (!hero) return 0;
    int armor = 0;
    for (const ItemRef& it : hero->items) {
        // Sums the items the hero wears, not the bag. A negative value counts as 0, so it can't
        // cancel other pieces.
        if (it->so) armor += std::max(0, it->so->itemInfo.armore);
    }
    return armor;
}

// All harm to the hero ends here. Armour works as for creatures: 100 halves the damage. A null
// from leads to the starvation message on death.
void LocalPlaySimulation::DamagePlayer(float damage, const NpcCatalogEntry* from) {
    if (_hp <= 0) return;
    _hp -= damage * 100 / (static_cast<float>(HeroArmor()) + 100);
    if (_hp > 0) return;
    if (from) {
        const std::string killer = NpcNaming::GetDisplayName(from);
        LocalDeath(&killer);
    } else {
        LocalDeath(nullptr);
    }
}

// Death doesn't end play: health and satiety are set again and the hero goes to the map's spawn
// point, or stays near the place of death if there is none or it is blocked.
void LocalPlaySimulation::LocalDeath(const std::string* killer) {
    _fireHeld = false;
    _hp = StartHp;
    _satiety = DeathSatiety;
    const MapEditorMap& map = _editor.Map();
    Vec2 pos = HeroPos();
    if (map.hasSpawn && !_editor.SpawnBlocked()) pos = Vec2(map.spawnX, map.spawnY);
    Vec2 ground;
    if (Walkable(pos, ground)) pos = ground;
    _walk.MoveHeroTo(pos);
    // The name is copied into the message, because killer points to a string that DamagePlayer
    // drops on return.
    Toast(
        [killer = killer ? *killer : std::string()] {
            return killer.empty() ? L::T("mapplay.starved") : L::T("mapplay.killed_by", killer);
        },
        5);
}

std::string LocalPlaySimulation::StatusLine() const {
    // Rounded up, so a living hero with 0.3 health reads as 1 and not 0.
    std::string text = L::T("mapplay.status", fmt::format("{}", std::ceil(_hp)), fmt::format("{:.0f}", LocalHpMax),
                            fmt::format("{}", std::ceil(_satiety)));
    if (_localExp >= 1) text += "   " + L::T("mapplay.status_exp", _localExp);
    if (const ItemRef weapon = Weapon()) {
        if (!Ranged(*weapon))
            text += "\n" + L::T("mapplay.in_hands", CharacterParts::ItemName(*weapon->so));
        else if (_reloadLeft > 0)
            text += "\n" + L::T("mapplay.reloading");
        else
            text += "\n" + L::T("mapplay.ammo", weapon->mag, MagSize(*weapon), AmmoInBag(*weapon));
    }
    return text;
}

std::string LocalPlaySimulation::AmmoText() const {
    const ItemRef weapon = Weapon();
    if (!weapon || !Ranged(*weapon)) return "";
    // While reloading, the count gives way to a mark of waiting.
    if (_reloadLeft > 0) return "…";
    return fmt::format("{}/{}", weapon->mag, MagSize(*weapon));
}

float LocalPlaySimulation::AmmoFill() const {
    const ItemRef weapon = Weapon();
    if (!weapon || !Ranged(*weapon)) return 0;
    if (_reloadLeft > 0) {
        const float seconds = weapon->so->itemInfo.time_perezaridka;
        // Grows from 0 to 1 during a reload: with 0.6 of 1.5 seconds left it is 0.6. The total
        // must be chosen just as in Reload, or the bar would start or end at the wrong place.
        return std::clamp(1 - _reloadLeft / (seconds > 0 ? seconds : kDefaultReload), 0.f, 1.f);
    }
    return static_cast<float>(weapon->mag) / static_cast<float>(MagSize(*weapon));
}

}  // namespace cinder
