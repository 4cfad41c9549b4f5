#include <algorithm>
#include <set>

#include <gmock/gmock.h>

#include "client/combat/allies/ally_npc_client_registry.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/combat/attack/attack_ui.h"
#include "client/items/containers/placed_object_view.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/shell/localization/localization_manager.h"
#include "client/world/overhead_spacing.h"
#include "client/world/world_layers.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/mixer.h"
#include "engine/platform/platform.h"
#include "engine/render/bounds.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/sorting/sorting_layers.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/fortification.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// Records which ids hold cells of the build grid.
struct CellsOfIds : BuildingOutlet {
    void RefreshOccupancy(OccupiedCells& occupied, int32_t id, std::string_view, Vec2 position, bool) override {
        occupied[id] = {Vec2i(static_cast<int>(position.x), static_cast<int>(position.y))};
        holding.insert(id);
    }
    void ReleaseOccupancy(OccupiedCells& occupied, int32_t id) override {
        occupied.erase(id);
        holding.erase(id);
    }
    void ClearOccupancy(OccupiedCells& occupied) override {
        occupied.clear();
        holding.clear();
    }
    std::set<int32_t> holding;
};

AllyNpcState Turret(int32_t id, Vec2 pos, std::string name = "Турель") {
    return {.id = id,
            .pos = pos,
            .alive = true,
            .hp = 100,
            .hpMax = 100,
            .attackRange = 4,
            .displayName = std::move(name),
            .level = 2,
            .isTurret = true};
}

class Allies : public Play {
protected:
    void SetUp() override {
        RunFrames();
        for (Object& top : Scenes::Active().Roots()) top.SetActive(false);
        ProvideService<BuildingOutlet, CellsOfIds>();
        client = Object::Create("Client").Add<TcpGameClient>();
        registry = Object::Create("Registry").Add<AllyNpcClientRegistry>();
        RunFrames();
    }

    void Full(std::vector<AllyNpcState> items, double time = 100) {
        client->OnAllyNpcFullSnapshot.Raise(AllyNpcFullSnapshotMsg{.serverTime = time, .items = std::move(items)});
    }
    void Spawn(std::vector<AllyNpcState> items, double time = 100) {
        client->OnAllyNpcSpawn.Raise(AllyNpcSpawnMsg{.serverTime = time, .items = std::move(items)});
    }
    void Delta(std::vector<AllyNpcState> items, double time) {
        client->OnAllyNpcDelta.Raise(AllyNpcDeltaMsg{.serverTime = time, .items = std::move(items)});
    }
    Canvas& Plate(int32_t id) { return View(id)->Owner().Part<Canvas>("Nameplate"); }
    AllyNpcView* View(int32_t id) {
        const auto found = registry->Views().find(id);
        return found == registry->Views().end() ? nullptr : found->second.Get();
    }
    static const std::set<int32_t>& Holding() { return static_cast<CellsOfIds&>(Service<BuildingOutlet>()).holding; }

    Ref<TcpGameClient> client;
    Ref<AllyNpcClientRegistry> registry;
};

