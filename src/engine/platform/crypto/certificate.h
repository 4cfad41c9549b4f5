#pragma once

#include <string_view>

#include "base/bytes.h"
#include "base/date_time.h"
#include "base/result.h"

namespace cinder {

/// What a pinned-key check needs of an X.509 certificate.
struct Certificate {
    DateTime validFrom;
    DateTime validUntil;
    /// The bare key bits, without the algorithm identifier that surrounds them in the certificate.
    Bytes publicKey;

    static Result<Certificate> FromPem(std::string_view pem);
};

}  // namespace cinder
