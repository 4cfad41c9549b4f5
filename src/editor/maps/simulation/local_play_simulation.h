#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/math.h"
#include "base/random.h"
#include "base/ref.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/maps/play/play_simulation.h"
#include "shared/records/corpse_loot_slot.h"

namespace cinder {

class Animator;
class LineRenderer;
class MapTestWalk;
struct NpcCatalogEntry;

/// Local play on the device: the map's creatures and spawners with those of the game location it was copied from,
/// each creature chasing, striking, shooting, exploding, leaving poison or calling its escort; and the hero's side,
/// hit points and hunger, weapons with their magazines and bullets, the loot on the ground and the hero's things.
/// Everything happens to the walk's copy of a character only and is dropped with it.
///
/// The creatures are in mobs.cpp, the spawners in spawners.cpp, the hero's fighting in weapons.cpp, the ground items
/// in drops.cpp and the hero's inventory window in inventory.cpp.
class LocalPlaySimulation final : public PlaySimulation {
public:
    using Placed = MapEditorController::Placed;

    // Creatures.
    static constexpr float MobAggroRadius = 8;
    static constexpr float BossAggroRadius = 12;
    static constexpr float MobLeashRadius = 20;
    static constexpr float MobMeleeRange = 1.3f;
    static constexpr float MobRangedRange = 7;
    static constexpr float SharkBiteRange = 2;
    static constexpr float MobAttackInterval = 1.2f;
    static constexpr float MobSpeedScale = 0.75f;
    static constexpr float MobRespawnSeconds = 45;
    static constexpr float MobHitRadius = 0.6f;
    static constexpr float BossHitRadius = 1.2f;
    static constexpr float BossSummonFreeze = 2;
    static constexpr float PuddleDropDistance = 1.8f;
    static constexpr float PuddleLifetime = 7;
    static constexpr float PuddleRadius = 1.1f;
    static constexpr float PuddleDpsFraction = 0.4f;
    static constexpr int PuddleMaxPerMob = 6;
    static constexpr int NativeMobsPerSpawner = 5;
    static constexpr float BossFirstDelay = 120;
    static constexpr float BossInterval = 300;
    static constexpr float NativeMinDistFromHero = 12;
    static constexpr size_t MostMobs = 40;
    static constexpr size_t MostMapSpawners = 10;
    static constexpr float BomberFuse = 0.8f;
    static constexpr float BlastRadius = 3.5f;
    static constexpr float MobBulletSpeed = 20;
    static constexpr float MobBulletRange = 9;
    static constexpr float AttackPose = 0.4f;
    static constexpr float HitCooldown = 0.3f;
    static constexpr int BomberKind = 24;
    static constexpr int PoisonKind = 27;
    static constexpr std::string_view MobCalmHash = "Calm";
    static constexpr std::string_view MobRunHash = "isRunning";
    static constexpr std::string_view MobAttackHash = "Attak";
    static constexpr std::string_view MobCallHash = "Call";

    // The hero.
    static constexpr float SatietyDrainPerSec = 0.2f;
    static constexpr float StarveHpPerSec = 0.5f;
    static constexpr float BulletSpeed = 40;
    static constexpr float DropSize = 0.7f;
    static constexpr float FistDamage = 5;
    static constexpr int BossResourceAmount = 300;
    static constexpr float StartHp = 100;
    static constexpr float StartSatiety = 80;
    static constexpr float DeathSatiety = 50;
    static constexpr float DropPickRadius = 1.8f;

    /// The escort that a boss kind calls at half its hit points: its kind, how many and the ring's radius.
    struct Minions {
        int32_t boss = 0;
        int32_t kind = 0;
        int count = 0;
        float radius = 0;
    };
    static constexpr std::array<Minions, 8> BossMinionTable{{{16, 1, 4, 2.5f},
                                                             {20, 2, 4, 2.6f},
                                                             {21, 3, 4, 2.5f},
                                                             {13, 7, 4, 2.2f},
                                                             {18, 9, 4, 2.8f},
                                                             {19, 8, 4, 2.6f},
                                                             {15, 6, 4, 2.8f},
                                                             {14, 5, 4, 3.0f}}};

