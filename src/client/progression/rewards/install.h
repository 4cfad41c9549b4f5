#pragma once

namespace cinder {

class Application;

/// The daily rewards tab, the claims of watched adverts, and the adverts themselves.
void InstallRewards(Application& app);

}  // namespace cinder
