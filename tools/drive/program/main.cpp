/*
 * Runs a script of player commands against a windowless session and turns the outcome into an exit
 * status. The script is read and checked before the session is created, so a mistyped command
 * fails early. A step that fails while running also leaves a picture of the screen; other
 * exceptions end in the outer handler.
 */
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/platform/platform.h"
#include "engine/platform/storage/files.h"
#include "tools/drive/player.h"
#include "tools/drive/script.h"
#include "tools/drive/session.h"

namespace cinder::drive {
namespace {

std::string ReadScript(const std::string& file) {
    // A lone dash reads the standard input to its end.
    if (file == "-") return {std::istreambuf_iterator(std::cin), {}};
    auto text = ReadFileText(file);
    if (!text) throw StepFailed(text.error());
    return *std::move(text);
}

int Main(int argc, char** argv) {
    CLI::App commandLine("Runs the client without a window under a scripted player; see docs/testing.md.", "drive");
    std::string scriptFile;
    std::optional<std::string> deploymentFile;
    std::string language = Session::kFirstLanguage;
    commandLine.add_option("script", scriptFile, "One command a line; - reads the standard input")->required();
    commandLine.add_option("--deployment", deploymentFile, "Use these servers and the real clock")->type_name("FILE");
    commandLine.add_option("--language", language, "The system's language")->capture_default_str();
    CLI11_PARSE(commandLine, argc, argv);

    const Script script(ReadScript(scriptFile), scriptFile);
    Session session = deploymentFile ? Session(Deployment::FromFile(*deploymentFile)) : Session();
    Service<Platform>().language = language;
    // The player and its session live outside the `try`, so the handler can still draw the screen.
    Player player(session);
    try {
        script.Run(player, std::cout);
        return EXIT_SUCCESS;
    } catch (const StepFailed& failure) {
        const auto picture = Session::BuildFolder() / "failures/drive.png";
        // Printed before the picture is taken: if `Shot` throws too, the first failure has already
        // been reported.
        std::cerr << failure.what() << "\nThe screen: " << picture.string() << '\n';
        player.Shot(picture);
        return EXIT_FAILURE;
    }
}

}  // namespace
}  // namespace cinder::drive

int main(int argc, char** argv) {
    try {
        return cinder::drive::Main(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "drive: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
