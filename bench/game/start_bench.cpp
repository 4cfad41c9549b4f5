#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/game.h"
#include "bench/support/start_report.h"
#include "engine/platform/storage/folders.h"
#include "engine/render/window.h"
#include "engine/scene/service.h"
#include "tools/drive/player.h"
#include "tools/drive/session.h"

extern char** environ;

namespace cinder {
namespace {

constexpr std::string_view kGame = "game";

/// The program of the bare window's start, beside this one.
constexpr std::string_view kBareWindow = "bare_window";

/// From nothing to the first drawn frame of the start menu, in a window.
int StartTheGame(StartReport& report, const std::filesystem::path& compiledShaders) {
    drive::Session session;
    drive::Player player{session};
    Service<Window>().KeepCompiledShadersIn(compiledShaders);
    Service<Window>().Open(Game::kTitle);
    if (!session.RunUntil([&] { return player.Finds("Agreements/Accept"); }, 60s)) {
        report.Failed("The start menu did not come up");
        return EXIT_FAILURE;
    }
    Service<Window>().Present();
    glFinish();
    report.Drawn();
    return EXIT_SUCCESS;
}

/// A start in a process of its own, `program` run with the hidden argument for `kind`, the pipe and `extra`. A launch
/// is a fresh process: it loads the program, its libraries and the graphics driver, which one that has started before
/// keeps.
class Child {
public:
    Child(const std::filesystem::path& program, std::string_view kind, const std::vector<std::string>& extra) {
        std::array<int, 2> ends{};
        if (pipe2(ends.data(), O_CLOEXEC) != 0) return;
        _pipe = ends[0];
        // The end that the child writes to, at a number of its own, which alone it keeps open across its start.
        const int reportEnd = fcntl(ends[1], F_DUPFD, 3);
        close(ends[1]);
        if (reportEnd < 0) return;
        std::vector<std::string> arguments{program, std::string(kTimedStart) + std::string(kind),
                                           std::to_string(reportEnd)};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&_process, argv.front(), nullptr, nullptr, argv.data(), environ) != 0) _process = -1;
        close(reportEnd);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (_pipe >= 0) close(_pipe);
        static_cast<void>(WaitUntilGone());
    }

    /// Waits until the child has drawn its first frame, or has failed, in which case it says why.
    std::optional<std::string> WaitUntilDrawn() {
        if (_process < 0) return "The start could not be run";
        char outcome = 0;
        ssize_t read = 0;
        do {
            read = ::read(_pipe, &outcome, 1);
        } while (read < 0 && errno == EINTR);
        if (read == 1 && outcome == kStartDrawn) return std::nullopt;
        std::string why;
        std::array<char, 256> chunk{};
        for (ssize_t got = 0; (got = ::read(_pipe, chunk.data(), chunk.size())) > 0 || (got < 0 && errno == EINTR);) {
            if (got > 0) why.append(chunk.data(), static_cast<size_t>(got));
        }
        return why.empty() ? "The start ended before its first frame" : why;
    }

    /// Waits until the child ends, and says how it failed, if it did.
    std::optional<std::string> WaitUntilGone() {
        if (_process < 0) return std::nullopt;
        int status = 0;
        while (waitpid(_process, &status, 0) < 0 && errno == EINTR) {
        }
        _process = -1;
        if (WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS) return std::nullopt;
        if (WIFSIGNALED(status)) return "The start was ended by signal " + std::to_string(WTERMSIG(status));
        return "The start ended with status " + std::to_string(WEXITSTATUS(status));
    }

private:
    int _pipe = -1;
    pid_t _process = -1;
};

/// Times each start in a process of its own, up to its first frame; its end is not part of it. The first start is not
/// timed: it leaves the files that it reads in the system's cache, and the game's compiled shaders in its cache, as a
/// player's first start leaves them for the next.
void TimeStarts(benchmark::State& state, const std::filesystem::path& program, std::string_view kind,
                const std::vector<std::string>& extra) {
    const auto failed = [&](const std::optional<std::string>& why) {
        if (why) state.SkipWithError(why->c_str());
        return why.has_value();
    };
    {
        Child first(program, kind, extra);
        if (failed(first.WaitUntilDrawn()) || failed(first.WaitUntilGone())) return;
    }
    for (auto _ : state) {
        Child child(program, kind, extra);
        const std::optional<std::string> drawn = child.WaitUntilDrawn();
        state.PauseTiming();
        if (failed(drawn) || failed(child.WaitUntilGone())) break;
        state.ResumeTiming();
    }
}

/// Each launch has a data folder of its own, but they share the cache of compiled shaders, as a player's starts do
/// after his first.
void Launch(benchmark::State& state) {
    const Folders kept;
    TimeStarts(state, std::filesystem::read_symlink("/proc/self/exe"), kGame, {kept.Cache() / "shaders"});
}

/// A program of its own, which links only the window library and GL, opens a window of the game's size.
void BareWindow(benchmark::State& state) {
    TimeStarts(state, std::filesystem::read_symlink("/proc/self/exe").replace_filename(kBareWindow), kBare,
               {std::to_string(Window::kDefaultSize.x), std::to_string(Window::kDefaultSize.y)});
}

BENCHMARK(Launch)->Name("Start/ours")->UseRealTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BareWindow)->Name("Start/limit")->UseRealTime()->Iterations(3)->Unit(benchmark::kMillisecond);

/// The start that the hidden argument asks for, if it does.
std::optional<int> RunTimedStart(int argc, char** argv) {
    if (argc < 3 || !std::string_view(argv[1]).starts_with(kTimedStart)) return std::nullopt;
    const std::string_view kind = std::string_view(argv[1]).substr(kTimedStart.size());
    StartReport report(std::atoi(argv[2]));
    try {
        if (kind == kGame && argc == 4) return StartTheGame(report, argv[3]);
        report.Failed("No such start: " + std::string(kind));
    } catch (const std::exception& error) {
        report.Failed(error.what());
    }
    return EXIT_FAILURE;
}

}  // namespace
}  // namespace cinder

int main(int argc, char** argv) {
    if (const std::optional<int> status = cinder::RunTimedStart(argc, argv)) return *status;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
