/*
 * Loads map tiles on demand, shares one load among everyone who asks for the same key, and keeps a
 * bounded cache that drops the tile unused for longest. RequestTile answers from the cache, joins
 * a load under way or starts Load, which reads the tile and then calls whoever waits. _pending and
 * _routines describe loads under way; _cache, _lruList and _lruNodes must hold the same keys.
 */
#include "client/maps/map_tile_loader.h"

#include <fmt/format.h>

#include "engine/assets/resources.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void MapTileLoader::Describe(TypeBuilder<MapTileLoader>& /*type*/) {}

void MapTileLoader::OnCreate() {
    if (Instance && Instance.Get() != this) {
        Owner().Destroy();
        return;
    }
    Instance = *this;
}

void MapTileLoader::OnDestroy() {
    // A duplicate that destroyed itself in OnCreate also arrives here and must leave the real
    // instance registered.
    if (Instance.Get() != this) return;
    CancelAll();
    // A tile still shown keeps its texture until its image lets it go.
    _cache.clear();
    _lruList.clear();
    _lruNodes.clear();
    Instance = nullptr;
}

std::string MapTileLoader::MakeKey(std::string_view folder, int zoom, int x, int y) {
    return fmt::format("{}/z{}/t_{}_{}", folder, zoom, x, y);
}

void MapTileLoader::RequestTile(std::string_view folder, int zoom, int x, int y, Callback onLoaded) {
    const std::string key = MakeKey(folder, zoom, x, y);
    if (const auto cached = _cache.find(key); cached != _cache.end()) {
        Touch(key);
        // The callback may return the tile and so change the cache: it gets its own handle.
        const Asset<Texture> texture = cached->second;
        if (onLoaded) onLoaded(texture);
        return;
    }
    if (const auto waiting = _pending.find(key); waiting != _pending.end()) {
        waiting->second.push_back(std::move(onLoaded));
        return;
    }
    _pending[key].push_back(std::move(onLoaded));
    // Load waits a frame before it erases its own entry, so the handle is stored here first.
    _routines[key] = StartRoutine(Load(key));
}

// The key is taken by value, since the coroutine outlives the caller's string.
Routine MapTileLoader::Load(std::string key) {
    // Read on a later frame, as a download would come: whoever asks goes on with a placeholder.
    co_await NextFrame();
    ++_loads;
    Asset<Texture> texture;
    if (const std::optional<Entry> file = Resources::Read(EntryKind::Binary, key)) {
        texture = Texture::Decode(key, file->bytes, {.filter = TextureFilter::Bilinear});
    }
    // A tile that failed is not cached, so a later request reads it again.
    if (texture) AddToCache(key, texture);
    // The callbacks are moved out and both entries erased before any callback runs. A callback may
    // therefore request or cancel the same tile without disturbing this loop.
    std::vector<Callback> waiting = std::move(_pending[key]);
    _pending.erase(key);
    _routines.erase(key);
    for (const Callback& callback : waiting) {
        if (callback) callback(texture);
    }
}

void MapTileLoader::CancelRequest(std::string_view folder, int zoom, int x, int y) {
    const std::string key = MakeKey(folder, zoom, x, y);
    if (const auto running = _routines.find(key); running != _routines.end()) {
        running->second.Stop();
        _routines.erase(running);
    }
    _pending.erase(key);
}

void MapTileLoader::CancelAll() {
    for (auto& [key, routine] : _routines) routine.Stop();
    _routines.clear();
    _pending.clear();
}

void MapTileLoader::AddToCache(const std::string& key, Asset<Texture> texture) {
    if (_cache.contains(key)) return;
    // With 80 tiles held, the front one goes first, so the count never passes 80.
    while (static_cast<int>(_cache.size()) >= MaxCacheSize && !_lruList.empty()) {
        // A copy is needed, because pop_front destroys the string that the two erasures below
        // still use.
        const std::string oldest = _lruList.front();
        _lruList.pop_front();
        _lruNodes.erase(oldest);
        _cache.erase(oldest);
    }
    _cache.emplace(key, std::move(texture));
    _lruNodes[key] = _lruList.insert(_lruList.end(), key);
}

void MapTileLoader::Touch(const std::string& key) {
    const auto node = _lruNodes.find(key);
    if (node == _lruNodes.end()) return;
    // Splicing moves the node to the end without invalidating its iterator, so _lruNodes needs no
    // update.
    _lruList.splice(_lruList.end(), _lruList, node->second);
}

}  // namespace cinder
