#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/log.h"

namespace cinder {

/// Collects the errors that are logged, from any thread, while it exists.
class LogCapture {
public:
    /// Returns the errors logged since the last call.
    std::vector<std::string> TakeErrors() {
        const std::scoped_lock lock(_mutex);
        return std::exchange(_errors, {});
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _errors;
    Log::Hook _hook{[this](LogLevel level, std::string_view message) {
        if (level < LogLevel::Error) return;
        const std::scoped_lock lock(_mutex);
        _errors.emplace_back(message);
    }};
};

}  // namespace cinder
