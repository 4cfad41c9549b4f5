/*
 * Declares the call that adds particle systems to an application.
 */
#pragma once

namespace cinder {

class Application;

void InstallParticles(Application& app);

}  // namespace cinder
