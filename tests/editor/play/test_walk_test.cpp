// The test walk from the editor's "Test": where the figure may stand, how it walks and slides along walls, and how the
// walk ends.

#include <cmath>

#include "editor/maps/files/map_editor_storage.h"
#include "editor/maps/play/map_test_walk.h"
#include "engine/input/key_code.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

// Walk() asks the editor anew at each call, so a test that ends one walk and starts another keeps
// no stale reference. The static_cast checks nothing and relies on the editor's walk being a
// MapTestWalk.
class TestWalk : public EditorPlay {
protected:
    MapTestWalk& Walk() { return static_cast<MapTestWalk&>(*Editor().Walk()); }
    /// Walls every cell under a straight stretch of the world, and its neighbours, so that no foot slips through.
    void WallAcross(Vec2 from, Vec2 to) {
        const MapEditorCatalog& catalog = Editor().Catalog();
        // Steps of 0.02 take about fifty samples. Along the 8 units walled below that is one every
        // 0.16 unit, so a cell may be walled more than once.
        for (float t = 0; t <= 1; t += 0.02f) {
            const Vec2i cell = catalog.WorldToCell(from + (to - from) * t);
            for (int dx = 0; dx <= 1; ++dx) Editor().EditWall({cell.x + dx, cell.y}, true);
        }
    }
};

TEST_F(TestWalk, WalksFiveUnitsASecondIsStoppedByAWallAndEndsWithEscape) {
    server.MainServer().Stop();  // A walk needs no server.
    ASSERT_TRUE(OpenEditor());
    player.Press(KeyCode::LeftControl, KeyCode::S);
    player.Fill("MapPrompt/Column/Page/Input", "a/b").Click("MapPrompt/Column/Page/Row/Accept");
    ASSERT_TRUE(MapEditorStorage::Exists("a/b", false));
    player.Click("TopBar/Maps").Click("MapFiles/Column/Page/List/Viewport/Content/Row/Open");
    const std::string saved = Title();
    const float zoom = Editor().EditorCamera()->Size();
    player.Click("Layers/Test");
    ASSERT_TRUE(Editor().TestMode());
    EXPECT_TRUE(player.Sees("Тест: точка спавна не задана — старт из центра экрана."));
    EXPECT_FALSE(player.Finds("TopBar/Save")) << "the workspace hides while the test runs";
    EXPECT_TRUE(player.Sees("Тест карты — стены, вода и простреливаемые клетки не пускают"));
    EXPECT_FLOAT_EQ(Editor().EditorCamera()->Size(), 8);

    const Vec2 start = Walk().TestPos();
    // At 5 units a second the tolerance of 0.25 is 0.05 s of walking, room for a hold that ends on
    // a whole frame. Nothing pulls him up or down, so y must stay exactly the same.
    player.Hold(KeyCode::D, 1s);
    EXPECT_NEAR(Walk().TestPos().x - start.x, 5, 0.25f);
    EXPECT_FLOAT_EQ(Walk().TestPos().y, start.y);
    EXPECT_LT(Walk().TestPlayer()->LocalScale().x, 0) << "facing right takes a negative scale";

    player.Press(KeyCode::Escape);
    EXPECT_FALSE(Editor().TestMode());
    EXPECT_TRUE(player.Sees("Тест окончен"));
    EXPECT_TRUE(player.Finds("TopBar/Save"));
    EXPECT_FLOAT_EQ(Editor().EditorCamera()->Size(), zoom);
    EXPECT_EQ(Title(), saved) << "a walk changes nothing of the map";

    // Walls made after a test count in the next one.
    const Vec2 here = Vec2(Editor().EditorCamera()->Owner().Position());
    // Without a spawn point the walk starts at the screen's centre, so a wall 4 units to the right
    // of the camera, reaching 4 units up and down, stands across his way.
    WallAcross(here + Vec2(4, -4), here + Vec2(4, 4));
    player.Click("Layers/Test");
    ASSERT_TRUE(Editor().TestMode());
    const Vec2 before = Walk().TestPos();
    // Two free seconds would carry him 10 units, well past the wall. More than 0.5 shows that he
    // did set off, and less than 4 that the wall held him.
    player.Hold(KeyCode::D, 2s);
    EXPECT_GT(Walk().TestPos().x, before.x + 0.5f);
    EXPECT_LT(Walk().TestPos().x, here.x + 4);
    EXPECT_TRUE(Walk().CanStand(Walk().TestPos().x, Walk().TestPos().y));

    // "Play" asks the web for the account's characters, and there is no account.
    player.Click("Fallback/Buttons/Exit");
    EXPECT_FALSE(Editor().TestMode());
    // The walls made above do not keep the map from counting as empty, but an object does.
    // Emptiness is refused first, the missing account second.
    player.Click("Layers/Play");
    EXPECT_TRUE(player.Sees("Карта пустая — сначала что-нибудь поставьте"));
    PlaceFromPalette("Дома", "Сарай");
    player.Click("Layers/Play");
    EXPECT_TRUE(player.Sees("Нужен вход в аккаунт"));
}

