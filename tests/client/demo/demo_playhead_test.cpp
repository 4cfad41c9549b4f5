#include "client/demo/demo_playhead.h"

#include <gmock/gmock.h>

#include "client/net/demo/demo_file_reader.h"
#include "tools/standin/demo_writer.h"

namespace cinder {
namespace {

using testing::ElementsAre;

constexpr float kFrame = 0.02f;
const Bytes kNothing;
/// Far from the ids of real messages, which some skips concern.
constexpr int kIds = 30'000;
constexpr int kKeyframeIds = 20'000;

/// Packets are told apart by their ids, which no real message has.
class Playhead : public testing::Test {
protected:
    void Load(const DemoWriter& writer) {
        auto recording = DemoFileReader::Parse(writer.Part());
        ASSERT_TRUE(recording) << recording.error().Make();
        playhead.Begin(std::make_shared<const DemoRecording>(std::move(*recording)));
    }

    /// Frames of `seconds`, collecting what they dispatch.
    void Run(float seconds, int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            if (playhead.WaitAFrame()) continue;
            playhead.Advance(seconds, [this](MessageId id, ByteView) { seen.push_back(static_cast<int>(id)); });
        }
    }

    static MessageId At(int second) { return static_cast<MessageId>(second); }

    DemoPlayhead playhead;
    std::vector<int> seen;
};

/// Keyframes at 0, 100 and 200 s, each a packet of its own second followed by one packet a second.
DemoWriter ThreeKeyframes() {
    DemoWriter writer;
    for (int second = 0; second < 300; ++second) {
        if (second % 100 == 0) {
            writer.KeyframeStart(second * 1000, 5).Packet(second * 1000, MessageId(kKeyframeIds + second), kNothing);
            writer.KeyframeEnd(second * 1000);
        }
        writer.Packet(second * 1000, MessageId(kIds + second), kNothing);
    }
    return writer;
}

TEST_F(Playhead, StartsAtTheFirstKeyframeAndPassesOverTheOthers) {
    DemoWriter writer;
    writer.Packet(0, MessageId(kIds), kNothing);  // Before any keyframe: never played.
    writer.KeyframeStart(1000, 5).Packet(1000, MessageId(kIds + 1001), kNothing).KeyframeEnd(1000);
    writer.Packet(1500, MessageId(kIds + 1), kNothing);
    writer.KeyframeStart(2000, 5).Packet(2000, MessageId(kIds + 1002), kNothing).KeyframeEnd(2000);
    writer.Packet(2500, MessageId(kIds + 2), kNothing);
    Load(writer);
    EXPECT_EQ(playhead.ClockMs(), 1000);
    Run(1, 3);
    EXPECT_THAT(seen, ElementsAre(kIds + 1001, kIds + 1, kIds + 2));
    EXPECT_TRUE(playhead.IsEnded());
    EXPECT_EQ(playhead.ClockMs(), 2500);
}

TEST_F(Playhead, ALoginWaitsThreeFramesAndSkipsAreNeverDispatched) {
    DemoWriter writer;
    writer.KeyframeStart(0, 5).Packet(0, MessageId::LoginOk, kNothing).Packet(0, MessageId::Pong, kNothing);
    writer.Packet(0, MessageId(kIds + 1), kNothing).KeyframeEnd(0);
    Load(writer);
    Run(kFrame);
    EXPECT_THAT(seen, ElementsAre(102));
    Run(kFrame, 3);
    EXPECT_THAT(seen, ElementsAre(102));
    Run(kFrame);
    EXPECT_THAT(seen, ElementsAre(102, kIds + 1));
}

TEST_F(Playhead, AShortSeekHurriesWithoutEffectsAndALongOneJumpsToAKeyframe) {
    DemoWriter writer = ThreeKeyframes();
    writer.Packet(299'000, MessageId::PlayShootSound, kNothing);
    Load(writer);
    Run(kFrame);
    seen.clear();

    playhead.SeekTo(30'000);
    EXPECT_TRUE(playhead.IsFastForwarding());
    Run(kFrame);
    EXPECT_EQ(seen.size(), 30u);  // Seconds 1 to 30; the keyframe's own packets came first.
    EXPECT_EQ(playhead.ClockMs(), 30'000);
    EXPECT_FALSE(playhead.IsFastForwarding());

    seen.clear();
    playhead.SeekTo(250'000);  // Too far to hurry: restarts from the keyframe at 200 s.
    Run(kFrame);
    EXPECT_EQ(seen.front(), kKeyframeIds + 200);
    EXPECT_EQ(seen.back(), kIds + 250);
    EXPECT_EQ(playhead.ClockMs(), 250'000);

    seen.clear();
    playhead.SeekTo(1e9);  // To the end, without the sound at the last second.
    Run(kFrame);
    EXPECT_EQ(seen.back(), kIds + 299);
    EXPECT_TRUE(playhead.IsEnded());
}

TEST_F(Playhead, ASeekBackReachesTheSameStateAsPlayingStraight) {
    Load(ThreeKeyframes());
    Run(1, 160);
    const std::vector<int> straight(seen.begin(), seen.end());
    seen.clear();
    playhead.SeekTo(150'000);
    Run(kFrame);
    // From the keyframe at 100 s, as straight play had seen it since then.
    EXPECT_EQ(seen.front(), kKeyframeIds + 100);
    EXPECT_TRUE(std::ranges::equal(std::vector(seen.begin() + 1, seen.end()),
                                   std::vector(straight.begin() + 101, straight.begin() + 152)));
}

TEST_F(Playhead, BudgetsLimitAFrameAndAPausedClockStands) {
    DemoWriter writer;
    writer.KeyframeStart(0, 5).KeyframeEnd(0);
    for (int index = 0; index < 25'000; ++index) writer.Packet(1, MessageId(kIds), kNothing);
    writer.Packet(10'000, MessageId(kIds), kNothing);
    Load(writer);
    Run(kFrame);
    EXPECT_EQ(seen.size(), DemoPlayhead::PlayBudgetPerFrame - 2u);  // The keyframe's two records count too.

    playhead.TogglePause();
    const double clock = playhead.ClockMs();
    Run(1, 2);
    EXPECT_EQ(playhead.ClockMs(), clock);
    EXPECT_EQ(seen.size(), 25'000u);  // What was due still comes.

    playhead.TogglePause();
    Run(1, 10);
    EXPECT_TRUE(playhead.IsEnded());
    EXPECT_EQ(playhead.ClockMs(), 10'000);
    playhead.TogglePause();  // At the end: from the start again.
    EXPECT_FALSE(playhead.IsPaused());
    EXPECT_FALSE(playhead.IsEnded());
    EXPECT_EQ(playhead.ClockMs(), 0);
}

TEST_F(Playhead, SpeedsCycleAndSurviveANewRecording) {
    std::vector<float> speeds;
    for (int press = 0; press < 5; ++press) {
        playhead.CycleSpeed();
        speeds.push_back(playhead.Speed());
    }
    EXPECT_THAT(speeds, ElementsAre(2, 4, 8, 1, 2));
    Load(ThreeKeyframes());
    EXPECT_EQ(playhead.Speed(), 2);
}

TEST_F(Playhead, AThrowingHandlerLosesOnlyItsMessage) {
    DemoWriter writer;
    writer.KeyframeStart(0, 5).Packet(0, MessageId(kIds + 1), kNothing).Packet(0, MessageId(kIds + 2), kNothing);
    writer.KeyframeEnd(0);
    Load(writer);
    playhead.Advance(kFrame, [this](MessageId id, ByteView) {
        seen.push_back(static_cast<int>(id));
        if (id == MessageId(kIds + 1)) throw std::runtime_error("a broken handler");
    });
    EXPECT_THAT(seen, ElementsAre(kIds + 1, kIds + 2));
}

}  // namespace
}  // namespace cinder
