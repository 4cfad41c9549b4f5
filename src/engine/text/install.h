/*
 * Declares the call that adds the text components to an application.
 */
#pragma once

namespace cinder {

class Application;

void InstallText(Application& app);

}  // namespace cinder
