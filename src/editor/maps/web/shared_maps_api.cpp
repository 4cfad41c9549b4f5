/*
 * Sends the editor's requests to the web scripts and turns each outcome into a reply or a text for
 * the player. Post is the core: it takes a fresh token, builds the address with UrlOf, awaits the
 * transfer and lets the ErrorOf overloads judge the result. LoadPreview is built on Post and adds
 * a cache of decoded pictures, while the download records live in Preferences. Token, pending
 * count and cache are static, so all windows share them.
 */
#include "editor/maps/web/shared_maps_api.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "base/log.h"
#include "base/scope_exit.h"
#include "client/net/connection_settings.h"
#include "client/net/tcp_game_client.h"
#include "client/net/web/game_service_endpoints.h"
#include "client/startup/loading/scene_loader.h"
#include "editor/core/kit/map_editor_ui.h"
#include "editor/maps/files/map_editor_storage.h"
#include "engine/assets/pack/bitmap.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/platform/storage/preferences.h"
#include "engine/platform/web/http.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

constexpr Seconds kTimeout = 30s;
constexpr int kNotFound = 404;

// Id 42 gives the key "SharedMap.File.42".
std::string PreferenceOf(int32_t id) {
    return fmt::format("{}{}", SharedMapsApi::kDownloadPreference, id);
}

}  // namespace

void SharedMapsApi::CaptureToken() {
    // Without a loader, or when LoadToken throws, _token keeps the value read earlier, so requests
    // can still be signed in after the loader is gone.
    if (!SceneLoader::Instatnce) return;
    try {
        _token = SceneLoader::Instatnce->LoadToken();
    } catch (const std::exception& error) {
        Log::Warning("[Карты игроков] Токен не прочитан: {}", error.what());
    }
}

std::optional<std::string> SharedMapsApi::Token() {
    CaptureToken();
    return _token;
}

bool SharedMapsApi::HasAccount() {
    const auto token = Token();
    // An empty token counts as no account, the same test that Post makes before sending.
    return token && !token->empty();
}

std::string SharedMapsApi::UrlOf(std::string_view script) {
    // The order matters: enabled endpoints win over a live game client, and the connection
    // settings come last. Only this branch adds the prefix, so "maps/shared_maps.php" becomes
    // "php/maps/shared_maps.php".
    if (GameServiceEndpoints::Enabled()) return GameServiceEndpoints::ApiUrl(fmt::format("php/{}", script));
    if (TcpGameClient::Instatnce) return TcpGameClient::ScriptUrl(script);
    // The local web root while the servers are this machine's, else the production one.
    return Service<ConnectionSettings>().PhpUrl(script);
}

std::optional<std::string> SharedMapsApi::ErrorOf(const HttpResponse& failure) {
    if (failure.IsSuccess()) return std::nullopt;
    if (failure.outcome == HttpOutcome::InvalidReply) return std::string(kUnreadable);
    // Only status 404 means that the service is unavailable; a 500, for example, falls through to
    // the text about the connection.
    if (failure.outcome == HttpOutcome::ErrorStatus && failure.status == kNotFound) return std::string(kUnavailable);
    return std::string(kNoConnection);
}

std::optional<std::string> SharedMapsApi::ErrorOf(const Response& reply) {
    if (reply.ok) return std::nullopt;
    // A refusal without a reason still needs a text, so an absent or empty error becomes the
    // general one; otherwise the server's own words are shown.
    if (!reply.error || reply.error->empty()) return std::string(kServerError);
    return *reply.error;
}

Routine SharedMapsApi::Post(MapEditorUI* kit, Fields fields, std::optional<KitTexts::Text> busy, OnReply onReply,
                            OnError onError) {
    return Post(kit, std::string(kMapsScript), std::move(fields), std::move(busy), std::move(onReply),
                std::move(onError));
}

