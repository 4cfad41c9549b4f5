/*
 * Declares the call that registers the look editor's components.
 */
#pragma once

namespace cinder {

class Application;

void InstallLookEditor(Application& app);

}  // namespace cinder