    /// Where creatures keep appearing: a spawner of the map or one of its game location.
    struct SpawnerRt {
        MapEditorMap::Spawner cfg;
        /// The editor's spawner object; null for the location's spawners.
        Placed* placed = nullptr;
        Vec2 pos{0};
        float nextAt = 0;
        int alive = 0;
        bool boss = false;
        bool water = false;
    };

    /// One creature, alive or waiting to come back. Lists hold them shared: puddles and bullets outlive their
    /// creature, and escorts are appended while the list is walked.
    struct Mob {
        const NpcCatalogEntry* e = nullptr;
        /// The editor object that it stands for; null for spawned creatures and escorts.
        Placed* placed = nullptr;
        Ref<Object> go;
        /// Mirrored to face left or right.
        Ref<Object> image;
        std::vector<Ref<Animator>> anims;
        /// For each of `anims`, the names of its parameters.
        std::vector<std::set<std::string, std::less<>>> animParams;
        Vec2 pos{0};
        Vec2 home{0};
        float hp = 0;
        float attackCd = 0;
        float respawnAt = 0;
        float attackAnim = 0;
        bool dead = false;
        int animState = -1;
        Ref<LineRenderer> hpBack;
        Ref<LineRenderer> hpBar;
        std::shared_ptr<SpawnerRt> from;
        bool gone = false;
        bool noRespawn = false;
        bool phased = false;
        bool quietDeath = false;
        float freezeUntil = 0;
        float fuseAt = 0;
        float pendingBlast = 0;
        Ref<LineRenderer> fuseRing;
        Vec2 lastDropPos{0};
    };
    using MobRef = std::shared_ptr<Mob>;

    struct Puddle {
        MobRef owner;
        Vec2 pos{0};
        float until = 0;
        float dps = 0;
        Ref<LineRenderer> ring;
    };

    /// The hero's bullets and strikes, and the creatures' bullets.
    struct Bullet {
        Ref<LineRenderer> line;
        Vec2 pos{0};
        Vec2 dir{0};
        float left = 0;
        /// 0 for a strike's streak, which hits nothing, and for creatures' bullets.
        float damage = 0;
        /// The creature that shot; null for the hero's.
        MobRef owner;
    };

    /// A thing lying on the ground.
    struct Drop {
        ItemRef item;
        Ref<Object> go;
        Vec2 pos{0};
    };
    using DropRef = std::shared_ptr<Drop>;

    LocalPlaySimulation(MapEditorController& editor, MapTestWalk& walk);
    ~LocalPlaySimulation() override;

    /// Gives the same play for the same seed; each play is seeded differently otherwise.
    void Seed(int64_t seed) { _random = Random(seed); }

    // PlaySimulation.
    void Resume() override;
    bool HasMobs() const override { return !_mobs.empty(); }
    void StartMobs() override;
    void Stop() override;
    void UpdateLocalPlay(Vec2 moveDir, std::optional<Vec2> aimStick) override;
    float Hp() const override { return _hp; }
    float Satiety() const override { return _satiety; }
    int LocalExp() const override { return _localExp; }
    void SetFireHeld(bool held) override { _fireHeld = held; }
    bool FireHeld() const override { return _fireHeld; }
    std::string StatusLine() const override;
    ItemRef Weapon() const override;
    int AmmoInBag(const MapVisitHero::Item& weapon) const override;
    float ReloadLeft() const override { return _reloadLeft; }
    std::string AmmoText() const override;
    float AmmoFill() const override;
    void Reload() override;
    void CancelReload() override { _reloadLeft = 0; }
    void Equip(const ItemRef& item) override;
    void Unequip(const ItemRef& item) override;
    void Consume(const ItemRef& item) override;
    void DropItem(const ItemRef& item, bool worn) override;
    void ShowLocalInventory() override;
    bool UpdateDropPick() override;
    std::string DropPickCaption() const override;
    void PickUpDrop() override;

