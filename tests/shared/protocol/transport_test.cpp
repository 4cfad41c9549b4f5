/*
 * Pins the transport's wire formats byte for byte: length-prefixed frames on a stream, datagrams,
 * and the bare ping, pong and voice payloads. Frames go through a FrameReader, which keeps what
 * has arrived until Next can hand out a whole one. Datagrams are parsed and built again, so both
 * ways must agree on the same bytes. In the literals, # spells a number as four little-endian
 * bytes.
 */
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shared/protocol/transport/frame.h"
#include "shared/protocol/transport/ping.h"
#include "shared/protocol/transport/udp_protocol.h"
#include "shared/protocol/transport/voice.h"
#include "tests/shared/protocol/bytes.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::Pair;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(FrameTest, FramesComeOutWholeHoweverTheStreamIsSplit) {
    // The length counts the two id bytes and the payload but not itself: 2 for an empty payload, 4
    // for 07 08.
    EXPECT_EQ(BuildFrame(MessageId::OwnerCoreRequest, {}), Bytes("02 00 00 00 68 00"));
    EXPECT_EQ(BuildFrame(MessageId::ChatSend, Bytes("07 08")), Bytes("#4 88 13 07 08"));

    const Payload stream = Bytes("#2 68 00  #4 88 13 07 08  #2 01 00");
    // The stream has 20 bytes, so the steps run from single bytes, which split every length and
    // id, to one piece with all three frames.
    for (size_t step = 1; step <= stream.size(); ++step) {
        FrameReader reader;
        std::vector<std::pair<MessageId, Payload>> packets;
        for (size_t offset = 0; offset < stream.size(); offset += step) {
            // One piece may complete several frames or none, so the reader is drained after each.
            reader.Append(PayloadView(stream).subspan(offset, std::min(step, stream.size() - offset)));
            while (const auto packet = reader.Next()) packets.emplace_back(packet->id, packet->payload);
        }
        EXPECT_THAT(packets, ElementsAre(Pair(MessageId::OwnerCoreRequest, Payload()),
                                         Pair(MessageId::ChatSend, Bytes("07 08")), Pair(MessageId::Ping, Payload())));
    }
}

TEST(FrameTest, AFrameJoinsTheEndOfAStreamAndABadOneLeavesItAsItWas) {
    Payload stream = Bytes("01 02");
    AppendFrame(stream, MessageId::ChatSend, Bytes("07 08"));
    EXPECT_EQ(stream, Bytes("01 02 #4 88 13 07 08"));
    // The size must be refused before anything is appended, or the stream would end in a broken
    // frame.
    EXPECT_THROW(AppendFrame(stream, MessageId::Ping, Payload(1'048'575)), FrameError);
    EXPECT_EQ(stream, Bytes("01 02 #4 88 13 07 08"));
}

TEST(FrameTest, LengthIsLimitedOnBothSides) {
    FrameReader reader;
    // With the id this makes a length of 1,048,576, the largest accepted.
    reader.Append(BuildFrame(MessageId::Ping, Payload(1'048'574)));
    EXPECT_EQ(reader.Next()->payload.size(), 1'048'574U);
    EXPECT_THROW(BuildFrame(MessageId::Ping, Payload(1'048'575)), FrameError);

    for (const std::string length : {"1048577", "1", "0", "-1"}) {
        FrameReader misled;
        // Only the length arrives, so it must be refused without waiting for a body. 1 cannot hold
        // the id, and -1 is read as signed.
        misled.Append(Bytes("#" + length));
        EXPECT_THAT([&] { misled.Next(); }, ThrowsMessage<FrameError>(StrEq("Bad packet length: " + length)));
    }
}

TEST(FrameTest, EndOfStreamComesAfterTheWholeFrames) {
    FrameReader reader;
    // The second frame announces 4 bytes but brings 3, which after Close is an error instead of an
    // empty result.
    reader.Append(Bytes("#2 68 00  #4 88 13 07"));
    reader.Close();
    EXPECT_EQ(reader.Next()->id, MessageId::OwnerCoreRequest);
    EXPECT_THAT([&] { reader.Next(); }, ThrowsMessage<FrameError>(StrEq("Disconnected")));
}

