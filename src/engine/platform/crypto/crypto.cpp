/*
 * Hashes, draws random bytes and seals messages with OpenSSL. Seal and Unseal share RunCipher,
 * which processes the data, and Finish, which completes the tag; they differ in when they handle
 * the tag. Seal throws on failure, while Unseal returns nothing, including for a key of the wrong
 * size.
 */
#include "engine/platform/crypto/crypto.h"

#include <algorithm>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "engine/platform/c_handle.h"
#include "engine/platform/crypto/encoding.h"

namespace cinder {
namespace {

// A sealed message is the nonce, the encrypted data and the tag.
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

using Cipher = CHandle<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free>;
// The order matters: the values go straight to EVP_CipherInit, where 0 decrypts and 1 encrypts.
enum Direction { kDecrypt, kEncrypt };

/// Passes `input` through the cipher into `output`, leaving only the tag to deal with. Null on failure.
Cipher RunCipher(Direction direction, ByteView key, ByteView nonce, ByteView input, uint8_t* output) {
    Cipher cipher(EVP_CIPHER_CTX_new());
    int size = 0;
    const bool succeeded =
        cipher && key.size() == kSealKeySize &&
        EVP_CipherInit(cipher.get(), EVP_aes_256_gcm(), key.data(), nonce.data(), direction) == 1 &&
        EVP_CipherUpdate(cipher.get(), output, &size, input.data(), static_cast<int>(input.size())) == 1;
    return succeeded ? std::move(cipher) : nullptr;
}

// GCM has no bytes left to write at this point. When decrypting, this is the step that compares
// the tags, so its result decides whether the data is genuine.
bool Finish(const Cipher& cipher) {
    std::array<uint8_t, EVP_MAX_BLOCK_LENGTH> unused{};
    int size = 0;
    return EVP_CipherFinal(cipher.get(), unused.data(), &size) == 1;
}

}  // namespace

std::array<uint8_t, 32> Sha256(ByteView data) {
    std::array<uint8_t, SHA256_DIGEST_LENGTH> digest{};
    SHA256(data.data(), data.size(), digest.data());
    return digest;
}

Bytes SecureRandomBytes(size_t count) {
    Bytes bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) throw std::runtime_error("No secure random source");
    return bytes;
}

std::string NewUniqueId() {
    return ToHex(SecureRandomBytes(16));
}

Bytes Seal(ByteView data, ByteView key) {
    Bytes sealed = SecureRandomBytes(kNonceSize);
    // Five bytes of data make 12 + 5 + 16 = 33 bytes.
    sealed.resize(kNonceSize + data.size() + kTagSize);
    const std::span parts(sealed);

    const Cipher cipher = RunCipher(kEncrypt, key, parts.first(kNonceSize), data, &parts[kNonceSize]);
    // The tag can be fetched only after Finish has computed it.
    if (!cipher || !Finish(cipher) ||
        EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, parts.last(kTagSize).data()) != 1) {
        throw std::runtime_error("Encryption failed");
    }
    return sealed;
}

std::optional<Bytes> Unseal(ByteView sealed, ByteView key) {
    if (sealed.size() < kNonceSize + kTagSize) return std::nullopt;
    // The library takes the tag through a non-const pointer, hence the copy.
    std::array<uint8_t, kTagSize> tag{};
    std::ranges::copy(sealed.last(kTagSize), tag.begin());
    Bytes data(sealed.size() - kNonceSize - kTagSize);

    const Cipher cipher =
        RunCipher(kDecrypt, key, sealed.first(kNonceSize), sealed.subspan(kNonceSize, data.size()), data.data());
    // The expected tag must be set before Finish compares it. Until then the decrypted bytes are
    // unverified, so a failure discards them.
    if (!cipher || EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
        !Finish(cipher)) {
        return std::nullopt;
    }
    return data;
}

}  // namespace cinder
