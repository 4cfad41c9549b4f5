#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/signal.h"

/// The player's choice of language. Texts are looked up through `L`.
namespace cinder::LocalizationManager {

struct Language {
    std::string_view code;
    std::string_view displayName;
};

inline constexpr std::string_view LanguagePrefsKey = "settings_language";
/// Every key has a text in this language, and the others fall back to it.
inline constexpr std::string_view BaseLanguage = "ru";
inline constexpr std::string_view kEnglish = "en";
inline constexpr std::array Languages{Language{BaseLanguage, "Русский"}, Language{kEnglish, "English"}};

/// Loads the stored language; at the first start, chooses one by the system's and stores it. Acts only once.
void Bootstrap();

/// The base language until `Bootstrap` has run.
std::string_view CurrentLanguage();
/// An index into `Languages`.
int CurrentLanguageIndex();
std::string_view CurrentLanguageDisplay();
inline bool IsEnglish() {
    return CurrentLanguage() == kEnglish;
}

bool IsSupported(std::string_view code);
/// Stores the choice and raises `OnLanguageChanged`. Ignores the current language and unsupported ones.
void SetLanguage(std::string_view code);
/// Follows the language of a hosting portal, which may be any ISO code.
void ApplyPortalLanguage(std::string_view iso);
Signal<>& OnLanguageChanged();

/// The Russian text of a key, if it has one.
std::optional<std::string> GetBase(std::string_view key);

}  // namespace cinder::LocalizationManager
