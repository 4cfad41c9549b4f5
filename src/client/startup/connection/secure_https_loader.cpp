/*
 * Sends a single HTTP request on start, with a ten-second timeout, and logs the body or the error
 * without retrying or keeping the result.
 */
#include "client/startup/connection/secure_https_loader.h"

#include "base/log.h"
#include "base/text.h"
#include "client/net/web/game_service_endpoints.h"
#include "client/startup/startup_links.h"
#include "engine/platform/web/http.h"
#include "engine/scene/service.h"

namespace cinder {

void SecureHTTPSLoader::OnStart() {
    const std::string url =
        GameServiceEndpoints::Enabled() ? GameServiceEndpoints::ApiUrl("health") : Service<StartupLinks>().probeUrl;
    // A blank probe address turns the check off, so no request goes out.
    if (IsBlank(url)) return;
    StartRoutine([url]() -> Routine {
        const HttpResponse response = co_await Fetch({.url = url, .timeout = 10s});
        if (response.IsSuccess()) {
            Log::Info("Данные получены: {}", response.Text());
        } else {
            Log::Error("Ошибка: {}", response.errorText);
        }
    });
}

}  // namespace cinder
