#include "engine/platform/storage/key_keeper.h"

#include <libsecret/secret.h>

#include "base/log.h"
#include "engine/platform/c_handle.h"
#include "engine/platform/storage/files.h"

namespace cinder {
namespace {

constexpr SecretSchema kSchema{
    .name = "org.freedesktop.Secret.Generic",
    .flags = SECRET_SCHEMA_NONE,
    .attributes = {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"folder", SECRET_SCHEMA_ATTRIBUTE_STRING}},
};

}  // namespace

std::optional<std::string> KeyFile::Load() {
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
    const CHandle<char, secret_password_free> key(secret_password_lookup_sync(
        &kSchema, nullptr, nullptr, "application", _program.c_str(), "folder", _dataFolder.c_str(), nullptr));
    return key ? std::optional<std::string>(key.get()) : std::nullopt;
}

bool DesktopKeyring::Store(const std::string& key) {
    return secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, _program.c_str(), key.c_str(), nullptr,
                                      nullptr, "application", _program.c_str(), "folder", _dataFolder.c_str(), nullptr);
}

}  // namespace cinder
