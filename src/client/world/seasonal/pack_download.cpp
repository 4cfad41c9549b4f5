#include "client/world/seasonal/pack_download.h"

#include "base/log.h"
#include "client/startup/loading/scene_loader.h"
#include "engine/scene/routines/waits.h"

namespace cinder {

RoutineOf<Result<void>> PackDownload::Run(CatalogedPack pack, PackDownload download) {
    for (int retry = 0;; ++retry) {
        const auto report = [&](DownloadStatus status) {
            download.onProgress({status.downloadedBytes, status.totalBytes, retry});
        };
        const auto mounted = co_await RemoteContent::Mount(pack, {DownloadIdleSeconds, report});
        if (mounted) co_return {};

        const DownloadError& error = mounted.error();
        if (retry == MaxDownloadRetries || !error.retryable) co_return Fail(error.message);
        Log::Warning("[{}] Retrying {} ({}/{}): {}", download.tag, download.subject, retry + 1, MaxDownloadRetries,
                     error.message);
        co_await NextFrame();
    }
}

void PackDownload::ShowOnLoadingPanel(PackProgress progress) {
    if (!SceneLoader::Instatnce) return;
    SceneLoader::Instatnce->ShowSceneDownload(progress.downloadedBytes, progress.totalBytes, progress.retry,
                                              MaxDownloadRetries);
}

}  // namespace cinder
