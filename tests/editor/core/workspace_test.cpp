// The editing workspace as a player uses it: the palette, the map under the pointer, the keys and the windows.

#include <algorithm>
#include <fstream>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "editor/maps/files/map_editor_storage.h"
#include "engine/assets/resources.h"
#include "engine/input/key_code.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/files.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/routines/routine_set.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/editor/editor_play.h"
#include "tests/support/locations/seasonal_content.h"

namespace cinder {
namespace {

using Placed = MapEditorController::Placed;

// Opens the editor before the body of each test. A fatal failure in SetUp skips the body, so tests
// can use Editor() without checking for it.
class Workspace : public EditorPlay {
protected:
    void SetUp() override { ASSERT_TRUE(OpenEditor()); }

    // Returns the editor's own list by reference, so each call sees the objects as they are now.
    static const std::vector<std::unique_ptr<Placed>>& Objects() { return Editor().PlacedObjects(); }
    // The position kept in the map's data, in the same world units that Fits, FindFree and
    // OnScreen take.
    static Vec2 Where(const Placed& placed) { return {placed.data->x, placed.data->y}; }
    // Reads the colour from the selection box's line, since that is how the player sees whether a
    // place is taken.
    static Color BoxColour() {
        return Editor().Owner().Find("Рамка выбора")->Require<LineRenderer>().Style().startColor;
    }
    /// The titles that the open list of game locations shows, from the top.
    static std::vector<std::string> ListedLocations() {
        std::vector<std::string> read;
        // Walks the open window by object names, so it needs the locations window to be up.
        for (Label* label :
             Editor().Ui()->Modal()->Find("Column/Page/List/Viewport/Content")->FindAllInChildren<Label>())
            read.push_back(label->Text());
        return read;
    }
};

TEST_F(Workspace, OpensOnANewMapAndPlacesTappedObjectsOnFreeCells) {
    // The title holds the name on its first line, then the size, the number of objects and the
    // state of the spawn point. An asterisk in front marks unsaved changes.
    EXPECT_EQ(Title(), "Новая карта\n160 x 160 клеток · 0 об. · спавн не задан");
    PlaceFromPalette("Дома", "Сарай");
    PlaceFromPalette("Дома", "Сарай");
    ASSERT_EQ(Objects().size(), 2u);
    // The second shed may not share cells with the first, so it goes to a free place nearby and
    // becomes the selected object.
    EXPECT_NE(Where(*Objects()[0]), Where(*Objects()[1]));
    EXPECT_EQ(Editor().Selected(), Objects()[1].get());
    EXPECT_TRUE(Title().starts_with("* Новая карта\n160 x 160 клеток · 2 об."));
}

TEST_F(Workspace, ThePaletteNamesEveryObjectInWordsWhateverItsKey) {
    for (const MapEditorCatalog::Item& item : Editor().Catalog().items) {
        // An underscore in a name means that a key has slipped through to the player.
        EXPECT_EQ(item.name.find('_'), std::string::npos) << item.key;
    }
    PlaceFromPalette("Кусты", "Засохший кустарник");
    ASSERT_EQ(Objects().size(), 1u);
    // The name has a space and a small letter, yet the map stores the key as the catalog spells
    // it.
    EXPECT_EQ(Objects()[0]->data->k, "Засохший_Кустарник");
}

// Departs from the catalog's one display name of an object and of a category: each has its English one too, as the
// game's own catalogs do.
TEST_F(Workspace, ThePalettesCategoriesObjectsAndTheSelectionFollowTheLanguage) {
    const MapEditorCatalog& catalog = Editor().Catalog();
    // Messages name the key, so a new object added without a translation is easy to find.
    for (const MapEditorCatalog::Item& item : catalog.items)
        EXPECT_TRUE(item.nameTranslations.contains("en")) << item.key;
    for (const std::string& category : catalog.categories) {
        EXPECT_TRUE(catalog.categoryTranslations.contains(category)) << category;
    }
    PlaceFromPalette("Дома", "Сарай");
    EXPECT_EQ(player.Read("SelectionTitle"), "Сарай");

    LocalizationManager::SetLanguage("en");
    // Lets the labels take up the new language before they are read.
    RunFrames(2);
    EXPECT_EQ(player.Read("SelectionTitle"), "Shed");
    // The tab is looked up by its category's Russian name, which stays part of the object's name,
    // while the text it shows is English.
    EXPECT_EQ(player.Read("TabsContent/Tab Дома"), "Buildings (24)");
    EXPECT_TRUE(player.Sees("Shed"));
    EXPECT_FALSE(player.Sees("Гараж"));
    // The stored key is the same whatever the language.
    player.Click("ItemsContent/Гараж");
    EXPECT_EQ(Editor().Selected()->data->k, "Гараж");
    EXPECT_EQ(player.Read("SelectionTitle"), "Garage");
}

TEST(EditorCells, AreInTheMapByItsHalvesOddSidesIncluded) {
    const struct {
        Vec2i cell;
        float side;
        // Half of 21 is 10.5, and a cell that the border cuts through is outside. Cell 10 covers
        // 10 to 11 and cell -11 covers -11 to -10, so cells -10 to 9 remain. An even side of 160
        // holds cells -80 to 79 with nothing left over.
        bool inside;
    } cases[] = {{{-10, 0}, 21, true},   {{9, 0}, 21, true},    {{10, 0}, 21, false},  {{-11, 0}, 21, false},
                 {{-80, 79}, 160, true}, {{80, 0}, 160, false}, {{0, -81}, 160, false}};
    for (const auto& each : cases) {
        EXPECT_EQ(MapEditorController::CellInMap(each.cell, each.side, each.side), each.inside)
            << each.cell.x << ", " << each.cell.y << " of " << each.side;
    }
}

TEST_F(Workspace, AWalkableFootprintFitsOverOthersAndAnObjectFitsOnItsOwnCells) {
    PlaceFromPalette("Дома", "Сарай");
    const Placed& shed = *Objects()[0];
    const MapEditorCatalog::Item& boardwalk = *Editor().Catalog().Find("Настил");
    // A walkable footprint takes no cells from others, so a boardwalk may lie under a shed.
    EXPECT_TRUE(Editor().Fits(nullptr, boardwalk, Where(shed), false));
    EXPECT_FALSE(Editor().Fits(nullptr, *shed.item, Where(shed), false));
    // The first argument is the object being moved. Its own cells do not count as taken, or it
    // could never be put back where it stands.
    EXPECT_TRUE(Editor().Fits(&shed, *shed.item, Where(shed), false));
    const MapEditorCatalog::Item& tooWide = *Editor().Catalog().Find("Ангар");
    // 20 by 20 is the smallest map, which leaves little room around the shed.
    Editor().ApplySettings(20, 20, 0, 1);
    Vec2 place;
    EXPECT_TRUE(Editor().FindFree(nullptr, tooWide, Vec2(0), false, place)) << "7 by 10 fits beside the shed";
    MapEditorCatalog::Item wider = tooWide;
    wider.w = 21;
    // The cell list must match the new width and height, so it is filled again, with walls
    // throughout. At 21 cells wide the item cannot lie in a map of 20, wherever the search looks.
    wider.cells.assign(static_cast<size_t>(wider.w * wider.h), 2);
    EXPECT_FALSE(Editor().FindFree(nullptr, wider, Vec2(0), false, place));
}

TEST_F(Workspace, ThePaletteKeepsTheLastSixteenPlacedAmongItsRecentOnesAcrossRuns) {
    EXPECT_FALSE(player.Finds("TabsContent/Tab недавние"));
    PlaceFromPalette("Дома", "Сарай");
    ASSERT_TRUE(player.Finds("TabsContent/Tab недавние")) << "the first placing brings the tab";
    int placed = 0;
    for (const MapEditorCatalog::Item& item : Editor().Catalog().items) {
        // Sixteen different trees after the shed make seventeen distinct keys, one more than the
        // list holds.
        if (item.category != "Деревья" || placed == 16) continue;
        // Goes straight to the editor instead of through the palette; the list of recent ones must
        // grow all the same.
        Editor().PlaceNew(*Editor().Catalog().Find(item.key));
        ++placed;
    }
    Editor().PlaceNew(*Editor().Catalog().Find("Береза"));
    const std::vector<std::string> recent = MapEditorController::RecentKeys();
    ASSERT_EQ(recent.size(), 16u);
    EXPECT_EQ(recent.front(), "Береза") << "placed again, it moves to the front";
    EXPECT_EQ(std::ranges::count(recent, "Береза"), 1);
    EXPECT_EQ(std::ranges::count(recent, "Сарай"), 0) << "the 17th distinct one pushed out the oldest";

    // The list has to be stored outside the editor to be there when the game starts anew.
    session.Restart();
    ASSERT_TRUE(OpenEditor());
    player.Click("TabsContent/Tab недавние");
    EXPECT_TRUE(player.Finds("ItemsContent/Береза"));
    EXPECT_FALSE(player.Finds("ItemsContent/Сарай"));
}

TEST_F(Workspace, ADragOntoAnotherObjectIsRefusedAndLeavesItAtItsLastFreePlace) {
    PlaceFromPalette("Дома", "Сарай");
    PlaceFromPalette("Дома", "Сарай");
    const Placed& still = *Objects()[0];
    const Placed& moved = *Objects()[1];
    const Vec2 before = Where(moved);
    // Taken before the press, since the question is whether the whole gesture adds a step.
    const size_t steps = Editor().UndoCount();
    // The point where an object is pressed is not the point of its position. Adding that
    // difference to the target puts the moved shed's position exactly on the other's, where the
    // cells are certainly taken.
    player.MouseDown(OnScreen(moved)).Hover(OnScreen(Where(still)) + (OnScreen(moved) - OnScreen(before)));
    EXPECT_EQ(BoxColour(), MapEditorTables::BlockedColor);
    EXPECT_TRUE(player.Sees("Здесь клетки заняты другим объектом"));
    player.MouseUp();
    EXPECT_EQ(Where(moved), before);
    // The warning colour belongs to the drag and has to go when the button is released.
    EXPECT_EQ(BoxColour(), MapEditorTables::SelectionColor);
    // Departs from taking the undo step when the drag starts and dropping the newest one when nothing moved, which
    // wiped the redo list and could drop another step: it is taken at the first real move.
    EXPECT_EQ(Editor().UndoCount(), steps) << "a drag that moved nothing leaves no step";
}

TEST_F(Workspace, ADragThatMovesLeavesOneStepAndAPressBesideObjectsPans) {
    PlaceFromPalette("Дома", "Сарай");
    const Placed& shed = *Objects()[0];
    const Vec2 before = Where(shed);
    player.Drag(OnScreen(shed), OnScreen(shed) + Vec2(0, 120), 0.5s);
    EXPECT_NE(Where(shed), before);
    // One step for the placing and one for the drag, however many frames the drag lasted.
    EXPECT_EQ(Editor().UndoCount(), 2u);
    Editor().Undo();
    EXPECT_EQ(Where(*Objects()[0]), before);

    // Nothing is selected from here on, so the second drag starts on bare ground and can only move
    // the view.
    Editor().Select(nullptr);
    const Vec3 camera = Editor().EditorCamera()->Owner().Position();
    player.Drag(Vec2(300, 300), Vec2(420, 300), 0.5s);
    EXPECT_NE(Editor().EditorCamera()->Owner().Position(), camera);
    // Undo left the placing as the one step, and moving the camera is no change to the map.
    EXPECT_EQ(Editor().UndoCount(), 1u);
}

TEST_F(Workspace, UndoInTheMiddleOfADragEndsItAndLeavesTheHistoryWhole) {
    PlaceFromPalette("Дома", "Сарай");
    const Vec2 before = Where(*Objects()[0]);
    const Vec2 start = OnScreen(*Objects()[0]);
    // The button stays down, so the drag is still going on when the undo arrives.
    player.MouseDown(start).Hover(start + Vec2(0, 60));
    ASSERT_EQ(Editor().UndoCount(), 2u) << "the placing and the drag";
    player.Press(KeyCode::LeftControl, KeyCode::Z);
    // The pointer goes on moving after the undo. If the drag were still alive, this would move the
    // shed again, add a step and lose the redo.
    player.Hover(start + Vec2(0, 120)).MouseUp();
    EXPECT_EQ(Editor().UndoCount(), 1u);
    EXPECT_EQ(Editor().RedoCount(), 1u);
    EXPECT_EQ(Editor().Selected(), nullptr);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Where(*Objects()[0]), before);
}

TEST_F(Workspace, FlipDuplicateAndDeleteByKeysAndUndoBackToTheStartIsClean) {
    PlaceFromPalette("Дома", "Сарай");
    player.Press(KeyCode::F);
    EXPECT_TRUE(Objects()[0]->data->f);
    // The copy takes over the flip as well as the key.
    player.Press(KeyCode::LeftControl, KeyCode::D);
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_TRUE(Objects()[1]->data->f);
    EXPECT_EQ(Objects()[1]->data->k, "Сарай");
    // Deletes the copy, which became the selected object.
    player.Press(KeyCode::Delete);
    EXPECT_EQ(Objects().size(), 1u);
    while (Editor().UndoCount() > 0) player.Press(KeyCode::LeftControl, KeyCode::Z);
    EXPECT_TRUE(Objects().empty());
    // Being unsaved is a matter of where the history stands, not of whether anything was ever
    // done: back at the start the mark goes away.
    EXPECT_FALSE(Editor().Dirty());
    EXPECT_TRUE(Title().starts_with("Новая карта"));
    // A single redo brings back the first step, the placing, and nothing of what followed.
    player.Press(KeyCode::LeftControl, KeyCode::Y);
    EXPECT_EQ(Objects().size(), 1u);
}

TEST_F(Workspace, KeepsFortyStepsOfHistory) {
    PlaceFromPalette("Дома", "Сарай");
    // The placing and forty flips make 41 changes, so the oldest step has to be dropped.
    for (int change = 1; change < 41; ++change) Editor().FlipSelected();
    EXPECT_EQ(Editor().UndoCount(), 40u);
    while (Editor().UndoCount() > 0) Editor().Undo();
    EXPECT_EQ(Objects().size(), 1u) << "the first change, the placing, can no longer be undone";
    // The steps undone all move to the redo list, which must have room for the same forty.
    EXPECT_EQ(Editor().RedoCount(), 40u);
}

TEST_F(Workspace, TheSpawnPointIsSetByTapAndShownTakenUnderAnObject) {
    player.Click("Tools/Spawn");
    EXPECT_TRUE(Editor().SpawnMode());
    player.Click(OnScreen(Vec2(0, 0.5f)));
    // The mode stays on after the point is set, so the next click is another try at setting it.
    EXPECT_TRUE(player.Sees("Точка спавна установлена"));
    EXPECT_TRUE(Title().ends_with("спавн есть"));
    const size_t steps = Editor().UndoCount();
    player.Click(OnScreen(Vec2(0, 0.5f)));
    // Otherwise repeated taps would fill the history with steps that undo nothing.
    EXPECT_EQ(Editor().UndoCount(), steps) << "the same cell again changes nothing";
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(Editor().SpawnMode());
    // The spawn point does not reserve its cell: the shed is put over it, and the title warns
    // instead of the placing being refused.
    PlaceFromPalette("Дома", "Сарай");
    EXPECT_TRUE(Title().ends_with("спавн занят!"));
}

// Departs from the editor's texts being Russian literals shown as they are, as both languages are asked for.
TEST_F(Workspace, ItsTopBarToastsAndQuestionsFollowTheLanguageIntoEnglish) {
    player.Click("Tools/Spawn");
    // Brings up a toast in Russian first, so that the change of language meets one already on
    // screen.
    player.Click(OnScreen(Vec2(0, 0.5f)));
    EXPECT_TRUE(player.Sees("Точка спавна установлена"));
    LocalizationManager::SetLanguage("en");
    RunFrames(2);
    EXPECT_TRUE(player.Sees("The spawn point is set")) << "a toast on screen follows a change of language";
    EXPECT_EQ(Title(), "* New map\n160 x 160 cells · 0 obj. · spawn set");
    player.Press(KeyCode::Escape);
    EXPECT_TRUE(player.Sees("Objects mode"));
    // A new map has no file yet, so saving asks for a name first.
    player.Press(KeyCode::LeftControl, KeyCode::S);
    ASSERT_EQ(ModalName(), "MapPrompt");
    player.Fill("MapPrompt/Column/Page/Input", "a").Click("MapPrompt/Column/Page/Row/Accept");
    EXPECT_TRUE(player.Sees("The map \"a\" is saved"));
    PlaceFromPalette("Дома", "Сарай");
    // The first Escape drops the selection that the placing left; the second finds nothing more to
    // close and asks about leaving.
    player.Press(KeyCode::Escape);
    player.Press(KeyCode::Escape);
    EXPECT_TRUE(player.Sees("Save the map before leaving for the menu?"));
    EXPECT_TRUE(player.Sees("Don't save"));
}

/// The editor opened by a finger on a phone, or by the mouse.
class WorkspaceHints : public EditorPlay, public testing::WithParamInterface<bool> {
protected:
    // The base's constructor has run by now, so the service is there to change. The value must be
    // set before OpenEditor, since the first toast already depends on it.
    WorkspaceHints() { Service<Platform>().isMobile = GetParam(); }
};

// Departs from the editor's hints "Тап по плитке внизу — поставить объект…", "Постройки, мебель, природа. Нажмите
// плитку…", "Спавн: тап по свободной клетке…", "Спавн: тап по клетке…" and "Здесь объектов: {0}. Тап ещё раз…", which
// speak of taps alone: with a mouse they speak of clicks, and on a phone they stand as they are.
TEST_P(WorkspaceHints, TellHowToPointAsThePlayerPoints) {
    ASSERT_TRUE(OpenEditor());
    const bool touch = GetParam();
    EXPECT_TRUE(player.Sees(touch ? "Тап по плитке внизу" : "Щелчок по плитке внизу")) << "the first toast";
    EXPECT_NE(player.Read("SectionHint").find(touch ? "Нажмите плитку" : "Щёлкните по плитке"), std::string::npos);
    // The gesture has to match the platform under test, as a finger and a mouse reach the editor
    // by different input.
    const auto press = [this, touch](const drive::Place& place) { touch ? player.Tap(place) : player.Click(place); };
    press("Tools/Spawn");
    EXPECT_TRUE(player.Sees(touch ? "Спавн: тап по свободной клетке" : "Спавн: щелчок по свободной клетке"));
    press(OnScreen(Vec2(0, 0.5f)));
    // The button works as a switch: this press leaves the mode and the next enters it again. With
    // a spawn point on the map the hint no longer speaks of a free cell. The last press leaves the
    // mode, so that later presses pick objects.
    press("Tools/Spawn");
    press("Tools/Spawn");
    EXPECT_TRUE(player.Sees(touch ? "Спавн: тап по клетке" : "Спавн: щелчок по клетке"));
    press("Tools/Spawn");
    // Two objects under one press: the second press picks the next.
    PlaceFromPalette("Дома", "Сарай");
    PlaceFromPalette("Дома", "Сарай");
    // Writes the position straight into the map's data, because the editor itself would refuse two
    // sheds on the same cells.
    Editor().PlacedObjects()[1]->data->x = Editor().PlacedObjects()[0]->data->x;
    Editor().PlacedObjects()[1]->data->y = Editor().PlacedObjects()[0]->data->y;
    // The scene does not follow data changed behind the editor's back until it is rebuilt.
    Editor().RebuildAll();
    RunFrames(2);
    press(OnScreen(*Editor().PlacedObjects()[0]));
    EXPECT_TRUE(player.Sees(touch ? "Тап ещё раз" : "Щелчок ещё раз"));
}

// Runs the same test twice, with true for a phone and false for the mouse, under names that tell
// the two apart.
INSTANTIATE_TEST_SUITE_P(, WorkspaceHints, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ByTouch" : "ByMouse"; });

TEST_F(Workspace, TenSpawnersAtMostByTileAndByCopy) {
    player.Click("Sections/Section2");
    for (int spawner = 0; spawner < 10; ++spawner) {
        player.Click("ItemsContent/Спавнер");
        // A new spawner opens its own window, which must be closed before the tile can be clicked
        // again.
        Editor().Ui()->CloseModal();
    }
    player.Click("ItemsContent/Спавнер");
    EXPECT_TRUE(player.Sees("На карте уже 10 спавнеров — больше нельзя"));
    // The refused click adds neither an object nor a gap in the count.
    EXPECT_EQ(Objects().size(), 10u);
    // Departs from copying every key alike: the eleventh by copy is refused too.
    player.Press(KeyCode::LeftControl, KeyCode::D);
    EXPECT_EQ(Objects().size(), 10u);
}

TEST_F(Workspace, ASpawnerTakesFiveKindsAtMostAndCancelKeepsItsRecord) {
    player.Click("Sections/Section2").Click("ItemsContent/Спавнер");
    ASSERT_EQ(ModalName(), "MapSpawner");
    // A copy, not a reference, so it keeps the values from before the window was used.
    const MapEditorMap::Spawner before = Editor().Map().spawners.front();
    int added = 0;
    // A new spawner already has one kind. Four clicks therefore fill it to five, and the fifth
    // brings the refusal.
    for (int index = 1; added < 5; ++index) {
        Object& tile = Editor().Ui()->Modal()->Find("Column/Page/Kinds/Viewport/Content")->Child(index);
        player.Click(tile);
        ++added;
    }
    EXPECT_TRUE(player.Sees("Не больше 5 видов"));
    // Changes a number too, so the comparison below covers more than the kinds.
    player.Click("MapSpawner/Column/Page/Interval/Plus");
    player.Click("MapSpawner/Column/Page/Cancel");
    EXPECT_EQ(Editor().Map().spawners.front(), before);
}

TEST_F(Workspace, ShrinkingAsksForTheObjectsBeyondTheBorderAndOneUndoBringsThemBack) {
    Editor().ApplySettings(100, 100, 0, 1);  // Nothing is lost: no question.
    EXPECT_FALSE(Editor().Ui()->ModalOpen());
    Editor().ApplySettings(160, 160, 0, 1);
    for (const Vec2& corner : {Vec2(-70, -70), Vec2(70, 70)}) {
        // New objects go near the middle of the view, so the camera is moved to each corner before
        // placing.
        Editor().EditorCamera()->Owner().SetPosition(Vec3(Editor().Catalog().CornerToWorld(corner), -200));
        PlaceFromPalette("Дома", "Сарай");
    }
    Editor().CenterCamera();
    PlaceFromPalette("Дома", "Сарай");
    Editor().ApplySettings(100, 100, 0, 1);
    // On a map of 100 the border is 50 cells from the middle. The sheds near 70 are beyond it and
    // the one in the centre is not.
    EXPECT_TRUE(player.Sees("При размере 100 x 100 за границей окажется объектов: 2.\nОни будут удалены."));
    Answer("Удалить и применить");
    EXPECT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Editor().Map().sizeX, 100);
    EXPECT_TRUE(player.Sees("Карта 100 x 100. Удалено за границей: объектов 2 («Отменить» вернёт)"));
    // The new size and the removal form a single step: undoing one without the other would leave
    // objects outside the map.
    Editor().Undo();
    EXPECT_EQ(Objects().size(), 3u);
    EXPECT_EQ(Editor().Map().sizeX, 160);
}

TEST_F(Workspace, TwoFingersZoomAndOneLeftAfterAPinchDoesNothingUntilLifted) {
    PlaceFromPalette("Дома", "Сарай");
    const Placed& shed = *Objects()[0];
    const Vec2 before = Where(shed);
    Camera& camera = *Editor().EditorCamera();
    const float start = camera.Size();
    // The first finger rests on the shed and slips by 4 pixels, which is the moment when a drag
    // could begin.
    player.Touch(0, OnScreen(shed)).Touch(0, OnScreen(shed) + Vec2(0, 4));
    // The second finger moves away in steps, which turns the touch into a pinch.
    player.Touch(1, Vec2(900, 300)).Touch(1, Vec2(1000, 300)).Touch(1, Vec2(1100, 300));
    EXPECT_LT(camera.Size(), start) << "fingers moving apart zoom in";
    // The finger left behind is still over the shed and now moves far. It must not become a drag
    // until every finger is up, or ending a pinch would shift objects.
    player.Lift(1).Touch(0, OnScreen(shed) + Vec2(0, 200));
    EXPECT_EQ(Where(shed), before);
    player.Lift(0);
    EXPECT_EQ(Editor().UndoCount(), 1u) << "only the placing";
}

TEST_F(Workspace, TheWheelZoomsWithinItsBoundsButNotOverThePalette) {
    Camera& camera = *Editor().EditorCamera();
    const float start = camera.Size();
    player.Scroll(Vec2(640, 300), 1);
    EXPECT_LT(camera.Size(), start);
    const float zoomed = camera.Size();
    // Over the palette the wheel belongs to the list, and the map behind it must not react.
    player.Scroll("ItemsContent", -3);
    EXPECT_EQ(camera.Size(), zoomed);
    for (int notch = 0; notch < 40; ++notch) player.Scroll(Vec2(640, 300), -3);
    // Zoom is the camera's size, so the largest value shows the most of the map. Forty notches go
    // well past either end, and the size must stop exactly on the bound.
    EXPECT_EQ(camera.Size(), MapEditorTables::MaxZoom);
    for (int notch = 0; notch < 40; ++notch) player.Scroll(Vec2(640, 300), 3);
    EXPECT_EQ(camera.Size(), MapEditorTables::MinZoom);
}

TEST_F(Workspace, EscapeClosesTheWindowThenSpawnModeThenTheSelectionThenAsksToLeave) {
    PlaceFromPalette("Дома", "Сарай");
    player.Click("TopBar/Settings");
    // Spawn mode and the selection are set directly while the window is open, so that Escape has
    // several things to choose from at once.
    Editor().SetSpawnMode(true);
    Editor().Select(Objects()[0].get());
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(Editor().Ui()->ModalOpen());
    EXPECT_TRUE(Editor().SpawnMode());
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(Editor().SpawnMode());
    // Selected again, so that this Escape is sure to have a selection to drop whatever leaving
    // spawn mode did to it.
    Editor().Select(Objects()[0].get());
    player.Press(KeyCode::Escape);
    EXPECT_EQ(Editor().Selected(), nullptr);
    player.Press(KeyCode::Escape);
    EXPECT_TRUE(player.Sees("Сохранить карту перед выходом в меню?"));
    Answer("Не сохранять");
    // Leaving takes some frames: the menu's scene has to be there and the editor has to be gone.
    EXPECT_TRUE(RunUntil([] { return Scenes::Find("Menu_Offline") && !MapEditorController::Instance; }));
}

TEST_F(Workspace, ASavedMapIsWrittenUnderItsCleanedNameAndReopensAsItWas) {
    PlaceFromPalette("Дома", "Сарай");
    player.Press(KeyCode::LeftControl, KeyCode::S);
    ASSERT_EQ(ModalName(), "MapPrompt");
    player.Fill("MapPrompt/Column/Page/Input", "a/b").Click("MapPrompt/Column/Page/Row/Accept");
    // A slash cannot be part of a file name and becomes an underscore; the message already shows
    // the name as it was stored.
    EXPECT_TRUE(player.Sees("Карта «a_b» сохранена"));
    EXPECT_FALSE(Editor().Dirty());
    const auto saved = ReadFileText(MapEditorStorage::Dir() / "a_b.json");
    ASSERT_TRUE(saved);

    // Clears the scene first, so what the title shows next must have come from the file.
    Editor().NewMap(false);
    Editor().OpenMap("a_b", false);
    EXPECT_EQ(Title(), "a_b\n160 x 160 клеток · 1 об. · спавн не задан");
    Editor().SaveClicked();
    // Saving again without a change must give the same text to the last character, so opening a
    // map loses nothing and alters nothing.
    EXPECT_EQ(ReadFileText(MapEditorStorage::Dir() / "a_b.json").value(), *saved);
}

TEST_F(Workspace, AFailedSaveInTheExitQuestionKeepsTheEditorOpenAndTheMapUnsaved) {
    PlaceFromPalette("Дома", "Сарай");
    // A folder where the file should go: it cannot be written.
    ASSERT_TRUE(CreateFolders(MapEditorStorage::PathOf("карта", false)));
    Editor().AskExit();
    Answer("Сохранить");
    player.Fill("MapPrompt/Column/Page/Input", "карта").Click("MapPrompt/Column/Page/Row/Accept");
    EXPECT_TRUE(player.Sees("Карта не сохранена:"));
    // Gives a wrongly started exit time to happen before the checks.
    RunFrames(5);
    EXPECT_TRUE(MapEditorController::Instance);
    // The map is still marked unsaved, so the player can try another name.
    EXPECT_TRUE(Editor().Dirty());
}

TEST_F(Workspace, ABrokenMapChangesNothingAndUnknownObjectsAreReportedAndSavedBack) {
    PlaceFromPalette("Дома", "Сарай");
    ASSERT_TRUE(ReplaceFile(MapEditorStorage::PathOf("битая", false), std::string_view("{\"objects\": [")));
    Editor().OpenMap("битая", false);
    EXPECT_TRUE(player.Sees("Карта не открылась:"));
    // The document is read before the open map is let go, so a text that breaks off leaves the
    // shed in place.
    EXPECT_EQ(Objects().size(), 1u);
    Answer("Ок");

    const std::string text =
        R"({"name": "x", "objects": [{"k": "Сарай", "x": 0, "y": 0}, {"k": "Нет такого", "x": 3, "y": 1}, null]})";
    ASSERT_TRUE(ReplaceFile(MapEditorStorage::PathOf("чужая", false), text));
    Editor().OpenMap("чужая", false);
    // Departs from toasting "Открыта карта" over it: the report of what this version does not know stays in view.
    EXPECT_TRUE(player.Sees("Не найдено объектов: 2 (их нет в этой версии игры)"));
    EXPECT_EQ(Objects().size(), 1u);
    Editor().SaveClicked();
    const auto saved = MapEditorStorage::Load("чужая").value();
    // The scene shows one object, but the document keeps all three in their order, so saving a map
    // made with other objects does not strip them.
    ASSERT_EQ(saved.objects.size(), 3u);
    EXPECT_EQ(saved.objects[1].k, "Нет такого");
}

TEST_F(Workspace, AMapWithObjectsAsFarAsAFloatGoesOpensAndSizesWithoutThem) {
    // 1e30 fits in a float, while 1e39 is beyond the largest one, about 3.4e38. Both must open,
    // and neither may stop the third object from being placed.
    const std::string text = R"({"objects": [{"k": "Сарай", "x": 1e30, "y": -1e30}, {"k": "Сарай", "x": 1e39, "y": 0},
                                             {"k": "Сарай", "x": 0, "y": 0}], "hasSpawn": true, "spawnX": 1e30})";
    ASSERT_TRUE(ReplaceFile(MapEditorStorage::PathOf("далёкая", false), text));
    Editor().OpenMap("далёкая", false);
    ASSERT_EQ(Objects().size(), 3u);
    EXPECT_NE(Title().find("· 3 об. ·"), std::string::npos);
    Editor().ApplySettings(100, 100, 0, 1);
    // Far objects still count as placed, so shrinking the map finds them beyond the border,
    // together with the spawn point.
    EXPECT_TRUE(
        player.Sees("При размере 100 x 100 за границей окажется объектов: 2 и точка спавна.\nОни будут удалены."));
    Answer("Удалить и применить");
    EXPECT_EQ(Objects().size(), 1u);
}

