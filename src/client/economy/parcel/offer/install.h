#pragma once

namespace cinder {

class Application;

/// The Christmas parcel's offer at login.
void InstallParcelOffer(Application& app);

}  // namespace cinder
