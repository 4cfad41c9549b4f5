/*
 * Exercises the map files on the real file system: how a map's name becomes a file name, what
 * saving, loading, listing and deleting do with that file, and how a marker file hands over a
 * received map. The bool at the end of calls such as Exists and List picks the folder, false for
 * own maps and true for downloaded ones. Some tests write raw text straight to the paths that the
 * storage reports, so that loading also meets content that no save produced. Several tests count
 * on finding no map files when they start.
 */
#include "editor/maps/files/map_editor_storage.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "editor/maps/files/map_editor_share.h"
#include "engine/platform/storage/files.h"
#include "engine/scene/application.h"

namespace cinder {
namespace {

class MapFiles : public testing::Test {
protected:
    // The object mixes a fraction, a negative number, Cyrillic text and a set flag, so a round
    // trip that loses any of them shows up when the JSON texts are compared.
    static MapEditorMap Named(std::string name) {
        MapEditorMap map;
        map.name = std::move(name);
        map.objects.push_back({"Береза", 1.25f, -0.1f, true});
        return map;
    }

    const Application app;
};

TEST(MapFileNames, AreSafeForTheFolderAndTheSameWhenCleanedAgain) {
    // Holds 47 letters, one less than the 48 that a file name keeps, so the next character lands
    // on the limit. With " tail" the cut leaves 47 letters and a space, and the space is then
    // trimmed. The emoji would need units 48 and 49, so it is dropped whole.
    const std::string long48(47, 'a');
    std::string cyrillic47;
    // Each of these letters is two bytes in UTF-8 but one UTF-16 unit. With two more there are 49
    // units, of which 48 stay; a limit counted in bytes would already cut after 24 letters.
    for (int each = 0; each < 47; ++each) cyrillic47 += "б";
    const struct {
        std::string name;
        std::string file;
    } cases[] = {
        {"", "Без названия"},
        {"   ", "Без названия"},
        {"a/b", "a_b"},
        {"  Лагерь у реки ", "Лагерь у реки"},
        {std::string("a\0b", 3), "a_b"},
        {std::string(60, 'x'), std::string(48, 'x')},
        // Departs from cutting last: a name cut after a space is trimmed again, so that its file can be found by it.
        {long48 + " tail", long48},
        // Never half of a character that takes two UTF-16 units.
        {long48 + "😀", long48},
        {cyrillic47 + "вг", cyrillic47 + "в"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(MapEditorStorage::Sanitize(each.name), each.file) << each.name;
        // Exists cleans the name it is given, as "a/b" shows in the next test, so a name that is
        // already clean must come out unchanged or its file would be missed.
        EXPECT_EQ(MapEditorStorage::Sanitize(each.file), each.file) << each.file;
    }
}

TEST_F(MapFiles, ASavedMapReopensWithTheSameTextUnderItsFileName) {
    MapEditorMap map = Named("a/b");
    // Save sets the version on the caller's map: 7 goes in and 1 is left. The text comparisons
    // further down therefore use the map as Save left it.
    map.version = 7;
    ASSERT_TRUE(MapEditorStorage::Save(map));
    EXPECT_EQ(map.version, 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(MapEditorStorage::Dir() / "a_b.json"));
    EXPECT_TRUE(MapEditorStorage::Exists("a/b", false));
    EXPECT_FALSE(MapEditorStorage::Exists("a/b", true));

    const auto loaded = MapEditorStorage::Load("a_b");
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded->name, "a_b");  // An own map is named after its file.
    MapEditorMap again = *loaded;
    // Loading took the name from the file, so the first name is put back before the whole texts
    // are compared.
    again.name = map.name;
    EXPECT_EQ(again.ToJson(), map.ToJson());
    EXPECT_EQ(ReadFileText(MapEditorStorage::PathOf("a_b", false)).value(), map.ToJson());
}

TEST_F(MapFiles, ADownloadedMapKeepsTheNameItHolds) {
    MapEditorMap map = Named("Их карта");
    ASSERT_TRUE(MapEditorStorage::Save(map, "file", true));
    EXPECT_EQ(MapEditorStorage::Load("file", true)->name, "Их карта");
    EXPECT_EQ(MapEditorStorage::List(true), std::vector<std::string>{"file"});
    EXPECT_TRUE(MapEditorStorage::List(false).empty());
}

TEST_F(MapFiles, AreListedNewestFirstAndDeletedByName) {
    EXPECT_TRUE(MapEditorStorage::List(false).empty());
    for (const char* name : {"старая", "средняя", "новая"}) {
        MapEditorMap map = Named(name);
        ASSERT_TRUE(MapEditorStorage::Save(map));
        const auto path = MapEditorStorage::PathOf(name, false);
        // The three saves may fall within one tick of the file clock. The list's size grows with
        // each save, so the files are moved 1, 2 and 3 seconds ahead and their order is certain.
        std::filesystem::last_write_time(
            path, std::filesystem::last_write_time(path) + std::chrono::seconds(MapEditorStorage::List(false).size()));
    }
    ASSERT_TRUE(ReplaceFile(MapEditorStorage::Dir() / "notes.txt", std::string_view("-")));
    EXPECT_EQ(MapEditorStorage::List(false), (std::vector<std::string>{"новая", "средняя", "старая"}));
    MapEditorStorage::Delete("средняя", false);
    // Deleting a name that has no file changes nothing in the list.
    MapEditorStorage::Delete("нет такой", false);
    EXPECT_EQ(MapEditorStorage::List(false), (std::vector<std::string>{"новая", "старая"}));
}

TEST_F(MapFiles, AMapThatCannotBeReadSaysWhy) {
    EXPECT_FALSE(MapEditorStorage::Load("нет такой"));
    ASSERT_TRUE(ReplaceFile(MapEditorStorage::PathOf("пустая", false), std::string_view("")));
    EXPECT_EQ(MapEditorStorage::Load("пустая").error(), "mapeditor.files.empty_file");
    ASSERT_TRUE(ReplaceFile(MapEditorStorage::PathOf("битая", false), std::string_view("{\"objects\": [")));
    EXPECT_FALSE(MapEditorStorage::Load("битая"));
}

TEST_F(MapFiles, ALoadedMapIsNormalised) {
    // Values out of range are brought into it and not refused: 20.5 loses its fraction, 5000 is
    // held at 1000 and shore 9 at 1.
    ASSERT_TRUE(ReplaceFile(MapEditorStorage::PathOf("чужая", false),
                            std::string_view(R"({"sizeX": 20.5, "sizeY": 5000, "shore": 9})")));
    const auto map = MapEditorStorage::Load("чужая").value();
    EXPECT_EQ(map.sizeX, 20);
    EXPECT_EQ(map.sizeY, 1000);
    EXPECT_EQ(map.shore, 1);
}

TEST_F(MapFiles, ASaveWhereTheFolderCannotBeSaysWhy) {
    // A plain file takes the folder's own path, so the folder cannot be made. Save must report
    // that as an error text, and List must still answer with an empty list.
    ASSERT_TRUE(ReplaceFile(MapEditorStorage::Dir(), std::string_view("not a folder")));
    MapEditorMap map = Named("карта");
    const auto saved = MapEditorStorage::Save(map);
    ASSERT_FALSE(saved);
    EXPECT_FALSE(saved.error().empty());
    EXPECT_TRUE(MapEditorStorage::List(false).empty());
}

TEST_F(MapFiles, TheImportMarkerNamesAReceivedMapOnce) {
    EXPECT_FALSE(MapEditorShare::TakeLastImported());
    MapEditorShare::RegisterImportDir();
    EXPECT_TRUE(std::filesystem::is_directory(MapEditorStorage::DownloadedDir()));
    const auto marker = MapEditorStorage::DownloadedDir() / std::string(MapEditorShare::kMarkerName);
    ASSERT_TRUE(ReplaceFile(marker, std::string_view(" пришла \n")));
    EXPECT_FALSE(MapEditorShare::TakeLastImported());  // No such map: the marker goes all the same.
    EXPECT_FALSE(std::filesystem::exists(marker));

    MapEditorMap map = Named("пришла");
    ASSERT_TRUE(MapEditorStorage::Save(map, "пришла", true));
    // Now that the map exists the marker gives its name, but the first call uses it up and the
    // second gets nothing.
    ASSERT_TRUE(ReplaceFile(marker, std::string_view("пришла")));
    EXPECT_EQ(MapEditorShare::TakeLastImported(), "пришла");
    EXPECT_FALSE(MapEditorShare::TakeLastImported());
}

}  // namespace
}  // namespace cinder
