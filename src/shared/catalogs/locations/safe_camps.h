#pragma once

#include <cstdint>
#include <span>

/// The scenes of the permanent safe camps. The camps of seasonal events are not among them.
namespace cinder::SafeCamps {

std::span<const int32_t> SceneIds();
bool Contains(int32_t sceneId);

}  // namespace cinder::SafeCamps
