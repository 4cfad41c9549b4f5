#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace cinder {

// Until one of these is called the platform's services touch nothing of the player's: files go to a temporary folder,
// preferences and the clipboard stay in memory, and links are only noted. Call one before any service is used.

/// For the game's `main`: the player's own folders, secret service, desktop, language and device.
/// `dataFolder` replaces the conventional folders. Throws when they cannot be made.
void InstallPlatform(std::string_view program, const std::optional<std::filesystem::path>& dataFolder = std::nullopt);

/// For tests and tools: files, preferences and the key of secrets last in `dataFolder`; all else stays private.
void InstallIsolatedPlatform(const std::filesystem::path& dataFolder);

}  // namespace cinder
