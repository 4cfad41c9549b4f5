// Local play on a small map: placed creatures that come to life, chase, strike, die with their loot and come back, the
// bloater's blast, the boss's escort, the rotslime's puddles and the spawners; and the hero's side, fists, blades and
// guns, reloading, armour, death, loot on the ground and the hero's things.

#include "editor/maps/simulation/local_play_simulation.h"

#include <algorithm>
#include <cmath>

#include "client/startup/loading/token_store.h"
#include "editor/core/document/custom_item.h"
#include "editor/maps/files/map_editor_storage.h"
#include "editor/maps/play/hud/play_hud.h"
#include "editor/maps/play/map_test_walk.h"
#include "engine/input/key_code.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

using Mob = LocalPlaySimulation::Mob;

// The kind travels in the object's key, after "mob:". Creatures appear in Mobs() in the order they
// are placed here, and many tests index that list by it.
MapEditorMap::Obj Creature(int kind, Vec2 at) {
    return {"mob:" + std::to_string(kind), at.x, at.y, false};
}

// Play starts a real editor session on a saved map; the tests then change the running simulation
// directly and let frames pass or call single steps by hand. Creatures and things are shared
// pointers, so a test may hold one after the simulation has dropped it from its lists.
class LocalPlaySim : public EditorPlay {
protected:
    MapTestWalk& Walk() { return static_cast<MapTestWalk&>(*Editor().Walk()); }
    // Valid only while play runs: once it ends, Simulation() is null and there is nothing to
    // dereference.
    LocalPlaySimulation& Sim() { return dynamic_cast<LocalPlaySimulation&>(*Walk().Simulation()); }

    /// Plays `map` from its spawn point in the middle with the account's one character, who carries nothing.
    void Play(MapEditorMap map) {
        TokenStore::Save(server.TokenFor("Путник"));
        map.hasSpawn = true;
        ASSERT_TRUE(MapEditorStorage::Save(map, "бой", false));
        // A test may call Play twice; the second time the open editor is kept and the map is saved
        // over the first one under the same name.
        if (!MapEditorController::Instance) ASSERT_TRUE(OpenEditor());
        Editor().OpenMap("бой", false);
        player.Click("Layers/Play");
        // Play begins some frames after the click, so both the mode and the simulation are waited
        // for before anything touches them.
        ASSERT_TRUE(RunUntil([this] { return Editor().TestMode() && Walk().Simulation(); }));
        // A fixed seed makes the simulation's random draws repeat from run to run.
        Sim().Seed(73);
        // Whatever the copied character owns would disturb the sums for armour, weapons and
        // stacks, so both lists are emptied before Redress looks at them.
        Walk().Visit()->items.clear();
        Walk().Visit()->bag.clear();
        Walk().Redress();
    }
    // Puts a thing straight into the hero's lists, past the rules of equipping and stacking.
    // `wornIn` is optional rather than a plain number because 0 is a real slot, the helmet's. The
    // pointer returned is the one in the list, so a test can watch its quantity and magazine
    // change. An unknown name fails the test but the thing is still added.
    MapVisitHero::ItemRef Give(std::string name, int32_t quantity, std::optional<int32_t> wornIn = std::nullopt,
                               int32_t mag = 0) {
        auto item = std::make_shared<MapVisitHero::Item>(MapVisitHero::Item{.slot = wornIn.value_or(0),
                                                                            .name = name,
                                                                            .quantity = quantity,
                                                                            .so = MapVisitHero::FindItem(name),
                                                                            .mag = mag});
        EXPECT_TRUE(item->so) << name;
        (wornIn ? Walk().Visit()->items : Walk().Visit()->bag).push_back(item);
        Walk().Redress();
        return item;
    }
    // Gives the first creature of the kind, or null if there is none, so a test need not depend on
    // the order of the list.
    std::shared_ptr<Mob> MobOf(int kind) {
        const auto& mobs = Sim().Mobs();
        const auto found = std::ranges::find_if(mobs, [&](const auto& m) { return m->e->kind == kind; });
        return found != mobs.end() ? *found : nullptr;
    }
    // A bar that was never made and one that is switched off both count as hidden.
    static bool Shown(const Ref<LineRenderer>& line) { return line && line->IsEnabled(); }
};

TEST_F(LocalPlaySim, PlacedCreaturesComeToLifeChaseStrikeAndGoBackToTheEditorWhenPlayEnds) {
    MapEditorMap map;
    // One wolf is near enough to notice the hero and the other is 30 away, so a single run shows
    // both behaviours.
    map.objects = {Creature(1, {4, 0}), Creature(1, {-30, 0})};
    Play(map);
    ASSERT_EQ(Sim().Mobs().size(), 2u);
    for (const auto& placed : Editor().PlacedObjects()) EXPECT_FALSE(placed->go->IsActiveSelf()) << "stood in for";

    const auto near = Sim().Mobs()[0];
    const auto far = Sim().Mobs()[1];
    RunFor(3s);
    EXPECT_LE(Length(near->pos - Walk().TestPos()), LocalPlaySimulation::MobMeleeRange + 0.05f) << "came to strike";
    EXPECT_EQ(far->pos, far->home) << "out of reach it stays at home";
    // A wolf bites for 7 every 1.2 s; hunger has not begun to hurt.
    const float lost = 100 - Walk().Hp();
    EXPECT_GT(lost, 0);
    // How many bites land depends on how long the wolf takes to arrive, so only whole bites are
    // required: two make 14, which leaves no remainder by 7.
    EXPECT_NEAR(std::fmod(lost, 7.f), 0, 0.01f);

    player.Press(KeyCode::Escape);
    EXPECT_FALSE(Editor().TestMode());
    for (const auto& placed : Editor().PlacedObjects()) EXPECT_TRUE(placed->go->IsActiveSelf()) << "the editor's again";
    EXPECT_EQ(Walk().Simulation(), nullptr);
}

