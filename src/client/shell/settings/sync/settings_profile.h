#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace cinder {

/// What this device knows of one character's settings. The texts are those of `CharacterSettingsSnapshot`.
struct SettingsProfile {
    /// The preference that keeps this between runs; empty while the id is unknown.
    std::string CacheKey() const;
    /// Starts from the cache. Without one, the first character on the device inherits `deviceSettings`, and all later
    /// ones get the defaults in the language of `deviceSettings`.
    void InitializeCache(const std::string& deviceSettings);
    void SaveCache() const;

    /// Lays the edits that were made while the id was unknown over that character's cache.
    void Identify(int32_t id);
    /// Takes what the server holds, if anything, as the new baseline, and keeps the edits of this device.
    void Rebase(const std::optional<std::string>& remote);

    bool HasUnsentEdits() const { return Loaded && Local != Baseline; }
    /// Keeps apart the characters of different servers, whose ids may be equal.
    std::string Scope() const;

    std::string Name;
    std::string Token;
    std::string Endpoint;
    int32_t PlayerId = 0;  ///< 0 until it is known.

    /// Last agreed with the server. Empty when that has none, which differs from every `Local` and so forces a write.
    std::string Baseline;
    std::string Local;
    int64_t Revision = 0;  ///< Of `Baseline`.
    bool Loaded = false;   ///< Whether the server's state has been read.

    // In unscaled time.
    double NextAttempt = 0;
    std::optional<double> LastEdit;
};

}  // namespace cinder
