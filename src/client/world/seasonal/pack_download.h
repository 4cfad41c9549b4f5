#pragma once

#include <string>

#include "engine/remote_content/remote_content.h"

namespace cinder {

/// How far the download of a pack has come, over all its tries.
struct PackProgress {
    int64_t downloadedBytes = 0;
    int64_t totalBytes = 0;
    /// 0 during the first try.
    int retry = 0;

    bool operator==(const PackProgress&) const = default;
};

/// How the game downloads a pack: up to three tries, each given up after 20 s of silence.
struct PackDownload {
    /// Tries of a failed download after the first, and how long one may go without receiving anything.
    static constexpr int MaxDownloadRetries = 2;
    static constexpr Seconds DownloadIdleSeconds{20};

    /// The log's tag, and what the log calls the pack.
    std::string tag;
    std::string subject;
    std::function<void(PackProgress)> onProgress;

    /// Mounts the pack, or gives the reason of the last try's failure.
    static RoutineOf<Result<void>> Run(CatalogedPack pack, PackDownload download);
    static void ShowOnLoadingPanel(PackProgress progress);
};

}  // namespace cinder