TEST_F(LocalPlaySim, ReachLeashAndAStandingShooter) {
    MapEditorMap map;
    // A turret never moves; it shoots from 7. A wolf a little beyond 8 does not notice the hero.
    map.objects = {Creature(23, {6.9f, 0}), Creature(1, {0, 8.05f}), Creature(1, {-15, 0})};
    Play(map);
    const auto turret = Sim().Mobs()[0];
    const auto idle = Sim().Mobs()[1];
    const auto lured = Sim().Mobs()[2];
    RunFor(0.2s);
    EXPECT_FALSE(Sim().MobBullets().empty()) << "the turret shoots";
    EXPECT_EQ(turret->pos, turret->home);

    // Lured more than 20 from home, the wolf turns back even with the hero beside it.
    lured->pos = lured->home + Vec2(-21, 0);
    // The hero stands on the far side of the wolf from its home, so any step to the right is a
    // step away from him and can only be the way back.
    Walk().MoveHeroTo(lured->pos + Vec2(-0.5f, 0));
    RunFor(0.5s);
    EXPECT_GT(lured->pos.x, lured->home.x - 21) << "going home";
    // State 1 is the walk and 0, checked below, is standing still.
    EXPECT_EQ(lured->animState, 1);
    Walk().MoveHeroTo({0, 0});
    // The wolf is now 1 from home and 16 from the hero, so it has no one to chase and little left
    // to walk.
    lured->pos = lured->home + Vec2(-1, 0);

    RunFor(2s);
    EXPECT_EQ(turret->pos, turret->home);
    EXPECT_EQ(idle->pos, idle->home);
    EXPECT_EQ(idle->animState, 0);
    // A squared distance of 0.25 is half a unit: the wolf stops near its home, not exactly on it.
    EXPECT_LE(LengthSquared(lured->pos - lured->home), 0.25f);
    EXPECT_EQ(lured->animState, 0) << "back home it stands calm";
}

TEST_F(LocalPlaySim, AKilledWolfLeavesItsMeatGivesExperienceAndComesBackAfter45Seconds) {
    MapEditorMap map;
    map.objects = {Creature(1, {10, 0})};
    Play(map);
    const auto wolf = Sim().Mobs()[0];
    // Half of the wolf's 70 hit points, so the first blow only wounds and the second kills.
    Sim().HurtMob(wolf, 35);
    EXPECT_TRUE(Shown(wolf->hpBar)) << "a hurt creature shows its bar";
    EXPECT_LE(wolf->attackCd, LocalPlaySimulation::HitCooldown);
    Sim().HurtMob(wolf, 35);
    EXPECT_TRUE(wolf->dead);
    EXPECT_FALSE(wolf->go->IsActiveSelf());
    EXPECT_FALSE(Shown(wolf->hpBar));
    EXPECT_EQ(Sim().LocalExp(), 5);
    EXPECT_TRUE(player.Sees("Волк убит: +5 опыта (только здесь), лут лежит рядом."));
    const auto meat = std::ranges::find_if(Sim().Drops(), [](const auto& d) { return d->item->name == "Мясо"; });
    ASSERT_NE(meat, Sim().Drops().end());
    // Loot is scattered a little around the body rather than laid exactly on it.
    EXPECT_LE(Length((*meat)->pos - wolf->pos), 0.8f);
    EXPECT_EQ((*meat)->go->Name(), "На земле: Мясо");

    // The size of the pile is not assumed, only that all of it reaches the bag.
    const int32_t pieces = (*meat)->item->quantity;
    Walk().MoveHeroTo((*meat)->pos);
    // The pick-up button follows the hero's position on the next frame, not at the moment he is
    // moved.
    RunFrames(1);
    ASSERT_TRUE(Walk().PickButton());
    EXPECT_TRUE(Walk().PickButton()->Owner().IsActive());
    EXPECT_EQ(Sim().DropPickCaption(), "Подобрать: Мясо");
    player.Press(KeyCode::F);
    const auto& bag = Walk().Visit()->bag;
    const auto picked = std::ranges::find(bag, std::string("Мясо"), &MapVisitHero::Item::name);
    ASSERT_NE(picked, bag.end());
    EXPECT_EQ((*picked)->quantity, pieces);
    EXPECT_TRUE(player.Sees("Подобрано: Мясо"));

    // Dead at 44 s and alive at about 45.5 s brackets the 45. The same object is revived, so the
    // pointer taken at the start still serves.
    RunFor(44s);
    EXPECT_TRUE(wolf->dead);
    RunFor(1.5s);
    EXPECT_FALSE(wolf->dead);
    EXPECT_TRUE(wolf->go->IsActiveSelf());
    EXPECT_EQ(wolf->hp, 70);
}

