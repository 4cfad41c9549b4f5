#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "base/clock.h"
#include "engine/platform/deployment.h"
#include "engine/scene/application.h"

namespace cinder {

struct GameOptions {
    Deployment deployment;
    /// In place of the player's own.
    std::optional<std::filesystem::path> dataFolder;
    /// Keeps away from the desktop's clipboard, browser and secret service. Needs a `dataFolder`.
    bool isolated = false;
    /// Plays as on a phone: touch controls, and the left mouse button is a finger.
    bool touchScreen = false;
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
};

/// The whole client: an application with every module installed. Nothing has run until `Start`, and there is no window
/// unless one is opened. Throws when the deployment, the data folder or the packed data cannot be used.
class Game final : public Application {
public:
    static constexpr const char* kProgram = "cinderbarrow";
    static constexpr const char* kTitle = "CinderBarrow";

    static const char* Version();

    explicit Game(GameOptions options);
};

}  // namespace cinder
