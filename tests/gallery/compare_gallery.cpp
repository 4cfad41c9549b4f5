/*
 * Takes gallery pictures of the map editor's comparison buttons after a fixed set of edits to a
 * copy of the home. Each test opens the editor with OPEN_EDITOR, has ChangeTheHome make the same
 * edits, lets the toasts run out and only then presses a Compare button. The edits go partly
 * through the controller and partly through the pointer, so the drags take their screen points
 * from the editor's own camera.
 */
#include "client/startup/loading/token_store.h"
#include "client/startup/menu/agreement_consent.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/service.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

// As a macro this puts ASSERT_TRUE into the test body, so an editor that never appears ends the
// test itself; in a helper function the assertion would leave only the helper. The final statement
// has no semicolon, which the place of use supplies.
#define OPEN_EDITOR()                                                                     \
    AgreementConsent::Acknowledge();                                                      \
    RunFrames(2);                                                                         \
    player.Click("MainMenu/MapEditorButton");                                             \
    ASSERT_TRUE(RunUntil([] { return MapEditorController::Instance.Get() != nullptr; })); \
    RunFrames(2)

/// A copy of the personal home with an object of each kind of change and a painted strip.
void ChangeTheHome(drive::Player& player) {
    MapEditorController& editor = *MapEditorController::Instance;
    ASSERT_TRUE(editor.OpenLocationNow("Home"));
    // Gives the first object with this key, or null when there is none. The pointer is borrowed
    // from the editor's list, so each edit looks its object up afresh.
    const auto find = [&](std::string_view key) -> MapEditorController::Placed* {
        for (const auto& placed : editor.PlacedObjects()) {
            if (placed->data->k == key) return placed.get();
        }
        return nullptr;
    };
    const auto onScreen = [&](Vec2 world) { return editor.EditorCamera()->WorldToScreen(world); };
    editor.Select(find("Бочка с водой"));
    editor.DeleteSelected();
    editor.Select(find("Лавочка"));
    editor.FlipSelected();
    MapEditorController::Placed* crates = find("Ящики");
    ASSERT_NE(crates, nullptr);
    const Vec2 from(crates->data->x, crates->data->y);
    editor.Select(crates);
    // The object is grabbed at the centre of its rectangle, while the distance is the difference
    // of two projected points three world units apart. With 40 pixels to a unit that is a shift of
    // 120 pixels, whatever the camera's position.
    player.Drag(onScreen(crates->WorldRect().Center()),
                onScreen(crates->WorldRect().Center()) + onScreen(from + Vec2(0, 3)) - onScreen(from), 0.5s);
    editor.Select(nullptr);
    player.Click("TabsContent/Tab Дома").Click("ItemsContent/Сарай");
    editor.Select(nullptr);
    player.Click("MapEditorWorkspace/Tools/Paint");
    editor.SelectPaintBrush(1);
    editor.SetPaintSize(3);
    const MapEditorCatalog& catalog = editor.Catalog();
    // Catalog corners become world points and then screen points, as the drag works on the screen.
    // Both ends share the row 4, so the strip runs straight from -6 to -2.
    player.Drag(onScreen(catalog.CornerToWorld(Vec2(-6, 4))), onScreen(catalog.CornerToWorld(Vec2(-2, 4))), 0.3s);
    player.Click("MapEditorWorkspace/Tools/Paint");
}

TEST_P(Gallery, EditorDiff) {
    OPEN_EDITOR();
    ChangeTheHome(player);
    RunFor(6s);  // The toasts go.
    player.Click("MapEditorWorkspace/Compare/Diff");
    RunFrames(2);
    Picture("report");
    player.Click("MapDiff/Show");
    RunFrames(2);
    Picture("marks");
}

TEST_P(Gallery, EditorDiffPhone) {
    Service<Platform>().isMobile = true;
    OPEN_EDITOR();
    player.Resize(960, 440);
    ChangeTheHome(player);
    RunFor(6s);
    player.Tap("MapEditorWorkspace/Compare/Diff");
    RunFrames(2);
    Picture();
}

// "Base" on the home's copy: the question before the cover goes, what the service answered, and the choice of a
// character when the account has two.
TEST_P(Gallery, EditorBase) {
    TokenStore::Save(server.TokenFor("Путник"));
    OPEN_EDITOR();
    ChangeTheHome(player);
    RunFor(6s);
    player.Click("MapEditorWorkspace/Compare/Base");
    // The question and the answer to it both have a row under this path, so one condition serves
    // both waits.
    const auto asks = [this] { return player.Finds("MapAsk/Buttons/Row"); };
    ASSERT_TRUE(RunUntil(asks));
    Picture("confirm");
    player.Click("MapAsk/Buttons/Row");
    ASSERT_TRUE(RunUntil(asks));
    Picture("done");
    MapEditorController::Instance->Ui()->CloseModal();
    // Added only now, so that the first press of Base above ran with the account as it was and the
    // next one has two characters to choose from.
    server.accounts.AddCharacter(*server.accounts.FindByToken(server.TokenFor("Путник")), "Смотритель");
    player.Click("MapEditorWorkspace/Compare/Base");
    ASSERT_TRUE(RunUntil([this] { return player.Finds("MapChoiceList/Content/Row"); }));
    Picture("choice");
}

}  // namespace
}  // namespace cinder