TEST(DatagramTest, TokenNeedsANewClientAndANonZeroValue) {
    const struct {
        int32_t version;
        int64_t token;
        const char* bytes;
    } cases[] = {
        {57, 9, "#5 6A 00 02 00 #9 #0 AA"},
        {56, 9, "#5 6A 00 02 00 AA"},
        {57, 0, "#5 6A 00 02 00 AA"},
    };
    const Payload payload = Bytes("AA");
    for (const auto& [version, token, spelling] : cases) {
        const Payload bytes = Bytes(spelling);
        EXPECT_EQ(UdpProtocol::Build({5, MessageId::PlayerInput, 2, token, payload}, version), bytes);
        const auto parsed = UdpProtocol::ParseClientDatagram(bytes, version, token);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(UdpProtocol::Build(*parsed, version), bytes);
        EXPECT_THAT(parsed->payload, ElementsAre(0xAA));
        // Two bytes less takes the payload and the end of the header: 7 bytes remain of 8, or 15
        // of 16 with a token.
        EXPECT_FALSE(UdpProtocol::ParseClientDatagram(PayloadView(bytes).first(bytes.size() - 2), version, token));
    }
}

TEST(DatagramTest, ServerDatagramNeedsItsHeader) {
    const Payload bytes = Bytes("6E 00 02 01 AA");
    const auto parsed = UdpProtocol::ParseServerDatagram(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->id, MessageId::PlayerDelta);
    EXPECT_EQ(parsed->sequence, 0x102);
    EXPECT_EQ(UdpProtocol::Build(*parsed), bytes);
    // Four bytes are a whole header with an empty payload.
    EXPECT_TRUE(UdpProtocol::ParseServerDatagram(PayloadView(bytes).first(4))->payload.empty());
    EXPECT_FALSE(UdpProtocol::ParseServerDatagram(PayloadView(bytes).first(3)));
}

TEST(DatagramTest, SequencesCountPerIdAndWrap) {
    UdpProtocol::SequenceCounters counters;
    // Counting starts at 1; 0 comes only after 65,535.
    for (int expected = 1; expected <= 65'535; ++expected) ASSERT_EQ(counters.Next(MessageId::PlayerInput), expected);
    EXPECT_EQ(counters.Next(MessageId::PlayerInput), 0);
    EXPECT_EQ(counters.Next(MessageId::UdpHello), 1);
    counters.Reset();
    EXPECT_EQ(counters.Next(MessageId::UdpHello), 1);

    // Newer means 1 to 32,767 steps ahead modulo 65,536: from 65,535 to 1 is 2 steps.
    EXPECT_TRUE(UdpProtocol::IsNewerUdpSequence(1, 65'535));
    EXPECT_TRUE(UdpProtocol::IsNewerUdpSequence(32'767, 0));
    EXPECT_FALSE(UdpProtocol::IsNewerUdpSequence(32'768, 0));
    EXPECT_FALSE(UdpProtocol::IsNewerUdpSequence(5, 5));
}

TEST(BarePayloadTest, ShortPongAndVoiceAreIgnored) {
    // 258 is 0x0102, sent low byte first in eight bytes.
    EXPECT_EQ(MessageCodec::PackPing(258), Bytes("02 01 00*6"));
    EXPECT_EQ(MessageCodec::UnpackPong(Bytes("02 01 00*6")), 258);
    EXPECT_FALSE(MessageCodec::UnpackPong(Bytes("00*7")));

    // The key takes the first four bytes, so three give no packet.
    const Payload relayed = Bytes("#-3 AA BB");
    const auto voice = MessageCodec::UnpackVoicePacketDown(relayed);
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->senderKey, -3);
    EXPECT_EQ(MessageCodec::PackVoicePacketDown(*voice), relayed);
    EXPECT_FALSE(MessageCodec::UnpackVoicePacketDown(Bytes("00*3")));
}

TEST(VoiceSenderKeyTest, HashesTheTrimmedLowerCaseUnits) {
    // A name of blanks alone still gets a key.
    EXPECT_EQ(VoiceSenderKey::ForRemoteName("  "), -2'128'831'035);
    EXPECT_EQ(VoiceSenderKey::ForRemoteName(" AB "), -853'211'702);
    EXPECT_EQ(VoiceSenderKey::ForRemoteName("Я"), -905'595'842);
}

}  // namespace
}  // namespace cinder
