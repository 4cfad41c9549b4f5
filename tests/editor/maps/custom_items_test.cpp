// Custom items: how a record from anywhere is cleaned or refused, its cell mask, its picture as pixels and as a
// sprite, and the library of item files, which meets strangers' files too.

#include <gtest/gtest.h>

#include "base/json.h"
#include "editor/core/document/custom_item.h"
#include "editor/maps/items/custom_item_storage.h"
#include "engine/assets/pack/bitmap.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/platform/storage/files.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/application.h"

namespace cinder {
namespace {

// Builds small pictures and item records, changes one part at a time, and checks what CustomItem
// and CustomItemStorage make of them. A record goes through Normalize, which either refuses it or
// corrects its fields in place; its picture stays Base64 text until Decode or GetSprite reads it.
// Sprites come from a cache that outlives the items, so the cache test works with whatever count
// it finds. The storage tests write real files into two folders, picked by a bool, and need both
// to start without items. Tests that obtain sprites or touch files keep an Application alive
// throughout.
std::string Base64Of(std::string_view file) {
    return ToBase64({reinterpret_cast<const uint8_t*>(file.data()), file.size()});
}

/// A picture whose lower left pixel is red and whose upper right one is blue.
std::string Marked(int width, int height) {
    // The vector starts zeroed, so every pixel that isn't marked is transparent black. Rows run
    // from the bottom up, which makes index 0 the lower left pixel and the last four bytes the
    // upper right one: for 2 by 2 that is 16 bytes, with blue at 14 and alpha at 15.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    rgba[0] = 255, rgba[3] = 255;
    const size_t last = rgba.size() - 4;
    rgba[last + 2] = 255, rgba[last + 3] = 255;
    return CustomItem::Encode(rgba, width, height);
}

/// The bytes of a PNG header that claims a size; no pixel data follows.
std::string ClaimedPng(uint32_t width, uint32_t height) {
    std::string file = EncodePng(Bitmap(1, 1));
    // In a PNG the signature, chunk length and chunk type take 16 bytes, then come width and
    // height, four bytes each with the highest first. A width of 30000 is written as 00 00 75 30.
    // The rest of the file stays that of a 1 by 1 picture.
    for (int byte = 0; byte < 4; ++byte) {
        file[16 + byte] = static_cast<char>(width >> (24 - 8 * byte));
        file[20 + byte] = static_cast<char>(height >> (24 - 8 * byte));
    }
    return file;
}

// The baseline record: Normalize accepts it as it is, so a test that changes one field knows that
// field caused the outcome.
CustomItem Valid(std::string id = "abc123") {
    CustomItem item;
    item.id = std::move(id);
    item.name = "Бочка";
    item.png = Marked(2, 2);
    return item;
}

TEST(CustomItemRecords, AnIdMustBeShortDigitsAndLowerCaseLettersAndAPictureMustBeThere) {
    for (const std::string& id :
         std::vector<std::string>{"Abc", "a-b", std::string(25, 'a'), "", "../x", "a/b", "ab.json"}) {
        CustomItem item = Valid(id);
        // A blank name is one that Normalize would replace in an accepted record. Finding it
        // untouched shows that a refused id leaves the record unmodified.
        item.name = "  ";
        EXPECT_FALSE(item.Normalize()) << id;
        EXPECT_EQ(item.name, "  ") << "unchanged " << id;
    }
    // 12 + 12 = 24 characters is the longest id accepted; the 25 letters above are one too many.
    CustomItem longest = Valid(std::string(12, 'z') + std::string(12, '9'));
    EXPECT_TRUE(longest.Normalize());
    CustomItem blank = Valid();
    blank.png.clear();
    EXPECT_FALSE(blank.Normalize());
    CustomItem garbled = Valid();
    // Normalize only asks that the picture text isn't empty. Text that is no picture passes it and
    // is refused later, by Decode and GetSprite.
    garbled.png = "не картинка";
    EXPECT_TRUE(garbled.Normalize());
    EXPECT_FALSE(garbled.Decode());
    EXPECT_FALSE(garbled.GetSprite());
}

TEST(CustomItemRecords, AreCleanedAndClampedInPlace) {
    // Rows pair a change with the state expected after Normalize. In the row cut at a space, 28 +
    // 3 + 1 = 32 characters are cut to 30, which leaves two trailing spaces, and trimming gives
    // 28. Numbers are clamped and long names shortened, but a cell mask or base key that breaks a
    // rule is dropped whole: a 49 character key isn't cut to 48. A mask needs cw * ch digits, so
    // "12" fails for 3 by 1.
    const struct {
        std::function<void(CustomItem&)> set;
        std::function<bool(const CustomItem&)> holds;
        std::string_view what;
    } cases[] = {
        {[](auto& i) { i.name = "   "; }, [](auto& i) { return i.name == "Без названия"; }, "spaces"},
        {[](auto& i) { i.name = "<><>"; }, [](auto& i) { return i.name == "Без названия"; }, "brackets"},
        {[](auto& i) { i.name = "<b>Ящик</b>"; }, [](auto& i) { return i.name == "bЯщик/b"; }, "markup"},
        {[](auto& i) { i.name = std::string(40, 'x'); }, [](auto& i) { return i.name == std::string(30, 'x'); },
         "long"},
        // Departs: cleaning trims before the cut only; a cut that ends at a space is trimmed again, so that a file
        // that was cleaned reads back the same.
        {[](auto& i) { i.name = std::string(28, 'x') + "   y"; },
         [](auto& i) { return i.name == std::string(28, 'x'); }, "cut at a space"},
        {[](auto& i) { i.kind = 7; }, [](auto& i) { return i.kind == 0; }, "kind"},
        {[](auto& i) { i.w = 0, i.h = 100; }, [](auto& i) { return i.w == 1 && i.h == 64; }, "size"},
        {[](auto& i) { i.units = 0.1f; }, [](auto& i) { return i.units == 0.5f; }, "narrow"},
        {[](auto& i) { i.units = 9; }, [](auto& i) { return i.units == 8; }, "wide"},
        {[](auto& i) { i.kind = 1, i.fw = i.fh = 2; }, [](auto& i) { return i.fw == 0 && i.fh == 0; }, "item"},
        {[](auto& i) { i.fw = 3, i.fh = 0; }, [](auto& i) { return i.fw == 0 && i.fh == 0; }, "flat"},
        {[](auto& i) { i.fw = 6, i.fh = 2; }, [](auto& i) { return i.fw == 4 && i.fh == 2; }, "big"},
        {[](auto& i) { i.cells = "000", i.cw = 3, i.ch = 1; }, [](auto& i) { return !i.HasCells(); }, "empty mask"},
        {[](auto& i) { i.cells = "06", i.cw = 2, i.ch = 1; }, [](auto& i) { return !i.HasCells(); }, "digit 6"},
        {[](auto& i) { i.cells = "12", i.cw = 3, i.ch = 1; }, [](auto& i) { return !i.HasCells(); }, "length"},
        {[](auto& i) { i.kind = 1, i.cells = "2", i.cw = i.ch = 1; }, [](auto& i) { return !i.HasCells(); }, "on item"},
        {[](auto& i) { i.cells = "2", i.cw = i.ch = 1, i.cax = 25; }, [](auto& i) { return i.cw == 0; }, "anchor"},
        {[](auto& i) { i.cells = "2", i.cw = i.ch = 1, i.cax = 24; }, [](auto& i) { return i.HasCells(); }, "kept"},
        {[](auto& i) { i.baseKey = std::string(49, 'k'); }, [](auto& i) { return !i.HasBase(); }, "key 49"},
        {[](auto& i) { i.baseKey = std::string(48, 'k'); }, [](auto& i) { return i.baseKey.size() == 48; }, "key 48"},
    };
    for (const auto& each : cases) {
        CustomItem item = Valid();
        each.set(item);
        // Normalize must still return true here: faults in these fields are corrected and never
        // cost the whole record.
        ASSERT_TRUE(item.Normalize()) << each.what;
        EXPECT_TRUE(each.holds(item)) << each.what;
    }
}

TEST(CustomItemRecords, TheirJsonListsTheFieldsInOrderAndReadsBack) {
    const CustomItem item = Valid();
    const auto json = Json::Parse(ToJson(item)).value();
    std::string names;
    // A space follows each name, the last one included, hence the trailing space in the expected
    // text. Adding, renaming or moving a field breaks this comparison.
    for (const auto& member : json.Members()) names += member.name + " ";
    EXPECT_EQ(names, "id name desc kind w h units fw fh cells cw ch cax cay png baseKey baseName ");
    EXPECT_EQ(FromJson<CustomItem>(ToJson(item)).value(), item);
    EXPECT_EQ(ToJson(item).find(' '), std::string::npos) << "no white space but in the texts";
}

TEST(CustomItemKeys, NameCustomItemsByTheirIds) {
    EXPECT_EQ(Valid("abc").Key(), "ci:abc");
    EXPECT_EQ(CustomItem::IdOfKey("ci:abc").value_or(""), "abc");
    // The prefix counts only with its colon, so a bare "ci" yields no id.
    EXPECT_FALSE(CustomItem::IdOfKey("ci"));
    EXPECT_FALSE(CustomItem::IdOfKey("item:abc"));
    const std::string id = CustomItem::NewId();
    EXPECT_EQ(id.size(), 12u);
    EXPECT_TRUE(CustomItem::IsValidId(id));
    EXPECT_NE(id, CustomItem::NewId());
}

TEST(CustomItemCells, TakeThePaintedBoxAndStandOnTheObjectsOwnCell) {
    CustomItem item = Valid();
    item.fw = item.fh = 2;
    // The zero at (5, 5) isn't painted and doesn't stretch the box, which spans x from -1 to 1 and
    // y from 0 to 1. Row y = 0 comes first as "200", then "005", where 9 is clamped to 5. The
    // object's own cell (0, 0) lies one column into the box, so the anchor is (1, 0). Setting a
    // mask also clears the plain footprint.
    item.SetCells({{{-1, 0}, 2}, {{1, 1}, 9}, {{5, 5}, 0}});
    EXPECT_EQ(item.cw, 3);
    EXPECT_EQ(item.ch, 2);
    EXPECT_EQ(item.cells, "200005");
    EXPECT_EQ(item.cax, 1);
    EXPECT_EQ(item.cay, 0);
    EXPECT_EQ(item.fw, 0);
    EXPECT_TRUE(item.ValidCells());

    CustomItem wide = Valid();
    wide.fw = 3, wide.fh = 1;
    // Columns 0 to 12 make a box 13 wide, which is too large. The mask is then refused and the
    // footprint of 3 stays in force.
    wide.SetCells({{{0, 0}, 2}, {{12, 0}, 2}});
    EXPECT_FALSE(wide.HasCells());
    EXPECT_EQ(wide.fw, 3);
    wide.SetCells({});
    EXPECT_FALSE(wide.HasCells());
}

TEST(CustomItemPictures, KeepTheBottomRowFirstAndRefuseWhatIsTooLargeByTheHeader) {
    const Application app;
    CustomItem item = Valid();
    item.png = Marked(3, 2);
    const auto pixels = item.Decode();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 3);
    EXPECT_EQ(pixels->height, 2);
    EXPECT_EQ(pixels->rgba[0], 255) << "red at the bottom left";
    // The last pixel's blue byte is two before the end: of 24 bytes, index 22.
    EXPECT_EQ(pixels->rgba[pixels->rgba.size() - 2], 255) << "blue at the top right";
    // Encoding the decoded pixels again must give the same file bytes, so a round trip neither
    // flips rows nor changes colours.
    EXPECT_EQ(FromBase64(Marked(3, 2)).value(), FromBase64(CustomItem::Encode(pixels->rgba, 3, 2)).value());

