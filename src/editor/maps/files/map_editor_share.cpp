/*
 * Refuses to send a map out or to let the player choose one, and reports a received map from a
 * marker file in the downloaded maps' folder. The folder and the check that the named map is there
 * both come from `MapEditorStorage`.
 */
#include "editor/maps/files/map_editor_share.h"

#include "base/log.h"
#include "base/text.h"
#include "editor/maps/files/map_editor_storage.h"
#include "engine/platform/storage/files.h"

namespace cinder::MapEditorShare {

bool CanShare() {
    return false;
}

bool CanPick() {
    return false;
}

void RegisterImportDir() {
    if (auto made = CreateFolders(MapEditorStorage::DownloadedDir()); !made)
        Log::Warning("[Редактор карт] setImportDir: {}", made.error());
}

Result<std::string> Share(const MapEditorMap& /*map*/, std::string_view /*mapName*/) {
    return Fail("mapeditor.files.no_share");
}

// The refusal arrives before `Pick` returns, so the caller must be ready for its answer during the
// call.
void Pick(std::function<void(std::string)> immediateResult) {
    RegisterImportDir();
    if (immediateResult) immediateResult("error:mapeditor.files.no_pick");
}

std::optional<std::string> TakeLastImported() {
    const std::filesystem::path marker = MapEditorStorage::DownloadedDir() / std::string(kMarkerName);
    std::error_code error;
    if (!std::filesystem::is_regular_file(marker, error)) return std::nullopt;
    // Read first, then removed whatever the reading gave, so that a marker that is blank or names
    // a missing map is not met again by the next call.
    const auto text = ReadFileText(marker);
    (void)RemoveFile(marker);
    if (!text) return std::nullopt;
    std::string name = Trim(*text);
    if (name.empty() || !MapEditorStorage::Exists(name, true)) return std::nullopt;
    return name;
}

}  // namespace cinder::MapEditorShare
