#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "editor/core/document/map_editor_map.h"

namespace cinder {

/// Moves single maps between this program and others: a map handed to the system's share sheet as a ".cbrmap" file,
/// and map files picked by the player, which arrive among the downloaded maps with a marker that names them. Only a
/// platform with a share service offers either; this build has none, so both are refused and the marker is all that
/// tells of a map received from outside.
namespace MapEditorShare {

inline constexpr std::string_view kMarkerName = ".last_import";

bool CanShare();
bool CanPick();

/// Makes the downloaded maps' folder, where received maps are stored. Failures are logged.
void RegisterImportDir();

/// Writes a copy of `map` named `mapName` to a ".cbrmap" file and offers it to other programs. Gives the hint to show,
/// or the error: a text key where this build says why.
Result<std::string> Share(const MapEditorMap& map, std::string_view mapName);

/// Lets the player choose a map file. The answer, "cancel", "ok:" and a map name, or "error:" and a text or a text
/// key, comes later to `immediateResult`, or at once when the picker cannot start.
void Pick(std::function<void(std::string)> immediateResult);

/// Reads and removes the marker of the last received map: its name when that map is there.
std::optional<std::string> TakeLastImported();

}  // namespace MapEditorShare

}  // namespace cinder
