#pragma once

namespace cinder {

class Application;

/// The clan window, its lists and ranks, and the routes of the clan messages.
void InstallClans(Application& app);

}  // namespace cinder
