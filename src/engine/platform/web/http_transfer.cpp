/*
 * Carries out one request with libcurl on a separate thread and hands the result back to the
 * thread that polls it. The constructor sets up an `Exchange`, which the new thread runs and
 * destroys before it raises `_isDone`; only then may the response be taken. Progress crosses over
 * in atomics, the certificate and its verdict under a mutex. A stop request ends both the wait for
 * traffic and the wait for a verdict. A reason of our own for ending the exchange is kept in
 * `_refusal`, which outranks libcurl's result.
 */
#include "engine/platform/web/http_transfer.h"

#include <memory>
#include <new>
#include <utility>

#include <fmt/format.h>

#include "base/text.h"
#include "engine/platform/web/curl_library.h"
#include "engine/platform/web/url.h"

namespace cinder {
namespace {

constexpr long kMaxRedirects = 8;
/// Only a safety net: traffic and cancellation both end the wait at once.
constexpr int kLongestWaitMilliseconds = 1000;

// The fields "a" = "x y" and "b" = "1&2" give "a=x%20y&b=1%262", so that no value can be taken for
// a separator.
std::string Encode(const Form& form) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : form) pairs.push_back(EscapeUrl(name) + '=' + EscapeUrl(value));
    return Join(pairs, "&");
}

HttpOutcome OutcomeOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST: return HttpOutcome::NameNotResolved;
        case CURLE_PEER_FAILED_VERIFICATION: return HttpOutcome::CertificateRefused;
        // No time limit is set on the handle, but libcurl's own limit for connecting can still end
        // here.
        case CURLE_OPERATION_TIMEDOUT: return HttpOutcome::TimedOut;
        // Takes in our own refusals too, such as an address that does not parse or a body over the
        // limit.
        default: return HttpOutcome::ConnectionFailed;
    }
}

}  // namespace

/// The library's side of a transfer: set up on the main thread, then run on the transfer's.
class HttpTransfer::Exchange {
public:
    Exchange(const CurlLibrary& curl, HttpTransfer& transfer, const HttpRequest& request)
        : _curl(curl), _transfer(transfer), _maxBodySize(request.maxBodySize) {
        if (!_easy || !_multi) throw std::bad_alloc();
        const auto url = Url::Parse(request.url);
        const bool isSecure = url && url->scheme == "https";
        if (!url) _refusal = CURLE_URL_MALFORMAT;

        Set(CURLOPT_URL, request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, isSecure ? "https" : "http,https");  // Holds for redirects too.
        Set(CURLOPT_FOLLOWLOCATION, long{request.headers.empty()});
        Set(CURLOPT_MAXREDIRS, kMaxRedirects);
        if (url && url->IsLoopback()) Set(CURLOPT_PROXY, "");
        Set(CURLOPT_ACCEPT_ENCODING, "");
        // Signals concern the whole process, while this handle runs on one thread among others.
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_QUICK_EXIT, 1L);  // Cancelling does not wait for a name look-up that hangs.
        Set(CURLOPT_WRITEFUNCTION, &Exchange::OnBody);
        Set(CURLOPT_WRITEDATA, this);
        // libcurl must copy the text, which is gone at the end of this statement. The option also
        // turns the request into a POST.
        if (request.form) Set(CURLOPT_COPYPOSTFIELDS, Encode(*request.form).c_str());
        SetHeaders(request.headers);
        if (isSecure && request.acceptCertificate) AskAboutCertificate();
    }

    HttpResponse Run(std::stop_token stop) {
        _stop = std::move(stop);
        const CURLcode result = _refusal ? *_refusal : Perform();
        // Looked at again, since a callback may have set it meanwhile: libcurl's result would then
        // say only that a callback ended the transfer.
        const CURLcode code = _refusal.value_or(result);
        if (code != CURLE_OK) return {.outcome = OutcomeOf(code), .errorText = _curl.curl_easy_strerror(code)};

        const auto status = static_cast<int>(Get<long>(CURLINFO_RESPONSE_CODE));
        // Whole-number division: 204 gives 2, while a redirect that was not followed, say 302,
        // gives 3 and counts as an error status.
        const bool isSuccess = status / 100 == 2;
        return {.outcome = isSuccess ? HttpOutcome::Success : HttpOutcome::ErrorStatus,
                .status = status,
                .body = std::move(_body),
                .errorText = isSuccess ? "" : fmt::format("HTTP {}", status)};
    }

