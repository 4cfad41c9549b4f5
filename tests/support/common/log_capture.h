#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/log.h"

namespace cinder {

/// Collects what is logged, from any thread, while it exists.
class LogCapture {
public:
    /// Returns the errors logged since the last call.
    std::vector<std::string> TakeErrors() {
        const std::scoped_lock lock(_mutex);
        return std::exchange(_errors, {});
    }
    /// Returns the warnings logged since the last call.
    std::vector<std::string> TakeWarnings() {
        const std::scoped_lock lock(_mutex);
        return std::exchange(_warnings, {});
    }
    /// Every line logged while it exists, at any level, each followed by a line break.
    std::string Everything() {
        const std::scoped_lock lock(_mutex);
        return _everything;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _errors;
    std::vector<std::string> _warnings;
    std::string _everything;
    Log::Hook _hook{[this](LogLevel level, std::string_view message) {
        const std::scoped_lock lock(_mutex);
        _everything.append(message).append("\n");
        if (level >= LogLevel::Error) _errors.emplace_back(message);
        if (level == LogLevel::Warning) _warnings.emplace_back(message);
    }};
};

}  // namespace cinder