    // Departs from decoding a stranger's picture before its size is tested: the header says it first.
    for (const std::string& png : {Marked(65, 10), Base64Of(ClaimedPng(30000, 30000)), Base64Of(ClaimedPng(0, 4))}) {
        // Such a picture is refused for its size alone, be it too wide, enormous or zero. At four
        // bytes a pixel, 30000 by 30000 would take 3.6 billion bytes to decode.
        CustomItem large = Valid();
        large.png = png;
        EXPECT_FALSE(large.Decode());
        EXPECT_FALSE(large.GetSprite());
    }
}

TEST(CustomItemPictures, ShareASpriteAsWideAsTheirUnitsUntilTheCacheIsFull) {
    const Application app;
    CustomItem narrow = Valid("same");
    narrow.png = Marked(8, 8);
    narrow.units = 2;
    CustomItem wide = narrow;
    wide.units = 1;
    const Asset<Sprite> first = narrow.GetSprite();
    ASSERT_TRUE(first);
    EXPECT_EQ(narrow.GetSprite(), first);
    // The id and picture are the same, so units must be part of what tells cached sprites apart;
    // otherwise one item would be drawn at the other's width.
    EXPECT_NE(wide.GetSprite(), first);
    // Eight pixels across 2 units give 4 pixels per unit, and across 1 unit give 8.
    EXPECT_FLOAT_EQ(first->PixelsPerUnit() * 2, wide.GetSprite()->PixelsPerUnit());
    EXPECT_EQ(first->Pivot().y, 0);

    // Each new id adds an entry until the cache drops its old ones, seen as a count back at 1 or
    // less. The bound of 310 ends the loop if that never happens.
    for (int each = 0; each < 310 && CustomItem::CachedSprites() > 1; ++each) {
        CustomItem other = narrow;
        other.id = "n" + std::to_string(each);
        ASSERT_TRUE(other.GetSprite());
    }
    EXPECT_LE(CustomItem::CachedSprites(), CustomItem::kMostCachedSprites + 1);
    // The handle in first keeps its sprite and texture alive after the cache lets go of them.
    EXPECT_EQ(first->GetTexture()->Width(), 8) << "a dropped sprite stays usable";
}

class CustomItemLibrary : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the Application exists before the test
    // body runs and goes away after it.
    const Application app;
};

