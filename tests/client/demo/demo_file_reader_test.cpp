/*
 * Builds recordings with DemoWriter, cuts or alters some of them, and reads them back through
 * DemoFileReader. The result is either a recording or an error: records that break off still give
 * a recording marked truncated, while an unreadable header, a bundle with nothing to play or too
 * much unpacked data gives an error. Parts of a bundle are joined on one time line, so times and
 * record indices of later parts are shifted. Most expected numbers follow from the four records
 * that OneKeyframe writes.
 */
#include "client/net/demo/demo_file_reader.h"

#include <gmock/gmock.h>

#include "engine/platform/storage/files.h"
#include "engine/platform/storage/gzip.h"
#include "tests/support/common/resident_memory.h"
#include "tests/support/common/temporary_folder.h"
#include "tools/standin/demo_writer.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Kind = DemoRecording::Kind;

const Bytes kPayload = {1, 2, 3};

// Bytes exactly as given, with no gzip around them.
Bytes Raw(std::string_view text) {
    const ByteView bytes = AsBytes(text);
    return {bytes.begin(), bytes.end()};
}

/// A part with one finished keyframe at `keyframeMs` and a packet at `lastMs`.
DemoWriter OneKeyframe(int32_t keyframeMs, int32_t lastMs, std::string started = "2026-01-05T12:00:00.0000000Z") {
    DemoWriter writer({.startedUtc = std::move(started)});
    // Makes records 0 to 2: start, packet, end. The packet below is record 3, so anything added to
    // this part, or a second part after it in a bundle, begins at index 4.
    writer.KeyframeStart(keyframeMs, 7).Packet(keyframeMs, MessageId::LoginOk, kPayload).KeyframeEnd(keyframeMs);
    writer.Packet(lastMs, MessageId::LoginOk, {});
    return writer;
}

class DemoFile : public testing::Test {
protected:
    // Goes through a real file, each call overwriting the last. The write is checked with EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    DemoFileReader::Outcome Read(const Bytes& bytes) {
        const auto path = _folder.Path() / "a.cbdemo";
        EXPECT_TRUE(ReplaceFile(path, bytes));
        return DemoFileReader::Read(path);
    }

private:
    TemporaryFolder _folder;
};

TEST_F(DemoFile, APartKeepsItsHeaderRecordsAndKeyframes) {
    // The note is written last but with an earlier time, 900 after 1200, and the duration must
    // still come out as 1200.
    const auto recording = Read(OneKeyframe(0, 1200).Note(900, "заметка").Part());
    ASSERT_TRUE(recording) << recording.error().Make();
    EXPECT_EQ(recording->nick, "Путник");
    EXPECT_EQ(recording->formatVersion, 1);
    EXPECT_FALSE(recording->truncated);
    EXPECT_EQ(recording->durationMs, 1200);
    EXPECT_THAT(recording->keyframes, ElementsAre(0));
    ASSERT_EQ(recording->records.size(), 5u);
    EXPECT_TRUE(std::ranges::equal(recording->records[1].payload, kPayload));
    EXPECT_EQ(recording->records[0].sceneId, 7);
    EXPECT_TRUE(recording->records[3].payload.empty());
    EXPECT_EQ(recording->records[4].Text(), "заметка");
    // 1500 ms after 12:00:00 is 12:00:01.5; a time past the recording's end of 1200 ms is not held
    // back to that end.
    EXPECT_EQ(recording->WallUtcAt(1500), DateTime::FromDate(2026, 1, 5, 12, 0, 1) + std::chrono::milliseconds(500));
}

TEST_F(DemoFile, ACutOrDamagedPartKeepsWhatCameBefore) {
    const DemoWriter writer = OneKeyframe(0, 300);
    Bytes cut = writer.Unpacked();
    cut.resize(cut.size() - 2);  // Inside the last packet.
    const auto recording = Read(Gzip(cut));
    ASSERT_TRUE(recording);
    EXPECT_TRUE(recording->truncated);
    // The packet that was cut is dropped whole, which leaves the keyframe's three records.
    EXPECT_EQ(recording->records.size(), 3u);
    EXPECT_THAT(recording->keyframes, ElementsAre(0));

    Bytes damaged = writer.Part();
    // A gzip stream ends with four checksum bytes and four length bytes, so size - 6 falls on the
    // third byte of the checksum.
    damaged[damaged.size() - 6] ^= 0xff;  // The checksum: everything was unpacked, but cannot be trusted.
    EXPECT_TRUE(Read(damaged)->truncated);
}