// Departs from a location being listed under its document's name, which is the name of its scene: the list gives the
// game's own name of the location, in the player's language, where the game has one.
TEST_F(Workspace, TheGameLocationsGoByTheGamesOwnNamesInThePlayersLanguage) {
    player.Click("TopBar/Maps").Click("MapFiles/Column/Page/Row/Locations");
    ASSERT_EQ(ModalName(), "MapLocations");
    std::vector<std::string> russian = ListedLocations();
    // The order is that of the titles shown, not of the scene names behind them.
    EXPECT_TRUE(std::ranges::is_sorted(russian));
    for (const std::string_view name : {"База модераторов", "Арена", "Захват точек", "Подземелье", "Дубовый лес"})
        EXPECT_NE(std::ranges::find(russian, name), russian.end()) << name;
    // None of the scene names may show through where the game has a name for the place.
    for (const std::string_view scene : {"OnlineModerator", "PvpArena", "CapturePoints", "DungeonRooms", "Online 0.5"})
        EXPECT_EQ(std::ranges::find(russian, scene), russian.end()) << scene;

    LocalizationManager::SetLanguage("en");
    RunFrames(2);
    // Read again from the same open window, without closing it in between.
    const std::vector<std::string> english = ListedLocations();
    EXPECT_NE(std::ranges::find(english, "Moderators' base"), english.end()) << "an open list follows the language";
    player.ScrollTo("Moderators' base").Click("Moderators' base");
    ASSERT_TRUE(RunUntil([] { return !Editor().Ui()->ModalOpen(); }));
    // The title serves only for showing: the map keeps the scene's name, which is the same in each
    // language.
    EXPECT_EQ(Editor().Map().baseLocation, "OnlineModerator");
}

