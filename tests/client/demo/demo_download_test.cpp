/*
 * Feeds a download chunk by chunk into real files and checks both the outcome it returns and what
 * is left on disk. Each test starts with something already at the target path, since the rule
 * under test is that the old content gives way only to a complete new file. However a download
 * ends, no ".part" file may stay beside the target.
 */
#include "client/demo/demo_download.h"

#include <gmock/gmock.h>

#include "client/shell/localization/l.h"
#include "engine/platform/storage/files.h"
#include "shared/protocol/messages/session/administration.h"
#include "tests/support/common/temporary_folder.h"

namespace cinder {
namespace {

namespace fs = std::filesystem;

// The default total of 6 takes two chunks of three bytes; a test that wants one chunk to finish
// the file passes 3.
AdminDemoChunkMsg Chunk(int64_t offset, std::string_view data, int64_t totalSize = 6) {
    return {.path = "a.cbdemo", .offset = offset, .totalSize = totalSize, .data = {data.begin(), data.end()}};
}

class DemoDownloadTest : public testing::Test {
protected:
    fs::path PartOf(const fs::path& path) const { return fs::path(path.string() + ".part"); }

    TemporaryFolder folder;
    fs::path local = folder.Path() / "server" / "a.cbdemo";
    DemoDownload download;
};

TEST_F(DemoDownloadTest, TheFinishedFileTakesThePlaceOfAnOlderCopy) {
    ASSERT_TRUE(ReplaceFile(local, std::string_view("old")));
    ASSERT_TRUE(download.Start("a.cbdemo", local, 6, 0));
    EXPECT_TRUE(std::holds_alternative<DemoDownload::More>(download.Accept(Chunk(0, "new"), 1)));
    // Three bytes are already held, so a chunk at offset 0 is a repeat. Were it appended, the file
    // would begin with "newnew".
    EXPECT_TRUE(std::holds_alternative<DemoDownload::Ignored>(download.Accept(Chunk(0, "new"), 1))) << "repeated";
    const auto outcome = download.Accept(Chunk(3, "one"), 2);
    ASSERT_TRUE(std::holds_alternative<DemoDownload::Done>(outcome));
    EXPECT_EQ(ReadFileText(local).value_or(""), "newone");
    EXPECT_FALSE(fs::exists(PartOf(local)));
}

TEST_F(DemoDownloadTest, AnEndedDownloadLeavesNoPartAndKeepsTheEarlierCopy) {
    const auto cancel = [&] { download.Cancel(); };
    // The offset is the one expected next and the data is empty, so the error text alone must end
    // the download.
    const auto serverError = [&] {
        AdminDemoChunkMsg failed = Chunk(3, "");
        failed.error = "нет файла";
        EXPECT_TRUE(std::holds_alternative<DemoDownload::Failed>(download.Accept(failed, 1)));
    };
    // Both rounds use the same download object, so the second also shows that Start works after a
    // cancelled one.
    for (const std::function<void()>& end : {std::function<void()>(cancel), std::function<void()>(serverError)}) {
        ASSERT_TRUE(ReplaceFile(local, std::string_view("old")));
        ASSERT_TRUE(download.Start("a.cbdemo", local, 6, 0));
        download.Accept(Chunk(0, "new"), 1);
        end();
        EXPECT_FALSE(download.IsRunning());
        EXPECT_EQ(ReadFileText(local).value_or(""), "old");
        EXPECT_FALSE(fs::exists(PartOf(local)));
    }
}

TEST_F(DemoDownloadTest, ARenameThatFailsLosesNeitherFile) {
    // A folder in the way cannot be replaced by a file; what is in it must survive.
    ASSERT_TRUE(ReplaceFile(local / "keep", std::string_view("old")));
    ASSERT_TRUE(download.Start("a.cbdemo", local, 3, 0));
    // One chunk of 3 out of 3 bytes completes the file, so the move onto the target is tried at
    // once.
    const auto outcome = download.Accept(Chunk(0, "new", 3), 1);
    ASSERT_TRUE(std::holds_alternative<DemoDownload::Failed>(outcome));
    const std::string saving = L::T("demo.cannot_save");
    // Only the text before the placeholder is compared, as what fills it varies. With no
    // placeholder, find gives npos and substr keeps the whole text.
    EXPECT_THAT(std::get<DemoDownload::Failed>(outcome).reason.Make(),
                testing::StartsWith(saving.substr(0, saving.find("{0}"))));
    EXPECT_EQ(ReadFileText(local / "keep").value_or(""), "old");
    EXPECT_FALSE(fs::exists(PartOf(local)));
}

}  // namespace
}  // namespace cinder
