#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "engine/platform/web/http_message.h"

namespace cinder {

/// One request on a thread and a connection of its own, so that name look-ups and handshakes never hold up a frame.
/// It has no notion of time: `Fetch` polls it and decides when to give up.
class HttpTransfer {
public:
    explicit HttpTransfer(const HttpRequest& request);

    void Cancel() { _thread.request_stop(); }
    bool IsDone() const { return _isDone; }
    /// Once it is done.
    HttpResponse TakeResponse() { return std::move(_response); }

    int64_t Received() const { return _received; }
    int64_t Total() const { return _total; }

    /// The server's certificate in PEM form, when the transfer has stopped to wait for `GiveVerdict`.
    std::optional<std::string> TakeCertificate();
    void GiveVerdict(bool isAccepted);

private:
    class Exchange;

    bool AwaitVerdict(std::string certificate, const std::stop_token& stop);

    HttpResponse _response;
    std::atomic<bool> _isDone = false;
    std::atomic<int64_t> _received = 0;
    std::atomic<int64_t> _total = 0;

    std::mutex _mutex;
    std::condition_variable_any _verdictGiven;
    std::optional<std::string> _certificate;
    std::optional<bool> _verdict;

    std::jthread _thread;  // Last, so that it ends before what it uses.
};

}  // namespace cinder
