#include "app/game.h"

#include "engine/render/window.h"
#include "engine/templates/template.h"
#include "tests/support/common/temporary_folder.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

// Each fault is an error in the log, with its file and line.
TEST_F(Play, EveryTemplateAndSceneBuilds) {
    RunFrames();
    CheckAllTemplates();
}

TEST(Game, PlayedAsOnAPhoneItFillsTheScreen) {
    const TemporaryFolder folder;
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        const Game game({.dataFolder = folder.Path(), .isolated = true, .touchScreen = phone});
        EXPECT_EQ(Service<Window>().Mode(), phone ? WindowMode::FullScreenWindow : WindowMode::Windowed);
    }
}

}  // namespace
}  // namespace cinder
