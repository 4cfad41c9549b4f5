#pragma once

#include <cerrno>
#include <string>
#include <string_view>

#include <unistd.h>

namespace cinder {

/// The hidden argument that makes a program one timed start of the start benchmark: `--timed-start=KIND`, then the
/// pipe to report on and what that kind of start needs.
inline constexpr std::string_view kTimedStart = "--timed-start=";

/// The kind of start that opens a bare window, in a program of its own.
inline constexpr std::string_view kBare = "bare";

/// What a start says on its pipe once its first frame is drawn: this byte, or another followed by what went wrong.
inline constexpr char kStartDrawn = '+';
inline constexpr char kStartFailed = '-';

/// The report of a start that runs in this process, to the benchmark that started it.
class StartReport {
public:
    explicit StartReport(int pipe) : _pipe(pipe) {}
    StartReport(const StartReport&) = delete;
    StartReport& operator=(const StartReport&) = delete;
    ~StartReport() { close(_pipe); }

    void Drawn() { Write(std::string(1, kStartDrawn)); }
    void Failed(std::string_view what) { Write(kStartFailed + std::string(what)); }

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

}  // namespace cinder