// A holiday's camp and battle territory, once their pack is downloaded, are listed under the event's name as its
// missions give it, where they showed their scenes' names such as "Pumpkin Refuge": this departs from listing a
// location under its document's name.
TEST_F(Workspace, AnEventsLocationsGoByTheEventsNameInThePlayersLanguage) {
    constexpr int32_t kHalloweenCamp = 58;
    constexpr int32_t kHalloweenWilds = 59;
    // Both packs are mounted before the window opens, as the list gives an event's locations once
    // their content is there.
    ASSERT_TRUE(MountSeasonalContent(kHalloweenCamp));
    ASSERT_TRUE(MountSeasonalContent(kHalloweenWilds));
    const auto titles = [] {
        const std::vector<std::string> listed = ListedLocations();
        // Whether a title is there is the question here, not where it stands, so a set is enough.
        return std::set<std::string>(listed.begin(), listed.end());
    };
    player.Click("TopBar/Maps").Click("MapFiles/Column/Page/Row/Locations");
    ASSERT_EQ(ModalName(), "MapLocations");
    const std::set<std::string> russian = titles();
    EXPECT_TRUE(russian.contains("Хэллоуин — лагерь"));
    EXPECT_TRUE(russian.contains("Хэллоуин — боевая территория"));
    EXPECT_FALSE(russian.contains("Pumpkin Refuge"));
    EXPECT_FALSE(russian.contains("Haunted Cemetery"));

    LocalizationManager::SetLanguage("en");
    RunFrames(2);
    const std::set<std::string> english = titles();
    EXPECT_TRUE(english.contains("Halloween — camp"));
    EXPECT_TRUE(english.contains("Halloween — battle territory"));
    player.ScrollTo("Halloween — camp").Click("Halloween — camp");
    ASSERT_TRUE(RunUntil([] { return !Editor().Ui()->ModalOpen(); }));
    // Chosen by its translated title, the camp is still recorded under the name of its document.
    EXPECT_EQ(Editor().Map().baseLocation, "Pumpkin Refuge");
    LocalizationManager::SetLanguage("ru");
}

