#pragma once

#include <chrono>
#include <filesystem>
#include <span>
#include <string>

#include <sys/types.h>

namespace cinder {

/// Starts the test that is running now afresh, alone, in a program of its own: with `variables` ("NAME=value") added
/// to its environment, which tell it that it is the copy, and its output going to `output`. A new program rather than
/// a fork of this one, which may have threads of its own by now: a forked copy of a process with threads may start
/// none, as under ThreadSanitizer, and the preferences open their file on one. Returns its id, or -1.
pid_t StartThisTestAlone(std::span<const std::string> variables, const std::filesystem::path& output);

/// Kills that copy, `child`, after `delay`, and waits for it. Fails the test, with the copy's `output`, unless the kill
/// is what ended it.
void KillAfter(pid_t child, std::chrono::microseconds delay, const std::filesystem::path& output);

}  // namespace cinder
