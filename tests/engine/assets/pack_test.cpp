/*
 * Checks that packs and the records and pictures kept in them survive a round trip and that
 * damaged or impossible input is refused. A pack is built to bytes in memory, then opened from
 * those bytes or from a file, and its entries are found by kind and key. Damage to the structure
 * shows on opening, while damage to an entry's content may show only when that entry is read. Pack
 * and record failures throw PackError; picture decoding reports failure through an empty or false
 * result.
 */
#include "engine/assets/pack/pack.h"

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/pack/sprite_record.h"
#include "tests/support/common/temporary_folder.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

std::string SamplePack() {
    // One key serves two kinds, and "Части2" merely begins like the folder "Части", so a lookup
    // that ignores the kind or compares bare prefixes gives itself away.
    return Pack::Build({{EntryKind::Text, "Части/Шляпа", "b.txt", "hat"},
                        {EntryKind::Xml, "Части/Шляпа", "c.xml", "<hat/>"},
                        {EntryKind::Text, "Части2", "d.txt", "other"},
                        {EntryKind::Text, "Части/Глаза/1", "a.txt", "eyes"}});
}

// Opening alone does not notice a damaged entry, so each one is read as well.
void ReadEverything(const std::string& bytes) {
    const Pack pack = Pack::FromBytes(bytes);
    for (const EntryKind kind : {EntryKind::Text, EntryKind::Xml}) {
        for (const std::string& key : pack.List(kind)) pack.Read(kind, key);
    }
}

TEST(Pack, FindsEntriesByKindAndKey) {
    const TemporaryFolder folder;
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is opened below.
    std::ofstream(folder.Path() / "a.pack") << SamplePack();
    const Pack pack = Pack::Open(folder.Path() / "a.pack");

    EXPECT_EQ(pack.Read(EntryKind::Text, "Части/Шляпа")->bytes, "hat");
    EXPECT_EQ(pack.Read(EntryKind::Xml, "Части/Шляпа")->origin, "c.xml");
    EXPECT_THAT(pack.List(EntryKind::Text, "Части"), ElementsAre("Части/Глаза/1", "Части/Шляпа"));
    // Keys are matched exactly: a folder is no entry, case counts, and ".." is not resolved.
    for (const char* miss : {"", "Части", "части/шляпа", "../a.pack", "/etc/passwd", "Части/../Части2"}) {
        EXPECT_FALSE(pack.Read(EntryKind::Text, miss)) << miss;
    }
    EXPECT_THROW(Pack::Open(folder.Path() / "absent.pack"), PackError);
    EXPECT_THROW(Pack::Open(folder.Path()), PackError);
}

TEST(Pack, RefusesTwoEntriesWithOneKey) {
    // b.txt is given first, yet a.txt is reported as the one already there: the message does not
    // follow the order of the call.
    const auto build = [] { Pack::Build({{EntryKind::Text, "k", "b.txt", ""}, {EntryKind::Text, "k", "a.txt", ""}}); };
    EXPECT_THAT(build, ThrowsMessage<PackError>(HasSubstr("b.txt: the text \"k\" is already made by a.txt")));
}

TEST(Pack, NoticesEveryCutAndEveryChangedByte) {
    const std::string whole = SamplePack();
    for (size_t at = 0; at < whole.size(); ++at) {
        std::string changed = whole;
        changed[at] ^= 0x10;
        // A flipped bit may surface only on reading, whereas a cut must already fail on opening.
        EXPECT_THROW(ReadEverything(changed), PackError) << at;
        EXPECT_THROW(Pack::FromBytes(whole.substr(0, at)), PackError) << at;
    }
}

// Its records change with the version, so that a pack of an earlier one is refused as a whole.
TEST(Pack, RefusesAPackOfAnotherVersion) {
    std::string bytes = SamplePack();
    bytes[4] = 1;
    EXPECT_THAT([&] { Pack::FromBytes(bytes); }, ThrowsMessage<PackError>(HasSubstr("another version")));
}

TEST(Pack, RefusesADamagedEntryOnEveryReadAndTheOthersOnNone) {
    std::string bytes = SamplePack();
    bytes.back() ^= 0x10;  // The last entry's bytes: "other", the last of the texts in the order of the index.
    const Pack pack = Pack::FromBytes(bytes);
    // The second round shows that a failed read is not remembered as a good one.
    for (int read = 0; read < 2; ++read) {
        EXPECT_THROW(pack.Read(EntryKind::Text, "Части2"), PackError) << read;
        EXPECT_EQ(pack.Read(EntryKind::Text, "Части/Шляпа")->bytes, "hat") << read;
    }
}

