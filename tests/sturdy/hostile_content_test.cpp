// What strangers share is refused or shown as it is: maps and drawn items whose names climb out of their folder, hold
// tags or break lines, and pictures whose header claims a size that nothing should allocate.

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/json.h"
#include "client/startup/loading/token_store.h"
#include "editor/core/document/custom_item.h"
#include "editor/core/document/map_editor_map.h"
#include "editor/core/workspace/map_editor_shared_items.h"
#include "editor/maps/browser/shared_maps_browser.h"
#include "editor/maps/files/map_editor_storage.h"
#include "editor/maps/items/custom_item_storage.h"
#include "editor/maps/play/destroy_hook.h"
#include "editor/maps/shared_items/shared_items.h"
#include "editor/maps/web/shared_maps_api.h"
#include "engine/assets/pack/bitmap.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/raw_image.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// A stranger's name or title: one that leaves its folder, tags of the text's markup, and line breaks.
struct Hostile {
    std::string author;
    std::string title;
};

/// As many as the browsers' first screen shows whole.
const std::vector<Hostile> kHostile{
    {"Лиса\nвторая", "../x"},
    {"<b>Лиса</b>", "<color=red>Лес\n<size=90>!"},  // Within a shared item title's 30 characters.
    {"<i>Ёж", "..\\..\\x</i>"},
};

uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

/// Base64 of a small PNG whose header claims `side` by `side` pixels.
std::string ClaimingASide(uint32_t side) {
    Bitmap picture(16, 10);
    for (uint8_t& channel : picture.rgba) channel = 200;
    std::string file = EncodePng(picture);
    const auto put = [&file](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>(value >> (24 - 8 * i));
    };
    put(16, side);  // After the signature, the chunk's length and its type.
    put(20, side);
    put(29, Crc32(std::string_view(file).substr(12, 17)));
    return ToBase64(AsBytes(file));
}

/// Every file under `folder`, below it.
std::vector<fs::path> FilesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
}

class HostileSharedContent : public EditorPlay {
protected:
    void SetUp() override {
        SharedMapsApi::SetPending(0);
        for (int32_t id = 1; id <= 40; ++id) SharedMapsApi::ForgetPreview(id);
    }
    void TearDown() override {
        MapEditorController::RequestOpen({}, false, {}, nullptr);
        EditorPlay::TearDown();
    }

    /// Puts one thing up for everyone as `author`'s account, past the client's windows.
    void Upload(const std::string& script, const std::string& author, SharedMapsApi::Fields fields) {
        TokenStore::Save(server.TokenFor(author));
        Object& holder = Object::Create("Seed");
        bool done = false;
        fields.insert(fields.end(), {{"character_name", author}, {"replace_id", "0"}, {"action", "upload"}});
        holder.Add<DestroyHook>().StartRoutine(SharedMapsApi::Post(
            nullptr, script, std::move(fields), std::nullopt, [&done](SharedMapsApi::Response) { done = true; },
            [&done](std::string error) {
                ADD_FAILURE() << error;
                done = true;
            }));
        ASSERT_TRUE(RunUntil([&done] { return done; }, 60s));
        holder.Destroy();
        TokenStore::Save(server.TokenFor("Путник"));
    }

    /// The titles and the information lines of the rows on screen, as they read.
    std::set<std::string> RowTexts(int rows) {
        std::set<std::string> texts;
        for (int row = 0; row < rows; ++row) {
            texts.insert(player.Read(fmt::format("Content/Row[{}]/Title", row)));
            texts.insert(player.Read(fmt::format("Content/Row[{}]/Info", row)));
        }
        return texts;
    }

    /// Whether some text on screen starts with `start`.
    static bool Starts(const std::set<std::string>& texts, const std::string& start) {
        return std::ranges::any_of(texts, [&start](const std::string& text) { return text.starts_with(start); });
    }
};

