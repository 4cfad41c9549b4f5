#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/routines/routine.h"

namespace cinder {

class Template;

/// The templates of NPCs, companions and corpses, part of which come in packs that are loaded by scene and season.
/// A pack's templates are keyed `AddressPrefix` + the path by which they are asked for here.
namespace RemoteNpcPrefabs {

/// Needed by every location.
inline constexpr std::string_view Common = "common";
/// Needed by the first camp.
inline constexpr std::string_view Guides = "guides";
/// The beginning of every template address in a pack.
inline constexpr std::string_view AddressPrefix = "npc/";

/// From a loaded pack, whatever the path's case, else from the built-in resources. Silently null when neither has it.
Asset<Template> Load(std::string_view path);
/// The built-in templates below a folder, then those of the loaded packs.
std::vector<Asset<Template>> LoadAll(std::string_view folder);

bool Ready(std::string_view pack);
bool SceneReady(int32_t sceneId);

/// Loads a pack unless it is loaded, and gives whether it is then. All who wait for one pack share one download.
RoutineOf<bool> Ensure(std::string pack, bool showProgress);
/// The same for the packs that a scene needs, up to the first that fails.
RoutineOf<bool> EnsureForScene(int32_t sceneId, bool showProgress);
/// `Ensure` with a callback, which may be empty. It runs at once for a loaded pack, and may outlive its caller.
void Request(std::string pack, std::function<void(bool)> completed, bool showProgress = false);

std::string PackForKind(int32_t kind);
std::string PackForRig(std::string_view season, int32_t index);

}  // namespace RemoteNpcPrefabs

}  // namespace cinder
