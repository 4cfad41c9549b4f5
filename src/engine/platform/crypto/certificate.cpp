/*
 * Reads a PEM certificate into plain values with OpenSSL: its two validity dates and its bare key
 * bits. The dates are not compared with the clock here. The OpenSSL objects belong to handles that
 * free them on every return, so the result holds copies.
 */
#include "engine/platform/crypto/certificate.h"

#include <ctime>
#include <optional>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "engine/platform/c_handle.h"

namespace cinder {
namespace {

std::optional<DateTime> ToDateTime(const ASN1_TIME* time) {
    std::tm fields{};
    if (ASN1_TIME_to_tm(time, &fields) != 1) return std::nullopt;
    // The parsed fields are in UTC; mktime would read them as local time and shift the date.
    return DateTime::FromUnixSeconds(timegm(&fields));
}

}  // namespace

Result<Certificate> Certificate::FromPem(std::string_view pem) {
    const CHandle<BIO, BIO_free> buffer(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    const CHandle<X509, X509_free> x509(buffer ? PEM_read_bio_X509(buffer.get(), nullptr, nullptr, nullptr) : nullptr);
    ERR_clear_error();
    if (!x509) return Fail("not an X.509 certificate");

    const auto from = ToDateTime(X509_get0_notBefore(x509.get()));
    const auto until = ToDateTime(X509_get0_notAfter(x509.get()));
    const ASN1_BIT_STRING* key = X509_get0_pubkey_bitstr(x509.get());
    if (!from || !until || !key) return Fail("the certificate lacks its validity or its key");

    const uint8_t* bits = ASN1_STRING_get0_data(key);
    return Certificate{*from, *until, Bytes(bits, bits + ASN1_STRING_length(key))};
}

}  // namespace cinder
