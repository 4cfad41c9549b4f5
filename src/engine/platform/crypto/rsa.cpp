/*
 * Wraps OpenSSL's RSA keys: reading and writing them as XML, raw numbers or PEM, then encrypting,
 * decrypting, signing and verifying. FromXml decodes its numbers and passes them to FromNumbers,
 * while Encrypt and Decrypt share RunOaep. Unusable input comes back as a failure, an empty
 * optional or false; Require throws where the library fails at work that does not hinge on such
 * input. OpenSSL keeps its errors in a queue for each thread, so code that ignores an error also
 * clears it.
 */
#include "engine/platform/crypto/rsa.h"

#include <stdexcept>

#include <fmt/format.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <pugixml.hpp>

#include "engine/platform/c_handle.h"
#include "engine/platform/crypto/encoding.h"

namespace cinder {
namespace {

constexpr size_t kGeneratedKeyBits = 2048;

using BigNumber = CHandle<BIGNUM, BN_free>;
using Buffer = CHandle<BIO, BIO_free>;
using Digest = CHandle<EVP_MD_CTX, EVP_MD_CTX_free>;
using KeyContext = CHandle<EVP_PKEY_CTX, EVP_PKEY_CTX_free>;

// Gives the oldest queued error, usually the root cause, and empties the queue so that a later
// failure does not report this one. The text is a static string of the library, so it outlives the
// clearing.
std::string TakeError() {
    const char* reason = ERR_reason_error_string(ERR_peek_error());
    ERR_clear_error();
    return reason ? reason : "unknown cryptographic failure";
}

void Require(bool succeeded) {
    if (!succeeded) throw std::runtime_error(TakeError());
}

BigNumber ToNumber(ByteView bytes) {
    return BigNumber(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
}

std::string NumberInBase64(const EVP_PKEY* key, const char* name) {
    // Must start as null: the library then allocates the number and leaves it to the caller, which
    // is why a handle takes it over next.
    BIGNUM* found = nullptr;
    Require(EVP_PKEY_get_bn_param(key, name, &found) == 1);
    const BigNumber number(found);
    // BN_num_bytes counts no leading zeros, so the exponent 65537 becomes the three bytes 01 00
    // 01, and "AQAB" in Base64.
    Bytes bytes(static_cast<size_t>(BN_num_bytes(number.get())));
    BN_bn2bin(number.get(), bytes.data());
    return ToBase64(bytes);
}

/// Encrypts or decrypts, according to the pair of library functions given.
Result<Bytes> RunOaep(EVP_PKEY* key, auto begin, auto run, ByteView input) {
    const KeyContext context(EVP_PKEY_CTX_new(key, nullptr));
    // A result never exceeds the key's size, 256 bytes for 2048 bits. `size` goes in as the room
    // available and comes out as the length written, which is shorter after decryption, hence the
    // final resize.
    Bytes output(static_cast<size_t>(EVP_PKEY_get_size(key)));
    size_t size = output.size();
    // `begin` has to come first, since it sets the operation that the padding and digest settings
    // apply to. Both directions must use the same settings, or decryption fails.
    if (!context || begin(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_OAEP_PADDING) != 1 ||
        EVP_PKEY_CTX_set_rsa_oaep_md(context.get(), EVP_sha1()) != 1 ||
        run(context.get(), output.data(), &size, input.data(), input.size()) != 1) {
        return Fail(TakeError());
    }
    output.resize(size);
    return output;
}

}  // namespace

// Takes ownership of `key`. Copies of this object share the one key, which is freed with the last
// of them.
RsaPublicKey::RsaPublicKey(EVP_PKEY* key) : _key(key, EVP_PKEY_free) {}

Result<RsaPublicKey> RsaPublicKey::FromXml(std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) return Fail("the key is not valid XML");
    const pugi::xml_node key = document.child("RSAKeyValue");
    // A missing element reads as empty text, which decodes to no bytes; FromNumbers then refuses
    // it.
    const auto modulus = FromBase64(key.child_value("Modulus"));
    const auto exponent = FromBase64(key.child_value("Exponent"));
    if (!modulus || !exponent) return Fail("the key's numbers are not in Base64");
    return FromNumbers(*modulus, *exponent);
}

Result<RsaPublicKey> RsaPublicKey::FromNumbers(ByteView modulus, ByteView exponent) {
    if (modulus.empty() || exponent.empty()) return Fail("the key lacks its modulus or its exponent");

    // The builder keeps only pointers to these numbers, so both must live until
    // OSSL_PARAM_BLD_to_param has run.
    const BigNumber n = ToNumber(modulus);
    const BigNumber e = ToNumber(exponent);
    const CHandle<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free> builder(OSSL_PARAM_BLD_new());
    Require(builder && OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) == 1 &&
            OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, e.get()) == 1);
    const CHandle<OSSL_PARAM, OSSL_PARAM_free> parameters(OSSL_PARAM_BLD_to_param(builder.get()));

    const KeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* key = nullptr;
    if (!context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
        EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, parameters.get()) != 1) {
        return Fail(TakeError());
    }
    return RsaPublicKey(key);
}

