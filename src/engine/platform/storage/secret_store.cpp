/*
 * Seals a secret under the first key that can be had and writes it as a prefix plus Base64.
 * Opening such a text tries the keys of the sources in turn until one fits. Protecting may create
 * and store a key, while unprotecting only looks for an existing one. A key that has been read
 * stays in memory, so its keeper is not asked again.
 */
#include "engine/platform/storage/secret_store.h"

#include "engine/platform/crypto/crypto.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/platform/storage/folders.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

constexpr std::string_view kPrefix = "sealed:";
constexpr std::string_view kKeyFileName = "secret.key";

}  // namespace

const std::optional<Bytes>& SecretStore::KeySource::ExistingKey() {
    if (!_key) {
        // Stored text that does not decode to exactly `kSealKeySize` bytes counts as no key, and
        // the next call asks the keeper again.
        auto key = FromBase64(_keeper->Load().value_or(""));
        if (key && key->size() == kSealKeySize) _key = std::move(key);
    }
    return _key;
}

const std::optional<Bytes>& SecretStore::KeySource::ExistingOrNewKey() {
    if (!ExistingKey()) {
        Bytes key = SecureRandomBytes(kSealKeySize);
        // The new key is used only once it is stored, or the secret could not be opened in the
        // next run.
        if (_keeper->Store(ToBase64(key))) _key = std::move(key);
    }
    return _key;
}

SecretStore::SecretStore() {
    _sources.emplace_back(std::make_unique<KeyFile>(Service<Folders>().Data() / kKeyFileName));
}

SecretStore::SecretStore(std::unique_ptr<KeyKeeper> preferred) : SecretStore() {
    _sources.emplace(_sources.begin(), std::move(preferred));
}

std::optional<std::string> SecretStore::Protect(std::string_view secret) {
    for (KeySource& source : _sources) {
        if (const auto& key = source.ExistingOrNewKey()) {
            return std::string(kPrefix) + ToBase64(Seal(AsBytes(secret), *key));
        }
    }
    return std::nullopt;
}

std::optional<std::string> SecretStore::Unprotect(std::string_view text) {
    const auto sealed = IsProtected(text) ? FromBase64(text.substr(kPrefix.size())) : std::nullopt;
    if (!sealed) return std::nullopt;
    for (KeySource& source : _sources) {
        const auto& key = source.ExistingKey();
        // A key that does not fit is no reason to stop: the text may have been sealed under a
        // later source's key.
        if (const auto secret = key ? Unseal(*sealed, *key) : std::nullopt) return std::string(AsText(*secret));
    }
    return std::nullopt;
}

bool SecretStore::IsProtected(std::string_view text) {
    return text.starts_with(kPrefix);
}

}  // namespace cinder
