/*
 * Turns map names into file paths and carries maps between those files and memory as JSON text.
 * Saving, loading, deleting and looking up a map all build their path with `PathOf`, and so agree
 * on the file that a name means. The `downloaded` flag chooses between two folders, one inside the
 * other.
 */
#include "editor/maps/files/map_editor_storage.h"

#include <system_error>

#include "base/log.h"
#include "base/text.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/storage/folders.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

constexpr std::string_view kOwnFolder = "Карты";
constexpr std::string_view kDownloadedFolder = "Скачанные";
constexpr std::string_view kSuffix = ".json";

/// What no file name of this platform may hold.
bool IsForbidden(char32_t character) {
    // A slash would split one name into folders, and a zero character would end the path early in
    // system calls.
    return character == U'\0' || character == U'/';
}

/// The longest start of `text` that has at most `units` UTF-16 units and ends between two characters.
std::string CutToUtf16(std::string_view text, int units) {
    // `offset` moves on only after a character is known to fit. With 3 units, two letters use 2;
    // an emoji after them would bring the count to 4, so it is dropped whole and the two letters
    // remain.
    size_t offset = 0;
    int used = 0;
    while (offset < text.size()) {
        size_t next = offset;
        const char32_t character = NextCodePoint(text, next);
        used += character > 0xFFFF ? 2 : 1;
        if (used > units) break;
        offset = next;
    }
    return std::string(text.substr(0, offset));
}

}  // namespace

namespace MapEditorStorage {

// Paths of this platform are UTF-8 bytes.
std::filesystem::path Dir() {
    return Service<Folders>().Data() / std::string(kOwnFolder);
}

std::filesystem::path DownloadedDir() {
    return Dir() / std::string(kDownloadedFolder);
}

std::filesystem::path DirOf(bool downloaded) {
    return downloaded ? DownloadedDir() : Dir();
}

std::filesystem::path PathOf(std::string_view name, bool downloaded) {
    // "a/b" and "a_b" both lead to "a_b.json", since the cleaned name decides the file.
    return DirOf(downloaded) / (Sanitize(name) + std::string(kSuffix));
}

std::string Sanitize(std::string_view name) {
    if (IsBlank(name)) return std::string(kUnnamed);
    std::string clean;
    clean.reserve(name.size());
    size_t offset = 0;
    while (offset < name.size()) {
        const char32_t character = NextCodePoint(name, offset);
        AppendCodePoint(clean, IsForbidden(character) ? U'_' : character);
    }
    // Cutting may leave a space at the end, which a name read back and trimmed again would no longer have.
    return Trim(CutToUtf16(Trim(clean), kLongestName));
}

std::vector<std::string> List(bool downloaded) {
    std::vector<std::string> names;
    std::error_code error;
    for (const std::filesystem::path& path : ListFilesNewestFirst(DirOf(downloaded), kSuffix, error)) {
        // The stem loses the last suffix alone: "a.b.json" is listed as "a.b".
        names.push_back(path.stem().string());
    }
    if (error) Log::Warning("[Редактор карт] Список карт: {}", error.message());
    return names;
}

Result<void> Save(MapEditorMap& map) {
    return Save(map, map.name, false);
}

Result<void> Save(MapEditorMap& map, std::string_view fileName, bool downloaded) {
    if (auto made = CreateFolders(DirOf(downloaded)); !made) return made;
    // Set after the folder is made, so a failure there leaves the caller's map unchanged.
    map.version = 1;
    return ReplaceFile(PathOf(fileName, downloaded), map.ToJson());
}

Result<MapEditorMap> Load(std::string_view name, bool downloaded) {
    const auto text = ReadFileText(PathOf(name, downloaded));
    if (!text) return Fail(text.error());
    // The text "null" is well-formed JSON that holds no map, so it counts as empty.
    if (IsBlank(*text) || Trim(*text) == "null") return Fail("mapeditor.files.empty_file");
    auto map = MapEditorMap::FromJson(*text);
    if (!map) return Fail(map.error());
    map->Normalize();
    // The name is taken as asked for, not in its cleaned form.
    if (!downloaded) map->name = std::string(name);
    return map;
}

void Delete(std::string_view name, bool downloaded) {
    if (auto removed = RemoveFile(PathOf(name, downloaded)); !removed)
        Log::Warning("[Редактор карт] Удаление: {}", removed.error());
}

bool Exists(std::string_view name, bool downloaded) {
    std::error_code error;
    // With the error code passed in, a missing file or a failed query gives false and throws
    // nothing.
    return std::filesystem::is_regular_file(PathOf(name, downloaded), error);
}

}  // namespace MapEditorStorage
}  // namespace cinder
