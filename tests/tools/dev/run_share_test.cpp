// A share of a test run whose process ends in the middle of a test, as one that the kernel kills when the memory runs
// out, says so in what the run shows: which share, in which test, how its process ended and how many of its tests
// never ran. And the share fails, whatever status its process ended with.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/common/temporary_folder.h"

namespace cinder {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// Tells the copy that runs as a share how to end, in its first test.
constexpr const char* kEndingVariable = "CINDER_SHARE_ENDING";

struct Ending {
    const char* name;
    const char* how;   ///< KILL, or the status to exit with.
    int shareStatus;   ///< What the share exits with.
    const char* told;  ///< How the share says its process ended.
};

class ShareEnding : public testing::TestWithParam<Ending> {};

std::string ReadText(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

TEST_P(ShareEnding, NamesItselfTheTestAndHowItsProcessEnded) {
    if (const char* how = std::getenv(kEndingVariable)) {  // The share, whose process ends here.
        std::fflush(stdout);
        if (std::string_view(how) == "KILL") raise(SIGKILL);
        _exit(std::atoi(how));
    }
    const TemporaryFolder reports;
    const fs::path program = fs::read_symlink("/proc/self/exe");
    // Programs lie in build/<preset>/bin.
    const fs::path script = program.parent_path().parent_path().parent_path().parent_path() / "tools/dev/run_share.sh";
    const std::string command =
        fmt::format("{}={} GTEST_TOTAL_SHARDS=1 '{}' '{}' 0 '{}' --gtest_filter='Endings/ShareEnding.*' >'{}' 2>&1",
                    kEndingVariable, GetParam().how, script.string(), reports.Path().string(), program.string(),
                    (reports.Path() / "run").string());
    const int result = std::system(command.c_str());
    const std::string shown = ReadText(reports.Path() / "run");
    ASSERT_TRUE(WIFEXITED(result)) << shown;
    EXPECT_EQ(WEXITSTATUS(result), GetParam().shareStatus) << shown;
    EXPECT_THAT(shown, HasSubstr(fmt::format("[ STOPPED  ] Endings/ShareEnding.NamesItselfTheTestAndHowItsProcessEnded/"
                                             "Killed: share 0 of dev_tests ended before it did: {}\n",
                                             GetParam().told)));
    EXPECT_THAT(shown, HasSubstr("[  FAILED  ] share 0 of dev_tests: 2 of its 3 tests never ran\n"));
    EXPECT_EQ(shown, ReadText(reports.Path() / "0.shown"));
}

INSTANTIATE_TEST_SUITE_P(Endings, ShareEnding,
                         testing::Values(Ending{"Killed", "KILL", 137, "its process was ended by signal 9 (SIGKILL)"},
                                         Ending{"Failed", "3", 3, "its process ended with status 3"},
                                         Ending{"Exited", "0", 1, "its process ended with status 0"}),
                         [](const testing::TestParamInfo<Ending>& info) { return info.param.name; });

}  // namespace
}  // namespace cinder