TEST_F(HostileSharedContent, MapsOfStrangersReadAsTheyWereWrittenAndDownloadIntoTheirFolder) {
    ASSERT_TRUE(ReachCharacterMenu());
    MapEditorMap map;
    map.sizeX = 40;
    map.sizeY = 30;
    map.objects.push_back({.k = "Сарай", .x = 2, .y = 3});
    map.hasSpawn = true;
    for (const Hostile& one : kHostile) {
        map.name = one.title;
        Upload("maps/shared_maps.php", one.author,
               {{"title", one.title}, {"map", map.ToJson()}, {"preview", ClaimingASide(30000)}});
    }
    player.Click("SharedMapsButton");
    ASSERT_TRUE(RunUntil([this] { return SharedMapsBrowser::Current() && player.Finds("SharedMaps/Tab3"); }, 40s));
    const std::set<std::string> texts = RowTexts(static_cast<int>(kHostile.size()));
    for (const Hostile& one : kHostile) {
        EXPECT_TRUE(texts.contains(one.title)) << one.title;
        EXPECT_TRUE(Starts(texts, one.author + " ✓ · ")) << one.author << "\n"
                                                         << fmt::format("{}", fmt::join(texts, "|"));
    }

    // A preview whose header claims 30000 by 30000 is refused before anything is decoded.
    RunFor(2s);
    for (int row = 0; row < std::ssize(kHostile); ++row)
        EXPECT_FALSE(player.Find(fmt::format("Content/Row[{}]/Preview", row)).Require<RawImage>().IsEnabled());
    EXPECT_TRUE(SharedMapsApi::Previews().empty());

    for (int row = 0; row < std::ssize(kHostile); ++row) {
        player.Click(fmt::format("Content/Row[{}]/Action", row));
        ASSERT_TRUE(RunUntil([&] { return player.Read(fmt::format("Content/Row[{}]/Action", row)) == "Войти"; }, 40s));
    }
    // Each download is a file of the downloaded maps' folder, and keeps its title as the stranger wrote it.
    const std::vector<std::string> stored = MapEditorStorage::List(true);
    ASSERT_EQ(stored.size(), kHostile.size());
    std::set<std::string> names;
    for (const std::string& file : stored) {
        EXPECT_EQ(MapEditorStorage::PathOf(file, true).parent_path(), MapEditorStorage::DownloadedDir()) << file;
        const auto loaded = MapEditorStorage::Load(file, true);
        ASSERT_TRUE(loaded) << loaded.error();
        names.insert(loaded->name);
    }
    for (const Hostile& one : kHostile) EXPECT_TRUE(names.contains(one.title)) << one.title;
    const std::vector<fs::path> files = FilesUnder(MapEditorStorage::Dir().parent_path());
    EXPECT_TRUE(std::ranges::none_of(files, [](const fs::path& file) { return file.stem() == "x"; }))
        << "nothing climbed out of the downloaded maps' folder";
}

TEST_F(HostileSharedContent, ItemsOfStrangersReadAsTheyWereWrittenAndHugePicturesAreRefused) {
    ASSERT_TRUE(OpenEditor());
    TokenStore::Save(server.TokenFor("Путник"));
    for (const Hostile& one : kHostile) {
        CustomItem item;
        item.id = CustomItem::NewId();
        item.name = one.title;
        item.kind = 1;
        item.png = CustomItem::Encode(std::vector<uint8_t>(16 * 16 * 4, 180), 16, 16);
        Upload("maps/shared_items.php", one.author, {{"title", one.title}, {"item", ToJson(item)}});
    }
    Service<MapEditorSharedItemsOutlet>().Open(Editor(), [] {});
    ASSERT_TRUE(RunUntil([this] { return player.Finds("SharedItems/Tab3"); }, 40s));
    const std::set<std::string> texts = RowTexts(static_cast<int>(kHostile.size()));
    for (const Hostile& one : kHostile) {
        EXPECT_TRUE(texts.contains(one.title)) << one.title;
        EXPECT_TRUE(Starts(texts, one.author + " · ")) << one.author;
    }
    for (const uint32_t side : {65u, 30000u}) {
        EXPECT_FALSE(SharedItems::DecodePng(ClaimingASide(side))) << side;
        EXPECT_FALSE(SharedMapsApi::DecodePreview(ClaimingASide(side * 5), "x")) << side * 5;
    }
}

}  // namespace
}  // namespace cinder
