/*
 * Writes two short demo recordings into the session's data folder, then opens the browser that
 * lists them and plays one. The recordings are written before the client's root template is
 * opened, and playback is paused before its picture so that the image holds still.
 */
#include <chrono>
#include <filesystem>
#include <system_error>

#include "client/net/tcp_game_client.h"
#include "client/outlets/players_outlet.h"
#include "client/shell/localization/l.h"
#include "engine/platform/storage/files.h"
#include "shared/protocol/messages/session/handshake.h"
#include "tests/gallery/gallery.h"
#include "tools/standin/demo_writer.h"

namespace cinder {
namespace {

struct SignedInPlayers final : PlayersOutlet {
    bool Exists() const override { return true; }
};

void Record(const std::filesystem::path& folder, std::string_view name, int seconds) {
    DemoWriter writer({.nick = std::string(name)});
    writer.KeyframeStart(0, 5).KeyframeEnd(0);
    // One packet for each second, stamped in milliseconds: 95 seconds give packets from 1000 to
    // 95000, which sets how far the recording reaches.
    for (int second = 1; second <= seconds; ++second)
        writer.Packet(second * 1000, ModeratorOnlineMsg::kId, MessageCodec::Pack(ModeratorOnlineMsg{.count = 1}));
    const std::filesystem::path file = folder / "Demos" / (std::string(name) + ".cbdemo");
    EXPECT_TRUE(ReplaceFile(file, writer.Part()));
    // Recorded at one moment for the runs of both languages, whose pictures may be drawn a minute apart.
    using namespace std::chrono;
    std::error_code ignored;
    const auto recorded = time_point_cast<system_clock::duration>(sys_days{year{2026} / December / 31} + 18h + 40min);
    // The error code keeps this call from throwing, so a file time that cannot be set does not end
    // the test here.
    std::filesystem::last_write_time(file, file_clock::from_sys(recorded), ignored);
}

TEST_P(Gallery, DemoBrowserAndPlayer) {
    ProvideService<PlayersOutlet, SignedInPlayers>();
    Record(session.DataFolder(), "Странник", 95);
    Record(session.DataFolder(), "Бродяга", 30);
    player.Open(TcpGameClient::kRootTemplate);
    player.Press(KeyCode::F8).WaitFor("Странник");
    Picture("browser");
    player.Click("Row[1]/Action").WaitFor("PlayerTitle").Press(KeyCode::Space).WaitFor(L::T("demo.paused"));
    Picture("player");
}

}  // namespace
}  // namespace cinder
