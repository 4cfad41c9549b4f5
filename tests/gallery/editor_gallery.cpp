#include "client/startup/menu/agreement_consent.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "engine/scene/scenes.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

/// The editor opened from the start menu.
#define OPEN_EDITOR()                                                                     \
    AgreementConsent::Acknowledge();                                                      \
    RunFrames(2);                                                                         \
    player.Click("MainMenu/MapEditorButton");                                             \
    ASSERT_TRUE(RunUntil([] { return MapEditorController::Instance.Get() != nullptr; })); \
    RunFrames(2)

TEST_P(Gallery, EditorWorkspace) {
    OPEN_EDITOR();
    Picture();
    player.Click("TabsContent/Tab Дома").Click("ItemsContent/Сарай");
    RunFrames(2);
    Picture("placed");
}

TEST_P(Gallery, EditorWindows) {
    OPEN_EDITOR();
    MapEditorController& editor = *MapEditorController::Instance;
    RunFor(6s);  // The first toast goes.
    editor.ShowMaps(false);
    RunFrames(2);
    Picture("maps");
    editor.ShowLocations();
    RunFrames(2);
    Picture("locations");
    editor.ShowSettings();
    RunFrames(2);
    Picture("settings");
    editor.SaveClicked();
    RunFrames(2);
    Picture("save");
    editor.Ui()->CloseModal();
    RunFor(6s);
    editor.PlaceSpawner();
    RunFrames(2);
    Picture("spawner");
    editor.Ui()->CloseModal();
    RunFor(6s);
    editor.AskExit();
    RunFrames(2);
    Picture("exit");
}

}  // namespace
}  // namespace cinder
