#include "engine/platform/desktop.h"

#include <array>
#include <utility>

#include <SDL.h>

#include "base/log.h"
#include "base/text.h"
#include "engine/platform/c_handle.h"
#include "engine/platform/web/url.h"
#include "engine/scene/application.h"

#if defined(__linux__)
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;  // NOLINT(readability-redundant-declaration): unistd.h declares it only for GNU sources.
#endif

namespace cinder {
namespace {

Routine TellWhenNotShown(BackgroundTask<bool> launch, std::function<void()> failed) {
    if (!co_await launch && failed) failed();
}

#if defined(__linux__)

/// How long the opener may run before the page counts as shown: a browser that it starts afresh keeps it waiting
/// until the browser is closed, while one without any browser ends at once.
constexpr auto kOpenerAnswersWithin = std::chrono::seconds(3);

/// Runs the desktop's opener and waits for its answer. SDL leaves the opener to run alone, and so tells of every
/// address that it was shown.
bool RunOpener(const std::string& address, const std::stop_token& stop) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open";
    std::string argument = address;
    std::array<char*, 3> arguments{program.data(), argument.data(), nullptr};
    pid_t opener = 0;
    const int error = posix_spawnp(&opener, program.c_str(), &files, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) {
        Log::Warning("[Desktop] Could not open a link: {} cannot be started ({}).", program, std::strerror(error));
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + kOpenerAnswersWithin;
    while (!stop.stop_requested() && std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t ended = waitpid(opener, &status, WNOHANG);
        if (ended < 0) return true;  // Someone else reaps children: the answer cannot be known.
        if (ended == opener) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
            Log::Warning("[Desktop] Could not open a link: {} ended with {}.", program,
                         WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // It showed the page in a program that it started and waits for. That one is reaped whenever it ends, which the
    // game does not wait for.
    std::thread([opener] { waitpid(opener, nullptr, 0); }).detach();
    return true;
}

#endif

}  // namespace

bool Desktop::OpenUrl(std::string_view address, std::function<void()> failed) {
    const auto url = Url::Parse(address);
    if (!url || (url->scheme != "http" && url->scheme != "https" && url->scheme != "file")) {
        Log::Warning("[Desktop] Refused to open a link that is not an http, https or file address.");
        return false;
    }
    App().Routines().Start(TellWhenNotShown(Launch(std::string(address)), std::move(failed)));
    return true;
}

bool Desktop::OpenPath(const std::filesystem::path& path, std::function<void()> failed) {
    const std::string absolute = std::filesystem::absolute(path).generic_string();
    return OpenUrl("file:///" + Replace(EscapeUrl(TrimStart(absolute, "/")), "%2F", "/"), std::move(failed));
}

BackgroundTask<bool> Desktop::Launch(const std::string& address) {
    _openedUrls.push_back(address);
    return BackgroundTask<bool>([shown = !_launchesFail](const std::stop_token&) { return shown; });
}

std::string SystemDesktop::Clipboard() const {
    const CHandle<char, SDL_free> text(SDL_GetClipboardText());
    return text ? RepairUtf8(text.get()) : "";
}

void SystemDesktop::SetClipboard(std::string_view text) {
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        Log::Warning("[Desktop] Could not copy to the clipboard: {}", SDL_GetError());
    }
}

BackgroundTask<bool> SystemDesktop::Launch(const std::string& address) {
#if defined(__linux__)
    return BackgroundTask<bool>([address](const std::stop_token& stop) { return RunOpener(address, stop); });
#else
    const bool shown = SDL_OpenURL(address.c_str()) == 0;
    if (!shown) Log::Warning("[Desktop] Could not open a link: {}", SDL_GetError());
    return BackgroundTask<bool>([shown](const std::stop_token&) { return shown; });
#endif
}

}  // namespace cinder
