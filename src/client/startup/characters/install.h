#pragma once

namespace cinder {

class Application;

/// The character menu: the account's characters, their creation and their figures.
void InstallCharacters(Application& app);

}  // namespace cinder
