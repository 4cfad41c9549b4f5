#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/game.h"
#include "engine/platform/storage/folders.h"
#include "engine/render/window.h"
#include "engine/scene/service.h"
#include "tools/drive/player.h"
#include "tools/drive/session.h"

extern char** environ;

namespace cinder {
namespace {

/// The hidden argument that makes the program one timed start instead of the benchmarks: `--timed-start=KIND`, then
/// the pipe to report on and, for the game, the folder of compiled shaders.
constexpr std::string_view kTimedStart = "--timed-start=";
constexpr std::string_view kGame = "game";
constexpr std::string_view kBare = "bare";

/// What a start says on its pipe once its first frame is drawn: this byte, or another followed by what went wrong.
constexpr char kDrawn = '+';
constexpr char kFailed = '-';

/// The report of a start that ran in this process.
class Report {
public:
    explicit Report(int pipe) : _pipe(pipe) {}
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    ~Report() { close(_pipe); }

    void Drawn() { Write(std::string(1, kDrawn)); }
    void Failed(std::string_view what) { Write(kFailed + std::string(what)); }

private:
    void Write(const std::string& message) {
        for (size_t sent = 0; sent < message.size();) {
            const ssize_t written = write(_pipe, message.data() + sent, message.size() - sent);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return;
            sent += static_cast<size_t>(written);
        }
    }

    int _pipe;
};

/// From nothing to the first drawn frame of the start menu, in a window.
int StartTheGame(Report& report, const std::filesystem::path& compiledShaders) {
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

/// From nothing to a cleared frame in a bare window with a context of the game's kind, made by SDL itself rather than
/// by `Window`, which also starts on the game's shaders.
int OpenABareWindow(Report& report) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        report.Failed(SDL_GetError());
        return EXIT_FAILURE;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_Window* window =
        SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Window::kDefaultSize.x,
                         Window::kDefaultSize.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        report.Failed(SDL_GetError());
        return EXIT_FAILURE;
    }
    SDL_GL_SetSwapInterval(0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    report.Drawn();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return EXIT_SUCCESS;
}

/// A start in a process of its own, which is this program again with the hidden argument. A launch is a fresh
/// process: it loads the program, its libraries and the graphics driver, which one that has started before keeps.
class Child {
public:
    explicit Child(std::string_view kind, const std::filesystem::path& compiledShaders = {}) {
        std::array<int, 2> ends{};
        if (pipe2(ends.data(), O_CLOEXEC) != 0) return;
        _pipe = ends[0];
        // The end that the child writes to, at a number of its own, which alone it keeps open across its start.
        const int reportEnd = fcntl(ends[1], F_DUPFD, 3);
        close(ends[1]);
        if (reportEnd < 0) return;
        std::vector<std::string> arguments{std::filesystem::read_symlink("/proc/self/exe"),
                                           std::string(kTimedStart) + std::string(kind), std::to_string(reportEnd)};
        if (!compiledShaders.empty()) arguments.push_back(compiledShaders);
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
        if (read == 1 && outcome == kDrawn) return std::nullopt;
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
/// timed: it leaves the files that it reads in the system's cache, and the game's compiled shaders in
/// `compiledShaders`, as a player's first start leaves them for the next.
void TimeStarts(benchmark::State& state, std::string_view kind, const std::filesystem::path& compiledShaders = {}) {
    const auto failed = [&](const std::optional<std::string>& why) {
        if (why) state.SkipWithError(why->c_str());
        return why.has_value();
    };
    {
        Child first(kind, compiledShaders);
        if (failed(first.WaitUntilDrawn()) || failed(first.WaitUntilGone())) return;
    }
    for (auto _ : state) {
        Child child(kind, compiledShaders);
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
    TimeStarts(state, kGame, kept.Cache() / "shaders");
}

void BareWindow(benchmark::State& state) {
    TimeStarts(state, kBare);
}

BENCHMARK(Launch)->Name("Start/ours")->UseRealTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BareWindow)->Name("Start/limit")->UseRealTime()->Iterations(3)->Unit(benchmark::kMillisecond);

/// The start that the hidden argument asks for, if it does.
std::optional<int> RunTimedStart(int argc, char** argv) {
    if (argc < 3 || !std::string_view(argv[1]).starts_with(kTimedStart)) return std::nullopt;
    const std::string_view kind = std::string_view(argv[1]).substr(kTimedStart.size());
    Report report(std::atoi(argv[2]));
    try {
        if (kind == kGame && argc == 4) return StartTheGame(report, argv[3]);
        if (kind == kBare && argc == 3) return OpenABareWindow(report);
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
