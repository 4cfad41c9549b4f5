/*
 * Runs the client as a program: the command line becomes the game's options, the game opens its
 * window and starts, and frames run until something asks to quit. The exit code tells the outcomes
 * apart: success, a bad command line, or an exception that reached `main`.
 */
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/game.h"
#include "engine/audio/mixer.h"
#include "engine/render/window.h"

namespace cinder {
namespace {

constexpr int kBadUsage = 2;

void Play(GameOptions options) {
    Game game(std::move(options));
    Window& window = Service<Window>();
    window.Open(Game::kTitle);
    // The window is opened first, so it is already there for whatever starting the game runs.
    game.Start();
    // Quitting is checked only between frames: a frame that asks for it still finishes, and a
    // request made during `Start` means that no frame runs.
    for (bool isFirstFrame = true; !game.IsQuitRequested(); isFirstFrame = false) {
        game.RunFrame();
        // Opening the sound device can take a while, and the first frame does not wait for it: what has begun to play
        // by then is heard from where it has got to.
        if (isFirstFrame) Service<Mixer>().OpenDevice();
        window.WaitForNextFrame();
    }
}

int Main(int argc, char** argv) {
    CLI::App commandLine("The client of CinderBarrow, an online survival game.", Game::kProgram);
    std::optional<std::string> deploymentFile;
    std::optional<std::string> dataFolder;
    commandLine.add_option("--deployment", deploymentFile, "The servers' addresses and keys, as JSON")
        ->type_name("FILE");
    commandLine.add_option("--data-dir", dataFolder, "Keep settings, maps and logs here")->type_name("DIR");
    bool touchScreen = false;
    commandLine.add_flag("--mobile", touchScreen, "Play as on a phone: the left mouse button is a finger");
    commandLine.set_version_flag("--version", fmt::format("{} {}", Game::kProgram, Game::Version()));
    try {
        commandLine.parse(argc, argv);
    } catch (const CLI::Success& request) {
        // `CLI::Success` derives from `CLI::ParseError`, so it has to be caught first. Requests
        // for help or the version arrive here, and `exit` prints their text and returns 0.
        return commandLine.exit(request);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "{}: {}\n", Game::kProgram, error.what());
        return kBadUsage;
    }
    Play({.deployment = deploymentFile ? Deployment::FromFile(*deploymentFile) : Deployment(),
          .dataFolder = dataFolder,
          .touchScreen = touchScreen});
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace cinder

int main(int argc, char** argv) {
    try {
        return cinder::Main(argc, argv);
    } catch (const std::exception& error) {
        // Unwinding has destroyed the game by the time this is printed.
        std::fprintf(stderr, "%s: %s\n", cinder::Game::kProgram, error.what());
        return EXIT_FAILURE;
    }
}