TEST_F(LocalPlaySim, ABloaterArmsExplodesOnEverythingAroundAndDiesQuietly) {
    MapEditorMap map;
    // The bloater is 1.2 from the hero and the bear about 1.56 from the bloater, so one blast can
    // reach both.
    map.objects = {Creature(24, {1.2f, 0}), Creature(2, {2.2f, 1.2f})};
    Play(map);
    // Without the vest the blast would take more than the hero's 100 hit points. With it he loses
    // about 98.2 and lives, so the loss can be measured.
    Give("Бронежилет", 1, 1);  // Armour 12 leaves 110 × 100 / 112 of the blast.
    const auto bloater = MobOf(24);
    const auto bear = MobOf(2);
    bear->attackCd = 100;  // It would bite the hero first.
    RunFrames(1);
    ASSERT_GT(bloater->fuseAt, 0) << "armed in reach";
    ASSERT_TRUE(bloater->fuseRing);
    const float hpBefore = Walk().Hp();
    ASSERT_TRUE(RunUntil([&] { return bloater->dead; }, 1s));
    EXPECT_FALSE(bloater->fuseRing);
    EXPECT_EQ(Sim().LocalExp(), 0);
    EXPECT_TRUE(Sim().Drops().empty()) << "no loot from a blast";
    EXPECT_NEAR(hpBefore - Walk().Hp(), 110.f * 100 / 112, 0.01f);
    // The hero is hurt at the moment of the blast, while the bear still has everything until the
    // next frame.
    EXPECT_EQ(bear->hp, 450);
    RunFrames(1);
    EXPECT_EQ(bear->hp, 450 - 110) << "the blast reaches the bear on the next step";

    Sim().HurtMob(bear, 1000);
    // From 30 away the hero gives the revived bloater no reason to chase or arm, so it can be
    // found exactly at home.
    Walk().MoveHeroTo({30, 0});
    RunFor(46s);
    EXPECT_FALSE(bloater->dead) << "placed, it comes back";
    EXPECT_EQ(bloater->pos, bloater->home);
}

TEST_F(LocalPlaySim, ABossAtHalfItsHitPointsCallsItsEscortOnceAndStandsCalling) {
    MapEditorMap map;
    map.objects = {Creature(16, {15, 0})};
    Play(map);
    const auto boss = Sim().Mobs()[0];
    // The first blow stops just short of the threshold and a single point more crosses it, which
    // pins the place where the call happens.
    Sim().HurtMob(boss, 3749);
    EXPECT_FALSE(boss->phased) << "above half";
    Sim().HurtMob(boss, 1);
    EXPECT_TRUE(boss->phased);
    ASSERT_EQ(Sim().Mobs().size(), 5u);
    // The escort is appended after the boss, at places 1 to 4. Its home is the boss's spot, not
    // the place in the ring where each one stands.
    for (size_t i = 1; i < 5; ++i) {
        const auto& escort = Sim().Mobs()[i];
        EXPECT_EQ(escort->e->kind, 1);
        EXPECT_TRUE(escort->noRespawn);
        EXPECT_EQ(escort->home, boss->pos);
    }
    EXPECT_NEAR(Sim().Mobs()[1]->pos.x - boss->pos.x, 2.5f, 0.8f) << "a flattened ring";
    EXPECT_TRUE(player.Sees("Раздиратель зовёт свиту!"));
    RunFor(1.5s);
    EXPECT_EQ(boss->animState, 3) << "calling";
    EXPECT_EQ(boss->pos, boss->home);
    Sim().HurtMob(boss, 100);
    EXPECT_EQ(Sim().Mobs().size(), 5u) << "once a life";

    // The pointer is copied, not referenced, because the list shrinks once this creature is
    // removed. The removal happens in the next frame, not within HurtMob.
    const auto escort = Sim().Mobs()[1];
    Sim().HurtMob(escort, 1000);
    RunFrames(1);
    EXPECT_EQ(Sim().Mobs().size(), 4u) << "an escort never comes back";
}

TEST_F(LocalPlaySim, ARotslimeLeavesPuddlesThatHurtAndDry) {
    MapEditorMap map;
    map.objects = {Creature(27, {30, 0})};
    Play(map);
    const auto slime = Sim().Mobs()[0];
    // The stops lie 2 apart, just over the 1.8 that must be walked between puddles, so all seven
    // calls leave one.
    for (int i = 1; i <= 7; ++i) {
        slime->pos = slime->home + Vec2(0, static_cast<float>(i) * 2);
        Sim().TryDropPuddle(slime);
    }
    ASSERT_EQ(Sim().Puddles().size(), 6u) << "the seventh replaces the oldest";
    EXPECT_NEAR(Sim().Puddles().back().dps, 26 * 0.4f, 0.001f);
    slime->pos += Vec2(0, 1);
    Sim().TryDropPuddle(slime);
    EXPECT_EQ(Sim().Puddles().size(), 6u) << "less than 1.8 walked";

    // The newest puddle is 14 from the slime's home, so whatever the hero loses comes from the
    // puddle and not from the slime. Its neighbour, 2 further down, does not add to the 10.4 a
    // second.
    slime->pos = slime->home;
    Walk().MoveHeroTo(Sim().Puddles().back().pos + Vec2(0.5f, 0));
    const float before = Walk().Hp();
    RunFor(1s);
    EXPECT_NEAR(before - Walk().Hp(), 26 * 0.4f, 0.5f);
    // With the second above this makes 7.5 s. The slime has to stay put meanwhile, since walking
    // would leave fresh puddles.
    RunFor(6.5s);
    EXPECT_TRUE(Sim().Puddles().empty());
}

