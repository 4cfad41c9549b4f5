#include "bench/support/frame_pace.h"

#include <GLES3/gl3.h>

#include "engine/render/render_pipeline.h"
#include "engine/scene/service.h"

namespace cinder {

void EndFrameAsSwapped() {
    glFlush();
    // The swap finishes all that the device was given before it.
    Service<RenderPipeline>().ShowLater([] { glFinish(); });
}

void ShowFrameBefore() {
    Service<RenderPipeline>().ShowDrawnFrame();
}

}  // namespace cinder
