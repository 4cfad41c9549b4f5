#pragma once

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/json.h"
#include "engine/platform/web/http_message.h"
#include "engine/scene/routines/routine.h"

namespace cinder {

/// Sends an http or https request and waits for its outcome. Stopping the routine cancels the request.
RoutineOf<HttpResponse> Fetch(HttpRequest request);

/// The record in a successful reply, or else the response that shows what went wrong.
template <class Reply>
using WebResult = Result<Reply, HttpResponse>;

template <class Reply>
RoutineOf<WebResult<Reply>> FetchJson(HttpRequest request) {
    HttpResponse response = co_await Fetch(std::move(request));
    if (response.IsSuccess()) {
        auto reply = FromJson<Reply>(response.Text());
        if (reply) co_return *std::move(reply);
        response.outcome = HttpOutcome::InvalidReply;
        response.errorText = reply.error();
    }
    co_return Fail(std::move(response));
}

/// The usual call of the web API, as the account's sessions are read:
/// `co_await PostForm<SessionsResponse>(address, {{"authToken", token}}, 10s)`. A report that nothing waits for may
/// go without a time-out.
template <class Reply>
RoutineOf<WebResult<Reply>> PostForm(std::string url, Form form, std::optional<Seconds> timeout) {
    return FetchJson<Reply>({.url = std::move(url), .form = std::move(form), .timeout = timeout});
}

class HttpTransfer;

/// What all requests share: `Service<HttpClient>()`.
class HttpClient {
public:
    HttpClient();
    /// Cancels the transfers and waits for their threads.
    ~HttpClient();

    /// Sees every request before it is sent, and may change it: to pin a certificate, say.
    std::function<void(HttpRequest&)> prepare;

    /// A request counts as pending work, which holds a simulated clock still. A test whose server leaves one waiting
    /// on purpose says so here, and time runs on for as long as it does. Asked once a frame.
    std::function<bool(const HttpRequest&)> isLeftWaiting;

private:
    friend RoutineOf<HttpResponse> Fetch(HttpRequest request);

    std::shared_ptr<HttpTransfer> Start(const HttpRequest& request);

    /// A cancelled transfer stays here until its thread has ended, so that no frame waits for that.
    std::list<std::shared_ptr<HttpTransfer>> _transfers;
};

}  // namespace cinder
