#include "engine/templates/template.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

// Each fault is an error in the log, with its file and line.
TEST_F(Play, EveryTemplateAndSceneBuilds) {
    RunFrames();
    CheckAllTemplates();
}

}  // namespace
}  // namespace cinder
