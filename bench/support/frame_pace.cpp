#include "bench/support/frame_pace.h"

#include <GLES3/gl3.h>

namespace cinder {

void EndFrameAsSwapped() {
    glFinish();
}

}  // namespace cinder
