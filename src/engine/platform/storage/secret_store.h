#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "engine/platform/storage/key_keeper.h"

namespace cinder {

/// Turns a secret, such as the sign-in token, into a text that is safe to keep in the preferences, and back.
/// The text is encrypted under a random key, which lives in the desktop's secret service or else in an owner-only file.
class SecretStore {
public:
    /// Keeps its key in the data folder.
    SecretStore();
    /// Keeps its key in `preferred`, and in the data folder when that cannot be reached.
    explicit SecretStore(std::unique_ptr<KeyKeeper> preferred);

    /// Nothing when no key can be kept anywhere.
    std::optional<std::string> Protect(std::string_view secret);
    /// Nothing when `text` did not come from `Protect`, was altered, or its key is gone.
    std::optional<std::string> Unprotect(std::string_view text);

    /// Whether `text` has the form that `Protect` gives.
    static bool IsProtected(std::string_view text);

private:
    /// A keeper with its key, once that has been read.
    class KeySource {
    public:
        explicit KeySource(std::unique_ptr<KeyKeeper> keeper) : _keeper(std::move(keeper)) {}

        const std::optional<Bytes>& ExistingKey();
        const std::optional<Bytes>& ExistingOrNewKey();

    private:
        std::unique_ptr<KeyKeeper> _keeper;
        std::optional<Bytes> _key;
    };

    /// The best comes first.
    std::vector<KeySource> _sources;
};

}  // namespace cinder
