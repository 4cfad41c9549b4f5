/*
 * Writes small projects, bakes them through the whole pipeline and checks what comes out: the keys
 * of entries, merged texts, messages for broken sources, and the pack files on disk. Bake yields
 * one pack by name, and Faults yields the message of a failed bake or an empty string. Sources
 * stay in the test's folder between bakes, so a test that bakes again sees its earlier files
 * unless it overwrites or removes them.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "base/json_value.h"
#include "base/xml.h"
#include "tests/tools/bake/project_fixture.h"

namespace cinder::bake {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using BakePipeline = ProjectFixture;

TEST_F(BakePipeline, KeysComeFromThePathOrTheDocument) {
    Write("assets/items/res/Данные/items.json", "{}");
    Write("assets/a.xml", R"(<object key="Prefabs/Куст"/>)");
    // A document without a key of its own is split: each keyed child becomes an entry.
    Write("assets/b.xml", "<resources>\n<clip key=\"A\"><at/></clip>\n<!-- next -->\n<clip key=\"B\"/>\n</resources>");
    Write("assets/packs/winter/res/Snow.txt", "snow");

    const Pack pack = Bake();
    // The localization and catalog entries are there although the project has no .texts file.
    EXPECT_THAT(pack.List(EntryKind::Text),
                ElementsAre("Localization/en", "Localization/ru", "Settings/ContentCatalog", "Данные/items"));
    EXPECT_THAT(pack.List(EntryKind::Xml), ElementsAre("A", "B", "Prefabs/Куст"));
    EXPECT_EQ(XmlElement::Parse(pack.Read(EntryKind::Xml, "A")->bytes, "b").children.size(), 1u);
    EXPECT_EQ(XmlElement::Parse(pack.Read(EntryKind::Xml, "B")->bytes, "b").place.ToString(), "b:4");
    EXPECT_THAT(Bake("winter").List(EntryKind::Text), ElementsAre("Snow"));
}

TEST_F(BakePipeline, MergesTheTextsOfAllAreas) {
    // Columns are key, Russian, English. `\s` keeps a space that trimming would take, and `\|` is
    // a bar inside a text. {0} and {0:N0} count as the same placeholder, and the doubled braces as
    // none.
    Write("assets/a.texts", "# A comment.\nhello | Привет,  {0}\\s | Hi\\n{0:N0} \\| {{1}}\nok | Да | Yes\n");
    Write("assets/b.texts", "ok | Да | Yes\n");
    Write("assets/res/W.xml", R"(<label text="@ok" hint="@${key}"/>)");
    // Only "hello" is a key to look up here. The joined "rank.", the call on URL and the one in a
    // comment have no text, and baking would fail if they were taken for keys.
    Write("src/a.cpp", "L::T(\n  \"hello\", 1); L::T(\"rank.\" + id); URL::T(\"x\");\n/// L::T(\"example\")");

    const Pack pack = Bake();
    EXPECT_EQ(Json::Parse(pack.Read(EntryKind::Text, "Localization/ru")->bytes).value()["hello"],
              Json("Привет,  {0} "));
    EXPECT_EQ(Json::Parse(pack.Read(EntryKind::Text, "Localization/en")->bytes).value()["hello"],
              Json("Hi\n{0:N0} | {{1}}"));
}

TEST_F(BakePipeline, AFaultNamesItsFileAndLine) {
    const struct {
        std::string path, text, fault;
    } cases[] = {
        {"assets/a.texts", "\nkey | Текст", ":2: expected: key"},
        {"assets/a.texts", "key | Текст | ", ":1: expected: key"},
        {"assets/a.texts", "key | {0} из {1} | {0}", ":1: the texts of \"key\" differ"},
        {"assets/a.texts", "key | А | A\nkey | Б | B", ":2: \"key\" already has another text"},
        {"src/a.cpp", "\nL::T(\"no.text\");", ":2: no .texts file has the key \"no.text\""},
        {"assets/res/a.xml", "<a>\n<b text=\"@no.text\"/></a>", ":2: no .texts file"},
        {"assets/res/a.xml", "<a>\n\n<b></a>", ":3: "},
        {"assets/res/a.json", "{", ": "},
        {"assets/a.json", "{}", ": this file has no key"},
        {"assets/a.psd", "", ": no baker"},
        {"assets/res/a.png", "PNG?", ": the file is not a readable"},
        {"assets/a.fonts", "font F Absent.ttf", ":1: the font Absent.ttf is not installed"},
        {"assets/a.art", "include absent.inc", ":1: there is no file assets/absent.inc"},
        {"assets/a.art", "shapes A\n  rect pink3 0 0 1 1", ":2: \"pink3\" is not a paint"},
        {"assets/a.art", "shapes A\n  rect red3 0 0 1", ":2: rect needs 5 values"},
        {"assets/a.art", "shapes A\n  rect red3 0 0 1 1/0", ":2: \"1/0\" is not a number"},
        {"assets/a.art", "shapes A\n  rect $c 0 0 1 1", ":2: $c has no value"},
        {"assets/a.art", "shapes A sise=3", ":1: shapes has no option \"sise\""},
        {"assets/a.art", "shapes A\n  grid\n  | a", ":2: the grid's letter a has no paint"},
        {"assets/a.art", "shapes A\n  place A 0 0", ":2: \"A\" is placed inside itself"},
        {"assets/a.art", "part P\n  use P\nshapes A\n  use P", ":2: the part P uses itself"},
        {"assets/a.art", "shapes A\nshapes A", ":2: the atlas page \"A\" is already made"},
        {"assets/a.art", "solid A\n  box cheese 0 0 0 1 1 1", ":2: there is no material"},
        {"assets/a.art", "solid A", ":1: the picture is empty"},
    };
    // Each fault begins right after the path, so the match also proves that the message names this
    // file.
    for (const auto& [path, text, fault] : cases) {
        Write(path, text);
        EXPECT_THAT(Faults(), HasSubstr(path + fault));
        // Without this the broken file would still be there in the next case and add its own
        // message.
        fs::remove(folder.Path() / path);
    }
}

TEST_F(BakePipeline, ANamedAtlasGathersItsFoldersOfOnePackAndServesNoOtherPack) {
    Write("assets/a/a.art", "shapes A atlas=Figures\n  rect red3 0 0 1 1");
    Write("assets/b/b.art", "shapes B atlas=Figures\n  rect red3 0 0 1 1");
    EXPECT_THAT(Bake().List(EntryKind::Page), ElementsAre("Atlases/Figures/1"));

    Write("assets/packs/winter/c.art", "shapes C atlas=Figures\n  rect red3 0 0 1 1");
    EXPECT_THAT(Faults(), HasSubstr("the atlas \"Figures\" is already made for another pack"));
}

// Neither file can be baked, and the first failure must not keep the second from being reported.
TEST_F(BakePipeline, ReportsTheFaultsOfAllFilesTogether) {
    Write("assets/a.art", "blob A");
    Write("assets/b.art", "blob B");
    EXPECT_THAT(Faults(), AllOf(HasSubstr("a.art:1"), HasSubstr("b.art:1")));
}

TEST_F(BakePipeline, TheCacheNeverChangesTheResult) {
    // A new pipeline without a cache folder gives the result to compare with.
    const auto uncached = [&] { return Pipeline(folder.Path(), Cache({})).BuildPacks(); };
    Write("assets/dot.inc", "part Dot\n  dots red3 1 1");
    Write("assets/a.art", "include dot.inc\nshapes B\n  use Dot\ntuft A");
    const auto first = pipeline.BuildPacks();
    EXPECT_TRUE(pipeline.BuildPacks() == first && uncached() == first);

    // Cuts the kept files to 30 bytes; damaged entries must be noticed and baked afresh, not used.
    for (const auto& kept : fs::directory_iterator(folder.Path() / "cache")) fs::resize_file(kept, 30);
    EXPECT_TRUE(pipeline.BuildPacks() == first);

    // Only the included file changes. The cache must take includes into account, or a.art, itself
    // untouched, would give its old sprite.
    Write("assets/dot.inc", "part Dot\n  dots blue3 1 1");
    EXPECT_TRUE(pipeline.BuildPacks() != first && pipeline.BuildPacks() == uncached());
}

TEST_F(BakePipeline, RemovesAPackWhoseSourcesAreGone) {
    const fs::path data = folder.Path() / "data";
    Write("assets/packs/winter/res/Snow.txt", "snow");
    pipeline.WritePacks(data);
    EXPECT_TRUE(fs::exists(data / "winter.pack"));

    fs::remove_all(folder.Path() / "assets/packs");
    // The second run deletes the pack file that no longer has sources, yet writes main.pack, which
    // has none in this project either.
    pipeline.WritePacks(data);
    EXPECT_FALSE(fs::exists(data / "winter.pack"));
    EXPECT_TRUE(fs::exists(data / "main.pack"));
}

}  // namespace
}  // namespace cinder::bake
