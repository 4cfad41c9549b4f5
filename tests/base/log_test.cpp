/*
 * Checks that log hooks hear all threads but not their own lines, and that an exception in a
 * clean-up becomes a log entry.
 */
#include "base/log.h"

#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/scope_exit.h"
#include "tests/support/common/log_capture.h"

namespace cinder {
namespace {

TEST(Log, HooksHearEveryThreadButNotThemselves) {
    int lines = 0;
    {
        const Log::Hook hook([&](LogLevel, std::string_view) {
            ++lines;
            Log::Debug("from the hook");
        });
        const auto chatter = [] {
            for (int line = 0; line < 500; ++line) Log::Debug("line {}", line);
        };
        // Declared after the hook, so it is joined before the hook goes.
        const std::jthread other(chatter);
        chatter();
    }
    Log::Debug("after the hook");
    // Two threads with 500 lines each. `lines` is a plain int, so the count relies on hook calls
    // not overlapping.
    EXPECT_EQ(lines, 1000);
}

TEST(Log, AFailingCleanUpIsLoggedInsteadOfEndingTheProgram) {
    LogCapture log;
    {
        const ScopeExit cleanUp([] { throw std::runtime_error("jammed"); });
    }
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre("clean-up: jammed"));
}

}  // namespace
}  // namespace cinder
