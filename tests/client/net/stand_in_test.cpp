#include "tools/standin/stand_in.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include "base/scope_exit.h"
#include "engine/platform/storage/files.h"
#include "shared/protocol/messages/session/handshake.h"
#include "shared/protocol/transport/frame.h"
#include "tests/support/common/temporary_folder.h"
#include "tests/support/engine/test_process.h"

namespace cinder::standin {
namespace {

using namespace std::chrono_literals;

// A piece of character state that belongs to this test alone. kSavedAs names it, and Fields hands
// each member with its name to a visitor; self is deduced, so the same function serves const and
// mutable objects.
struct Crates {
    static constexpr std::string_view kSavedAs = "crates";
    int32_t opened = 0;

    static void Fields(auto& field, auto& self) { field("opened", self.opened); }
};

TEST(StandIn, KeepsItsKeyAccountsAndStateThroughRestartsThatDoNotTouchThem) {
    const TemporaryFolder folder;
    std::optional<StandIn> server;
    // Saves explicitly, then replaces the server. emplace destroys the old instance before it
    // builds the new one, so the two do not share the folder at the same time.
    const auto restart = [&] {
        if (server) server->Save();
        server.emplace(Options{.dataFolder = folder.Path()});
    };

    restart();
    const std::string key = server->Key().ToXml();
    const std::string token = server->TokenFor("Путник");
    server->accounts.FindCharacter("Путник")->State<Crates>().opened = 3;
    restart();
    // Nothing asks for Crates between these two restarts, so the second save has to carry along
    // state that the server loaded but no code used.
    restart();

    EXPECT_EQ(server->Key().ToXml(), key);
    ASSERT_TRUE(server->accounts.FindByToken(token));
    EXPECT_EQ(server->accounts.CharactersOf(*server->accounts.FindByToken(token)).at(0)->State<Crates>().opened, 3);
}

// A web request that it has answered is kept though the stand-in is killed the moment after, as a write of the
// character's settings right after another one is: it used to be answered at once and written only a quarter of a
// second after the other, the least time between two writes of the state file.
TEST(StandIn, KeepsAWebWriteThatItAnsweredThoughKilledTheMomentAfter) {
    static constexpr std::string_view kFolderVariable = "CINDER_STANDIN_FOLDER";
    // The test runs in two processes. The parent starts this same test again with the variable
    // set, and the child takes this branch and acts as the server.
    if (const char* kept = std::getenv(kFolderVariable.data())) {  // The stand-in, which is killed.
        StandIn server(Options{.dataFolder = kept});
        // The limit ends a child whose parent died without killing it. Reaching the exit below
        // means that no kill came, hence the failure code.
        for (const auto end = std::chrono::steady_clock::now() + 2min; std::chrono::steady_clock::now() < end;) {
            server.Poll();
            std::this_thread::sleep_for(2ms);
        }
        std::exit(EXIT_FAILURE);
    }
    const TemporaryFolder folder;
    std::string token;
    uint16_t port = 0;
    {
        // This first run creates the account and settles the port. Its scope closes before the
        // child starts, so that the child can take the same port.
        StandIn first(Options{.dataFolder = folder.Path()});
        token = first.TokenFor("Путник");
        port = first.web.Port();
        first.Save();
    }
    const std::string variables[] = {fmt::format("{}={}", kFolderVariable, folder.Path().string())};
    const auto log = folder.Path() / "standin.log";
    const pid_t standIn = StartThisTestAlone(variables, log);
    ASSERT_GT(standIn, 0);
    bool killed = false;
    const auto kill = [&] {
        // Runs once only: after waitpid the process id may belong to another process, and the
        // scope exit below calls this again.
        if (std::exchange(killed, true)) return;
        ::kill(standIn, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that it can no longer write the state file or
        // hold the port when the folder is used again.
        waitpid(standIn, &status, 0);
    };
    // A failed ASSERT returns from the test early, and this still ends the child.
    const ScopeExit killAtTheEnd(kill);

    httplib::Client web("127.0.0.1", port);
    const auto write = [&](int revision) {
        return web.Post(
            "/scripts/phpHttps/player/character_settings.php",
            httplib::Params{{"authToken", token},
                            {"characterName", "Путник"},
                            {"settings", fmt::format(R"({{"values":[{{"key":"volume","value":"{}"}}]}})", revision)},
                            {"revision", std::to_string(revision)}});
    };
    // Until it has started and taken the port of its last run again.
    httplib::Result first = write(0);
    // A result without a response means that the child is not listening yet. Any HTTP answer ends
    // the loop, and its status is checked afterwards.
    for (const auto end = std::chrono::steady_clock::now() + 60s; !first && std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(20ms);
        first = write(0);
    }
    ASSERT_TRUE(first) << ReadFileText(log).value_or("");
    ASSERT_EQ(first->status, 200) << first->body;
    // Sent straight after the first write, so that it falls within the least time between two
    // writes. The kill comes before the assertions so that nothing gives the child extra time to
    // save.
    const auto second = write(1);
    kill();
    ASSERT_TRUE(second);
    ASSERT_EQ(second->status, 200) << second->body;

    StandIn again(Options{.dataFolder = folder.Path()});
    const auto saved = Json::Parse(ReadFileText(folder.Path() / "state.json").value_or(""));
    ASSERT_TRUE(saved);
    // Stays at -1 if the character or the revision is missing, which cannot be mistaken for a
    // saved value.
    int64_t revision = -1;
    for (const Json& character : (*saved)["characters"].Items()) {
        if (character["name"].AsString() == "Путник")
            revision = character["state"]["settings"]["revision"].AsInt64().value_or(-1);
    }
    // The second write was sent with revision 1 and is stored as 2. A 1 here would mean that only
    // the first write survived.
    EXPECT_EQ(revision, 2);
}

/// A connection to the stand-in's game server, polling the stand-in while it waits.
class Connection {
public:
    Connection(StandIn& server, asio::io_context& io) : _server(server), _stream(io) {
        _stream.connect({asio::ip::address_v4::loopback(), server.MainServer().Port()});
        // A blocking read would hold the thread that has to poll the server, and the awaited
        // answer would not come.
        _stream.non_blocking(true);
    }

    void Write(ByteView bytes) {
        // Writing blocks for the moment, because on a non-blocking socket a full send buffer would
        // make asio::write throw instead of waiting.
        _stream.non_blocking(false);
        asio::write(_stream, asio::buffer(bytes.data(), bytes.size()));
        _stream.non_blocking(true);
    }
    void Close() { _stream.close(); }
    /// Closes with a reset instead of an orderly end.
    void Reset() {
        // Lingering for zero seconds makes close drop unsent data and send a reset.
        _stream.set_option(asio::socket_base::linger(true, 0));
        _stream.close();
    }

    /// Whether a frame of that id arrives within a few seconds' polls.
    bool Receives(MessageId id) {
        std::array<uint8_t, 4096> buffer;
        // 2000 rounds with a sleep of 1 ms take at least two seconds before the wait is given up.
        for (int poll = 0; poll < 2000; ++poll) {
            _server.Poll();
            asio::error_code error;
            // read_some returns 0 on an error, would_block included, so this takes in what has
            // arrived and then stops.
            while (const size_t size = _stream.read_some(asio::buffer(buffer), error))
                _frames.Append({buffer.data(), size});
            while (const auto packet = _frames.Next()) {
                // Packets with other ids are dropped on the way. Those behind the match stay in
                // the reader for the next call.
                if (packet->id == id) return true;
            }
            // Checked only after the frames are drained, so a message that arrived just before the
            // peer closed still counts. would_block merely means that nothing more is there yet.
            if (error && error != asio::error::would_block) return false;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

private:
    StandIn& _server;
    asio::ip::tcp::socket _stream;
    FrameReader _frames;
};

TEST(StandIn, GoesOnServingAfterAConnectionThatMisbehaves) {
    const Bytes ping = BuildFrame(MessageId::Ping, Bytes{1, 2, 3, 4});
    const Bytes login = BuildFrame(LoginUserRequest::kId,
                                   MessageCodec::Pack(LoginUserRequest{
                                       .NameUser = "Путник", .Token = "токен", .ClientVersion = StandIn::kVersion}));
    const std::vector<std::pair<const char*, std::function<void(Connection&)>>> cases = {
        {"closes at once", [](Connection& peer) { peer.Close(); }},
        {"resets at once", [](Connection& peer) { peer.Reset(); }},
        {"sends garbage", [](Connection& peer) { peer.Write(Bytes{0xde, 0xad, 0xbe, 0xef, 0x00, 0xff, 0x7f}); }},
        {"sends a negative length", [](Connection& peer) { peer.Write(Bytes{0xff, 0xff, 0xff, 0xff, 1, 0}); }},
        {"sends a length over the limit", [](Connection& peer) { peer.Write(Bytes{0x01, 0x00, 0x10, 0x00, 1, 0}); }},
        {"sends half a frame and closes",
         [&](Connection& peer) {
             peer.Write(ByteView(login).first(login.size() / 2));
             peer.Close();
         }},
        {"sends a request whose payload is cut short",
         [&](Connection& peer) {
             // The payload starts after the frame's six header bytes. BuildFrame gives these five
             // bytes a correct length, so the frame itself is valid and only decoding the request
             // can fail.
             peer.Write(BuildFrame(LoginUserRequest::kId, ByteView(login).subspan(6, 5)));
             peer.Write(ping);
         }},
        {"sends an id that no message has", [&](Connection& peer) { peer.Write(BuildFrame(MessageId{65000}, ping)); }},
        {"sends a frame and resets before reading the answer",
         [&](Connection& peer) {
             peer.Write(ping);
             peer.Reset();
         }},
    };

    // One server takes all the cases in turn, so harm done by one would also show in those after
    // it.
    StandIn server({});
    asio::io_context io;
    for (const auto& [name, misbehave] : cases) {
        SCOPED_TRACE(name);
        // Stays in scope while the polite connection is served, so a peer that did not close is
        // still connected then.
        Connection rude(server, io);
        misbehave(rude);
        // Lets the server meet the misbehaviour before the polite connection arrives.
        for (int poll = 0; poll < 10; ++poll) server.Poll();

        Connection polite(server, io);
        polite.Write(ping);
        EXPECT_TRUE(polite.Receives(MessageId::Pong));
    }
}

TEST(StandIn, EachDataFolderKeepsItsOwnKeyWhileAnotherRuns) {
    const TemporaryFolder first;
    const TemporaryFolder second;
    // The temporary server is gone at the end of the statement. Save is not called, so the key has
    // to reach the folder without it.
    const std::string firstKey = StandIn(Options{.dataFolder = first.Path()}).Key().ToXml();
    const std::string secondKey = StandIn(Options{.dataFolder = second.Path()}).Key().ToXml();

    EXPECT_NE(secondKey, firstKey);
    EXPECT_EQ(StandIn(Options{.dataFolder = first.Path()}).Key().ToXml(), firstKey);
    EXPECT_EQ(StandIn(Options{.dataFolder = second.Path()}).Key().ToXml(), secondKey);
}

TEST(StandIn, KeepsItsWebAddressThroughRestartsButSharesNoPort) {
    const TemporaryFolder folder;
    const std::string origin = StandIn(Options{.dataFolder = folder.Path()}).web.Origin();

    // Named so that it lives to the end of the test and holds the port against the last instance.
    // The temporary above had already released it.
    const StandIn again(Options{.dataFolder = folder.Path()});
    EXPECT_EQ(again.web.Origin(), origin);
    // A second one on the same folder at once is refused the port the first holds.
    EXPECT_NE(StandIn(Options{.dataFolder = folder.Path()}).web.Origin(), origin);
}

}  // namespace
}  // namespace cinder::standin
