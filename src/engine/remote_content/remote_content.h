#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/result.h"
#include "engine/assets/pack/content_catalog.h"
#include "engine/scene/routines/routine.h"

namespace cinder {

/// The part of the deployment that says where packs are downloaded from.
struct RemoteContentSettings {
    /// The address of the folder that holds the hosted packs.
    std::string contentUrl;

    static void Fields(auto& field, auto& self) { field("contentUrl", self.contentUrl); }
};

struct DownloadStatus {
    int64_t downloadedBytes = 0;
    int64_t totalBytes = 0;
};

struct DownloadError {
    std::string message;
    /// Whether asking again may help.
    bool retryable = false;
};

struct DownloadOptions {
    /// How long the host may stay silent.
    Seconds idleTimeout = 20s;
    /// Called when a download begins, and as its bytes arrive.
    std::function<void(DownloadStatus)> onProgress;
};

/// Finds the packs of the content catalogue and mounts them, downloading those that the device does not have.
/// Use it as `Service<RemoteContent>()`.
class RemoteContent {
public:
    /// With the catalogue of the mounted packs.
    RemoteContent();
    explicit RemoteContent(ContentCatalog catalog) : _catalog(std::move(catalog)) {}

    /// Null when the catalogue has no such pack.
    const CatalogedPack* FindByLabel(std::string_view label) const;
    /// The pack that holds a scene.
    const CatalogedPack* FindByAddress(std::string_view scene) const;

    /// Makes the pack's resources loadable. It tries to download at most once, and accepts nothing but the bytes that
    /// the catalogue describes.
    static RoutineOf<Result<void, DownloadError>> Mount(CatalogedPack pack, DownloadOptions options);

private:
    ContentCatalog _catalog;
};

}  // namespace cinder
