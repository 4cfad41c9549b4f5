#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/result.h"
#include "engine/platform/crypto/certificate.h"

namespace cinder {

/// A form field or a header.
struct HttpField {
    std::string name;
    std::string value;
};

/// Sent in this order.
using Form = std::vector<HttpField>;

/// `{.url = address, .timeout = 10s}` is a GET; with a form it is a POST. The callbacks run on the main thread.
struct HttpRequest {
    std::string url;
    std::optional<Form> form;
    /// For the whole exchange, on the application's clock. Without one it may take for ever.
    std::optional<Seconds> timeout;
    /// For each stretch in which nothing of the body arrives.
    std::optional<Seconds> idleTimeout;
    /// A request with headers follows no redirect, which could hand them to another host.
    std::vector<HttpField> headers;

    /// Decides instead of the chain of trust and the host name, before anything is sent.
    std::function<bool(const Result<Certificate>&)> acceptCertificate;
    /// Called as the body arrives. `total` is 0 while unknown.
    std::function<void(int64_t received, int64_t total)> onProgress;
    /// A larger body fails the request.
    size_t maxBodySize = size_t{256} << 20;
};

enum class HttpOutcome {
    Success,
    /// The server answered with a status outside 200 to 299. The status and the body are kept.
    ErrorStatus,
    /// From `FetchJson` only: the body is not the record that was expected.
    InvalidReply,
    NameNotResolved,
    CertificateRefused,
    TimedOut,
    /// Any other reason for getting no whole answer.
    ConnectionFailed,
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::ConnectionFailed;
    /// 0 without an answer.
    int status = 0;
    /// The bytes as they came.
    std::string body;
    /// One line in English; empty on success.
    std::string errorText;

    bool IsSuccess() const { return outcome == HttpOutcome::Success; }
    /// No whole answer came, as opposed to an unwelcome one.
    bool IsConnectionError() const { return outcome >= HttpOutcome::NameNotResolved; }
    /// The body as valid UTF-8.
    std::string Text() const;
};

}  // namespace cinder
