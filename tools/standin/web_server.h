#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/json.h"
#include "base/text.h"

namespace cinder::standin {

struct WebRequest {
    /// A field of the form or the query; empty when it is absent.
    std::string operator[](const std::string& name) const { return fields.contains(name) ? fields.at(name) : ""; }

    /// A script's name ("login.php"), or else the whole path ("/api/route/scene/3").
    std::string name;
    std::map<std::string, std::string> fields;
    std::map<std::string, std::string, IgnoreCaseLess> headers;
};

struct WebReply {
    /// Longer than any client waits.
    static constexpr Seconds kNever = 24h;

    /// A record, or a `Json` value.
    template <class Value>
    static WebReply Of(const Value& value, int status = 200) {
        return {ToJson(value), status};
    }

    /// What the account scripts answer to a request they turn down: its status is "error", and `message` says why.
    static WebReply Refusal(std::string_view message) {
        return Of(Json().Set("status", "error").Set("message", message));
    }

    /// A page for a person's browser.
    static WebReply Page(std::string html, int status = 200) { return {std::move(html), status, {}, "text/html"}; }

    std::string body;
    int status = 200;
    Seconds delay{};
    std::string contentType = "application/json";
};

/// The web API and the route server, on one loopback port. Handlers run when it is polled, on that thread.
class WebServer {
public:
    using Handler = std::function<WebReply(const WebRequest&)>;

    /// Listens on `port` when it is free, else on any free port.
    WebServer(std::shared_ptr<Clock> clock, bool keepsRequests, uint16_t port = 0);
    ~WebServer();

    /// What `WebRequest::name` is for a path.
    static std::string NameOf(std::string_view path);

    uint16_t Port() const;
    /// "http://127.0.0.1:port".
    std::string Origin() const;

    /// Sets or replaces the handler of a name. One that ends in "/" takes every name below it.
    void On(std::string name, Handler handler) { _handlers[std::move(name)] = std::move(handler); }
    /// Answers what has arrived and sends the replies that are due, and says whether anything had arrived.
    bool Poll();
    /// Answers what has arrived, keeping the replies until `Flush`, and says whether anything had.
    bool Handle();
    /// Sends the replies that are due.
    void Flush();

    // For tests.

    /// Answers the next request for `name` in place of its handler. Calls queue up.
    void ReplyNext(const std::string& name, WebReply reply) { _scripted[name].push_back(std::move(reply)); }
    std::vector<WebRequest> Received(std::string_view name) const;
    /// How many requests of any name have been kept.
    size_t ReceivedCount() const { return _received.size(); }
    /// Whether the newest request for `name` is being kept waiting by its reply's delay.
    bool IsHolding(std::string_view name) const;

private:
    struct Exchange;
    class Listener;

    WebReply Answer(const WebRequest& request);

    std::shared_ptr<Clock> _clock;
    bool _keepsRequests;
    std::map<std::string, Handler> _handlers;
    std::map<std::string, std::deque<WebReply>> _scripted;
    std::vector<WebRequest> _received;
    std::unique_ptr<Listener> _listener;
    std::vector<Exchange> _held;  ///< After the listener, whose threads wait for these.
};

}  // namespace cinder::standin