TEST_F(LocalPlaySim, SpawnersKeepTheirCountAwayFromTheHero) {
    MapEditorMap map;
    // At most two creatures of kind 1 at a time; four seconds below are ample for an interval of
    // 1.
    MapEditorMap::Spawner spawner{.id = "ab12", .kinds = {1}, .interval = 1, .maxAlive = 2, .radius = 3};
    map.spawners = {spawner};
    // Settings and place are kept apart: the object holds the position, and its key names the
    // spawner by id.
    map.objects = {{"spawn:ab12", 12, 0, false}};
    Play(map);
    ASSERT_EQ(Sim().Spawners().size(), 1u);
    EXPECT_FALSE(Editor().PlacedObjects()[0]->go->IsActiveSelf());
    RunFor(4s);
    ASSERT_EQ(Sim().Mobs().size(), 2u);
    for (const auto& m : Sim().Mobs()) {
        EXPECT_EQ(m->from, Sim().Spawners()[0]);
        // The hero stands at the origin, so this is the distance kept from him, and the next line
        // bounds the distance from the spawner.
        EXPECT_GE(Length(m->home - Vec2(0, 0)), 3);
        EXPECT_LE(Length(m->home - Vec2(12, 0)), 5);
    }
    const auto killed = Sim().Mobs()[0];
    Sim().HurtMob(killed, 1000);
    // The count falls within the blow itself, while the body leaves the list only on the next
    // frame.
    EXPECT_EQ(Sim().Spawners()[0]->alive, 1);
    RunFrames(1);
    EXPECT_EQ(std::ranges::find(Sim().Mobs(), killed), Sim().Mobs().end()) << "a spawner's creature goes";
    player.Press(KeyCode::Escape);
    EXPECT_TRUE(Editor().PlacedObjects()[0]->go->IsActiveSelf());
}

TEST_F(LocalPlaySim, ACopyOfAGameLocationWithoutCreaturesGetsTheLocationsSpawners) {
    MapEditorMap map;
    map.sizeX = map.sizeY = 80;
    map.baseLocation = "Online";
    // An ordinary object fills the map without counting as a creature or a spawner of its own.
    map.objects = {{"Сарай", 20, 20, false}};
    Play(map);
    // One boss spawner, then 39 wolves in spawners of at most 5.
    ASSERT_EQ(Sim().Spawners().size(), 9u);
    EXPECT_TRUE(Sim().Spawners()[0]->boss);
    EXPECT_EQ(Sim().Spawners()[0]->cfg.kinds, std::vector<int32_t>{16});
    int wolves = 0;
    for (const auto& s : Sim().Spawners()) {
        EXPECT_GE(Length(s->pos), LocalPlaySimulation::NativeMinDistFromHero);
        if (!s->boss) wolves += s->cfg.maxAlive;
    }
    EXPECT_EQ(wolves, 39);
    player.Press(KeyCode::Escape);
    ASSERT_FALSE(Editor().TestMode());

    map.objects.push_back(Creature(1, {20, 0}));
    Play(map);
    EXPECT_TRUE(Sim().Spawners().empty()) << "a map with a creature of its own keeps to it";
}

TEST_F(LocalPlaySim, AquaticCreaturesKeepToPaintedWaterAndComeOnlyWhereThereIsWater) {
    MapEditorMap map;
    map.sizeX = map.sizeY = 60;
    map.terrains = {"Вода"};
    for (int y = -5; y < 5; ++y) {
        // The pool covers cells 14 to 23 across and -5 to 4 up, ten by ten.
        for (int x = 14; x < 24; ++x) map.paint.push_back(MapEditorMap::PackCell(x, y, 0));
    }
    map.baseLocation = "Online 8";  // Sharks and jellies live there beside the soldiers.
    map.objects = {{"Сарай", -20, 0, false}};
    Play(map);
    const MapEditorCatalog& catalog = Editor().Catalog();
    int inWater = 0;
    for (const auto& spawner : Sim().Spawners()) {
        if (!spawner->water) continue;
        ++inWater;
        EXPECT_TRUE(Sim().CanSwim(spawner->pos));
        EXPECT_TRUE(NpcCatalog::IsAquatic(spawner->cfg.kinds[0]));
    }
    // Without this the loop would also pass if no water spawner had been made at all.
    EXPECT_GT(inWater, 0);

    // The shark starts in the middle of the pool without a spawner. The hero goes to x = 11, on
    // land three cells left of the shore, so the chase leads straight at the edge.
    const auto shark = Sim().CreateMob(25, catalog.CornerToWorld(19.5f, 0.5f), nullptr, false);
    ASSERT_TRUE(shark);
    Walk().MoveHeroTo(catalog.CornerToWorld(11, 0.5f));
    // Positions are compared in grid units, in which the shore is simply x = 14.
    const float startX = catalog.WorldToGridF(shark->pos).x;
    RunFor(3s);
    const Vec2 grid = catalog.WorldToGridF(shark->pos);
    EXPECT_LT(grid.x, startX - 1) << "it swims towards the hero";
    // The whole foot circle has to stay in the water, so the centre stops one radius inside the
    // shore; 0.01 allows for rounding.
    EXPECT_GE(grid.x, 14 + MapTestWalk::TestFootRadius - 0.01f) << "but never leaves the water";
    EXPECT_TRUE(Sim().CanSwim(shark->pos));
    player.Press(KeyCode::Escape);
    ASSERT_FALSE(Editor().TestMode());

    // The same base location without any water must still fill the map, only with land creatures.
    map.terrains.clear();
    map.paint.clear();
    Play(map);
    EXPECT_FALSE(Sim().Spawners().empty());
    for (const auto& spawner : Sim().Spawners()) EXPECT_FALSE(NpcCatalog::IsAquatic(spawner->cfg.kinds[0]));
}

