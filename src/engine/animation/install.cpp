/*
 * Registers the animator component and has all animators stepped in the frame's animation phase.
 */
#include "engine/animation/install.h"

#include "engine/animation/animator.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallAnimation(Application& app) {
    app.RegisterComponents<Animator>();
    app.AddSystem(FramePhase::Animation, Animator::StepAll);
}

}  // namespace cinder
