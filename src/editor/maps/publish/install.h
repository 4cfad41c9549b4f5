/*
 * Declares the call that registers the publisher's component and provides the editor's publish
 * outlet.
 */
#pragma once

namespace cinder {

class Application;

void InstallMapPublish(Application& app);

}  // namespace cinder
