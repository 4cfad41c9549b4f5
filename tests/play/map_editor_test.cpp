// The map editor from the start menu, without a server: a map made, undone, saved and found again after a restart.

#include "editor/maps/files/map_editor_storage.h"
#include "engine/input/key_code.h"
#include "engine/platform/storage/files.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

class MapEditorPlay : public EditorPlay {};

TEST_F(MapEditorPlay, AMapMadeFromTheStartMenuIsUndoneRedoneSavedAndReopenedAfterARestart) {
    server.MainServer().Stop();  // The editor needs no server.
    ASSERT_TRUE(OpenEditor());
    EXPECT_EQ(Title(), "Новая карта\n160 x 160 клеток · 0 об. · спавн не задан");

    PlaceFromPalette("Дома", "Сарай");
    PlaceFromPalette("Дома", "Сарай");
    EXPECT_TRUE(Title().starts_with("* Новая карта\n160 x 160 клеток · 2 об."));
    player.Press(KeyCode::F).Press(KeyCode::LeftControl, KeyCode::D).Press(KeyCode::Delete);
    EXPECT_EQ(Editor().PlacedObjects().size(), 2u);
    while (Editor().UndoCount() > 0) player.Click("TopBar/Undo");
    EXPECT_EQ(Title(), "Новая карта\n160 x 160 клеток · 0 об. · спавн не задан");
    for (int step = 0; step < 2; ++step) player.Click("TopBar/Redo");
    EXPECT_EQ(Editor().PlacedObjects().size(), 2u);

    player.Press(KeyCode::LeftControl, KeyCode::S);
    player.Fill("MapPrompt/Column/Page/Input", "a/b").Click("MapPrompt/Column/Page/Row/Accept");
    EXPECT_TRUE(player.Sees("Карта «a_b» сохранена"));
    const std::string saved = ReadFileText(MapEditorStorage::Dir() / "a_b.json").value();

    session.Restart();
    ASSERT_TRUE(OpenEditor());
    player.Click("TopBar/Maps");
    EXPECT_EQ(player.Read("MapFiles/Column/Page/List/Viewport/Content/Row/Name"), "a_b");
    player.Click("MapFiles/Column/Page/List/Viewport/Content/Row/Open");
    EXPECT_EQ(Title(), "a_b\n160 x 160 клеток · 2 об. · спавн не задан");
    player.Click("TopBar/Save");
    EXPECT_EQ(ReadFileText(MapEditorStorage::Dir() / "a_b.json").value(), saved);

    player.Click("TopBar/Menu");
    EXPECT_TRUE(RunUntil([] { return !MapEditorController::Instance; }));
    EXPECT_TRUE(player.Finds("MainMenu/MapEditorButton"));
}

}  // namespace
}  // namespace cinder
