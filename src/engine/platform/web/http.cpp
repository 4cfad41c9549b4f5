/*
 * Runs a web request as a routine that looks at its transfer once a frame, while the transfer
 * works on a thread of its own. Each round passes on progress, then takes a finished response,
 * gives up on a time limit or answers a question about the certificate.
 */
#include "engine/platform/web/http.h"

#include "base/scope_exit.h"
#include "engine/platform/web/http_transfer.h"
#include "engine/scene/application.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/time.h"

namespace cinder {

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    // All are told to stop before the list destroys the first, so that their threads wind down
    // side by side.
    for (const auto& transfer : _transfers) transfer->Cancel();
}

std::shared_ptr<HttpTransfer> HttpClient::Start(const HttpRequest& request) {
    _transfers.remove_if([](const auto& transfer) { return transfer->IsDone(); });
    return _transfers.emplace_back(std::make_shared<HttpTransfer>(request));
}

RoutineOf<HttpResponse> Fetch(HttpRequest request) {
    auto& client = Service<HttpClient>();
    if (client.prepare) client.prepare(request);

    const double startedAt = Time::RealNow();
    const auto transfer = client.Start(request);
    const ScopeExit cancel([&] { transfer->Cancel(); });
    PendingWork::Token pending;
    int64_t reported = 0;
    double heardAt = startedAt;
    const auto hasPassed = [](std::optional<Seconds> limit, double since) {
        return limit && Seconds(Time::RealNow() - since) >= *limit;
    };

    while (true) {
        const bool isLeftWaiting = client.isLeftWaiting && client.isLeftWaiting(request);
        pending = isLeftWaiting ? nullptr : App().Pending().Begin();
        co_await NextFrame();

        const bool isDone = transfer->IsDone();  // Read first, so that the last progress is not missed.
        if (const int64_t received = transfer->Received(); received != reported) {
            if (request.onProgress) request.onProgress(received, transfer->Total());
            heardAt = Time::RealNow();
            reported = received;
        }
        // A finished response wins over a limit that ran out in the same frame.
        if (isDone) co_return transfer->TakeResponse();
        // New bytes restart only the idle limit: with an `idleTimeout` of 10 s and the last bytes
        // noticed at 4 s, the request ends at 14 s.
        if (hasPassed(request.timeout, startedAt) || hasPassed(request.idleTimeout, heardAt)) {
            co_return {.outcome = HttpOutcome::TimedOut, .errorText = "Request timeout"};
        }
        if (const auto pem = transfer->TakeCertificate()) {
            transfer->GiveVerdict(request.acceptCertificate(Certificate::FromPem(*pem)));
        }
    }
}

}  // namespace cinder
