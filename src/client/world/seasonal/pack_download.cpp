/*
 * Mounts a pack with a bounded number of tries and thins out the progress counts meant for the
 * loading panel. Run hands its counts, with the retry number, to a callback; a pacer that is fed
 * them answers Due while the download runs and Final once it has ended.
 */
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
        // With MaxDownloadRetries at 2, retry values 0 and 1 may loop again and 2 ends here; an
        // error that is not retryable ends at once.
        if (retry == MaxDownloadRetries || !error.retryable) co_return Fail(error.message);
        Log::Warning("[{}] Retrying {} ({}/{}): {}", download.tag, download.subject, retry + 1, MaxDownloadRetries,
                     error.message);
        co_await NextFrame();
    }
}

std::optional<PackProgress> PackProgressPacer::Due(double now) {
    if (now < _nextReport) return std::nullopt;
    // The slot is used up even when the counts are unchanged: after a call at 5.00, the next
    // comparison comes no sooner than 5.10.
    _nextReport = now + ReportIntervalSeconds;
    if (_shown == _latest) return std::nullopt;
    _shown = _latest;
    return _latest;
}

std::optional<PackProgress> PackProgressPacer::Final() {
    if (_latest.totalBytes <= 0 || _shown == _latest) return std::nullopt;
    _shown = _latest;
    return _latest;
}

void PackDownload::ShowOnLoadingPanel(PackProgress progress) {
    if (!SceneLoader::Instatnce) return;
    SceneLoader::Instatnce->ShowSceneDownload(progress.downloadedBytes, progress.totalBytes, progress.retry,
                                              MaxDownloadRetries);
}

}  // namespace cinder
