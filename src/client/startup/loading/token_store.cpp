/*
 * Passes the account token between its callers and the preferences, encrypting on the way in and
 * decrypting on the way out. Each failure ends in Delete, so a bad entry is not met again at the
 * next start.
 */
#include "client/startup/loading/token_store.h"

#include "base/log.h"
#include "base/text.h"
#include "engine/platform/storage/preferences.h"
#include "engine/platform/storage/secret_store.h"
#include "engine/scene/service.h"

namespace cinder::TokenStore {

void Save(std::string_view token) {
    if (IsBlank(token)) {
        Delete();
        return;
    }
    const std::optional<std::string> kept = Service<SecretStore>().Protect(token);
    // Dropping the earlier token as well keeps the next start from signing in with one that this
    // save was meant to replace.
    if (!kept || IsBlank(*kept)) {
        Log::Warning("[Token] Токен не удалось защитить, он не сохранён.");
        Delete();
        return;
    }
    Service<Preferences>().SetString(kKey, *kept);
}

std::optional<std::string> Load() {
    const std::string stored = Service<Preferences>().GetString(kKey);
    std::optional<std::string> token;
    // The stored form decides the path: protected text is decrypted, other text that is not blank
    // is taken as it stands.
    if (SecretStore::IsProtected(stored)) {
        token = Service<SecretStore>().Unprotect(stored);
    } else if (!IsBlank(stored)) {
        token = stored;  // Kept in the clear by an older build.
    }
    if (!token || IsBlank(*token)) {
        Delete();
        return std::nullopt;
    }
    return token;
}

void Delete() {
    Service<Preferences>().Remove(kKey);
}

}  // namespace cinder::TokenStore