TEST_F(LocalPlaySim, AShooterStandingOnTheHeroHitsHimWithoutLosingItsBullet) {
    // Departs: the bullet of a shooter on the hero's very spot gets no direction instead of one made of nothing.
    MapEditorMap map;
    map.objects = {Creature(9, {20, 0})};
    Play(map);
    const auto soldier = Sim().Mobs()[0];
    soldier->pos = Walk().TestPos();
    Sim().SpawnMobBullet(soldier, Vec2(0));
    ASSERT_EQ(Sim().MobBullets().size(), 1u);
    // A zero vector divided by its own length gives NaN, and a bullet with such a direction would
    // fail every distance comparison and never hit.
    EXPECT_TRUE(IsFinite(Sim().MobBullets()[0].dir));
    const float before = Walk().Hp();
    // One step is run by hand instead of a frame, so the soldier gets no turn to fire a second
    // bullet.
    Sim().UpdateMobBullets(0.02f);
    EXPECT_TRUE(Sim().MobBullets().empty());
    // The hero wears nothing, so armour adds 0 to the 100 below the line and the full 30 gets
    // through.
    EXPECT_NEAR(before - Walk().Hp(), 30 * 100.f / 100, 0.01f);
}

TEST_F(LocalPlaySim, FistsAndBladesStrikeOneCreatureInFront) {
    MapEditorMap map;
    // Two turrets stand ahead at nearly the same distance and one behind, which tells "nearest in
    // front" from both "nearest" and "everything in reach".
    map.objects = {Creature(23, {1.5f, 0}), Creature(23, {-1.5f, 0}), Creature(23, {1.6f, 0.1f})};
    Play(map);
    const auto ahead = Sim().Mobs()[0];
    const auto behind = Sim().Mobs()[1];
    const auto beside = Sim().Mobs()[2];
    player.Hover(OnScreen(Vec2(3, 0.5f)));  // With a mouse the hero aims at it.
    // The aim is taken in this update, so it has to run before Fire.
    Sim().UpdateLocalPlay({0, 0}, std::nullopt);
    Sim().Fire();
    EXPECT_FLOAT_EQ(Sim().FireCooldown(), 0.6f);
    // A turret's armour 30 takes its share of the fist's 5; only the nearest in front is struck.
    EXPECT_FLOAT_EQ(ahead->hp, 500 - 5 * 100.f / 130);
    EXPECT_EQ(behind->hp, 500);
    EXPECT_EQ(beside->hp, 500);
    ASSERT_FALSE(Sim().Bullets().empty());
    // The streak is kept in the list of bullets; with damage of its own it would count the same
    // blow twice.
    EXPECT_EQ(Sim().Bullets().back().damage, 0) << "the streak hurts nothing";

    Give("Топор", 1, 4);
    // Called directly, the second blow does not wait out the 0.6 s left by the first.
    Sim().Fire();
    // The axe takes about 13.85 on top of the fist's 3.85, leaving about 482.3.
    EXPECT_FLOAT_EQ(ahead->hp, 500 - 5 * 100.f / 130 - 18 * 100.f / 130);
    EXPECT_TRUE(Sim().StatusLine().ends_with("\nВ руках: Топор"));
}