TEST_F(CustomItemLibrary, ListsOnlyUsableItemsOfItsOwnFolder) {
    EXPECT_TRUE(CustomItemStorage::List(false).empty());
    ASSERT_TRUE(CustomItemStorage::Save(Valid("older"), false));
    ASSERT_TRUE(CustomItemStorage::Save(Valid("newer"), false));
    ASSERT_TRUE(CustomItemStorage::Save(Valid("fetched"), true));
    // Two saves in quick succession may get the same file time. Setting one back by an hour makes
    // the newest-first order certain.
    std::filesystem::last_write_time(*CustomItemStorage::PathOf("older", false),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(ReplaceFile(CustomItemStorage::Dir() / "empty.json", std::string_view()));
    CustomItem unsafe = Valid();
    unsafe.id = "Bad-Id";
    // ToJson writes the record without normalizing it, so the refused id reaches the file, whose
    // own name is acceptable.
    ASSERT_TRUE(ReplaceFile(CustomItemStorage::Dir() / "bad.json", ToJson(unsafe)));
    // Leading spaces are legal JSON and a valid item follows them, so only the file's size can
    // keep it off the list.
    ASSERT_TRUE(ReplaceFile(CustomItemStorage::Dir() / "huge.json",
                            std::string(CustomItemStorage::kLargestFile + 1, ' ') + ToJson(Valid("huge"))));

    std::vector<std::string> ids;
    for (const CustomItem& item : CustomItemStorage::List(false)) ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"newer", "older"}));
    ASSERT_EQ(CustomItemStorage::List(true).size(), 1u);
    EXPECT_EQ(CustomItemStorage::Find("fetched", true).value_or(CustomItem{}).name, "Бочка");

    CustomItemStorage::Delete("older", false);
    // Deleting an id that has no file does nothing.
    CustomItemStorage::Delete("never", false);
    EXPECT_FALSE(CustomItemStorage::Find("older", false));
}

// Departs from joining any id into a path: an id that no item may have finds, saves and deletes nothing.
TEST_F(CustomItemLibrary, AnIdThatNoItemMayHaveNamesNoFile) {
    // An item named x in both folders gives a wrongly joined path such as "../x" a real file to
    // hit. "X" matters where file names ignore case.
    ASSERT_TRUE(CustomItemStorage::Save(Valid("x"), false));
    ASSERT_TRUE(CustomItemStorage::Save(Valid("x"), true));
    for (const std::string_view id : {"../x", "Скачанные/x", "", "X"}) {
        EXPECT_FALSE(CustomItemStorage::PathOf(id, true)) << id;
        EXPECT_FALSE(CustomItemStorage::Find(id, true)) << id;
        CustomItemStorage::Delete(id, true);
    }
    // Still finding x here shows that the deletions above didn't reach the other folder.
    EXPECT_TRUE(CustomItemStorage::Find("x", false));
    // Everything but the id is valid, so the id alone makes Save fail.
    CustomItem outside = Valid();
    outside.id = "../x";
    EXPECT_FALSE(CustomItemStorage::Save(outside, true));
}

}  // namespace
}  // namespace cinder
