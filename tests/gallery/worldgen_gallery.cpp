#include <cstdint>

#include "client/shell/localization/l.h"
#include "client/startup/menu/agreement_consent.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/still_world.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

/// The editor opened from the start menu, its first toast gone.
#define OPEN_EDITOR()                                                                     \
    AgreementConsent::Acknowledge();                                                      \
    RunFrames(2);                                                                         \
    player.Click("MainMenu/MapEditorButton");                                             \
    ASSERT_TRUE(RunUntil([] { return MapEditorController::Instance.Get() != nullptr; })); \
    RunFor(6s)

// The world generator's questions, its busy window and the world it makes of the seed 12345.
TEST_P(Gallery, EditorWorldGenerator) {
    OPEN_EDITOR();
    MapEditorController& editor = *MapEditorController::Instance;
    player.Click("MapEditorWorkspace/Layers/Generate");
    RunFrames(2);
    player.Fill("MapPrompt/Column/Page/Input", "12345");
    RunFrames(2);
    Picture("seed");
    player.Click("MapPrompt/Column/Page/Row/Accept");
    RunFrames(2);
    Picture("style");
    player.Click(L::T("worldgen.style.balanced"));
    RunFrames(2);
    Picture("confirm");
    player.Click(L::T("worldgen.generate"));
    // Departs from centring the view and telling of the new world as soon as the rebuild ends: the still world's
    // pictures of the view are first drawn again, a row of cells of one a frame, while the busy window stays, so that
    // no frame of putting the world in place draws them all.
    StillWorld& still = Service<StillWorld>();
    int64_t drawn = still.TilesDrawn();
    bool placing = false;
    for (int frame = 0; editor.GeneratingWorld() && frame < 6000; ++frame) {
        RunFrames(1);
        Service<RenderPipeline>().Capture();
        placing = placing || editor.Map().worldSeed == 12345;
        if (placing) EXPECT_LE(still.TilesDrawn() - drawn, 1) << "frame " << frame;
        drawn = still.TilesDrawn();
    }
    ASSERT_FALSE(editor.GeneratingWorld());
    EXPECT_FALSE(still.RedrawsOwed());
    RunFrames(2);
    Picture("world");
    editor.ZoomStep(3);
    RunFrames(2);
    Picture("overview");
    editor.Ui()->Busy(KitTexts::Of("worldgen.busy_planning"));
    RunFrames(2);
    Picture("busy");
}

TEST_P(Gallery, EditorWorldGeneratorPhone) {
    Service<Platform>().isMobile = true;
    OPEN_EDITOR();
    MapEditorController& editor = *MapEditorController::Instance;
    player.Tap("MapEditorWorkspace/Layers/Generate");
    RunFrames(2);
    player.Fill("MapPrompt/Column/Page/Input", "2024");
    RunFrames(2);
    Picture("seed");
    player.Tap("MapPrompt/Column/Page/Row/Accept");
    RunFrames(2);
    Picture("style");
    player.Tap(L::T("worldgen.style.settled"));
    player.Tap(L::T("worldgen.generate"));
    ASSERT_TRUE(RunUntil([&] { return !editor.GeneratingWorld(); }, 120s));
    RunFrames(2);
    Picture("world");
    // A fenced yard, with its gate towards the settlement's street.
    for (const auto& placed : editor.PlacedObjects()) {
        if (placed->data->k != "Ограда вдоль") continue;
        Object& camera = editor.EditorCamera()->Owner();
        camera.SetPosition(Vec3(placed->data->x, placed->data->y, camera.Position().z));
        RunFor(7s);
        Picture("yard");
        break;
    }
}

}  // namespace
}  // namespace cinder