TEST_F(LocalPlaySim, AnEmptyGunReloadsFromTheBagStackByStackAndShootsAlongTheAim) {
    MapEditorMap map;
    // Turrets beyond 7 stand still and do not shoot.
    map.objects = {Creature(23, {7.5f, 0}), Creature(23, {7.6f, 0})};
    Play(map);
    player.Hover(OnScreen(Vec2(7.5f, 0.5f)));  // The mouse aims.
    const auto gun = Give("Пистолет ПМ", 1, 4);
    // Two stacks, neither of which decides the matter alone: the first holds fewer than the 8 the
    // gun takes.
    Give("9x19мм", 5);
    const auto second = Give("9x19мм", 7);
    Sim().UpdateLocalPlay({1, 0}, std::nullopt);
    EXPECT_EQ(Sim().AmmoText(), "0/8");
    EXPECT_TRUE(Sim().StatusLine().ends_with("\nПатроны: 0/8  (в запасе 12)"));
    // The first shot with an empty magazine starts the reload and puts nothing in the air.
    Sim().Fire();
    ASSERT_GT(Sim().ReloadLeft(), 0) << "an empty magazine reloads instead of shooting";
    EXPECT_TRUE(Sim().Bullets().empty());
    EXPECT_EQ(Sim().AmmoText(), "…");
    ASSERT_TRUE(RunUntil([&] { return gun->mag > 0; }, 5s));
    // All 5 rounds of the first stack and 3 of the second make 8, so the second is left with 4 and
    // the first leaves the bag.
    EXPECT_EQ(gun->mag, 8);
    ASSERT_EQ(Walk().Visit()->bag.size(), 1u) << "the first stack is used up";
    EXPECT_EQ(Walk().Visit()->bag[0], second);
    EXPECT_EQ(second->quantity, 4);
    EXPECT_EQ(gun->ammo, "9x19мм");

    // 300 shots a minute; a bullet flies 9 and strikes only the first creature in the list that its path meets.
    player.Hold(KeyCode::Space, 0.5s);
    // That is one shot every 0.2 s, so half a second holds shots at about 0, 0.2 and 0.4. Three
    // leave 5 rounds; 6 is allowed in case the third falls just outside.
    EXPECT_LE(gun->mag, 6);
    EXPECT_GE(gun->mag, 5);
    RunFor(0.3s);
    const auto first = Sim().Mobs()[0];
    const auto hidden = Sim().Mobs()[1];
    // The loss is turned back into a number of hits at 14 * 100 / 130, about 10.77 each. Strays
    // may miss, so hits may be fewer than shots but never more, and must come out whole.
    const float hits = (500 - first->hp) / (14 * 100.f / 130);  // Each shot strays by up to 4 degrees.
    EXPECT_GE(hits, 1);
    EXPECT_LE(hits, static_cast<float>(8 - gun->mag) + 0.01f);
    EXPECT_NEAR(hits, std::round(hits), 0.01f);
    EXPECT_EQ(hidden->hp, 500);
}

TEST_F(LocalPlaySim, BulletsStopAtWallsAndAtTheMapsBorder) {
    MapEditorMap map;
    map.sizeX = map.sizeY = 20;
    map.objects = {Creature(23, {4, 0})};
    Play(map);
    const auto turret = Sim().Mobs()[0];
    const MapEditorCatalog& catalog = Editor().Catalog();
    // The wall goes into the cell between the muzzle at x = 0 and the turret at x = 4.
    const Vec2i wall = catalog.WorldToCell({2, 0.5f});
    Editor().EditWall(wall, true);
    // The walls are changed under a running simulation, so Resume follows each edit before a
    // bullet is tried against them.
    Sim().Resume();
    Sim().SpawnBullet({0, 0.5f}, {1, 0}, 14, colors::kWhite, 10);
    // One step of a whole second carries a bullet as far as the turret, as the second shot shows,
    // so the wall has to be found along the path and not just at its end.
    Sim().UpdateBullets(1);
    EXPECT_TRUE(Sim().Bullets().empty());
    EXPECT_EQ(turret->hp, 500) << "the wall took it";

    // The same shot with the wall gone does hit, so it was the wall and not a miss that spared the
    // turret.
    Editor().EditWall(wall, false);
    Sim().Resume();
    Sim().SpawnBullet({0, 0.5f}, {1, 0}, 14, colors::kWhite, 10);
    Sim().UpdateBullets(1);
    EXPECT_LT(turret->hp, 500);

    // The map's border ends a bullet however far it could fly.
    Sim().SpawnBullet({0, 0.5f}, {0, 1}, 100, colors::kWhite, 10);
    // Still flying after a tenth of a second: the bullet was accepted and ends later, on its way.
    Sim().UpdateBullets(0.1f);
    EXPECT_EQ(Sim().Bullets().size(), 1u);
    Sim().UpdateBullets(1);
    EXPECT_TRUE(Sim().Bullets().empty());
}

TEST_F(LocalPlaySim, ArmourSoftensTheBlowsOnBothSides) {
    MapEditorMap map;
    map.objects = {Creature(23, {20, 0})};
    Play(map);
    Give("Бронежилет", 1, 1);
    Give("Каска", 1, 0);
    Give("Бронежилет", 1);  // Carried armour counts for nothing.
    // The vest's 12 and the helmet's 4 make 116, so 58 becomes exactly 50. A second vest counted
    // from the bag would give 128 and fail.
    Sim().DamagePlayer(58, nullptr);
    EXPECT_FLOAT_EQ(Walk().Hp(), 100 - 58 * 100.f / 116);
    // The turret's armour of 30 turns 13 into 13 * 100 / 130 = 10.
    Sim().HurtMob(Sim().Mobs()[0], 13);
    EXPECT_FLOAT_EQ(Sim().Mobs()[0]->hp, 490);
}