TEST(SpriteRecord, KeepsItsFieldsAndRefusesImpossibleOnes) {
    // An area gives left, bottom, right and top edges, so {1, 2, 2, 4} is one column wide and
    // covers the rows from 2 up to 4.
    const SpriteRecord sprite{"page", 1,        2,        3,          4,        {1.5f, 0}, {1, 0, 1, 2},
                              50,     {{0, 1}}, {{2, 3}}, {{{4, 5}}}, "shadow", {},        {{0, 0, 3, 1}, {1, 2, 2, 4}},
                              true};
    EXPECT_EQ(SpriteRecord::Decode(sprite.Encode()), sprite);

    // A shown area lies within the sprite, and the bands go upwards without overlapping.
    const auto showing = [](std::vector<SpriteRecord::Area> shown) {
        return SpriteRecord{.width = 4, .height = 4, .shown = std::move(shown)};
    };
    // With a size of 4 by 4, right edge 5 and top edge 5 stick out, {2, 0, 2, 1} has no width, and
    // the last two bands share the row from 1 to 2.
    for (const SpriteRecord& bad :
         {SpriteRecord{.width = -1}, SpriteRecord{.x = INT32_MAX}, SpriteRecord{.pixelsPerUnit = 0},
          SpriteRecord{.pivot = {kInfinity, 0}}, showing({{0, 0, 5, 1}}), showing({{-1, 0, 1, 1}}),
          showing({{2, 0, 2, 1}}), showing({{0, 3, 1, 5}}), showing({{0, 0, 4, 2}, {0, 1, 4, 3}})}) {
        EXPECT_THROW(SpriteRecord::Decode(bad.Encode()), PackError);
    }
}

TEST(Bitmap, DecodesOnlyWholePicturesWithinTheLimit) {
    Bitmap bitmap(20, 9);
    std::ranges::fill(bitmap.rgba, 200);
    // One differing alpha in a corner shows that PNG keeps both transparency and position, as the
    // comparison is exact.
    bitmap.At(19, 0)[3] = 7;

    EXPECT_EQ(DecodeBitmap(EncodePng(bitmap)), bitmap);
    EXPECT_NEAR(DecodeBitmap(EncodeJpeg(bitmap))->At(19, 8)[1], 200, 2);
    for (const std::string& file : {EncodePng(bitmap), EncodeJpeg(bitmap)}) {
        // The limit includes the longer side itself: 20 passes for a picture of 20 by 9, and 19
        // does not.
        EXPECT_TRUE(DecodeBitmap(file, 20));
        EXPECT_FALSE(DecodeBitmap(file, 19));
        EXPECT_FALSE(DecodeBitmap(file.substr(0, file.size() / 2)));
    }
    EXPECT_FALSE(DecodeBitmap("GIF89a"));
}

TEST(Bitmap, DecodesBottomUpIntoABufferOfTheSizeItsHeaderGives) {
    Bitmap bitmap(3, 2);
    std::ranges::fill(bitmap.rgba, 255);
    for (int x = 0; x < 3; ++x) bitmap.At(x, 1)[0] = 40;  // The bottom row.

    for (const std::string& file : {EncodePng(bitmap), EncodeJpeg(bitmap, 100)}) {
        const auto size = ReadBitmapSize(file);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, 3);
        EXPECT_EQ(size->height, 2);
        EXPECT_FALSE(ReadBitmapSize(file, 2));

        std::vector<uint8_t> rgba(3 * 2 * 4);
        ASSERT_TRUE(DecodeBitmapBottomUp(file, rgba));
        // The first bytes belong to the bottom row, with red 40; the top row follows after 3
        // pixels of 4 bytes. The margin of 12 allows for JPEG's losses.
        EXPECT_NEAR(rgba[0], 40, 12);
        EXPECT_NEAR(rgba[3 * 4], 255, 12);
        EXPECT_EQ(rgba[3], 255);

        // Half the needed 24 bytes is refused rather than filled with one row.
        EXPECT_FALSE(DecodeBitmapBottomUp(file, std::span(rgba).first(3 * 4)));
        EXPECT_FALSE(DecodeBitmapBottomUp(file.substr(0, file.size() / 2), rgba));
    }
    EXPECT_FALSE(ReadBitmapSize("GIF89a"));
}

}  // namespace
}  // namespace cinder
