/*
 * Looks up asset packs in a catalogue and mounts them, fetching them where needed. `Mount` gets a
 * pack from those shipped with the game, else from the cache folder, else from the deployment's
 * server, and gives it to the asset library. Cached and downloaded bytes must match the
 * catalogue's SHA-256 before they are used. Hashing and writing to the cache are left to
 * background tasks, which the routine awaits. A failed download comes back as a `DownloadError`
 * that also tells whether another try may help.
 */
#include "engine/remote_content/remote_content.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/resources.h"
#include "engine/platform/crypto/crypto.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/platform/deployment.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/storage/folders.h"
#include "engine/platform/web/http.h"
#include "engine/scene/routines/background_task.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

namespace fs = std::filesystem;

bool IsGenuine(ByteView bytes, const CatalogedPack& pack) {
    return ToHex(Sha256(bytes)) == pack.sha256;
}

/// A cached file is checked like a downloaded one: the disk may have damaged it.
bool IsCached(const fs::path& file, const CatalogedPack& pack) {
    const auto bytes = ReadFileBytes(file);
    return bytes && IsGenuine(*bytes, pack);
}

/// Replaces whatever version of the pack its folder held. Without room for it the pack still serves this run.
void Cache(const fs::path& file, std::string_view bytes) {
    // Removal comes first, so that the old version's room is free for the new one. A file that
    // cannot be removed does not stop the write.
    for (const fs::path& outdated : ListFiles(file.parent_path(), kPackExtension))
        static_cast<void>(RemoveFile(outdated));
    if (const auto written = ReplaceFile(file, bytes); !written) Log::Warning("[RemoteContent] {}", written.error());
}

bool IsRetryableDownloadError(const HttpResponse& response) {
    constexpr int kFirstClientError = 400;
    constexpr int kRequestTimeout = 408;
    constexpr int kTooManyRequests = 429;
    constexpr int kFirstServerError = 500;

    // Must come first: a refused certificate has status 0, like any failed connection, and the
    // test below would call it retryable.
    if (response.outcome == HttpOutcome::CertificateRefused) return false;
    // No answer (0), 408, 429 and 503 are worth another try; 404 is not.
    return response.status < kFirstClientError || response.status == kRequestTimeout ||
           response.status == kTooManyRequests || response.status >= kFirstServerError;
}

RoutineOf<Result<std::string, DownloadError>> Download(CatalogedPack pack, DownloadOptions options) {
    const std::string host = Service<Deployment>().Read<RemoteContentSettings>().contentUrl;
    if (host.empty()) co_return Fail(DownloadError{"The deployment names no contentUrl"});

    // Refers to `options` and `pack`, which live in the routine's frame for as long as the
    // download runs. The total comes from the catalogue, as the server's may be unknown.
    const auto report = [&](int64_t received, int64_t) {
        if (options.onProgress) options.onProgress({received, pack.size});
    };
    report(0, 0);
    // An error page must fit too, or its status would be lost.
    constexpr size_t kLeastBodyLimit = 1 << 16;
    // There is no limit on the whole time, since a large pack may take long on a slow line; only
    // silence ends it, if `idleTimeout` is set. A pack of 1,000 bytes gets a body limit of 65,536,
    // one of 5,000,000 a limit of just its size.
    HttpResponse response = co_await Fetch({
        .url = TrimEnd(host, "/") + '/' + pack.FileName(),
        .idleTimeout = options.idleTimeout,
        .onProgress = report,
        .maxBodySize = std::max(static_cast<size_t>(pack.size), kLeastBodyLimit),
    });
    if (!response.IsSuccess()) co_return Fail(DownloadError{response.errorText, IsRetryableDownloadError(response)});
    co_return std::move(response.body);
}

RoutineOf<Result<Pack, DownloadError>> Obtain(CatalogedPack pack, DownloadOptions options) {
    if (const auto shipped = AssetLibrary::FindShipped(pack.label)) co_return Pack::Open(*shipped);

    const fs::path file = Service<Folders>().Cache() / "packs" / pack.label / pack.FileName();
    // Reading and hashing a whole pack could hold up a frame. The task works on its own copies of
    // `file` and `pack`.
    BackgroundTask<bool> cached([=](std::stop_token) { return IsCached(file, pack); });
    if (co_await cached) co_return Pack::Open(file);

    auto download = co_await Download(pack, std::move(options));
    if (!download) co_return Fail(download.error());

    BackgroundTask<std::optional<Pack>> checked([=, bytes = *std::move(download)](std::stop_token) mutable {
        // Checked before `Cache`, so that a damaged download neither clears the pack's folder nor
        // is written to it.
        if (!IsGenuine(AsBytes(bytes), pack)) return std::optional<Pack>();
        Cache(file, bytes);
        // Comes after `Cache`, because the pack takes the bytes over.
        return std::optional(Pack::FromBytes(std::move(bytes)));
    });
    auto genuine = co_await checked;
    // Marked as retryable, since damage on the way need not happen again.
    if (!genuine) co_return Fail(DownloadError{"The file does not match the catalogue's SHA-256", true});
    co_return *std::move(genuine);
}

}  // namespace

RemoteContent::RemoteContent() {
    // A catalogue that is absent or cannot be read as JSON leaves a default one, and the game
    // starts all the same.
    if (const auto text = Resources::ReadText(ContentCatalog::kKey))
        _catalog = FromJson<ContentCatalog>(*text).value_or({});
}

// The result points into `_catalog`, so it must not outlive this object. Of several packs with the
// same label the first is found.
const CatalogedPack* RemoteContent::FindByLabel(std::string_view label) const {
    const auto found = std::ranges::find(_catalog.packs, label, &CatalogedPack::label);
    return found != _catalog.packs.end() ? &*found : nullptr;
}

// Searches the scene list of one pack after another. When two packs list the same scene, the
// earlier one in the catalogue is taken.
const CatalogedPack* RemoteContent::FindByAddress(std::string_view scene) const {
    const auto found = std::ranges::find_if(_catalog.packs, [&](const CatalogedPack& pack) {
        return std::ranges::find(pack.scenes, scene) != pack.scenes.end();
    });
    return found != _catalog.packs.end() ? &*found : nullptr;
}

RoutineOf<Result<void, DownloadError>> RemoteContent::Mount(CatalogedPack pack, DownloadOptions options) {
    auto& library = Service<AssetLibrary>();
    // A pack that is already mounted is a success at once, without a report of progress.
    if (library.IsMounted(pack.label)) co_return {};
    try {
        auto obtained = co_await Obtain(pack, std::move(options));
        if (!obtained) co_return Fail(obtained.error());
        // Another routine may have been faster, and what was loaded from its copy must stay shared.
        if (!library.IsMounted(pack.label)) library.Mount(pack.label, *std::move(obtained));
        co_return {};
    } catch (const PackError& error) {
        // An unreadable pack thus reaches the caller as a failed result, like a failed download,
        // and not as an exception.
        co_return Fail(DownloadError{error.what()});
    }
}

}  // namespace cinder
