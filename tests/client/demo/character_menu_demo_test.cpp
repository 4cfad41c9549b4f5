/*
 * Plays a recorded session through the whole client, from the character menu to the playback
 * screen and back to scene 0. The recording is built in memory, written into the client's Demos
 * folder and opened by key and button presses, while the test server's list of received messages
 * shows whether the viewer's own input leaks out to it. A second fixture gives the client a
 * temporary folder with awkward characters in its name before the client is set up, and reads back
 * the address handed to the desktop.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gmock/gmock.h>

#include "client/demo/demo_playback_client.h"
#include "client/net/tcp_game_client.h"
#include "engine/input/input.h"
#include "engine/platform/crypto/crypto.h"
#include "engine/platform/desktop.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/web/url.h"
#include "engine/scene/scenes.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/player/player_state.h"
#include "shared/protocol/messages/session/handshake.h"
#include "tests/support/play/play.h"
#include "tools/standin/demo_writer.h"

namespace cinder {
namespace {

constexpr int32_t kRecordedId = 7;
constexpr int32_t kForest = 3;

/// A recorded session that begins with its login in the birch forest, then walks east for ten seconds.
Bytes WalkInTheForest() {
    DemoWriter writer({.nick = "Бродяга"});
    const auto at = [](float x) {
        return PlayerStateNet{.connectionId = kRecordedId, .x = x, .y = 0, .speed = 3, .alive = true, .facingSign = 1};
    };
    // What stands between the start and the end of a keyframe is the full state at that moment:
    // login, own character, list of players. The deltas below only move a player whom this state
    // has introduced.
    writer.KeyframeStart(0, kForest);
    writer.Packet(0, LoginOk::kId,
                  MessageCodec::Pack(LoginOk{.MyConnectionId = kRecordedId, .IdScene = kForest, .ServerVersion = 57}));
    writer.Packet(
        0, OwnerCoreSnapshotMsg::kId,
        MessageCodec::Pack(OwnerCoreSnapshotMsg{
            .state = {.connectionId = kRecordedId, .login = "Бродяга", .level = 3, .healch = 100, .maxHealth = 100}}));
    writer.Packet(0, PlayerFullSnapshotMsg::kId,
                  MessageCodec::Pack(PlayerFullSnapshotMsg{.items = std::vector{at(0)}, .serverTime = 1}));
    writer.KeyframeEnd(0);
    // Ten deltas at 1000 to 10000 ms take x from 0.5 to 5, and serverTime runs on from the
    // snapshot's 1, so step 10 carries 11.
    for (int step = 1; step <= 10; ++step)
        writer.Packet(
            step * 1000, PlayerDeltaMsg::kId,
            MessageCodec::Pack(PlayerDeltaMsg{.items = std::vector{at(step * 0.5f)}, .serverTime = 1.0 + step}));
    return writer.Part();
}

class CharacterMenuDemo : public Play {
protected:
    void EnterCharacterMenu() { ASSERT_TRUE(ReachCharacterMenu()); }
};

/// The system's temporary folder, for as long as it lives, is one whose name holds a space and a "#", as a player's
/// home folder may: the client's data folder is made in it.
class SpacedTemporaryFolder {
protected:
    // The path is taken while TMPDIR still has its old value, so the new folder lies inside the
    // usual one.
    SpacedTemporaryFolder() : _folder(std::filesystem::temp_directory_path() / (NewUniqueId() + " игры #1")) {
        // Copied into a string, since setenv may invalidate the pointer from getenv. An empty
        // optional means the variable was not set, which the destructor restores by unsetting it.
        if (const char* previous = std::getenv("TMPDIR")) _previous = previous;
        std::filesystem::create_directories(_folder);
        setenv("TMPDIR", _folder.c_str(), 1);
    }
    ~SpacedTemporaryFolder() {
        if (_previous) {
            setenv("TMPDIR", _previous->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
        // The overload with an error code does not throw when removal fails, as a destructor must
        // not.
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

private:
    std::filesystem::path _folder;
    std::optional<std::string> _previous;
};

// Bases are built in the order written and destroyed in reverse: TMPDIR is changed before Play
// exists, and the folder is removed after Play is gone. Swapping them would let Play start with
// the usual folder.
class DemoFolderWithSpaces : private SpacedTemporaryFolder, public Play {};

TEST_F(DemoFolderWithSpaces, TheFolderButtonOpensTheDemosFolderWhateverItsPathHolds) {
    ASSERT_TRUE(ReachCharacterMenu());
    // Without this check the test could pass on a plain path and prove nothing.
    ASSERT_THAT(session.DataFolder().string(), testing::HasSubstr(" игры #1"));
    player.Press(KeyCode::F8).Click("Folder");
    const auto& opened = Service<Desktop>().OpenedUrls();
    ASSERT_FALSE(opened.empty());
    // A "#" left unescaped in the address would start a fragment and cut the path short, hence the
    // checks for no fragment and for the whole path after unescaping.
    const std::optional<Url> address = Url::Parse(opened.back());
    ASSERT_TRUE(address);
    EXPECT_EQ(address->scheme, "file");
    EXPECT_FALSE(address->fragment);
    EXPECT_EQ(std::filesystem::path(UnescapeUrl(address->path)), session.DataFolder() / "Demos");
}

TEST_F(CharacterMenuDemo, TheRecordedPlayerWalksAndNothingIsSent) {
    EnterCharacterMenu();
    ASSERT_TRUE(ReplaceFile(session.DataFolder() / "Demos" / "лес.cbdemo", WalkInTheForest()));
    player.Press(KeyCode::F8).Click("▶ Смотреть");
    ASSERT_TRUE(RunUntil([] { return TcpGameClient::Instatnce->IsDemoPlayback(); }));
    ASSERT_TRUE(RunUntil(HasLocalPlayer, 30s));
    EXPECT_EQ(Scenes::Active().BuildIndex(), kForest);

    // Drops what the server got on the way to the menu and into playback, so the check below
    // counts only the two seconds with the key held.
    server.ForgetReceived();
    Input::Post(input_event::Key{.key = KeyCode::D, .down = true});
    RunFor(2s);
    Input::Post(input_event::Key{.key = KeyCode::D, .down = false});
    EXPECT_TRUE(server.AllReceived().empty());

    player.WaitFor("конец записи", 20s);
    player.Click("Exit");
    ASSERT_TRUE(RunUntil([] { return !TcpGameClient::Instatnce; }));
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().BuildIndex() == 0; }));
}

}  // namespace
}  // namespace cinder