TEST_F(DemoFile, AnUnfinishedLastKeyframeDoesNotCount) {
    DemoWriter writer = OneKeyframe(0, 100);
    // There is no KeyframeEnd, so the two new records are kept, making 4 + 2 = 6, but 200 ms is
    // not offered as a place to start from: its state may be incomplete.
    writer.KeyframeStart(200, 7).Packet(200, MessageId::LoginOk, kPayload);
    const auto recording = Read(writer.Part());
    EXPECT_THAT(recording->keyframes, ElementsAre(0));
    EXPECT_EQ(recording->records.size(), 6u);
}

TEST_F(DemoFile, LengthsThatCannotBeEndThePart) {
    struct Case {
        const char* what;
        Bytes tail;
    };
    const Case cases[] = {
        {"a huge packet", {1, 0, 0, 0, 0, 102, 0, 0xff, 0xff, 0xff, 0x7f}},
        {"a negative packet", {1, 0, 0, 0, 0, 102, 0, 0xff, 0xff, 0xff, 0xff}},
        {"a negative note", {4, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}},
        {"an unknown kind", {9, 0, 0, 0, 0}},
    };
    for (const Case& test : cases) {
        // The tail follows four whole records, so the reader must stop right at it, keep exactly
        // those four and mark the recording truncated.
        Bytes bytes = OneKeyframe(0, 100).Unpacked();
        bytes.insert(bytes.end(), test.tail.begin(), test.tail.end());
        const auto recording = Read(Gzip(bytes));
        ASSERT_TRUE(recording) << test.what;
        EXPECT_TRUE(recording->truncated) << test.what;
        EXPECT_EQ(recording->records.size(), 4u) << test.what;
    }
}

TEST_F(DemoFile, AHeaderItCannotReadIsRefusedWithItsText) {
    struct Case {
        Bytes file;
        const char* text;
    };
    Bytes longName = DemoWriter({.nick = std::string(4097, 'a')}).Part();
    // Make gives the bare key here, so the cases do not depend on the wording of any language. A
    // file that ends right after a correct mark is cut short, while a wrong mark means it is no
    // demo at all. A bundle whose only part has a header but no keyframe is refused just like an
    // empty bundle.
    const Case cases[] = {
        {Gzip(AsBytes("CBDEMX")), "demo.reader.not_a_demo"},
        {Raw("short"), "demo.reader.not_a_demo"},
        {DemoWriter({.formatVersion = 2}).Part(), "demo.reader.unknown_version"},
        {longName, "demo.reader.broken_header"},
        {Gzip(AsBytes("CBDEMO")), "demo.reader.cut_short"},
        {DemoWriter::Bundle({}), "demo.reader.no_whole_part"},
        {DemoWriter::Bundle({DemoWriter().Part()}), "demo.reader.no_whole_part"},
    };
    for (const Case& test : cases) {
        const auto recording = Read(test.file);
        ASSERT_FALSE(recording) << test.text;
        EXPECT_EQ(recording.error().Make(), test.text);
    }
    Bytes tooMany = DemoWriter::Bundle({});
    // The same empty bundle gave no_whole_part in the table above; changing this one byte must
    // turn the answer into broken_bundle.
    tooMany[11] = 0x7f;
    EXPECT_EQ(Read(tooMany).error().Make(), "demo.reader.broken_bundle");
}

