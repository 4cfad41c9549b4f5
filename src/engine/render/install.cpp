/*
 * Connects rendering to the application: registers the component types and adds the work of each
 * frame. The input phase reads the window's size and draws the rows that the still world owes, and
 * the draw phase ends the pipeline's frame.
 */
#include "engine/render/install.h"

#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderers/light.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/sprite_mask.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/sorting/sorting_group.h"
#include "engine/render/still_world.h"
#include "engine/render/window.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallRender(Application& app) {
    app.RegisterComponents<Camera, Light, LineRenderer, MeshRenderer, SortingGroup, SpriteMask, SpriteRenderer>();
    app.AddSystem(FramePhase::Input, [] { Service<Window>().ReadSize(); });
    // The still world is optional: without that service this does nothing.
    app.AddSystem(FramePhase::Input, [] {
        if (auto* still = FindService<StillWorld>()) still->DrawRowsOwed();
    });
    app.AddSystem(FramePhase::Draw, [] { Service<RenderPipeline>().EndFrame(); });
}

}  // namespace cinder