std::string RsaPublicKey::ToXml() const {
    return fmt::format("<RSAKeyValue><Modulus>{}</Modulus><Exponent>{}</Exponent></RSAKeyValue>",
                       NumberInBase64(_key.get(), OSSL_PKEY_PARAM_RSA_N),
                       NumberInBase64(_key.get(), OSSL_PKEY_PARAM_RSA_E));
}

std::string RsaPublicKey::ModulusBase64() const {
    return NumberInBase64(_key.get(), OSSL_PKEY_PARAM_RSA_N);
}

std::string RsaPublicKey::ExponentBase64() const {
    return NumberInBase64(_key.get(), OSSL_PKEY_PARAM_RSA_E);
}

Result<Bytes> RsaPublicKey::Encrypt(ByteView data) const {
    return RunOaep(_key.get(), EVP_PKEY_encrypt_init, EVP_PKEY_encrypt, data);
}

bool RsaPublicKey::Verify(ByteView data, ByteView signature) const {
    const Digest digest(EVP_MD_CTX_new());
    // Only 1 means a match; a mismatch and an error both count as not genuine.
    const bool isGenuine =
        digest && EVP_DigestVerifyInit(digest.get(), nullptr, EVP_sha256(), nullptr, _key.get()) == 1 &&
        EVP_DigestVerify(digest.get(), signature.data(), signature.size(), data.data(), data.size()) == 1;
    ERR_clear_error();
    return isGenuine;
}

RsaKeyPair RsaKeyPair::Generate() {
    EVP_PKEY* key = EVP_RSA_gen(kGeneratedKeyBits);
    Require(key != nullptr);
    return RsaKeyPair(key);
}

std::optional<RsaKeyPair> RsaKeyPair::FromPem(std::string_view pem) {
    const Buffer buffer(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    EVP_PKEY* key = buffer ? PEM_read_bio_PrivateKey(buffer.get(), nullptr, nullptr, nullptr) : nullptr;
    ERR_clear_error();
    return key ? std::optional(RsaKeyPair(key)) : std::nullopt;
}

std::string RsaKeyPair::ToPem() const {
    const Buffer buffer(BIO_new(BIO_s_mem()));
    Require(buffer && PEM_write_bio_PrivateKey(buffer.get(), _key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1);
    char* text = nullptr;
    const auto size = static_cast<size_t>(BIO_get_mem_data(buffer.get(), &text));
    // The text still belongs to the buffer, so it is copied here before the buffer is freed.
    return {text, size};
}

std::optional<Bytes> RsaKeyPair::Decrypt(ByteView encrypted) const {
    // The reason for a failure is dropped: callers learn only that there is no data.
    auto data = RunOaep(_key.get(), EVP_PKEY_decrypt_init, EVP_PKEY_decrypt, encrypted);
    return data ? std::optional(*std::move(data)) : std::nullopt;
}

Bytes RsaKeyPair::Sign(ByteView data) const {
    const Digest digest(EVP_MD_CTX_new());
    Bytes signature(static_cast<size_t>(EVP_PKEY_get_size(_key.get())));
    size_t size = signature.size();
    Require(digest && EVP_DigestSignInit(digest.get(), nullptr, EVP_sha256(), nullptr, _key.get()) == 1 &&
            EVP_DigestSign(digest.get(), signature.data(), &size, data.data(), data.size()) == 1);
    return signature;
}

}  // namespace cinder