TEST_F(LocalPlaySim, StarvingKillsAndTheHeroComesBackAtTheSpawnPointWithItsThings) {
    MapEditorMap map;
    map.objects = {{"Сарай", 20, 20, false}};
    Play(map);
    const auto knife = Give("Нож", 1, 4);
    Give("Мясо", 3);
    Walk().MoveHeroTo({5, 1});
    // Almost no food and a tenth of a hit point: hunger runs out first and then kills, both within
    // the two seconds.
    Sim().SetSatiety(0.05f);
    Sim().SetHp(0.1f);
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Вы погибли от голода"); }, 2s));
    EXPECT_TRUE(player.Sees("только здесь, на карте: вещи на месте, в настоящей игре ничего не случилось."));
    // He was moved to (5, 1) beforehand, so standing at the origin shows that he was brought back.
    EXPECT_EQ(Walk().TestPos(), Vec2(0, 0));
    EXPECT_EQ(Walk().Hp(), 100);
    // He returns half fed, and hunger goes on at once, hence the tolerance.
    EXPECT_NEAR(Walk().Satiety(), 50, 0.1f);
    // The very same object is still worn, not a copy of it.
    EXPECT_EQ(Walk().Visit()->items[0], knife);
    EXPECT_EQ(Walk().Visit()->bag.size(), 1u);
}

TEST_F(LocalPlaySim, PickingUpJoinsAStackOnlyWhenTheWholeFits) {
    MapEditorMap map;
    map.objects = {{"Сарай", 20, 20, false}};
    Play(map);
    const auto meat = Give("Мясо", 45);  // At most 50 to a stack.
    // Lays a thing at the hero's feet and picks it up. UpdateDropPick chooses the thing in reach
    // and has to run before PickUpDrop takes it. Slot 9 is deliberately not a bag value, so that a
    // reset to 0 can be seen.
    const auto lay = [&](std::string name, int32_t quantity) {
        Sim().SpawnDrop(std::make_shared<MapVisitHero::Item>(MapVisitHero::Item{
                            .slot = 9, .name = name, .quantity = quantity, .so = MapVisitHero::FindItem(name)}),
                        Walk().TestPos());
        EXPECT_TRUE(Sim().UpdateDropPick());
        EXPECT_EQ(Sim().DropPickCaption(), "Подобрать: " + name);
        Sim().PickUpDrop();
    };
    // 45 + 5 is exactly the limit of 50, which still joins.
    lay("Мясо", 5);
    EXPECT_EQ(meat->quantity, 50);
    EXPECT_EQ(Walk().Visit()->bag.size(), 1u);
    lay("Мясо", 3);
    EXPECT_EQ(Walk().Visit()->bag.size(), 2u) << "50 + 3 is over the limit";
    EXPECT_EQ(Walk().Visit()->bag.back()->slot, 0);
    lay("Пистолет ПМ", 1);
    lay("Пистолет ПМ", 1);
    // Two lots of meat and two separate pistols.
    EXPECT_EQ(Walk().Visit()->bag.size(), 4u) << "a limit of 1 never joins";
    EXPECT_TRUE(Sim().Drops().empty());
    EXPECT_FALSE(Sim().UpdateDropPick());
}

TEST_F(LocalPlaySim, WearingOneOfAStackEatingHealingAndDroppingAWornGun) {
    MapEditorMap map;
    map.objects = {{"Сарай", 20, 20, false}};
    Play(map);
    const auto old = Give("Ватник", 1, 1);
    const auto jackets = Give("Куртка", 4);
    // Only one jacket leaves the stack: 4 become 3, and a new thing with quantity 1 goes into slot
    // 1, pushing out what was worn there.
    Sim().Equip(jackets);
    EXPECT_EQ(jackets->quantity, 3);
    const auto& worn = Walk().Visit()->items;
    ASSERT_EQ(worn.size(), 1u);
    EXPECT_EQ(worn[0]->name, "Куртка");
    EXPECT_EQ(worn[0]->quantity, 1);
    EXPECT_EQ(worn[0]->slot, 1);
    EXPECT_NE(std::ranges::find(Walk().Visit()->bag, old), Walk().Visit()->bag.end()) << "back in the bag";

    // Both pistols share one record with a magazine of 8; if the split copied it, rounds would
    // appear from nowhere.
    const auto guns = Give("Пистолет ПМ", 2, std::nullopt, 8);
    Sim().Equip(guns);
    const auto gun = Sim().Weapon();
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->mag, 0) << "one split off a stack comes empty";
    gun->mag = 5;
    // A single thing is moved whole between the lists instead of being split, so its 5 rounds go
    // with it.
    Sim().Unequip(gun);
    Sim().Equip(gun);
    EXPECT_EQ(Sim().Weapon()->mag, 5) << "one taken off and put on keeps its magazine";

    // Both values are close to full, so the ration would take them past 100 and both are cut
    // there.
    Sim().SetSatiety(70);
    Sim().SetHp(95);
    Sim().Consume(Give("Сухпаек", 2));
    EXPECT_NEAR(Walk().Satiety(), 100, 0.05f);
    EXPECT_FLOAT_EQ(Walk().Hp(), 100);
    EXPECT_TRUE(player.Sees("Съедено: Сухпаек"));
    Sim().SetHp(50);
    const auto kit = Give("Аптечка", 1);
    Sim().Consume(kit);
    EXPECT_FLOAT_EQ(Walk().Hp(), 100);
    EXPECT_EQ(std::ranges::find(Walk().Visit()->bag, kit), Walk().Visit()->bag.end()) << "the last one is used up";

    // Departs: taking the gun from the hand ends its reload, which would finish on a gun that is gone.
    Give("9x19мм", 10);
    // The magazine holds 5 of 8, so there is room for a reload to start.
    Sim().Reload();
    ASSERT_GT(Sim().ReloadLeft(), 0);
    Sim().DropItem(Sim().Weapon(), true);
    EXPECT_EQ(Sim().ReloadLeft(), 0);
    EXPECT_EQ(Sim().Weapon(), nullptr);
    // Rounds move only when a reload ends, so a broken one leaves the magazine as it was.
    EXPECT_EQ(gun->mag, 5);
    EXPECT_TRUE(player.Sees("Выброшено: Пистолет ПМ"));
    RunFor(2s);
    EXPECT_EQ(Sim().StatusLine().find('\n'), std::string::npos) << "the status line loses the gun";
    ASSERT_EQ(Sim().Drops().size(), 1u);
    // The thing on the ground is the same object that was in the hand.
    EXPECT_EQ(Sim().Drops()[0]->item, gun);
}

