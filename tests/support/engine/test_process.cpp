/*
 * Runs the current test again as a separate process and later ends that process by force.
 * StartThisTestAlone builds the copy's arguments and environment and returns its id, which
 * KillAfter takes to kill and reap it.
 */
#include "tests/support/engine/test_process.h"

#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/storage/files.h"

extern char** environ;

namespace cinder {

pid_t StartThisTestAlone(std::span<const std::string> variables, const std::filesystem::path& output) {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::vector<std::string> arguments{std::filesystem::read_symlink("/proc/self/exe"),
                                       fmt::format("--gtest_filter={}.{}", test.test_suite_name(), test.name())};
    // The caller's variables go first, so a lookup that stops at the first match finds them before
    // an inherited one of the same name.
    std::vector<std::string> environment(variables.begin(), variables.end());
    // The test run's own settings, such as its share and its results file, are not the copy's.
    for (char** variable = environ; *variable; ++variable) {
        if (!std::string_view(*variable).starts_with("GTEST_")) environment.emplace_back(*variable);
    }
    // The list points into the strings themselves, so they must stay unchanged until the spawn
    // returns. The null ends the list, as the call requires.
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (std::string& text : texts) list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // This has to follow the opening of the file, so that errors join the output there.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = -1;
    const int failed = posix_spawn(&child, arguments.front().c_str(), &actions, nullptr, pointers(arguments).data(),
                                   pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : child;
}

void KillAfter(pid_t child, std::chrono::microseconds delay, const std::filesystem::path& output) {
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // A copy that finished before the kill reports an ordinary exit here, which fails the test.
    ASSERT_TRUE(WIFSIGNALED(status)) << ReadFileText(output).value_or("");
}

}  // namespace cinder
