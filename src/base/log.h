#pragma once

#include <exception>
#include <functional>
#include <string_view>

#include <fmt/format.h>

namespace cinder {

/// `Exception` is an error that ended a step, a routine or a handler.
enum class LogLevel { Debug, Info, Warning, Error, Exception };

/// The process's log, usable from any thread. Lines go to the standard error stream and to every hook.
namespace Log {

void Write(LogLevel level, std::string_view message);
void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args);

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(LogLevel::Debug, format, fmt::make_format_args(args...));
}

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(LogLevel::Info, format, fmt::make_format_args(args...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(LogLevel::Warning, format, fmt::make_format_args(args...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(LogLevel::Error, format, fmt::make_format_args(args...));
}

/// Reports that `error` ended the work named by `context`.
void Exception(std::string_view context, const std::exception& error);

/// Runs `action`, and logs an exception instead of passing it on. Returns whether there was none.
template <class Action>
bool Guard(std::string_view context, Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        Exception(context, error);
        return false;
    }
}

/// Receives every line while it exists, on the thread that logged it and one line at a time.
/// What a hook logs itself does not reach the hooks.
class Hook {
public:
    using Handler = std::function<void(LogLevel level, std::string_view message)>;

    explicit Hook(Handler handler);
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;
    ~Hook();

private:
    Handler _handler;
};

}  // namespace Log
}  // namespace cinder