/// Where a name over a head is, in the world.
Rect NameInWorld(const AllyNpcView& view) {
    const Label& name = view.Owner().Part<Label>("Name");
    const Rect area = name.GetRect().Area();
    const Vec2 a(name.Owner().LocalToWorld(Vec3(area.Min(), 0)));
    const Vec2 b(name.Owner().LocalToWorld(Vec3(area.Max(), 0)));
    return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

TEST_F(Allies, NamesOverHeadsThatWouldTouchStandApartUntilThereIsRoom) {
    Spawn({Turret(1, {0, 0}, "Турель 1"), Turret(2, {0.3f, 0.15f}, "Наёмник 3"), Turret(3, {-0.2f, 0.3f}, "Раненый")});
    RunFrames(2);
    for (const auto& [first, second] : {std::pair(1, 2), {1, 3}, {2, 3}}) {
        EXPECT_FALSE(NameInWorld(*View(first)).Overlaps(NameInWorld(*View(second)))) << first << " and " << second;
    }
    // The one in front keeps its place.
    EXPECT_EQ(OverheadSpacing::LiftOf(Plate(1)), 0);
    EXPECT_GT(OverheadSpacing::LiftOf(Plate(3)), 0);

    Delta({Turret(2, {12, 0.15f}, "Наёмник 3"), Turret(3, {-12, 0.3f}, "Раненый")}, 100.1);
    RunFor(1s);
    EXPECT_EQ(OverheadSpacing::LiftOf(Plate(2)), 0);
    EXPECT_EQ(OverheadSpacing::LiftOf(Plate(3)), 0);
    EXPECT_EQ(Plate(3).Owner().LocalPosition(), Plate(1).Owner().LocalPosition()) << "back in its place";
}

TEST_F(Allies, NamesSideBySideMoveApartSidewaysAndStayOverTheirOwn) {
    Spawn({Turret(1, {0, 0}, "Турель 1")});
    RunFrames(2);
    const std::optional<Rect> alone = OverheadSpacing::AreaOf(Plate(1));
    ASSERT_TRUE(alone);
    // Beside it, so near that the names would touch, but farther than half a name's width: a little to the side is
    // room enough, where a lift would stack one name on the other.
    const struct {
        float apart;
        bool slides;
    } cases[] = {{0.7f, true}, {-0.7f, true}, {0.2f, false}};
    int32_t id = 1;
    for (const auto& c : cases) {
        const Vec2 at(c.apart * alone->width, 0);
        Spawn({Turret(++id, at, "Турель 1")});
        RunFrames(2);
        const std::optional<Rect> first = OverheadSpacing::AreaOf(Plate(1));
        const std::optional<Rect> second = OverheadSpacing::AreaOf(Plate(id));
        ASSERT_TRUE(first && second) << c.apart;
        EXPECT_FALSE(first->Overlaps(*second)) << c.apart;
        EXPECT_EQ(OverheadSpacing::LiftOf(Plate(1)), 0) << "the one in front keeps its place";
        EXPECT_EQ(OverheadSpacing::LiftOf(Plate(id)) > 0, !c.slides) << c.apart;
        EXPECT_EQ(OverheadSpacing::ShiftOf(Plate(id)) != 0, c.slides) << c.apart;
        // Side by side, about a space apart, so that the two never read as one line.
        if (c.slides) EXPECT_GE(std::max(second->x - first->Right(), first->x - second->Right()), 0.2f) << c.apart;
        // Whoever moved aside still hangs over his own.
        EXPECT_GE(at.x, second->x) << c.apart;
        EXPECT_LE(at.x, second->Right()) << c.apart;
        client->OnAllyNpcDespawn.Raise(AllyNpcDespawnMsg{.ids = std::vector{id}});
        RunFrames(2);
    }
}

TEST_F(Allies, OnlySpawnsAndSnapshotsMakeViewsAndDeadTurretsStayUntilDespawned) {
    AllyNpcState unnamed = Turret(6, {3, 0}, "");
    unnamed.level = 0;
    Spawn({Turret(5, {0, 0}, "Пулемёт на треноге"), unnamed});
    AllyNpcView* five = View(5);
    AllyNpcView* six = View(6);
    ASSERT_TRUE(five && six);
    // Neither has a template of its own, so both are the stand-in turret.
    EXPECT_EQ(five->Owner().Name(), "Пулемёт на треноге_ALLY#5");
    EXPECT_EQ(six->Owner().Name(), "AllyTurret_ALLY#6");
    EXPECT_EQ(six->Owner().Part<Label>("Name").Text(), "Ally");
    EXPECT_EQ(six->Owner().Part<Label>("Level").Text(), "");
    EXPECT_EQ(five->Owner().Part<Label>("Level").Text(), "2");
    client->OnAllyNpcFloatText.Raise(AllyNpcFloatTextMsg{.npcId = 5, .text = "-10", .r = 255, .a = 255});
    RunFrames();
    EXPECT_TRUE(player.Sees("-10"));

    Delta({Turret(9, {1, 1})}, 100.1);
    EXPECT_FALSE(View(9));

    AllyNpcState dead = Turret(5, {0, 0}, "Пулемёт на треноге");
    dead.alive = false;
    Delta({dead}, 100.2);
    ASSERT_EQ(View(5), five);
    EXPECT_FALSE(five->Visual()->IsActiveSelf());

    client->OnAllyNpcDespawn.Raise(AllyNpcDespawnMsg{.ids = std::vector<int32_t>{5}});
    RunFrames();
    EXPECT_FALSE(View(5));
    // A snapshot that lists nothing clears the rest.
    Full({});
    RunFrames();
    EXPECT_FALSE(View(6));
}

TEST_F(Allies, TheRegistryHearsTheServerWhetherSwitchedOffOrOnAgain) {
    registry->SetEnabled(false);
    Spawn({Turret(1, {0, 0})});
    EXPECT_TRUE(View(1));
    registry->SetEnabled(true);
    RunFrames();
    Spawn({Turret(2, {2, 0})});
    EXPECT_TRUE(View(2));
}

TEST_F(Allies, ATurretBesideThePlayerFiresNoLouderThanHisOwnGun) {
    ASSERT_TRUE(Service<Mixer>().OpenLoopback());
    Object::Create("Ears").Add<AudioListener>();
    const auto loudest = [](const std::vector<float>& mix) {
        return std::ranges::max(mix, {}, [](float sample) { return std::abs(sample); });
    };
    // A burst of his own, at the pace the turret keeps.
    AttackUI& hud = Object::Create("Hud").Add<AttackUI>();
    Service<Mixer>().TakeHeard();
    for (int round = 0; round < 7; ++round) {
        hud.PlayShootSound("", {0, 0}, 16);
        RunFor(0.1s);
    }
    const float ownBurst = std::abs(loudest(Service<Mixer>().TakeHeard()));
    ASSERT_GT(ownBurst, 0.01f);

    Spawn({Turret(5, {0, 0})});
    AllyNpcState firing = Turret(5, {0, 0});
    firing.attack = true;
    Delta({firing}, 100.1);
    RunFrames();
    Service<Mixer>().TakeHeard();
    RunFor(0.7s);
    const float turretBurst = std::abs(loudest(Service<Mixer>().TakeHeard()));
    EXPECT_GT(turretBurst, 0.3f * ownBurst);
    EXPECT_LT(turretBurst, ownBurst);
}

TEST_F(Allies, TheNameplateFollowsTheServersNameAndTheLanguage) {
    Spawn({Turret(1, {0, 0})});
    const Label& name = View(1)->Owner().Part<Label>("Name");
    EXPECT_EQ(name.Text(), "Турель");
    // The same name from the server is named anew in the new language.
    LocalizationManager::SetLanguage("en");
    Delta({Turret(1, {0, 0})}, 100.1);
    EXPECT_EQ(name.Text(), "Turret");
    Delta({Turret(1, {0, 0}, "Наёмник")}, 100.2);
    EXPECT_EQ(name.Text(), "Наёмник");
    Delta({Turret(1, {0, 0}, "")}, 100.3);
    EXPECT_EQ(name.Text(), "Ally");
}

TEST_F(Allies, TheLevelStandsAWordSpaceApartFromTheNameInEitherLanguage) {
    AllyNpcState fighter = Turret(3, {0, 0}, "Наёмник");
    fighter.isTurret = false;
    fighter.level = 3;
    Spawn({fighter});
    // The names over heads are drawn far larger than authored, and the gap must grow with them.
    for (const char* language : {"ru", "en", "ru"}) {
        LocalizationManager::SetLanguage(language);
        fighter.pos.x += 0.1f;
        Delta({fighter}, 100 + fighter.pos.x);
        RunFrames(2);
        // The level comes first, as over a player.
        const Label& level = View(3)->Owner().Part<Label>("Level");
        const float levelRight = level.Owner().LocalToWorld(Vec3(level.GetRect().Area().Max(), 0)).x;
        const float gap = NameInWorld(*View(3)).Min().x - levelRight;
        const Object& name = View(3)->Owner().Part<Label>("Name").Owner();
        const float space = name.LocalToWorld(Vec3(level.FontSize() / 5, 0, 0)).x - name.LocalToWorld(Vec3(0)).x;
        EXPECT_GE(gap, space) << language;
    }
}

TEST_F(Allies, LivingTurretsHoldTheirCellsUntilTheyDieOrGo) {
    AllyNpcState fighter = Turret(3, {7, 7}, "Наёмник");
    fighter.isTurret = false;
    Full({Turret(1, {2, 2}), Turret(2, {5, 5}), fighter});
    EXPECT_EQ(registry->Views().size(), 3u);
    EXPECT_THAT(Holding(), testing::ElementsAre(1, 2));
    AllyNpcState dead = Turret(1, {2, 2});
    dead.alive = false;
    Delta({dead}, 100.1);
    EXPECT_THAT(Holding(), testing::ElementsAre(2));
    // A snapshot without 2 removes it and frees its cells; the fallen 1 stays a view.
    Full({dead, fighter}, 100.2);
    EXPECT_TRUE(View(1));
    EXPECT_FALSE(View(2));
    EXPECT_TRUE(Holding().empty());
    // A turret whose view was destroyed elsewhere still gives up its cells when it goes.
    Full({Turret(4, {1, 1})}, 100.3);
    View(4)->Owner().Destroy();
    RunFrames();
    EXPECT_THAT(Holding(), testing::ElementsAre(4));
    client->OnAllyNpcDespawn.Raise(AllyNpcDespawnMsg{.ids = std::vector<int32_t>{4}});
    EXPECT_TRUE(Holding().empty());
    Full({Turret(4, {1, 1})}, 100.4);
    client->OnDisconnected.Raise();
    EXPECT_TRUE(registry->Views().empty());
    EXPECT_TRUE(Holding().empty());
}

TEST_F(Allies, PositionsPlayBackBehindTheServerAndNeverLeapAhead) {
    Spawn({Turret(3, {0, 0})});
    AllyNpcView* ally = View(3);
    ASSERT_TRUE(ally);
    EXPECT_EQ(ally->Owner().Position2D(), Vec2(0, 0));
    // The next sample arrives at once: the view waits at the oldest instead of jumping to the newest.
    Delta({Turret(3, {1, 0})}, 100.1);
    RunFrames();
    EXPECT_NEAR(ally->Owner().Position2D().x, 0, 0.01f);
    for (int step = 2; step <= 10; ++step) {
        RunFor(0.1s);
        Delta({Turret(3, {1.0f * step, 0})}, 100 + 0.1 * step);
        EXPECT_LT(ally->Owner().Position2D().x, 1.0f * step) << step;
    }
    // Past the newest sample it runs on at 10 units a second for at most 0.2 s, then holds.
    RunFor(1s);
    EXPECT_NEAR(ally->Owner().Position2D().x, 12, 0.05f);
    // The view's depth follows its height on the screen.
    EXPECT_FLOAT_EQ(ally->Owner().Position().z, ally->Owner().Position().y * PlacedObjectView::DepthFactor);

    // After a pause, a jump farther than the snap distance places it at once.
    Delta({Turret(3, {40, 0})}, 103);
    EXPECT_EQ(ally->Owner().Position2D(), Vec2(40, 0));
}

TEST_F(Allies, TheRepairKitFindsTheNearestWoundedAllyStrictlyWithinReach) {
    AllyNpcState near = Turret(1, {1.0f, 0});
    near.hp = 50;
    AllyNpcState edge = Turret(2, {1.5f, 0});
    edge.hp = 10;
    AllyNpcState whole = Turret(3, {0.2f, 0});
    whole.hp = 100;
    Spawn({near, edge, whole});
    AllyNpcView* found = registry->FindRepairableAllyAroundPlayer({0, 0}, 1.5f);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Id, 1);
    EXPECT_FALSE(registry->FindRepairableAllyAroundPlayer({0, 0}, 0.9f));
}

