#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine_set.h"

namespace cinder {

class Texture;

/// Loads the tiles of the tiled world map over the next frames and keeps the 80 used last. One load serves every
/// request of a key; a request for a cached tile is answered at once.
class MapTileLoader final : public Component {
public:
    static constexpr int MaxCacheSize = 80;
    using Callback = std::function<void(const Asset<Texture>&)>;

    static void Describe(TypeBuilder<MapTileLoader>& type);
    static inline Ref<MapTileLoader> Instance;

    /// "{folder}/z{zoom}/t_{x}_{y}", the tile's key among the resources.
    static std::string MakeKey(std::string_view folder, int zoom, int x, int y);
    static std::string BuildPath(std::string_view folder, int zoom, int x, int y) {
        return MakeKey(folder, zoom, x, y);
    }

    /// Gives the tile to `onLoaded`, null when it cannot be read; `onLoaded` may be empty.
    void RequestTile(std::string_view folder, int zoom, int x, int y, Callback onLoaded);
    /// Stops the tile's load and forgets whoever waits for it.
    void CancelRequest(std::string_view folder, int zoom, int x, int y);
    void CancelAll();

    size_t CachedCount() const { return _cache.size(); }
    bool IsCached(std::string_view key) const { return _cache.contains(std::string(key)); }
    bool IsLoading(std::string_view key) const { return _routines.contains(std::string(key)); }
    /// How many tiles were read, for tests.
    int LoadCount() const { return _loads; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    Routine Load(std::string key);
    void AddToCache(const std::string& key, Asset<Texture> texture);
    void Touch(const std::string& key);

    std::map<std::string, Asset<Texture>, std::less<>> _cache;
    std::list<std::string> _lruList;
    std::map<std::string, std::list<std::string>::iterator, std::less<>> _lruNodes;
    std::map<std::string, std::vector<Callback>, std::less<>> _pending;
    std::map<std::string, RoutineHandle, std::less<>> _routines;
    int _loads = 0;
};

}  // namespace cinder
