#include "client/world/seasonal/pack_download.h"

#include "base/log.h"
#include "client/startup/loading/scene_loader.h"
#include "engine/scene/routines/waits.h"

namespace cinder {

RoutineOf<Result<void>> PackDownload::Run(CatalogedPack pack, PackDownload download) {
    constexpr Seconds kIdleTimeout = 20s;

    for (int retry = 0;; ++retry) {
        const auto report = [&](DownloadStatus status) {
            download.onProgress({status.downloadedBytes, status.totalBytes, retry});
        };
        const auto mounted = co_await RemoteContent::Mount(pack, {kIdleTimeout, report});
        if (mounted) co_return {};

        const DownloadError& error = mounted.error();
        if (retry == kMaxRetries || !error.retryable) co_return Fail(error.message);
        Log::Warning("[{}] Retrying {} ({}/{}): {}", download.tag, download.subject, retry + 1, kMaxRetries,
                     error.message);
        co_await NextFrame();
    }
}

void PackDownload::ShowOnLoadingPanel(PackProgress progress) {
    if (!SceneLoader::Instatnce) return;
    SceneLoader::Instatnce->ShowSceneDownload(progress.downloadedBytes, progress.totalBytes, progress.retry,
                                              kMaxRetries);
}

}  // namespace cinder
