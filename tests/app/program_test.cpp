/*
 * Runs the built program as a child process with arguments that must end it before play, and reads
 * a record from `Deployment` in this process. The first test prepares input files in a temporary
 * folder, starts the program there through the shell and checks its exit status and output. The
 * second uses `Route` as a sample record whose defaults show which keys were read.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include "engine/platform/deployment.h"
#include "engine/platform/storage/files.h"
#include "tests/support/common/temporary_folder.h"

namespace cinder {
namespace {

using testing::HasSubstr;

TEST(Program, AnswersInOneLineWhenItWillNotPlay) {
    const struct {
        std::string_view arguments;
        int status;
        std::string answer;
    } cases[] = {
        {"--version", 0, "cinderbarrow "},
        {"--fly", 2, "--fly"},
        {"--deployment", 2, "--deployment"},
        {"--deployment absent.json", 1, "absent.json"},
        {"--deployment broken.json", 1, "broken.json"},
        {"--deployment list.json", 1, "expected one JSON object"},
        {"--data-dir list.json/data", 1, "list.json/data"},
    };
    const TemporaryFolder folder;
    ASSERT_TRUE(ReplaceFile(folder.Path() / "broken.json", "{\"host\":"));
    // Serves two cases: valid JSON that is not an object, and a regular file under which no `data`
    // folder can be made.
    ASSERT_TRUE(ReplaceFile(folder.Path() / "list.json", "[]"));
    // The program must lie in the same folder as the running test binary.
    const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("cinderbarrow");

    for (const auto& [arguments, status, answer] : cases) {
        SCOPED_TRACE(arguments);
        const std::string command =
            fmt::format("cd '{}' && '{}' {} >output 2>&1", folder.Path().string(), program.string(), arguments);
        // `system` gives a wait status, so the exit code has to be taken out with `WEXITSTATUS`.
        const int result = std::system(command.c_str());
        const std::string output = ReadFileText(folder.Path() / "output").value();
        EXPECT_EQ(WEXITSTATUS(result), status);
        EXPECT_THAT(output, HasSubstr(answer));
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
    }
}

struct Route {
    std::string host = "none";
    int port = 1;

    static void Fields(auto& field, auto& self) {
        field("host", self.host);
        field("port", self.port);
    }
};

TEST(Deployment, EachRecordReadsItsOwnKeysAndNamesOneThatDoesNotFit) {
    const auto route = Deployment(*Json::Parse(R"({"port": 7, "other": []})")).Read<Route>();
    // The JSON has no `host`, so the default stays, and the unknown key `other` is no error.
    EXPECT_EQ(route.host, "none");
    EXPECT_EQ(route.port, 7);
    EXPECT_THAT([] { Deployment(*Json::Parse(R"({"port": "many"})")).Read<Route>(); },
                testing::ThrowsMessage<DeploymentError>(HasSubstr("port")));
}

}  // namespace
}  // namespace cinder
