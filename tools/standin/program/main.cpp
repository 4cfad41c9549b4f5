#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/assets/asset_library.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/storage/folders.h"
#include "engine/scene/application.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr Seconds kSavePeriod = 5s;
constexpr auto kPollPeriod = 2ms;
/// Lies on a second game server, so that walking there shows a transfer.
constexpr int32_t kRemoteScene = 5;

/// What the help says of the program: with where its document lies, which the build and the installation both put in
/// share/doc/cinderbarrow beside the folder of the program.
std::string Description() {
    namespace fs = std::filesystem;
    constexpr std::string_view kWhat = "Stands in for the game's servers, on this machine only";
    std::error_code error;
    const fs::path document = fs::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "share" / "doc" /
                              "cinderbarrow" / "standin.md";
    if (error || !fs::is_regular_file(document, error)) return fmt::format("{}.", kWhat);
    return fmt::format("{}; see {}.", kWhat, document.lexically_normal().string());
}

volatile std::sig_atomic_t stopRequested = 0;
/// Each SIGUSR1 takes the game servers down, or brings them back, so that a connection can be lost and regained.
volatile std::sig_atomic_t outageToggles = 0;

int Main(int argc, char** argv) {
    CLI::App commandLine(Description(), "standin");
    std::string deploymentFile;
    std::string dataFolder = Folders::UserData("cinderbarrow") / "standin";
    commandLine.add_option("deployment", deploymentFile, "Write the client's deployment file here")->required();
    commandLine.add_option("--data-dir", dataFolder, "Keep the key, accounts and characters here")->type_name("DIR");
    CLI11_PARSE(commandLine, argc, argv);

    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, [](int) { stopRequested = 1; });
    std::signal(SIGUSR1, [](int) { outageToggles = outageToggles + 1; });

    const Application resourceHolder;
    Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack);
    StandIn server({.dataFolder = dataFolder});
    server.AddGameServer({kRemoteScene});
    server.Every(kSavePeriod, [&] { server.Save(); });
    const auto written = ReplaceFile(deploymentFile, server.Deployment().ToString(JsonLayout::Indented));
    if (!written) throw std::runtime_error(written.error());

    for (int handledToggles = 0; !stopRequested;) {
        for (; handledToggles < outageToggles; ++handledToggles) {
            const bool isDown = handledToggles % 2 == 0;
            for (GameServer& game : server.GameServers()) isDown ? game.Stop() : game.Resume();
            std::cerr << (isDown ? "standin: game servers down\n" : "standin: game servers back\n");
        }
        server.Poll();
        std::this_thread::sleep_for(kPollPeriod);
    }
    server.Save();
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace cinder::standin

int main(int argc, char** argv) {
    try {
        return cinder::standin::Main(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "standin: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