TEST_F(LocalPlaySim, TheInventoryWindowShowsEverySlotAndTheBagAndActsOnAThing) {
    // Without the online HUD the hero's things have a window of the editor's.
    PlayHud::templateKey = "UI/Native/MapTestHud";
    MapEditorMap map;
    map.objects = {{"Сарай", 20, 20, false}};
    Play(map);
    // The key is static and outlives the test, so it is put back as soon as the HUD has been
    // built.
    PlayHud::templateKey = PlayHud::TemplateKey;
    // The other template lacks the bindings the play HUD looks for; the error logged about that is
    // expected and taken here.
    EXPECT_TRUE(TakeError("[Локальная игра] CanvasOnline: отсутствуют привязки интерфейса."));
    player.Click("Fallback/Buttons/Inventory");
    ASSERT_EQ(ModalName(), "MapLocalInventory");
    EXPECT_TRUE(player.Sees("Путник · уровень"));
    for (const char* slot :
         {"Голова: пусто", "Торс: пусто", "Ноги: пусто", "Обувь: пусто", "Оружие: пусто", "Второе оружие: пусто"})
        EXPECT_TRUE(player.Sees(slot)) << slot;
    EXPECT_TRUE(player.Sees("Сумка пуста"));
    // Closed before the bag changes, so the next opening builds its list from the new contents.
    Editor().Ui()->CloseModal();

    Give("Хлеб", 3);
    Sim().SetSatiety(40);
    player.Click("Fallback/Buttons/Inventory");
    EXPECT_FALSE(player.Sees("Сумка пуста"));
    EXPECT_TRUE(player.Sees("Хлеб ×3"));
    player.Click("Content/Хлеб");
    EXPECT_EQ(ModalName(), "MapAsk");
    EXPECT_TRUE(player.Sees("Выбросить"));
    // Bread has no slot to be worn in, so that action is not offered.
    EXPECT_FALSE(player.Sees("Надеть"));
    Answer("Съесть");
    EXPECT_EQ(ModalName(), "MapLocalInventory") << "the window comes back";
    EXPECT_TRUE(player.Sees("Хлеб ×2"));
    // Bread gives 25, so 40 becomes 65, less a moment's hunger.
    EXPECT_NEAR(Walk().Satiety(), 65, 0.1f);
}

TEST_F(LocalPlaySim, AfterACustomItemIsPickedThePickUpButtonOffersTheGroundItemBesideIt) {
    // Departs: once no custom item is nearer, the button is shown and named again for the ground item in reach.
    CustomItem apple;
    apple.id = "apple";
    apple.name = "Яблоко";
    apple.kind = 1;
    apple.w = apple.h = 4;
    // 4 * 4 pixels of four bytes each.
    apple.png = CustomItem::Encode(std::vector<uint8_t>(4 * 4 * 4, 200), 4, 4);
    MapEditorMap map;
    map.customItems.push_back(apple);
    map.objects = {{"ci:apple", 0.6f, 0, false}, {"Сарай", 8, 8, false}};
    Play(map);
    if (!std::ranges::any_of(Editor().PlacedObjects(),
                             [](const auto& placed) { return CustomItem::IsKey(placed->data->k); }))
        GTEST_SKIP() << "the editor does not place custom items on its map yet";
    // The meat lies as far to the left as the apple to the right, 0.6 each, so both are in reach
    // and distance alone does not choose between them.
    Sim().SpawnDrop(std::make_shared<MapVisitHero::Item>(
                        MapVisitHero::Item{.name = "Мясо", .quantity = 2, .so = MapVisitHero::FindItem("Мясо")}),
                    {-0.6f, 0});
    RunFrames(2);
    ASSERT_NE(Walk().PickTarget(), nullptr) << "the custom item first";
    // The first press takes the apple. A few frames later the button has to be back for the meat,
    // without the hero having moved.
    player.Press(KeyCode::F);
    RunFrames(2);
    ASSERT_TRUE(Walk().PickButton());
    EXPECT_TRUE(Walk().PickButton()->Owner().IsActive());
    if (Walk().PickText()) EXPECT_EQ(Walk().PickText()->Text(), "Подобрать: Мясо");  // The online HUD's is an icon.
    player.Press(KeyCode::F);
    EXPECT_TRUE(player.Sees("Подобрано: Мясо"));
    // With nothing left in reach the button goes.
    EXPECT_FALSE(Walk().PickButton()->Owner().IsActive());
}

}  // namespace
}  // namespace cinder