TEST_F(Workspace, AGameLocationOpensAsACopyThatSavesUnderANewName) {
    player.Click("TopBar/Maps").Click("MapFiles/Column/Page/Row/Locations");
    ASSERT_EQ(ModalName(), "MapLocations");
    Object& first = Editor().Ui()->Modal()->Find("Column/Page/List/Viewport/Content")->Child(1);
    player.Click(first);
    EXPECT_TRUE(RunUntil([] { return !Editor().Ui()->ModalOpen(); }));
    // The title marks it as a game location, and baseLocation remembers which one the copy came
    // from.
    EXPECT_TRUE(Title().starts_with("Локация: "));
    EXPECT_FALSE(Editor().Map().baseLocation.empty());
    EXPECT_GT(Objects().size(), 10u);
    // The copy has no file of its own, so saving asks for a name and does not write over the
    // location.
    Editor().SaveClicked();
    player.Fill("MapPrompt/Column/Page/Input", "Моя копия").Click("MapPrompt/Column/Page/Row/Accept");
    EXPECT_TRUE(MapEditorStorage::Exists("Моя копия", false));
    EXPECT_TRUE(Title().starts_with("Моя копия\n"));
}

TEST_F(Workspace, TheHomeAndTheClanBaseAreAmongTheLocationsWithTheirOrigins) {
    for (const std::string_view name : {"Home", "ClanBase"}) {
        // Loads within the call, so the checks can follow without running frames.
        ASSERT_TRUE(Editor().OpenLocationNow(name)) << name;
        EXPECT_EQ(Editor().Map().baseLocation, name);
        EXPECT_TRUE(Editor().Map().IsShelterCopy());
        // The map's middle lies at the location's middle in the build grid, which begins at the world's corner, far
        // to the left of the locations.
        EXPECT_GT(Editor().Map().originX, 0);
        EXPECT_LT(Editor().Map().originY, 0);
        // An object whose key has no item is not placed, so equal counts mean that none was left
        // out.
        EXPECT_EQ(Editor().PlacedObjects().size(), Editor().Map().objects.size()) << "every object is known";
        EXPECT_FALSE(Editor().SpawnBlocked());
        // Opening a location is no edit, so leaving it at once needs no question.
        EXPECT_FALSE(Editor().Dirty());
    }
}