private:
    // An option that the loaded libcurl does not take keeps the request from starting, rather than
    // letting it go out without, say, its limit on protocols.
    void Set(CURLoption option, auto value) {
        if (const CURLcode code = _curl.curl_easy_setopt(_easy.get(), option, value); code != CURLE_OK) _refusal = code;
    }

    template <class T>
    T Get(CURLINFO item) const {
        T value{};
        _curl.curl_easy_getinfo(_easy.get(), item, &value);
        return value;
    }

    void SetHeaders(const std::vector<HttpField>& headers) {
        _headers.reset(
            _curl.curl_slist_append(nullptr, "Expect:"));  // A long form goes out without asking leave first.
        for (const auto& [name, value] : headers) {
            const std::string line = name + ": " + value;
            // A line break would begin another header line, so such a request is refused before it
            // starts.
            if (line.find_first_of("\r\n") != std::string::npos) _refusal = CURLE_BAD_FUNCTION_ARGUMENT;
            // Appending to a list that is not empty returns the same head, so `_headers` goes on
            // owning the whole list.
            if (!_headers || !_curl.curl_slist_append(_headers.get(), line.c_str())) throw std::bad_alloc();
        }
        Set(CURLOPT_HTTPHEADER, _headers.get());
    }

    void AskAboutCertificate() {
        // The verdict in `OnConnected` takes the place of both checks, which could otherwise end
        // the handshake before it is asked for.
        Set(CURLOPT_SSL_VERIFYPEER, 0L);
        Set(CURLOPT_SSL_VERIFYHOST, 0L);
        // Without this `ServerCertificate` would find no chain to read.
        Set(CURLOPT_CERTINFO, 1L);
        Set(CURLOPT_PREREQFUNCTION, &Exchange::OnConnected);
        Set(CURLOPT_PREREQDATA, this);
        // After a redirect the certificate must be that of the connection in use, so each gets a full handshake.
        Set(CURLOPT_FORBID_REUSE, 1L);
        Set(CURLOPT_SSL_SESSIONID_CACHE, 0L);
    }

    CURLcode Perform() {
        // A wake-up that falls between the check for a stop and the poll is not lost: libcurl then
        // returns from the next poll at once.
        const std::stop_callback wake(_stop, [this] { _curl.curl_multi_wakeup(_multi.get()); });
        _curl.curl_multi_add_handle(_multi.get(), _easy.get());
        int running = 0;
        while (!_stop.stop_requested() && _curl.curl_multi_perform(_multi.get(), &running) == CURLM_OK && running > 0) {
            _curl.curl_multi_poll(_multi.get(), nullptr, 0, kLongestWaitMilliseconds, nullptr);
        }
        int queued = 0;
        // A transfer that has ended leaves one message. After a stop there is none, and the
        // exchange counts as aborted.
        const CURLMsg* ending = _curl.curl_multi_info_read(_multi.get(), &queued);
        const CURLcode result = ending ? ending->data.result : CURLE_ABORTED_BY_CALLBACK;
        _curl.curl_multi_remove_handle(_multi.get(), _easy.get());
        return result;
    }

    std::string ServerCertificate() const {
        constexpr std::string_view kLabel = "Cert:";
        const auto* chain = Get<curl_certinfo*>(CURLINFO_CERTINFO);
        if (!chain || chain->num_of_certs == 0) return {};
        // The first entry of the chain is the server's own certificate, given as lines of the form
        // "label:value".
        for (const curl_slist* item = chain->certinfo[0]; item; item = item->next) {
            if (std::string_view(item->data).starts_with(kLabel)) return item->data + kLabel.size();
        }
        return {};
    }

    /// Runs after the handshake, before the request is sent.
    static int OnConnected(void* exchange, char*, char*, int, int) {
        auto& self = *static_cast<Exchange*>(exchange);
        // Blocks the transfer's thread inside `curl_multi_perform` until the verdict comes. A stop
        // ends the wait too, and counts as a refusal.
        if (self._transfer.AwaitVerdict(self.ServerCertificate(), self._stop)) return CURL_PREREQFUNC_OK;
        self._refusal = CURLE_PEER_FAILED_VERIFICATION;
        return CURL_PREREQFUNC_ABORT;
    }

    static size_t OnBody(char* bytes, size_t, size_t size, void* exchange) {
        auto& self = *static_cast<Exchange*>(exchange);
        // The body never exceeds the limit, so this subtraction cannot wrap round. With a limit of
        // 100 and 90 bytes held, a block of 10 still fits and one of 11 ends the request.
        if (size > self._maxBodySize - self._body.size()) {
            self._refusal = CURLE_FILESIZE_EXCEEDED;
            return CURL_WRITEFUNC_ERROR;
        }
        self._body.append(bytes, size);

        // The announced length is that of the packed body, when the server packs it.
        const int64_t announced = self.Get<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
        // An unknown length comes as -1 and gives 0. An announced 100 stands until the unpacked
        // body passes 100 bytes, then gives 0 as well. It is stored before `_received`, which
        // `Fetch` reads first, so the total seen there is at least as new.
        self._transfer._total = announced >= std::ssize(self._body) ? announced : 0;
        self._transfer._received = std::ssize(self._body);
        return size;
    }

    const CurlLibrary& _curl;
    HttpTransfer& _transfer;
    size_t _maxBodySize;
    // Members are destroyed in reverse order, so the list outlives the easy handle, which points
    // to it without a copy.
    std::unique_ptr<curl_slist, decltype(&::curl_slist_free_all)> _headers{nullptr, _curl.curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&::curl_easy_cleanup)> _easy{_curl.curl_easy_init(), _curl.curl_easy_cleanup};
    std::unique_ptr<CURLM, decltype(&::curl_multi_cleanup)> _multi{_curl.curl_multi_init(), _curl.curl_multi_cleanup};
    std::stop_token _stop;
    /// Why we ended the exchange, or never began it.
    std::optional<CURLcode> _refusal;
    std::string _body;
};

