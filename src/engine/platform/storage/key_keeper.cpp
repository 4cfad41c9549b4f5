/*
 * Keeps a key either in an owner-only file or in the desktop's secret service. The keyring calls
 * libsecret through function pointers looked up at run time, so the program also starts on a
 * system without that library. Without it, the keyring loads nothing and stores nothing, and
 * reports this only through its return values.
 */
#include "engine/platform/storage/key_keeper.h"

#include <memory>

#include <libsecret/secret.h>

#include "base/log.h"
#include "engine/platform/shared_library.h"
#include "engine/platform/storage/files.h"

namespace cinder {
namespace {

constexpr SecretSchema kSchema{
    .name = "org.freedesktop.Secret.Generic",
    .flags = SECRET_SCHEMA_NONE,
    .attributes = {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"folder", SECRET_SCHEMA_ATTRIBUTE_STRING}},
};

/// The functions of libsecret that reach the secret service, from the library loaded the first time they are needed.
struct SecretLibrary {
    // `decltype` uses only the declaration, so this does not link the program to libsecret.
    decltype(&::secret_password_lookup_sync) secret_password_lookup_sync;
    decltype(&::secret_password_store_sync) secret_password_store_sync;
    decltype(&::secret_password_free) secret_password_free;

    /// Null when the system has no libsecret, which is logged once.
    static const SecretLibrary* Get() {
        // A static local is initialised once, even with several threads, and a failure is
        // remembered as well: later calls do not try the library again.
        static const std::optional<SecretLibrary> loaded = []() -> std::optional<SecretLibrary> {
            const auto library =
                SharedLibrary::Open("libsecret-1.so.0", "keys are kept in owner-only files instead of the keyring");
            SecretLibrary secret{};
            // The chain stops at the first function that is missing, and an incomplete set is
            // dropped as a whole. The pointers outlast `library`, because destroying it does not
            // unload the code.
            const bool found = library &&
                               library->Find(secret.secret_password_lookup_sync, "secret_password_lookup_sync") &&
                               library->Find(secret.secret_password_store_sync, "secret_password_store_sync") &&
                               library->Find(secret.secret_password_free, "secret_password_free");
            return found ? std::optional(secret) : std::nullopt;
        }();
        return loaded ? &*loaded : nullptr;
    }
};

}  // namespace

std::optional<std::string> KeyFile::Load() {
    // The text passes through UTF-8 repair, so a key must be valid text to come back unchanged;
    // raw bytes might not.
    auto key = ReadFileText(_file);
    return key ? std::optional(*std::move(key)) : std::nullopt;
}

bool KeyFile::Store(const std::string& key) {
    const auto stored = ReplaceFile(_file, key, FileAccess::OwnerOnly);
    if (!stored) Log::Warning("[SecretStore] Could not keep the key: {}", stored.error());
    return stored.has_value();
}

// Many desktops have no secret service, so failing to reach it is not worth a line in the log.

std::optional<std::string> DesktopKeyring::Load() {
    const SecretLibrary* secret = SecretLibrary::Get();
    if (!secret) return std::nullopt;
    // The result belongs to the caller and must go back through libsecret's own free function. The
    // key is copied into a string before that happens.
    const std::unique_ptr<char, decltype(&::secret_password_free)> key(
        secret->secret_password_lookup_sync(&kSchema, nullptr, nullptr, "application", _program.c_str(), "folder",
                                            _dataFolder.c_str(), nullptr),
        secret->secret_password_free);
    return key ? std::optional<std::string>(key.get()) : std::nullopt;
}

bool DesktopKeyring::Store(const std::string& key) {
    const SecretLibrary* secret = SecretLibrary::Get();
    // The attributes must be the same as in `Load`, or the entry would not be found again. Storing
    // under the same attributes replaces the earlier key. The program's name serves also as the
    // label.
    return secret && secret->secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, _program.c_str(),
                                                        key.c_str(), nullptr, nullptr, "application", _program.c_str(),
                                                        "folder", _dataFolder.c_str(), nullptr);
}

}  // namespace cinder
