/*
 * Registers the particle component and, in the effects phase of each frame, moves every listed
 * system that is not paused on by the frame's time.
 */
#include "engine/particles/install.h"

#include "engine/particles/particle_system.h"
#include "engine/render/roster.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"

namespace cinder {

void InstallParticles(Application& app) {
    app.RegisterComponents<ParticleSystem>();
    app.AddSystem(FramePhase::Effects, [] {
        for (ParticleSystem* system : Roster<ParticleSystem>::All())
            if (!system->IsPaused()) system->Simulate(Time::Delta());
    });
}

}  // namespace cinder