HttpTransfer::HttpTransfer(const HttpRequest& request) {
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) {
        _response.errorText = "The system has no libcurl";
        // No thread is started, so `Cancel` has no effect and the response can be taken at once.
        _isDone = true;
        return;
    }
    // The exchange is built here, on the calling thread: `request` need not outlive the
    // constructor, and a failed allocation is thrown to the caller.
    _thread = std::jthread(
        [this, exchange = std::make_unique<Exchange>(*curl, *this, request)](std::stop_token stop) mutable {
            _response = exchange->Run(std::move(stop));
            exchange.reset();
            // Raised last, because `TakeResponse` reads `_response` without a lock and relies on
            // this flag.
            _isDone = true;
        });
}

std::optional<std::string> HttpTransfer::TakeCertificate() {
    const std::scoped_lock lock(_mutex);
    // Handed out once, so that the same question is not put again in the next frame.
    return std::exchange(_certificate, std::nullopt);
}

void HttpTransfer::GiveVerdict(bool isAccepted) {
    const std::scoped_lock lock(_mutex);
    _verdict = isAccepted;
    _verdictGiven.notify_one();
}

bool HttpTransfer::AwaitVerdict(std::string certificate, const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    _certificate = std::move(certificate);
    // A redirect can bring another connection, which an earlier verdict must not answer for.
    _verdict.reset();
    _verdictGiven.wait(lock, stop, [this] { return _verdict.has_value(); });
    return _verdict.value_or(false);
}

}  // namespace cinder
