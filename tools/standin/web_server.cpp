/*
 * Serves HTTP on the loopback address: the library's threads read requests and wait, while the
 * thread that calls `Handle` and `Flush` works out the replies. A request becomes an exchange,
 * which goes through the listener's locked queue into `_held` with its reply, and leaves once its
 * delay has passed. Because answering and sending are separate steps, a caller can do work between
 * them, such as writing what a request changed. Handlers, scripted replies and held exchanges have
 * no lock, so they belong to that one thread.
 */
#include "tools/standin/web_server.h"

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <utility>

#include <httplib.h>

#include "base/log.h"
#include "engine/platform/web/url.h"

namespace cinder::standin {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::string_view kScriptFolders[] = {"/scripts/phpHttps/", "/php/"};
constexpr int kNotFound = 404;
constexpr int kServerError = 500;

WebRequest Read(const httplib::Request& request, std::string_view form) {
    WebRequest read{.name = WebServer::NameOf(request.path),
                    .fields = {request.params.begin(), request.params.end()},
                    .headers = {request.headers.begin(), request.headers.end()}};
    // Splitting comes before unescaping, and plus signs turn into spaces before it too, so escaped
    // separators survive: `a%26b=1+2%2B3` gives the field `a&b` the value `1 2+3`. A form field
    // replaces a query field of the same name.
    for (const std::string& field : Split(form, '&', {.dropEmpty = true})) {
        const auto halves = Split(Replace(field, "+", " "), '=', {.limit = 2});
        read.fields[UnescapeUrl(halves.front())] = halves.size() > 1 ? UnescapeUrl(halves.back()) : "";
    }
    return read;
}

}  // namespace

/// A request whose thread is waiting. Dropping it answers with an error.
struct WebServer::Exchange {
    WebRequest request;
    std::promise<WebReply> promise;
    WebReply reply;
    // Measured on the clock's `Elapsed`, like the time that `Flush` compares it with.
    Seconds due{};
    bool isNewest = true;
};

/// Takes requests on threads of its own, and queues them.
class WebServer::Listener {
public:
    explicit Listener(uint16_t wanted) {
        _server.set_keep_alive_max_count(1).set_tcp_nodelay(true);
        // Without the library's shared ports, a port that another stand-in holds is refused, not split between them.
        _server.set_socket_options([](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        });
        _server.Get(".*", [this](const auto& request, auto& response) { Serve(Read(request, ""), response); });
        // Read by hand, because the library refuses forms as long as a map.
        _server.Post(".*", [this](const auto& request, auto& response, const httplib::ContentReader& reader) {
            std::string form;
            // The comma expression yields true, which tells the library to go on reading.
            reader([&](const char* data, size_t size) { return form.append(data, size), true; });
            Serve(Read(request, form), response);
        });
        // A wanted port of 0, or one that cannot be bound, falls back to a port that the system
        // picks.
        const int port =
            wanted != 0 && _server.bind_to_port(kLoopback, wanted) ? wanted : _server.bind_to_any_port(kLoopback);
        if (port < 0) throw std::runtime_error("No port is free for the web server");
        _port = static_cast<uint16_t>(port);
        // Requests wait in the bound socket's backlog until the thread takes them.
        _thread = std::jthread([this] {
            _server.listen_after_bind();
            _listened = true;
        });
    }

    ~Listener() {
        // Stopping takes effect only on a server that runs, so its thread must have reached it.
        while (!_server.is_running() && !_listened) std::this_thread::yield();
        _server.stop();
        const std::scoped_lock lock(_mutex);
        // Destroys the promises still queued, which wakes their threads; joining `_thread` would
        // otherwise wait for them.
        _queue.reset();
    }

    uint16_t Port() const { return _port; }

    std::vector<Exchange> Take() {
        const std::scoped_lock lock(_mutex);
        // Leaves an empty vector rather than no queue, so later requests are still accepted.
        return std::exchange(*_queue, {});
    }

private:
    void Serve(WebRequest request, httplib::Response& response) {
        // A broken promise throws, which the library turns into an error status.
        const WebReply reply = Enqueue(std::move(request)).get();
        response.status = reply.status;
        response.set_content(reply.body, reply.contentType);
    }

