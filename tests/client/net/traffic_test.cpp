/*
 * Drives the client's networking from its public interface against the in-process server that the
 * Net fixture provides. Most tests connect or log in, send through the server's side of the link,
 * run frames and then look at what the client's subscribers saw, or send from the client and look
 * at what the server received. Nothing moves between the two until frames run, so expectations
 * follow RunFrames. DatagramFilter and PingMeter are tested alone with times passed in by hand,
 * and the routing tests hand a packed message straight to HandleMessage without a connection.
 */
#include <chrono>
#include <numeric>

#include "client/net/message_routes.h"
#include "client/net/transport/datagram_filter.h"
#include "client/net/transport/ping_meter.h"
#include "client/outlets/death_screen_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "shared/protocol/messages/items/storage.h"
#include "shared/protocol/messages/modes/defense_capture.h"
#include "shared/protocol/messages/player/profile.h"
#include "shared/protocol/messages/progression/battle_pass.h"
#include "shared/protocol/messages/session/handshake.h"
#include "tests/support/net/net_test.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Subscribes in the constructor, before a test can connect, so no despawn message arrives
// unrecorded. The ids in seen stand in order of delivery, which lets a test check loss,
// duplication and reordering with a single comparison.
class Traffic : public Net {
protected:
    Traffic() {
        client->OnStorageDespawn.Subscribe([this](const StorageDespawnMsg& message) { seen.push_back(message.id); });
    }

    // The whole frame as it crosses the stream, for SendRaw. Numbered gives the payload alone, for
    // senders that add the id and framing themselves.
    static Bytes Frame(int32_t id) { return BuildFrame(StorageDespawnMsg::kId, Numbered(id)); }
    static Payload Numbered(int32_t id) { return MessageCodec::Pack(StorageDespawnMsg{id}); }

    std::vector<int32_t> seen;
};

