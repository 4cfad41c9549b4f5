#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "editor/core/document/map_editor_map.h"

namespace cinder {

/// The player's maps as files in the data folder: their own, and those that came from elsewhere (downloaded from the
/// shared maps or received from another program). A map's file is named after the map, by `Sanitize`; its content is
/// the map's JSON text. Errors are texts for the player.
namespace MapEditorStorage {

/// The longest file name of a map, in UTF-16 units.
inline constexpr int kLongestName = 48;
inline constexpr std::string_view kUnnamed = "Без названия";

/// "Карты" in the data folder.
std::filesystem::path Dir();
/// "Скачанные" in the own maps' folder.
std::filesystem::path DownloadedDir();
std::filesystem::path DirOf(bool downloaded);
std::filesystem::path PathOf(std::string_view name, bool downloaded);

/// A blank name is "Без названия"; a character that no file name may hold becomes "_"; surrounding spaces go, and a
/// name is cut to 48 UTF-16 units, never inside a character, and trimmed again.
std::string Sanitize(std::string_view name);

/// The names of the folder's maps, the newest file first; none when the folder is missing.
std::vector<std::string> List(bool downloaded);

/// Into the own maps under `map.name`, with `version` set to 1. A failed save keeps the old file as it was.
Result<void> Save(MapEditorMap& map);
Result<void> Save(MapEditorMap& map, std::string_view fileName, bool downloaded);

/// Normalised; an own map takes the file's name as its name, a downloaded one keeps the name it holds. An empty file
/// fails with the text key "mapeditor.files.empty_file", others with the system's or the reader's words.
Result<MapEditorMap> Load(std::string_view name, bool downloaded = false);

/// A failure is only logged.
void Delete(std::string_view name, bool downloaded);
bool Exists(std::string_view name, bool downloaded);

}  // namespace MapEditorStorage

}  // namespace cinder
