/*
 * Declares one function; taking Application by reference needs only its forward declaration.
 */
#pragma once

namespace cinder {

class Application;

void InstallRender(Application& app);

}  // namespace cinder
