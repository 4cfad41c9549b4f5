/*
 * Prints lines from the console level up to standard error and passes lines of any level to the
 * hooks, under one process-wide mutex. The mutex is recursive and `insideHook` marks a running
 * hook, so a handler may itself log: that line can be printed but skips the hooks.
 */
#include "base/log.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <vector>

#include "base/scope_exit.h"

namespace cinder::Log {
namespace {

struct State {
    std::recursive_mutex mutex;
    std::vector<const Hook::Handler*> hooks;
    LogLevel consoleLevel = LogLevel::Info;
    bool insideHook = false;
};

State& TheLog() {
    static State state;
    return state;
}

void Print(LogLevel level, std::string_view message) {
    // Indexed by `LogLevel`, so the order must match the enum.
    constexpr std::array kPrefixes{"debug: ", "", "warning: ", "error: ", "exception: "};
    const std::string line = fmt::format("{}{}\n", kPrefixes[static_cast<size_t>(level)], message);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void Write(LogLevel level, std::string_view message) {
    State& log = TheLog();
    const std::scoped_lock lock(log.mutex);
    if (level >= log.consoleLevel) Print(level, message);
    // A nested call returns before `leave` exists, so the flag stays set for the outer call.
    if (std::exchange(log.insideHook, true)) return;

    const ScopeExit leave([&] { log.insideHook = false; });
    // An index stays valid when a handler creates a `Hook` and the vector reallocates.
    for (size_t i = 0; i < log.hooks.size(); ++i) Guard("log hook", [&] { (*log.hooks[i])(level, message); });
}

void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args) {
    Write(level, fmt::vformat(format, args));
}

void Exception(std::string_view context, const std::exception& error) {
    Write(LogLevel::Exception, fmt::format("{}: {}", context, error.what()));
}

Hook::Hook(Handler handler) : _handler(std::move(handler)) {
    const std::scoped_lock lock(TheLog().mutex);
    TheLog().hooks.push_back(&_handler);
}

Hook::~Hook() {
    // Waits while another thread is in `Write`, which may be running this handler.
    const std::scoped_lock lock(TheLog().mutex);
    std::erase(TheLog().hooks, &_handler);
}

}  // namespace cinder::Log
