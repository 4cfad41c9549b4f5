#include "client/modes/dungeons/floor_cache.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "base/log.h"
#include "base/text.h"
#include "engine/assets/resources.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/storage/folders.h"
#include "engine/scene/service.h"

namespace cinder::DungeonRoomData {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFolder = "DungeonRoomsData";
constexpr std::string_view kRoomsFile = "rooms.bytes";
constexpr std::string_view kGridFile = "grid.bytes";
constexpr std::string_view kVersionFile = "version.txt";

/// Floor key to the version that the server declared, for this run.
struct ExpectedVersions {
    std::map<std::string, std::string, std::less<>> versions;
};

/// The one parsed floor held in memory, by floor name.
struct HeldFloor {
    std::string _cachedFloorName;
    std::shared_ptr<const Floor> _cachedFloor;
};

const std::string* ExpectedVersion(std::string_view floorKey) {
    const auto& versions = Service<ExpectedVersions>().versions;
    const auto found = versions.find(floorKey);
    return found == versions.end() ? nullptr : &found->second;
}

fs::path FloorFolder(std::string_view floorKey) {
    return CacheRoot() /
           fs::path(std::u8string_view(reinterpret_cast<const char8_t*>(floorKey.data()), floorKey.size()));
}

bool Exists(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error);
}

/// Whether the cached copy of a floor may serve: it may while the server has declared no version for it, once it is
/// whole. The version file is written last, so a copy without one is an update that was cut off, with the files of
/// two versions side by side.
bool CacheServes(std::string_view floorKey) {
    const std::string* expected = ExpectedVersion(floorKey);
    return expected == nullptr ? Exists(FloorFolder(floorKey) / kVersionFile) : HasCachedFloor(floorKey, *expected);
}

}  // namespace

bool IsSafeFloorKey(std::string_view key) {
    if (key.empty() || key == "." || key == "..") return false;
    return std::ranges::none_of(key, [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

std::optional<std::string> LastSegment(std::string_view path) {
    if (path.empty()) return std::nullopt;
    std::string text(path);
    std::ranges::replace(text, '\\', '/');
    while (text.ends_with('/')) text.pop_back();
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

fs::path CacheRoot() {
    return Service<Folders>().Data() / kFolder;
}

void SetExpectedVersion(std::string_view floorKey, std::string_view version) {
    if (!IsSafeFloorKey(floorKey)) return;
    auto& versions = Service<ExpectedVersions>().versions;
    if (version.empty()) {
        if (const auto found = versions.find(floorKey); found != versions.end()) versions.erase(found);
    } else {
        versions.insert_or_assign(std::string(floorKey), std::string(version));
    }
}

bool HasCachedFloor(std::string_view floorKey, std::string_view version) {
    if (!IsSafeFloorKey(floorKey) || version.empty()) return false;
    const fs::path folder = FloorFolder(floorKey);
    if (!Exists(folder / kRoomsFile) || !Exists(folder / kGridFile)) return false;
    const auto text = ReadFileText(folder / kVersionFile);
    return text && TrimView(*text) == version;
}

bool InstallFloorContent(std::string_view floorKey, std::string_view version, ByteView rooms, ByteView grid) {
    if (!IsSafeFloorKey(floorKey) || version.empty() || rooms.empty() || grid.empty()) return false;
    const fs::path folder = FloorFolder(floorKey);
    // Each file takes its old one's place whole. The version goes first and comes back last, so that a floor whose
    // update was cut off does not count as the new version, nor as the old one beside files of the new.
    Result<void> done = RemoveFile(folder / kVersionFile);
    if (done) done = ReplaceFile(folder / kRoomsFile, rooms);
    if (done) done = ReplaceFile(folder / kGridFile, grid);
    if (done) done = ReplaceFile(folder / kVersionFile, version);
    if (!done) {
        Log::Warning("[Dungeon] Не удалось сохранить кэш этажа {}: {}", floorKey, done.error());
        return false;
    }
    // The next room build reads the new file.
    if (HeldFloor& held = Service<HeldFloor>(); held._cachedFloorName == floorKey) held = {};
    return true;
}

std::optional<Bytes> GetCachedGrid(std::string_view floorKey) {
    if (!IsSafeFloorKey(floorKey) || !CacheServes(floorKey)) return std::nullopt;
    const fs::path file = FloorFolder(floorKey) / kGridFile;
    if (!Exists(file)) return std::nullopt;
    auto bytes = ReadFileBytes(file);
    if (!bytes) return std::nullopt;
    return std::move(*bytes);
}

std::optional<std::string> GridResourcePath(std::string_view floorKey) {
    const auto floor = LastSegment(floorKey);
    if (!floor || floor->empty()) return std::nullopt;
    return "DungeonRoomsData/" + *floor + "/grid";
}

std::optional<std::string> FloorAssetsResourcePath(std::string_view floorKey) {
    const auto floor = LastSegment(floorKey);
    if (!floor || !IsSafeFloorKey(*floor)) return std::nullopt;
    return "DungeonRoomsData/" + *floor + "/_RoomAssets";
}

std::optional<Bytes> FloorRoomFileBytes(std::string_view floor) {
    if (IsSafeFloorKey(floor) && CacheServes(floor)) {
        const fs::path file = FloorFolder(floor) / kRoomsFile;
        if (Exists(file)) {
            auto bytes = ReadFileBytes(file);
            if (bytes) return std::move(*bytes);
            Log::Warning("[Dungeon] Не удалось прочитать кэш этажа {}: {}", floor, bytes.error());
        }
    }
    const auto entry = Resources::Read(EntryKind::Binary, "DungeonRoomsData/" + std::string(floor) + "/rooms");
    if (!entry) return std::nullopt;
    const ByteView bytes = AsBytes(entry->bytes);
    return Bytes(bytes.begin(), bytes.end());
}

std::shared_ptr<const Floor> LoadFloor(std::string_view floor) {
    HeldFloor& held = Service<HeldFloor>();
    if (held._cachedFloor && held._cachedFloorName == floor) return held._cachedFloor;
    const auto bytes = FloorRoomFileBytes(floor);
    if (!bytes) return nullptr;
    auto parsed = Read(*bytes);
    if (!parsed) {
        Log::Error("[DungeonRoomData] Не удалось прочитать данные этажа {}: {}", floor, parsed.error());
        held = {};
        return nullptr;
    }
    held = {std::string(floor), std::make_shared<const Floor>(std::move(*parsed))};
    return held._cachedFloor;
}

void ForgetLoadedFloor() {
    Service<HeldFloor>() = {};
}

void KeepLoadedFloor(std::string_view floor, std::shared_ptr<const Floor> parsed) {
    Service<HeldFloor>() = {std::string(floor), std::move(parsed)};
}

}  // namespace cinder::DungeonRoomData