// Departs from the walk, which fades nothing of the map: an object that would hide the walker fades as the online
// world's decor does in front of the player.
TEST_F(TestWalk, AnObjectInFrontOfTheWalkerThatWouldHideHimTurnsSeeThroughWhileHeStandsBehindIt) {
    MapEditorMap map;
    map.name = "Роща";
    map.hasSpawn = true;
    // A lower y is nearer the viewer: with the walker at (0, 0) the tree at -1.2 is in front of
    // him and the one at 3 behind.
    map.objects = {{"Береза", 0, -1.2f, false}, {"Береза", 0, 3, false}, {"Травинки", 0, -0.6f, false}};
    ASSERT_TRUE(MapEditorStorage::Save(map, "Роща", false));
    ASSERT_TRUE(OpenEditor());
    player.Click("TopBar/Maps").Click("MapFiles/Column/Page/List/Viewport/Content/Row/Open");
    // Finds an object by its y, which works as a key because the three differ and come back from
    // the saved map exactly as written. No match gives -1, which equals no expected alpha.
    const auto alpha = [](float y) {
        for (const auto& placed : Editor().PlacedObjects()) {
            if (placed->data->y == y) return placed->go->FindInChildren<SpriteRenderer>()->GetColor().a;
        }
        return -1.f;
    };
    player.Click("Layers/Test");
    ASSERT_TRUE(Editor().TestMode());
    ASSERT_EQ(Walk().TestPos(), Vec2(0, 0));
    RunFrames(2);
    EXPECT_FLOAT_EQ(alpha(-1.2f), 0.2f) << "the tree in front of him";
    EXPECT_FLOAT_EQ(alpha(3), 1) << "the tree behind him";
    EXPECT_FLOAT_EQ(alpha(-0.6f), 1) << "the grass that claims no cell";

    player.Hold(KeyCode::D, 1s);
    EXPECT_FLOAT_EQ(alpha(-1.2f), 1) << "away from the tree";
    player.Hold(KeyCode::A, 1s);
    EXPECT_FLOAT_EQ(alpha(-1.2f), 0.2f);
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(Editor().TestMode());
    EXPECT_FLOAT_EQ(alpha(-1.2f), 1) << "the editor shows its objects whole";
}

TEST_F(TestWalk, AnEnglishEditorSaysHowTheWalkStartsAndEndsInEnglish) {
    Service<Platform>().language = "en";
    server.MainServer().Stop();
    ASSERT_TRUE(OpenEditor());
    player.Click("Layers/Test");
    ASSERT_TRUE(Editor().TestMode());
    EXPECT_TRUE(player.Sees("Test: no spawn point is set, so the start is the screen's centre."));
    EXPECT_TRUE(player.Sees("Map test: walls, water and shoot-through cells block the way"));
    player.Press(KeyCode::Escape);
    EXPECT_TRUE(player.Sees("The test is over"));
}

