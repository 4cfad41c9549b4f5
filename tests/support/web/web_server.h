#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "base/bytes.h"

namespace httplib {
class Server;
}

namespace cinder {

/// A loopback server with one path for each behaviour that a client must cope with.
///
///     /echo      repeats the method, the header "X-Proof" and the body
///     /reply     answers with the status and the body in its parameters of those names
///     /redirect  sends the client on to its parameter "to"
///     /large     sends `kLargeSize` bytes
///     /cut       breaks off in the middle of a body
///     /hold      begins an answer and never ends it
class WebServer {
public:
    static constexpr int kLargeSize = 3'000'000;

    /// A secure server has a self-signed certificate that is valid throughout 2026.
    enum class Security { Plain, SelfSigned };

    explicit WebServer(Security security = Security::Plain);
    ~WebServer();

    std::string Address(std::string_view path) const { return _origin + std::string(path); }
    /// The bare bits of the certificate's key.
    const Bytes& PublicKey() const { return _publicKey; }
    int Requests() const { return _requests; }
    /// Whether a client is still waiting at "/hold".
    bool IsHolding() const { return _isHolding; }

private:
    std::unique_ptr<httplib::Server> MakeSecureServer();
    void AddPaths();

    Bytes _publicKey;
    std::unique_ptr<httplib::Server> _server;
    std::string _origin;
    std::atomic<int> _requests = 0;
    std::atomic<bool> _isHolding = false;
    std::jthread _thread;
};

}  // namespace cinder