TEST_F(Allies, OverlappingTurretRangesAreDrawnAsOneArea) {
    AllyNpcState fighter = Turret(3, {1, 0}, "Наёмник");
    fighter.isTurret = false;
    Spawn({Turret(1, {0, 0}), Turret(2, {3, 0}), fighter});
    RunFrames();
    // With the union's shader no turret draws a circle of its own.
    EXPECT_FALSE(View(1)->Owner().Find("AttackRadiusIndicator"));
    const Object* group = Scenes::FindObject("TurretRadiusUnion/TurretRadiusUnion_Group");
    ASSERT_TRUE(group);
    const auto& quad = *group->Get<MeshRenderer>();
    EXPECT_TRUE(quad.IsEnabled());
    const Material& material = *quad.GetMaterial();
    EXPECT_EQ(material.GetFloat("_Count"), 2);
    // On the ground, under the trees and houses that stand at order 0, not on the players' layer over their crowns.
    // Departs from the circles' sorting, which takes the turret's own layer, here the players', at its order less one:
    // a range drawn over the trees' crowns hides the ground that it marks.
    EXPECT_EQ(quad.SortingLayerId(), SortingLayers::IdOf(WorldSorting::kHouses));
    EXPECT_LT(quad.SortingOrder(), 0);
    // The quad covers both circles, and a little more.
    const Bounds& bounds = quad.GetMesh()->LocalBounds();
    EXPECT_NEAR(bounds.min.x, -4.1f, 0.001f);
    EXPECT_NEAR(bounds.max.x, 7.1f, 0.001f);

    AllyNpcState dead = Turret(2, {3, 0});
    dead.alive = false;
    Delta({dead}, 100.1);
    RunFrames();
    EXPECT_EQ(material.GetFloat("_Count"), 1);
    client->OnAllyNpcDespawn.Raise(AllyNpcDespawnMsg{.ids = std::vector<int32_t>{1}});
    RunFrames(2);
    EXPECT_FALSE(quad.IsEnabled());
}

