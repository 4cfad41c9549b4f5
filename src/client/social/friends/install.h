#pragma once

namespace cinder {

class Application;

/// The journal's friends tab, its requests and the block list.
void InstallFriends(Application& app);

}  // namespace cinder