    std::future<WebReply> Enqueue(WebRequest request) {
        Exchange exchange{std::move(request)};
        auto reply = exchange.promise.get_future();
        const std::scoped_lock lock(_mutex);
        // Without a queue the exchange dies on return, and its broken promise ends the wait in
        // `Serve`.
        if (_queue) _queue->push_back(std::move(exchange));
        return reply;
    }

    std::mutex _mutex;
    std::optional<std::vector<Exchange>> _queue{std::in_place};  ///< None once it is stopping.
    httplib::Server _server;
    uint16_t _port = 0;
    std::atomic<bool> _listened = false;
    // Declared last, so it is joined before the server, mutex and queue it uses are destroyed.
    std::jthread _thread;
};

WebServer::WebServer(std::shared_ptr<Clock> clock, bool keepsRequests, uint16_t port)
    : _clock(std::move(clock)), _keepsRequests(keepsRequests), _listener(std::make_unique<Listener>(port)) {}

WebServer::~WebServer() = default;

// `/php/login` becomes `login`, while a path outside the script folders keeps its leading slash.
std::string WebServer::NameOf(std::string_view path) {
    for (const std::string_view folder : kScriptFolders) {
        if (path.starts_with(folder)) return std::string(path.substr(folder.size()));
    }
    return std::string(path);
}

uint16_t WebServer::Port() const {
    return _listener->Port();
}

std::string WebServer::Origin() const {
    return fmt::format("http://{}:{}", kLoopback, Port());
}

bool WebServer::Poll() {
    const bool arrived = Handle();
    Flush();
    return arrived;
}

bool WebServer::Handle() {
    auto arrived = _listener->Take();
    for (Exchange& exchange : arrived) {
        if (_keepsRequests) _received.push_back(exchange.request);
        for (Exchange& older : _held) older.isNewest &= older.request.name != exchange.request.name;
        exchange.reply = Answer(exchange.request);
        exchange.due = _clock->Elapsed() + exchange.reply.delay;
        _held.push_back(std::move(exchange));
    }
    // Moving the exchanges out does not shorten the vector, so it still tells whether any came.
    return !arrived.empty();
}

void WebServer::Flush() {
    std::erase_if(_held, [now = _clock->Elapsed()](Exchange& exchange) {
        if (exchange.due > now) return false;
        exchange.promise.set_value(std::move(exchange.reply));
        return true;
    });
}

WebReply WebServer::Answer(const WebRequest& request) {
    // Scripted replies go before handlers, and each is used up by one request.
    if (auto& scripted = _scripted[request.name]; !scripted.empty()) {
        WebReply reply = std::move(scripted.front());
        scripted.pop_front();
        return reply;
    }
    // In reverse order a name comes before the folders that hold it.
    for (auto entry = _handlers.rbegin(); entry != _handlers.rend(); ++entry) {
        const std::string& name = entry->first;
        // A name ending in a slash takes everything below it; others must match exactly. With
        // `/packs/` and `/packs/a` registered, `/packs/a` reaches its own handler and `/packs/b`
        // the folder's.
        if (name.ends_with('/') ? !request.name.starts_with(name) : request.name != name) continue;
        // The error status stands unless the handler returns a reply to replace it.
        WebReply reply{.status = kServerError};
        Log::Guard(request.name, [&] { reply = entry->second(request); });
        return reply;
    }
    return {.status = kNotFound};
}

std::vector<WebRequest> WebServer::Received(std::string_view name) const {
    auto requests = _received;
    std::erase_if(requests, [&](const WebRequest& request) { return request.name != name; });
    return requests;
}

// An older request that is still delayed does not count once a newer one of its name has arrived,
// even if the newer one has been answered.
bool WebServer::IsHolding(std::string_view name) const {
    return std::ranges::any_of(_held, [&](const Exchange& held) { return held.isNewest && held.request.name == name; });
}

}  // namespace cinder::standin
