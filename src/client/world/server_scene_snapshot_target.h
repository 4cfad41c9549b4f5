#pragma once

#include <cstdint>

namespace cinder {

class Scene;

/// Where the server's per-scene snapshots (peaceful NPCs, transition zones) go.
namespace ServerSceneSnapshotTarget {

/// The loaded scene whose build index is the server's scene id: the active one first, then the others from the newest
/// on. Null while none is loaded.
Scene* TryFind(int32_t serverSceneId);

}  // namespace ServerSceneSnapshotTarget

}  // namespace cinder
