#pragma once

#include <string>

namespace cinder {

/// What the game runs on: `Service<Platform>().isMobile`. A test sets whatever it wants to pretend.
struct Platform {
    bool isMobile = false;
    bool isWeb = false;
    bool isDevelopmentBuild = false;

    /// The two-letter code of the system's language, in lower case; empty when it has none.
    std::string language = "en";
    /// Why the system's language could not be read; empty when it could.
    std::string languageError;

    /// The game's own, as `--version` prints it.
    std::string applicationVersion;

    std::string name = "Linux";
    std::string deviceModel;
    std::string operatingSystem;
    int memoryMegabytes = 0;

    static Platform OfThisMachine();
};

}  // namespace cinder
