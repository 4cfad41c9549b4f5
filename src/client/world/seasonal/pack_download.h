#pragma once

#include <optional>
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

/// Paces what the loading panel shows of a download: the counts as they stand at each report time, ten times a second,
/// and only when they changed. A count that arrived between two report times is shown at the next one, even when
/// nothing more arrives.
class PackProgressPacer {
public:
    static constexpr double ReportIntervalSeconds = 0.1;

    /// The download's newest counts.
    void Note(PackProgress progress) { _latest = progress; }
    /// What to show at `now`, when anything is due.
    std::optional<PackProgress> Due(double now);
    /// The counts once the download ended, shown whatever the time when they are known and new.
    std::optional<PackProgress> Final();

private:
    PackProgress _latest;
    std::optional<PackProgress> _shown;
    double _nextReport = 0;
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