/// How far the tails of a name's letters stand above the top of the health bar under it, in the world.
float TailsOverTheBar(const AllyNpcView& view) {
    const Label& name = view.Owner().Part<Label>("Name");
    const Asset<Font> font = name.GetFont() ? name.GetFont() : Font::Default();
    const TextLayout& text = name.Arranged();
    float tails = 0;
    for (const char32_t letter : std::u32string_view(U"Турель")) {
        const auto bounds = font->GlyphBounds(letter, text.FontSize(), name.GetFontStyle());
        if (bounds) tails = std::min(tails, bounds->Min().y);
    }
    const Vec2 corner = name.TextCorner();
    const float ink = name.Owner().LocalToWorld(Vec3(corner.x, corner.y + text.Lines()[0].baseline + tails, 0)).y;
    float top = std::numeric_limits<float>::lowest();
    for (const Vec3& point : view.Owner().Part<UiRect>("Bar").WorldCorners()) top = std::max(top, point.y);
    return ink - top;
}

class AlliesOnAPhone : public Allies {
protected:
    AlliesOnAPhone() { Service<Platform>().isMobile = true; }
};

// A phone holds a row of a fixed height open for what it holds, which once pushed the names down onto their bars.
TEST_F(Allies, TheTailsOfANameStandClearOfItsHealthBar) {
    Spawn({Turret(1, {0, 0})});
    RunFrames(2);
    EXPECT_GT(TailsOverTheBar(*View(1)), 0);
}

TEST_F(AlliesOnAPhone, TheTailsOfANameStandClearOfItsHealthBar) {
    Spawn({Turret(1, {0, 0})});
    RunFrames(2);
    EXPECT_GT(TailsOverTheBar(*View(1)), 0);
}

}  // namespace
}  // namespace cinder
