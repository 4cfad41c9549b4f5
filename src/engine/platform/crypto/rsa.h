#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/result.h"

struct evp_pkey_st;

namespace cinder {

/// The half of an RSA key that a server publishes.
class RsaPublicKey {
public:
    /// Reads `<RSAKeyValue><Modulus>Base64</Modulus><Exponent>Base64</Exponent></RSAKeyValue>`.
    static Result<RsaPublicKey> FromXml(std::string_view xml);
    /// Both numbers have their most significant byte first.
    static Result<RsaPublicKey> FromNumbers(ByteView modulus, ByteView exponent);
    std::string ToXml() const;
    /// The modulus and the public exponent in Base64, most significant byte first.
    std::string ModulusBase64() const;
    std::string ExponentBase64() const;

    /// OAEP with SHA-1. Fails for data that is too long: a 2048-bit key takes 214 bytes.
    Result<Bytes> Encrypt(ByteView data) const;
    /// PKCS #1 v1.5 with SHA-256.
    bool Verify(ByteView data, ByteView signature) const;

protected:
    explicit RsaPublicKey(evp_pkey_st* key);

    std::shared_ptr<evp_pkey_st> _key;
};

/// Both halves of a key: the server's side of the same exchanges.
class RsaKeyPair : public RsaPublicKey {
public:
    /// Makes a 2048-bit key, which takes a noticeable fraction of a second.
    static RsaKeyPair Generate();
    static std::optional<RsaKeyPair> FromPem(std::string_view pem);
    /// Holds the private half, unencrypted.
    std::string ToPem() const;

    std::optional<Bytes> Decrypt(ByteView encrypted) const;
    Bytes Sign(ByteView data) const;

private:
    explicit RsaKeyPair(evp_pkey_st* key) : RsaPublicKey(key) {}
};

}  // namespace cinder