TEST_F(Traffic, FramesSplitAnywhereArriveInOrder) {
    ASSERT_TRUE(Connect());
    std::vector<int32_t> expected(1000);
    std::iota(expected.begin(), expected.end(), 0);
    Bytes stream;
    for (const int32_t id : expected) std::ranges::copy(Frame(id), std::back_inserter(stream));

    // Chunks grow by one byte, so the cuts fall at offsets 1, 3, 6, 10 and so on, and drift
    // through headers and payloads alike. The min shortens the last chunk to what is left of the
    // stream.
    for (size_t offset = 0, size = 1; offset < stream.size(); offset += size++) {
        server.Client().SendRaw(ByteView(stream).subspan(offset, std::min(size, stream.size() - offset)));
        RunFrames();
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(Traffic, BadMessageLosesOnlyItself) {
    ASSERT_TRUE(Connect());
    // The first message has an id the client does not know and the largest payload a frame may
    // hold; the second has a known id but one byte where an int32 belongs. Both are framed
    // correctly, so the stream stays in step and the third can still be read.
    server.Client().Send(MessageId{60'000}, Payload(kMaxFramePayloadSize));
    server.Client().Send(StorageDespawnMsg::kId, Payload{1});
    server.Client().Send(StorageDespawnMsg{7});
    RunFrames();
    EXPECT_THAT(seen, IsEmpty());
    EXPECT_EQ(log.TakeErrors().size(), 1);
    // The good message was held back, not lost: it comes out with the next run of frames.
    RunFrames();
    EXPECT_THAT(seen, ElementsAre(7));
}

TEST_F(Traffic, SlowHandlersSpreadABurstOverFrames) {
    ASSERT_TRUE(Connect());
    // Each handled message costs 1 ms of simulated time. The first run therefore stops after 16
    // messages, or 16 ms of handling, and the remaining 4 wait in order for the second run.
    client->OnStorageDespawn.Subscribe([&] { clock->Advance(1ms); });
    for (int32_t id = 0; id < 20; ++id) server.Client().Send(StorageDespawnMsg{id});
    RunFrames();
    EXPECT_EQ(seen.size(), 16);
    RunFrames();
    EXPECT_EQ(seen.size(), 20);
}

TEST_F(Traffic, StaleAndShortDatagramsAreIgnored) {
    LogIn();
    // The repeated 10 and the older 9 are dropped, so 11 is the only later number to get through.
    // The sequence doubles as the id, which shows in seen which datagrams were taken.
    for (const uint16_t sequence : {10, 10, 9, 11}) {
        server.Client().SendRawDatagram(
            UdpProtocol::Build(UdpProtocol::ServerDatagram{StorageDespawnMsg::kId, sequence, Numbered(sequence)}));
    }
    // Three bytes are too few for a server datagram and must be passed over without disturbing
    // what was already received.
    server.Client().SendRawDatagram({1, 2, 3});
    RunFrames();
    EXPECT_THAT(seen, ElementsAre(10, 11));
}

TEST(DatagramFilter, TakesWhatIsNewerOrComesAfterASilence) {
    // Newer means a forward distance of 1 to 32,767, counted modulo 65,536. From 65,535 to 0 is 1
    // step and passes; from 10 to 32,777 is 32,767 and passes; from 10 to 32,778 is 32,768 and
    // fails. After more than 2000 ms of silence an older number is taken as well: 2000 is still
    // refused, 2001 is not.
    const struct {
        uint16_t last, next;
        int64_t gapMs;
        bool isAccepted;
    } cases[] = {{65'535, 0, 0, true}, {0, 65'535, 0, false}, {10, 32'777, 0, true}, {10, 32'778, 0, false},
                 {10, 10, 0, false},   {10, 9, 2000, false},  {10, 9, 2001, true}};
    for (const auto& [last, next, gapMs, isAccepted] : cases) {
        const auto datagram = [](uint16_t sequence) {
            return UdpProtocol::Build(UdpProtocol::ServerDatagram{MessageId::PlayerDelta, sequence});
        };
        DatagramFilter filter;
        // A new filter takes whatever comes first, which sets the number and time that the second
        // datagram is judged by.
        ASSERT_TRUE(filter.Accept(datagram(last), 5000));
        EXPECT_EQ(filter.Accept(datagram(next), 5000 + gapMs).has_value(), isAccepted) << last << " then " << next;
    }
}

TEST(PingMeter, RoundsTheLossOfTheLastThirtyPingsToEven) {
    // Halves go to the even neighbour: 1 lost of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives
    // 38. With 30 lost and then 29 answered, the last thirty hold a single loss, 3.3 percent,
    // hence 3; one more answer pushes that out too. No pings at all give 0, not a division by
    // zero.
    for (const auto [lost, answered, percent] :
         {std::array{0, 0, 0}, {1, 7, 12}, {3, 5, 38}, {30, 29, 3}, {30, 30, 0}}) {
        PingMeter meter;
        Seconds now{};
        for (int ping = 0; ping < lost; ++ping, now += 7s) meter.BeginPing(now);
        for (int ping = 0; ping < answered; ++ping, now += 7s) meter.OnPong(meter.BeginPing(now), now);
        // A pong that matches none of these pings must leave the percentage as it is.
        meter.OnPong(INT64_MIN, now);
        EXPECT_EQ(meter.PacketLossPercent(), percent) << lost << " lost, " << answered << " answered";
    }
}

TEST_F(Traffic, PingMeasuresTheRoundTrip) {
    ASSERT_TRUE(Connect());
    // -1 means that no round trip has been measured yet.
    EXPECT_EQ(client->LastPingRttMs(), -1);
    client->SendPing();
    RunFrames();
    EXPECT_EQ(client->LastPingRttMs(), 20);
}

TEST_F(Traffic, RouteReachesASingletonWhileItExistsAndOtherwiseItsFallback) {
    struct Profile final : Component {
        void OnNotice(const PlayerNotification& notice) { shown += notice.info; }
        std::string shown;
    };
    struct Hud final : NotificationOutlet {
        void YvedCanvasPanelEn(const NoticeText& text) override { shown += text.Make(); }
        std::string shown;
    };
    const auto& hud = ProvideService<NotificationOutlet, Hud>();
    const Ref<Profile> profile = Object::Create("Profile").Add<Profile>();
    Service<MessageRoutes>().To(profile, &Profile::OnNotice);

    client->HandleMessage(PlayerNotification::kId, MessageCodec::Pack(PlayerNotification{"first"}));
    EXPECT_EQ(profile->shown, "first");
    // Destroyed at once, so the receiver is already gone when the second message is handled and
    // the route has to turn to the outlet. That hud.shown equals "second" alone also proves that
    // the first message did not go to both.
    profile->DestroyNow();
    client->HandleMessage(PlayerNotification::kId, MessageCodec::Pack(PlayerNotification{"second"}));
    EXPECT_EQ(hud.shown, "second");
}

TEST_F(Traffic, DoubledDefenseRewardReachesTheDeathScreenOnlyWhenGranted) {
    struct DeathScreen final : DeathScreenOutlet {
        void SetDefenseRewardText(const NoticeText&) override { ++updates; }
        int updates = 0;
    };
    const auto& screen = ProvideService<DeathScreenOutlet, DeathScreen>();
    // The refusal goes first: the count must still be 0 after it, so the 1 afterwards can only
    // come from the grant.
    for (const bool ok : {false, true}) {
        client->HandleMessage(DefenseDoubleRewardResponseMsg::kId,
                              MessageCodec::Pack(DefenseDoubleRewardResponseMsg{ok}));
        EXPECT_EQ(screen.updates, ok ? 1 : 0);
    }
}

TEST_F(Traffic, ParcelOfferFollowsTheBattlePassAndEndsWithTheConnection) {
    std::vector<bool> offers;
    // Subscribed before connecting, and the flag is read at the moment of the change. The second,
    // identical snapshot adds no entry; the false comes from the disconnect, without a message
    // from the server.
    TcpGameClient::ChristmasParcelAvailabilityChanged().Subscribe(
        [&] { offers.push_back(TcpGameClient::ChristmasParcelEventActive()); });
    ASSERT_TRUE(Connect());
    server.Client().Send(BattlePassSnapshotMessage{.christmasEventActive = true});
    server.Client().Send(BattlePassSnapshotMessage{.christmasEventActive = true});
    RunFrames();
    client->DisconnectForReconnect();
    EXPECT_THAT(offers, ElementsAre(true, false));
}

TEST_F(Traffic, RequestsFillTheirRecordsAndAreDroppedWhileDisconnected) {
    // Sent before there is a connection, so it is dropped and not queued: the server must see no
    // purchase for 1 later on.
    client->SendBattlePassPurchase(1);
    ASSERT_TRUE(Connect());
    client->SendBattlePassPurchase(7);
    client->SendDecemberPassPurchase(7);
    client->SendStorageDepositAllRequest(12, {3, 4});
    client->SendFenceSnapshotRequest();
    RunFrames();

    const auto reserved = [](int value) { return testing::Field(&BattlePassPurchaseRequestMessage::reserved, value); };
    // Both passes use the same message and differ in the sign of reserved: the battle pass sends
    // -7, the December pass 7.
    EXPECT_THAT(server.Received<BattlePassPurchaseRequestMessage>(), ElementsAre(reserved(-7), reserved(7)));
    const auto deposit = server.Received<StorageDepositRequestMsg>().at(0);
    // Only 12 and the list {3, 4} come from the caller; the client fills in the other fields.
    // FieldsAre goes by position, so a field added to or moved within the message has to be
    // followed here.
    EXPECT_THAT(deposit, testing::FieldsAre(12, SlotType::Inventory, -1, "", 0, -1, std::vector{3, 4}));
    EXPECT_THAT(server.Received(MessageId::FenceFullSnapshotMsg).at(0).payload, IsEmpty());
}

TEST_F(Traffic, ADatagramThatNoConnectionOwnsStillKeepsTheClockGoing) {
    LogIn();
    // Forgets what the login sent, so the check for UdpHello at the end covers only what follows
    // the second LoginOk.
    server.ForgetReceived();
    // A server that confirms the login under another connection, with no UDP token: it cannot take the hello.
    server.Client().Send(LoginOk{.MyConnectionId = 67'174'490, .IdScene = 3});
    const auto start = std::chrono::steady_clock::now();
    RunFrames(3);
    // Well short of the two minutes that a frame waits for traffic that never arrives, and well beyond what a loaded
    // machine that leaves the network thread unscheduled for a while takes for three frames.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 60s);
    // Shows that the second LoginOk was handled; without this, the missing hello could merely mean
    // that the message had not arrived.
    EXPECT_EQ(client->CurrentConnectionId(), 67'174'490);
    EXPECT_THAT(server.Received(MessageId::UdpHello), IsEmpty());
}

// A frame's messages reach the stand-in whole before its own turns of that frame, however slowly their bytes cross:
// here each frame sends more than the loopback holds at once.
TEST_F(Traffic, TheStandInTakesAFramesMessagesBeforeItsTimersRun) {
    LogIn();
    int handled = 0;
    server.OnAnyPeer(StorageDespawnMsg::kId, [&](standin::Peer&, PayloadView) { ++handled; });
    std::vector<int> handledAtTimers;
    for (int frame = 0; frame < 3; ++frame) {
        // Scheduled before the frame's messages are sent and due at once, so it would record too
        // low a count if the timers ran before the messages had all been taken. With 8 messages a
        // frame the counts must be 8, 16 and 24.
        server.After(0s, [&] { handledAtTimers.push_back(handled); });
        for (int message = 0; message < 8; ++message) {
            client->SendPacket(StorageDespawnMsg::kId, Payload(kMaxFramePayloadSize));
        }
        RunFrames();
    }
    EXPECT_THAT(handledAtTimers, ElementsAre(8, 16, 24));
}

}  // namespace
}  // namespace cinder
