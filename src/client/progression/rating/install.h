#pragma once

namespace cinder {

class Application;

/// The journal's leaderboards.
void InstallRating(Application& app);

}  // namespace cinder