TEST_F(TestWalk, AFingerOnTheLeftHalfHoldsTheStickUnderItAndAShortDragMovesNothing) {
    server.MainServer().Stop();
    ASSERT_TRUE(OpenEditor());
    player.Click("Layers/Test");
    ASSERT_TRUE(Editor().TestMode());
    const Vec2 start = Walk().TestPos();

    // A second Touch with the same finger number drags that finger. It goes down on the right half
    // and moves by 200, far beyond the dead zone, so only the side can explain the standstill.
    player.Touch(0, "900,400").Touch(0, "1100,400").Wait(0.5s);
    EXPECT_EQ(Walk().TestPos(), start) << "a touch on the right half does not start the stick";
    player.Lift(0);

    player.Touch(0, "300,400").Touch(0, "305,400").Wait(0.5s);
    EXPECT_EQ(Walk().TestPos(), start) << "within the dead zone";
    // The finger is now 300 from where it went down. The direction is cut to length 1, so dragging
    // further adds no speed.
    player.Touch(0, "600,400");
    EXPECT_EQ(Walk().JoyDir(), Vec2(1, 0)) << "beyond the rim, at full speed";
    const float x = Walk().TestPos().x;
    player.Wait(1s);
    EXPECT_NEAR(Walk().TestPos().x - x, 5, 0.25f);
    player.Lift(0).Wait(0.2s);
    EXPECT_EQ(Walk().JoyDir(), Vec2(0));
}

TEST_F(TestWalk, AMapWithNowhereToStandRefusesTheTest) {
    server.MainServer().Stop();
    ASSERT_TRUE(OpenEditor());
    Editor().ApplySettings(20, 20, 0, 1);
    // On a 20 by 20 map centred on the origin the cells run from -10 to 9 both ways, 400 in all.
    // One left open could give the search a place to stand.
    for (int x = -10; x < 10; ++x) {
        for (int y = -10; y < 10; ++y) Editor().EditWall({x, y}, true);
    }
    // Painting is switched on so that the checks below can show that the click leaves it even when
    // the test is refused.
    Editor().TogglePaintMode();
    player.Click("Layers/Test");
    EXPECT_FALSE(Editor().TestMode());
    EXPECT_FALSE(Editor().PaintMode());
    EXPECT_TRUE(player.Sees("На карте нет свободного места, где можно стоять"));
}

TEST_F(TestWalk, TheNearestStandablePointIsTheStartItselfOrACellCentreRingByRing) {
    server.MainServer().Stop();
    ASSERT_TRUE(OpenEditor());
    Editor().EditWall({0, 0}, true);
    Editor().EditWall({1, 0}, true);
    player.Click("Layers/Test");
    ASSERT_TRUE(Editor().TestMode());
    const MapEditorCatalog& catalog = Editor().Catalog();

    Vec2 found;
    // Off the centre of cell (5, 5), so a result snapped to a cell's centre would differ.
    const Vec2 free = catalog.CornerToWorld(5.3f, 5.6f);
    ASSERT_TRUE(Walk().FindWalkable(free.x, free.y, found));
    EXPECT_EQ(found, free) << "a standable start is kept as it is";

    // From the middle of cell (0, 0) the first ring's candidates go row by row from the bottom, each from the left:
    // (-1, -1) stands.
    const Vec2 walled = catalog.CornerToWorld(0.5f, 0.5f);
    EXPECT_FALSE(Walk().CanStand(walled.x, walled.y));
    ASSERT_TRUE(Walk().FindWalkable(walled.x, walled.y, found));
    const Vec2 expected = catalog.CornerToWorld(-0.5f, -0.5f);
    EXPECT_NEAR(found.x, expected.x, 1e-4f);
    EXPECT_NEAR(found.y, expected.y, 1e-4f);

    // The foot reaches a quarter cell around the point.
    const Vec2 edge = catalog.CornerToWorld(-0.2f, 0.5f);
    // -0.2 + 0.25 = 0.05 reaches into the walled cell (0, 0), while -0.3 + 0.25 = -0.05 stays in
    // the free column beside it.
    EXPECT_FALSE(Walk().CanStand(edge.x, edge.y));
    const Vec2 clear = catalog.CornerToWorld(-0.3f, 0.5f);
    EXPECT_TRUE(Walk().CanStand(clear.x, clear.y));
    const Vec2 outside = catalog.CornerToWorld(79.9f, 0.5f);
    EXPECT_FALSE(Walk().CanStand(outside.x, outside.y)) << "the foot leaves the map";
    // Turning a float this large into an int is undefined in C++, so such a point has to be
    // refused before its cell is worked out. NaN makes every ordered comparison false, so a range
    // test must be written to fail on it.
    EXPECT_FALSE(Walk().CanStand(1e30f, -1e30f));
    EXPECT_FALSE(Walk().CanStand(std::nanf(""), 0));
}

}  // namespace
}  // namespace cinder
