/*
 * Declares the one call that sets up the item catalog on an application.
 */
#pragma once

namespace cinder {

class Application;

void InstallItemCatalog(Application& app);

}  // namespace cinder
