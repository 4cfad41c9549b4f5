#include "tests/gallery/gallery.h"
#include "tests/support/play/sample_window.h"

namespace cinder {
namespace {

TEST_P(Gallery, ControlsSampleWindow) {
    Show(kSampleWindow);
    player.Fill("Sample/Password", "тайна").Fill("Sample/Notes", "Две строки\nзаметок").Click("Sample/ShowHelp");
    player.Fill("Sample/Login", "Странник").Press(KeyCode::LeftShift, KeyCode::LeftArrow);
    Picture();
    player.Click("Sample/Sort");
    Picture("list");
}

}  // namespace
}  // namespace cinder
