/*
 * Pictures the settings in three forms: the window opened over the game canvas, the menus'
 * template put into the canvas's safe area, and the key bindings panel.
 */
#include "client/shell/settings/keys/key_bindings_panel.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/scene/scenes.h"
#include "engine/templates/template.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

TEST_P(Gallery, SettingsWindow) {
    player.Open("CanvasOnline");
    Scenes::FindComponent<SettingsMenuUi>()->OpenSettings();
    player.Click("Stuck/Explain");
    Picture("game");
    player.ScrollTo("ErrorReports");
    Picture("game-end");
    player.Click("GraphicsTab");
    Picture("graphics");
    player.Click("SoundTab");
    Picture("sound");
}

TEST_P(Gallery, SettingsOfTheMenus) {
    player.Open("CanvasOnline");
    Instantiate("Templates/MenuSettings", &player.Find("SafeArea")).SetActive(true);
    Picture();
}

TEST_P(Gallery, SettingsKeys) {
    player.Open("CanvasOnline");
    KeyBindingsPanel::Open();
    // Q goes to Reload, the row clicked just before it. Interact is clicked last and pictured
    // before it gets a key.
    player.Click("Reload/Key").Press(KeyCode::Q).Click("Interact/Key");
    Picture();
}

}  // namespace
}  // namespace cinder