TEST_F(Workspace, EveryGameLocationOpensWithEveryObjectKnown) {
    for (const std::string& key : Resources::List(EntryKind::Text, MapEditorTables::LocationsResourceDir)) {
        // The list gives keys with their folder. The part after the last slash is the name; a key
        // without a slash would be taken whole, as npos + 1 wraps to 0.
        const std::string name = key.substr(key.rfind('/') + 1);
        ASSERT_TRUE(Editor().OpenLocationNow(name)) << name;
        // A set, so that a key used many times in one location is reported once.
        std::set<std::string> unknown;
        for (const auto& object : Editor().Map().objects) {
            if (!Editor().ItemForKey(object.k)) unknown.insert(object.k);
        }
        EXPECT_TRUE(unknown.empty()) << name << ": " << fmt::format("{}", fmt::join(unknown, ", "));
    }
}

// Departs from a share of 6 ms a frame: a share of 0.3 ms, timed on the machine's clock, keeps each frame
// of the world generator's rebuild within a fifth of a frame without it; the game's clock, simulated here, stands
// still within a frame and would never end a share.
TEST_F(Workspace, TheStepwiseRebuildPausesBetweenFramesAndGivesTheSameSceneAsTheWholeOne) {
    ASSERT_TRUE(Editor().OpenLocationNow("ClanBase"));
    const size_t objects = Editor().PlacedObjects().size();
    const RoutineHandle rebuild = Editor().StartRoutine(Editor().RebuildAllSteps());
    int frames = 0;
    // The limit on frames makes a rebuild that never ends fail the test instead of hanging it.
    while (rebuild.IsRunning() && frames < 10'000) {
        RunFrames(1);
        ++frames;
    }
    // More than one frame shows that the work really was split; done in a single go, it would
    // freeze the picture.
    EXPECT_GT(frames, 1);
    EXPECT_FALSE(rebuild.IsRunning());
    EXPECT_EQ(Editor().PlacedObjects().size(), objects);
    // A rebuild makes the scene anew from the same data and must not count as a change.
    EXPECT_FALSE(Editor().Dirty());
}

TEST_F(Workspace, AMapReceivedFromAnotherProgramIsOfferedWhenTheGameComesBackIntoFocus) {
    MapEditorMap map;
    map.name = "Подарок";
    // The last argument puts the file among the downloaded maps, not the player's own.
    ASSERT_TRUE(MapEditorStorage::Save(map, "подарок", true));
    // The marker file holds the name of the map that has just arrived.
    ASSERT_TRUE(ReplaceFile(MapEditorStorage::DownloadedDir() / ".last_import", std::string_view("подарок")));
    App().SetFocus(false);
    // Coming back into focus is what makes the editor look for the marker, so the focus has to be
    // lost first.
    App().SetFocus(true);
    EXPECT_TRUE(player.Sees("«подарок» лежит во вкладке «Скачанные». Открыть сейчас?"));
    Answer("Открыть");
    // A second window follows the offer. Its button is found through the text's key, so the test
    // does not repeat the wording.
    Answer(L::T("maps.notice.accept"));
    // The title shows the name stored inside the document, with its capital letter, while the
    // offer used the file's name.
    EXPECT_TRUE(Title().starts_with("Скачанная: Подарок\n"));
}

}  // namespace
}  // namespace cinder
