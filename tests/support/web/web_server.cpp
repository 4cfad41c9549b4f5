/*
 * Serves canned answers, good and broken, from a thread of its own, so that a client under test
 * talks to a real socket. Handlers are registered before listening begins, and they report to the
 * test through atomics, as they run on the server's threads.
 */
#include "tests/support/web/web_server.h"

#include <fmt/format.h>
#include <httplib.h>

#include "base/clock.h"
#include "engine/platform/c_handle.h"

namespace cinder {

using httplib::DataSink;
using httplib::Request;
using httplib::Response;

// `MakeSecureServer` fills `_publicKey` while `_server` is initialised, so the key must stay
// declared before the server.
WebServer::WebServer(Security security)
    : _server(security == Security::Plain ? std::make_unique<httplib::Server>() : MakeSecureServer()) {
    AddPaths();
    // The system picks a free port, which the origin needs before anyone can connect.
    _origin = fmt::format("{}://127.0.0.1:{}", security == Security::Plain ? "http" : "https",
                          _server->bind_to_any_port("127.0.0.1"));
    _thread = std::jthread([this] { _server->listen_after_bind(); });
    while (!_server->is_running()) std::this_thread::yield();
}

WebServer::~WebServer() {
    // Lets `listen_after_bind` return. `_thread`, declared last, is then joined first, while
    // `_server` still exists.
    _server->stop();
}

std::unique_ptr<httplib::Server> WebServer::MakeSecureServer() {
    const CHandle<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    uint8_t* point = nullptr;
    // OpenSSL allocates `point`, so its bytes are copied and it is freed here.
    const size_t size = EVP_PKEY_get1_encoded_public_key(key.get(), &point);
    _publicKey.assign(point, point + size);
    OPENSSL_free(point);

    const CHandle<X509, X509_free> certificate(X509_new());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, AsBytes("game.example").data(), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    ASN1_TIME_set_string(X509_getm_notBefore(certificate.get()), "260101000000Z");
    ASN1_TIME_set_string(X509_getm_notAfter(certificate.get()), "270101000000Z");
    X509_set_pubkey(certificate.get(), key.get());
    // The signature covers the fields set above, so it comes last.
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

void WebServer::AddPaths() {
    _server->set_pre_routing_handler([this](const Request&, Response&) {
        // Counts unknown paths too, and a redirect followed back to this server as two requests.
        // `Unhandled` lets the routing go on.
        ++_requests;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    const auto add = [this](const char* path, const httplib::Server::Handler& handler) {
        _server->Get(path, handler).Post(path, handler);
    };

    add("/echo", [](const Request& request, Response& response) {
        response.body = fmt::format("{}|{}|{}", request.method, request.get_header_value("X-Proof"), request.body);
    });
    add("/reply", [](const Request& request, Response& response) {
        response.status = std::stoi(request.get_param_value("status"));
        response.body = request.get_param_value("body");
    });
    add("/redirect",
        [](const Request& request, Response& response) { response.set_redirect(request.get_param_value("to")); });
    add("/large", [](const Request&, Response& response) { response.body.assign(kLargeSize, 'x'); });
    add("/cut", [](const Request&, Response& response) {
        // Promises 10 bytes and sends 4. The next call comes with offset 4 and returns false,
        // which drops the connection.
        response.set_content_provider(10, "text/plain", [](size_t offset, size_t, DataSink& sink) {
            return offset == 0 && sink.write("half", 4);
        });
    });
    add("/hold", [this](const Request&, Response& response) {
        _isHolding = true;
        // Never marks the body as done, so it goes on until a write fails, as when the client
        // leaves; the callback below then clears the flag.
        const auto dribble = [](size_t, DataSink& sink) {
            std::this_thread::sleep_for(1ms);
            return sink.write(".", 1);
        };
        response.set_chunked_content_provider("application/octet-stream", dribble,
                                              [this](bool) { _isHolding = false; });
    });
}

}  // namespace cinder