// A small file of one byte repeated unpacks to gigabytes. The reader looks at the first bytes before it unpacks more,
// and unpacks no more than its bound, however the bytes are packed or split into parts. This departs from unpacking
// the whole recording into memory before its header is read.
TEST_F(DemoFile, AFileThatUnpacksToMoreThanItsBoundIsRefusedAndCostsNoMore) {
    // Slightly over half the bound: one such block fits, and two together pass it by 2048 bytes.
    const Bytes zeros(DemoFileReader::kMaxUnpackedBytes / 2 + 1024, 0);
    const Bytes bomb = Gzip(zeros);
    // Measured after the test's own large buffers are filled, so that the difference shows what
    // reading costs.
    const size_t before = ResidentBytes();
    const auto notADemo = Read(bomb);
    ASSERT_FALSE(notADemo);
    EXPECT_EQ(notADemo.error().Make(), "demo.reader.not_a_demo");
    EXPECT_LT(ResidentBytes() - before, DemoFileReader::kMaxUnpackedBytes / 8) << "only the first bytes are unpacked";

    Bytes part = DemoWriter().Unpacked();
    part.resize(part.size() + zeros.size(), 9);  // Records of an unknown kind, which the bound stops before they count.
    const Bytes half = Gzip(part);
    // The bound covers all parts together. No single part is too large, but the second already
    // takes the sum past the limit.
    const auto tooLarge = Read(DemoWriter::Bundle({half, half, half}));
    ASSERT_FALSE(tooLarge);
    EXPECT_EQ(tooLarge.error().Make(), "demo.reader.too_large");
    EXPECT_TRUE(Read(DemoWriter::Bundle({half, OneKeyframe(0, 10).Part()}))) << "two of them fit within the bound";
}

TEST_F(DemoFile, ABundleJoinsItsPartsHalfASecondApart) {
    const Bytes first = OneKeyframe(0, 60'000).Part();
    const Bytes second = OneKeyframe(0, 30'000, "2026-01-05T13:00:00.0000000Z").Part();
    // The leading part has no keyframe, so it adds neither time nor records, and does not count as
    // damage. The second real part starts at 60000 + 500 = 60500 and ends at 60500 + 30000 =
    // 90500.
    const auto recording = Read(DemoWriter::Bundle({DemoWriter().Part(), first, second}));
    ASSERT_TRUE(recording) << recording.error().Make();
    EXPECT_FALSE(recording->truncated);
    EXPECT_EQ(recording->durationMs, 90'500);
    // Keyframes and part starts are record indices, not times. The first part's start is not
    // listed.
    EXPECT_THAT(recording->keyframes, ElementsAre(0, 4));
    EXPECT_THAT(recording->partStarts, ElementsAre(4));
    EXPECT_EQ(recording->records[4].timeMs, 60'500);
    // Wall time is counted from the start of the part that holds the moment: 70000 - 60500 = 9500
    // ms after 13:00. A negative time gives the start of the first part.
    EXPECT_EQ(recording->WallUtcAt(70'000), DateTime::FromDate(2026, 1, 5, 13) + std::chrono::milliseconds(9'500));
    EXPECT_EQ(recording->WallUtcAt(-5), DateTime::FromDate(2026, 1, 5, 12));
}

TEST_F(DemoFile, ABrokenBundlePartIsSkippedAndACutOneEndsTheBundle) {
    const Bytes part = OneKeyframe(0, 1000).Part();
    Bytes broken = DemoWriter::Bundle({part, Raw("CBDEMO?"), part});
    const auto skipped = Read(broken);
    ASSERT_TRUE(skipped);
    EXPECT_TRUE(skipped->truncated);
    // The part after the broken one is still found, and its keyframe takes index 4 as if nothing
    // stood between them.
    EXPECT_THAT(skipped->keyframes, ElementsAre(0, 4));

    Bytes cut = DemoWriter::Bundle({part, part});
    // The last ten bytes belong to the second part. Joined whole, the two would last 1000 + 500 +
    // 1000 = 2500 ms; the duration of 1000 below shows that nothing of the cut part is kept.
    cut.resize(cut.size() - 10);
    const auto ended = Read(cut);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(ended->truncated);
    EXPECT_EQ(ended->durationMs, 1000);
}

TEST_F(DemoFile, AnUnreadableStartTimeStillReads) {
    const auto recording = Read(OneKeyframe(0, 10, "вчера").Part());
    ASSERT_TRUE(recording);
    // A start time that cannot be parsed becomes the default DateTime instead of an error, and the
    // wall time at 0 is that same default.
    EXPECT_EQ(recording->startedUtc, DateTime());
    EXPECT_EQ(recording->WallUtcAt(0), DateTime());
}

}  // namespace
}  // namespace cinder
