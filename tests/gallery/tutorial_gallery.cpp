#include "client/missions/tutorial/control_scheme_chooser.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

/// The first arrival on a PC: the choice of controls, then the keyboard's walking hint.
TEST_P(Gallery, TutorialControls) {
    Service<Preferences>().Remove(ControlSchemeChooser::ChosenKey);
    knowsTheKeys = false;
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    player.WaitFor("ControlSchemeChooser/Window", 30s);
    RunFor(8s);  // Past the greetings.
    Picture("chooser");
    player.Resize(844, 390);  // As small as a phone's screen.
    RunFrames(2);
    Picture("chooser-small");
    player.Resize(1280, 720);
    RunFrames(2);
    player.Click("ControlSchemeChooser/Window/Second");
    player.WaitFor("PcControlsHint/Window");
    Picture("move-hint");
    player.Resize(844, 390);
    RunFrames(2);
    Picture("move-hint-small");
}

}  // namespace
}  // namespace cinder