    // Creatures.
    void StopMobs();
    void UpdateMobs(float dt);
    MobRef CreateMob(int32_t kind, Vec2 pos, Placed* placed, bool flip);
    void MoveMob(Mob& m, Vec2 dir, float dt);
    static void FaceMob(Mob& m, float dx);
    void PlaceMob(Mob& m);
    static void SetMobAnim(Mob& m, int state);
    bool UpdateMobSpecial(const MobRef& m);
    void ArmBomber(Mob& m);
    void DetonateBomber(const MobRef& m);
    void TryBossPhase(Mob& m);
    void HurtMob(const MobRef& m, float damage);
    void KillMob(const MobRef& m);
    void RespawnMob(Mob& m);
    void TryDropPuddle(const MobRef& m);
    void UpdatePuddles(float dt);
    void RemovePuddle(size_t index);
    void ClearMobEffects();
    void SpawnMobBullet(const MobRef& m, Vec2 toPlayer);
    void UpdateMobBullets(float dt);
    bool CanSwim(Vec2 world) const;
    void CollectLocalWater();
    LineRenderer& MakeCircle(std::string name, Vec2 center, float radius, Color color, float width);

    // Spawners.
    void StartSpawners();
    void AddNativeSpawners();
    void UpdateSpawners();
    void StopSpawners();
    bool TryNativeSpot(Vec2& at);
    bool TryWaterSpot(Vec2& at);
    bool FindWaterNear(Vec2 near, float radius, Vec2& at);

    // The hero's fighting.
    static bool IsAmmoFor(const MapVisitHero::Item& weapon, const MapVisitHero::Item& ammo);
    void Fire();
    void FinishReload();
    void SpawnBullet(Vec2 from, Vec2 dir, float range, Color color, float damage);
    void UpdateBullets(float dt);
    static void DrawBullet(const Bullet& b);
    bool TryHitMob(Vec2 p, float damage);
    void MeleeHit(Vec2 dir, float damage);
    void PlayWeaponSound(const MapVisitHero::Item& weapon);
    int HeroArmor() const;
    void DamagePlayer(float damage, const NpcCatalogEntry* from);
    void LocalDeath(const std::string* killer);

    // Loot and the ground.
    std::vector<CorpseLootSlot> RollMobLoot(const Mob& m);
    static void AddLoot(std::vector<CorpseLootSlot>& loot, const std::string& item, int32_t amount, bool atLeast);
    void SpawnDrop(ItemRef item, Vec2 pos);

    // The hero's things.
    void ItemActions(const ItemRef& item, bool worn);
    static int GearSlotOf(const ItemDef& def);

    // What tests read.
    const std::vector<MobRef>& Mobs() const { return _mobs; }
    const std::vector<std::shared_ptr<SpawnerRt>>& Spawners() const { return _spawners; }
    const std::vector<Puddle>& Puddles() const { return _puddles; }
    const std::vector<Bullet>& MobBullets() const { return _mobBullets; }
    const std::vector<Bullet>& Bullets() const { return _bullets; }
    const std::vector<DropRef>& Drops() const { return _drops; }
    float FireCooldown() const { return _fireCooldown; }
    void SetHp(float hp) { _hp = hp; }
    void SetSatiety(float satiety) { _satiety = satiety; }

private:
    Vec2 HeroPos() const;
    float Now() const;
    bool Stand(Vec2 p) const;
    bool Walkable(Vec2 near, Vec2& at) const;
    static uint64_t CellHash(int x, int y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }
    bool IsLocalWall(Vec2 world) const;
    bool OutsideMap(Vec2 world) const;
    void DestroyLine(Ref<LineRenderer>& line);
    std::shared_ptr<MapVisitHero> Hero() const;
    /// A toast made again when the player changes the language.
    void Toast(KitTexts::Text text, float seconds);
    void RefreshStatus();

    MapEditorController& _editor;
    MapTestWalk& _walk;
    Random _random;

    // Creatures.
    std::vector<MobRef> _mobs;
    std::vector<Bullet> _mobBullets;
    std::vector<Puddle> _puddles;
    std::vector<std::shared_ptr<SpawnerRt>> _spawners;
    /// Water cells, by `CellHash`.
    std::unordered_set<uint64_t> _localWater;
    /// The same cells in order, for drawing one at random.
    std::vector<uint64_t> _waterCells;

    // The hero.
    float _hp = StartHp;
    float _satiety = StartSatiety;
    float _fireCooldown = 0;
    float _reloadLeft = 0;
    bool _fireHeld = false;
    Vec2 _aimDir{0};
    int _localExp = 0;
    std::vector<Bullet> _bullets;
    std::vector<DropRef> _drops;
    DropRef _dropTarget;
    /// Only walls stop bullets, by `CellHash`.
    std::unordered_set<uint64_t> _localWalls;
};

}  // namespace cinder