Routine SharedMapsApi::Post(MapEditorUI* kit, std::string script, Fields fields, std::optional<KitTexts::Text> busy,
                            OnReply onReply, OnError onError) {
    const std::optional<std::string> token = Token();
    if (!token || token->empty()) {
        // This path ends before the request is counted or the busy notice shown, so there is
        // nothing to undo.
        if (onError) onError(std::string(kNoAccount));
        co_return;
    }

    // A routine that is stopped on the way, as its host goes, still counts itself out; its transfer is aborted.
    ++_pending;
    ScopeExit countedOut([] { --_pending; });
    const bool showsBusy = kit && busy;
    if (showsBusy) kit->Busy(*busy);

    Form form{{"authorizationToken", *token}};
    for (auto& [name, value] : fields) form.push_back({std::move(name), value.value_or("")});

    WebResult<Response> result = co_await PostForm<Response>(UrlOf(script), std::move(form), kTimeout);

    // Two kinds of failure meet here: a transfer that brought no usable reply, and a reply whose
    // ok is false.
    std::optional<std::string> error = result ? ErrorOf(*result) : ErrorOf(result.error());
    // The count is lowered by hand so that a callback reading Pending() no longer sees this
    // request. The guard must be dismissed first, or it would subtract a second time at the end.
    countedOut.Dismiss();
    --_pending;
    // The busy notice goes before the callbacks run, since a callback may open a window of its own
    // that this call would otherwise close.
    if (showsBusy) kit->CloseModal();
    if (error) {
        if (onError) onError(*std::move(error));
    } else if (onReply) {
        onReply(*std::move(result));
    }
}

Asset<Texture> SharedMapsApi::DecodePreview(std::string_view base64, std::string name) {
    const std::optional<Bytes> bytes = FromBase64(base64);
    if (!bytes) return nullptr;
    const std::string_view file(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    const std::optional<BitmapSize> size = ReadBitmapSize(file);
    // Both sides are checked before any pixels are decoded: 320 by 200 passes, 321 by 100 is
    // refused. The decoder then gets the larger limit, 320.
    if (!size || size->width > kPreviewWidth || size->height > kPreviewHeight) return nullptr;
    std::optional<Bitmap> bitmap = DecodeBitmap(file, std::max(kPreviewWidth, kPreviewHeight));
    if (!bitmap) return nullptr;
    return Texture::Create(std::move(name), *bitmap, {.filter = TextureFilter::Point});
}

Routine SharedMapsApi::LoadPreview(int32_t id, OnPreview onPreview) {
    if (const auto known = _previews.find(id); known != _previews.end()) {
        if (onPreview) onPreview(known->second);
        co_return;
    }
    Asset<Texture> picture;
    // The reply handler writes to the local picture by reference, which is valid because this
    // routine stays suspended here until Post ends. There is no error handler: after a failure
    // picture is simply still null.
    co_await Post(
        nullptr, std::string(kMapsScript), {{"action", "preview"}, {"id", std::to_string(id)}}, std::nullopt,
        [&picture, id](Response reply) {
            picture = DecodePreview(reply.png.value_or(""), fmt::format("Превью карты {}", id));
        },
        nullptr);
    // Only a decoded picture is stored, so after a failure the next call asks the server again.
    if (picture) _previews[id] = picture;
    if (onPreview) onPreview(picture);
}

void SharedMapsApi::ForgetPreview(int32_t id) {
    _previews.erase(id);
}

void SharedMapsApi::RememberDownload(int32_t id, std::string_view fileName) {
    // Downloading the same map again overwrites its record, leaving one file name per id.
    Service<Preferences>().SetString(PreferenceOf(id), fileName);
}

std::optional<std::string> SharedMapsApi::DownloadedFile(int32_t id) {
    Preferences& preferences = Service<Preferences>();
    const std::string key = PreferenceOf(id);
    std::string name = preferences.GetString(key);
    if (name.empty()) return std::nullopt;
    // The flag selects the downloaded maps, so an own map of the same name does not count.
    if (MapEditorStorage::Exists(name, true)) return name;
    preferences.Remove(key);
    return std::nullopt;
}

}  // namespace cinder
